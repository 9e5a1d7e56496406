// Opening a quote's PDF window, which reads "Logo.bmp" each time it is shown: with the
// logo taken from a 24 MP phone photo (6000 x 4000 JPEG) through the logo dialog, and
// with the built-in logo stored the same way. The photo's logo should cost no more
// than 1.5x the built-in one. Also shown: the first opening after the photo's logo was
// stored, when the picture is decoded (each iteration touches the file).
//
// Then, each in a process of its own, the memory and time of reading as a logo: a PNG
// of 10000 x 10000 pixels at 16 bits per channel, interlaced (refused from its header:
// it should take less than 300 MiB more at the peak than reading a small picture), and
// a 200 MP phone photo of 16320 x 12240 pixels, taken at the logo's size.

#include "DatiMagazzino.h"
#include "Rapporti.h"

#include "quote_documents/Crea_PDF_Prev_PB.h"
#include "quote_documents/Logo.h"
#include "views/LogoDitta.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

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

// A big-endian 32-bit number, as PNG stores them.
void be32(QByteArray& b, quint32 n)
{
    for (int s = 24; s >= 0; s -= 8)
        b += char(n >> s);
}

QByteArray pezzoPng(const char* tipo, const QByteArray& dati)
{
    QByteArray b;
    be32(b, quint32(dati.size()));
    const QByteArray corpo = QByteArray(tipo, 4) + dati;
    b += corpo;
    be32(b, quint32(crc32(0, reinterpret_cast<const Bytef*>(corpo.constData()), uInt(corpo.size()))));
    return b;
}

// A whole black PNG of w x h RGB pixels at 16 bits per channel, interlaced: the zero
// bytes of its seven passes, each row with its filter byte, compressed as one stream.
QByteArray png16Interlacciata(quint32 w, quint32 h)
{
    static const int passi[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                    {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    quint64 zeri = 0;
    for (const auto& p : passi) {
        const quint64 larghi = (w - p[0] + p[2] - 1) / p[2], alti = (h - p[1] + p[3] - 1) / p[3];
        if (larghi && alti)
            zeri += alti * (1 + larghi * 6);
    }
    z_stream z {};
    deflateInit(&z, 9);
    std::vector<Bytef> dentro(1 << 20, 0), fuori(1 << 20);
    QByteArray idat;
    for (bool fine = false; !fine;) {
        const quint64 n = std::min<quint64>(zeri, dentro.size());
        zeri -= n;
        z.next_in = dentro.data();
        z.avail_in = uInt(n);
        fine = zeri == 0;
        do {
            z.next_out = fuori.data();
            z.avail_out = uInt(fuori.size());
            deflate(&z, fine ? Z_FINISH : Z_NO_FLUSH);
            idat.append(reinterpret_cast<const char*>(fuori.data()), qsizetype(fuori.size() - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    QByteArray ihdr;
    be32(ihdr, w);
    be32(ihdr, h);
    ihdr += QByteArray("\x10\x02\x00\x00\x01", 5);
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pezzoPng("IHDR", ihdr) + pezzoPng("IDAT", idat) + pezzoPng("IEND", {});
}

// A phone-like photo of w x h pixels, written a row at a time.
bool scriviJpeg(const QString& file, int w, int h)
{
    FILE* f = std::fopen(QFile::encodeName(file).constData(), "wb");
    if (!f)
        return false;
    jpeg_compress_struct c {};
    jpeg_error_mgr errori {};
    c.err = jpeg_std_error(&errori);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 85, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> riga(size_t(w) * 3);
    while (c.next_scanline < c.image_height) {
        const int y = int(c.next_scanline);
        for (int x = 0; x < w; ++x) {
            riga[size_t(x) * 3] = uchar(x * 255 / w);
            riga[size_t(x) * 3 + 1] = uchar(y * 255 / h);
            riga[size_t(x) * 3 + 2] = uchar((x ^ y) & 0x40 ? 200 : 90);
        }
        JSAMPROW r = riga.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return std::fclose(f) == 0;
}

// Reads `file` as a logo in a process of its own: its peak resident memory in KiB, the
// time taken, the logo's size.
struct Lettura {
    long piccoKiB = 0;
    double secondi = 0;
    QString esito;
};

Lettura leggiAParte(const QString& file)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--leggi"), file});
    p.waitForFinished(120000);
    const QStringList campi = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    if (campi.size() != 3)
        qFatal("the reading process gave no answer");
    return {campi[0].toLong(), campi[1].toDouble(), campi[2]};
}

BENCHMARK(BM_AperturaPdfPreventivo)->ArgName("foto")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--leggi") {
        QElapsedTimer t;
        t.start();
        EsitoLogo esito;
        const QImage logo = LeggiLogo(QString::fromLocal8Bit(argv[2]), &esito);
        const double secondi = t.nsecsElapsed() / 1e9;
        // The peak of this program's own memory: getrusage would count the parent's,
        // which the kernel carries over the exec.
        long piccoKiB = 0;
        QFile stato(QStringLiteral("/proc/self/status"));
        if (stato.open(QIODevice::ReadOnly))
            for (const QByteArray& riga : stato.readAll().split('\n'))
                if (riga.startsWith("VmHWM:"))
                    piccoKiB = riga.mid(6).trimmed().split(' ').value(0).toLong();
        std::printf("%ld %.3f %s\n", piccoKiB, secondi,
                    esito.tipo == EsitoLogo::TroppoGrande ? "refused-for-size"
                    : logo.isNull()                       ? "unreadable"
                                                          : qPrintable(QStringLiteral("%1x%2").arg(logo.width()).arg(logo.height())));
        return 0;
    }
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

    // Each reading in a fresh process, against reading the small built-in picture.
    const QString piccola = radice + QStringLiteral("/piccola.png");
    const QString png = radice + QStringLiteral("/png16_10000.png");
    const QString jpeg = radice + QStringLiteral("/foto_200mp.jpg");
    LogoPredefinito().save(piccola, "PNG");
    QFile f(png);
    if (!f.open(QIODevice::WriteOnly) || f.write(png16Interlacciata(10000, 10000)) < 0 || !f.flush())
        qFatal("cannot write the PNG");
    f.close();
    if (!scriviJpeg(jpeg, 16320, 12240))
        qFatal("cannot write the photo");
    const Lettura base = leggiAParte(piccola);
    const Lettura rifiutata = leggiAParte(png);
    const Lettura foto = leggiAParte(jpeg);
    std::printf("peak of a process reading the built-in picture: %.1f MiB\n", base.piccoKiB / 1024.0);
    std::printf("10000 x 10000 PNG, 16 bits, interlaced (%.1f MB): %s in %.3f s, %.1f MiB more at the peak "
                "than the built-in picture (should be under 300)\n",
                QFileInfo(png).size() / 1e6, qPrintable(rifiutata.esito), rifiutata.secondi,
                (rifiutata.piccoKiB - base.piccoKiB) / 1024.0);
    std::printf("16320 x 12240 JPEG (%.1f MB): %s in %.3f s, %.1f MiB more at the peak\n",
                QFileInfo(jpeg).size() / 1e6, qPrintable(foto.esito), foto.secondi,
                (foto.piccoKiB - base.piccoKiB) / 1024.0);
    platform::setEnvironment(nullptr);
    return rc;
}
