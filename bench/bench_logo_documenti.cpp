// Opening a quote's PDF window, which reads "Logo.bmp" each time it is shown: with the
// logo taken from a 24 MP phone photo (6000 x 4000 JPEG) through the logo dialog, and
// with the built-in logo stored the same way. The photo's logo should cost no more
// than 1.5x the built-in one. Also shown: the first opening after the photo's logo was
// stored, when the picture is decoded (each iteration touches the file).

#include "DatiMagazzino.h"
#include "Rapporti.h"

#include "quote_documents/Crea_PDF_Prev_PB.h"
#include "quote_documents/Logo.h"
#include "views/LogoDitta.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// The benchmarks' environment, with the file the logo dialog's browse button gets.
class Ambiente : public BenchEnvironment {
public:
    QString scelto;
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return scelto; }
};

Ambiente* ambiente = nullptr;
QString radice;

// A photo-like picture: smooth gradients with some detail, as a camera's JPEG holds.
QImage foto(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(0x30, 0x60, 0xA0));
    g.setColorAt(1, QColor(0xE0, 0xC0, 0x80));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(Qt::white, 40));
    for (int i = 0; i < 20; ++i)
        p.drawEllipse(QPoint(w * (i + 1) / 22, h / 2), w / 30, h / 5);
    return img;
}

// The program folder whose "Logo.bmp" the logo dialog wrote: from the photo, or the built-in one.
void usaLogo(bool daFoto)
{
    ambiente->folder = radice + (daFoto ? QStringLiteral("/foto/") : QStringLiteral("/predefinito/"));
    if (QFile::exists(ambiente->folder + QStringLiteral("Logo.bmp")))
        return;
    QDir().mkpath(ambiente->folder);
    auto* d = new TfrmLogo();
    if (daFoto) {
        ambiente->scelto = radice + QStringLiteral("/foto.jpg");
        if (!foto(6000, 4000).save(ambiente->scelto, "JPEG", 90))
            qFatal("cannot write the photo");
        d->btnSfogliaClick();
    } else {
        d->imgEuroClick();
    }
    d->btnApplicaClick();
    delete d;
    const QImage logo = LogoDocumenti();
    std::printf("Logo.bmp %s: %d x %d, %lld bytes\n", daFoto ? "from the photo" : "built-in", logo.width(),
                logo.height(), QFileInfo(ambiente->folder + QStringLiteral("Logo.bmp")).size());
}

void BM_AperturaPdfPreventivo(benchmark::State& state)
{
    usaLogo(state.range(0) != 0);
    const bool nuovo = state.range(0) == 2;
    QFile file(ambiente->folder + QStringLiteral("Logo.bmp"));
    if (nuovo && !file.open(QIODevice::ReadWrite))
        state.SkipWithError("cannot open Logo.bmp");
    qint64 n = 0;
    for (auto _ : state) {
        if (nuovo) {
            state.PauseTiming();
            file.setFileTime(QDateTime::currentDateTime().addSecs(++n), QFileDevice::FileModificationTime);
            state.ResumeTiming();
        }
        auto* w = new TfrmCrea_PDF_Prev_PB();
        w->show(); // reads the logo
        w->Close();
        delete w;
    }
}

BENCHMARK(BM_AperturaPdfPreventivo)->ArgName("foto")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    radice = dir.path();
    Ambiente env;
    platform::setEnvironment(&env);
    ambiente = &env;

    const int rc = rapporti::esegui(argc, argv, [](const rapporti::Tempi& t) {
        const double predefinito = t.secondi("BM_AperturaPdfPreventivo/foto:0");
        const double daFoto = t.secondi("BM_AperturaPdfPreventivo/foto:1");
        std::printf("quote PDF window: %.2f ms with the built-in logo, %.2f ms with the photo's logo\n",
                    predefinito * 1e3, daFoto * 1e3);
        rapporti::stampa("photo's logo against the built-in logo", rapporti::rapporto(daFoto, predefinito), 1.5);
        rapporti::stampa("the same in CPU time",
                         rapporti::rapporto(t.secondiCpu("BM_AperturaPdfPreventivo/foto:1"),
                                            t.secondiCpu("BM_AperturaPdfPreventivo/foto:0")),
                         1.5);
        std::printf("first opening after the photo's logo was stored: %.2f ms\n",
                    t.secondi("BM_AperturaPdfPreventivo/foto:2") * 1e3);
    });
    platform::setEnvironment(nullptr);
    return rc;
}
