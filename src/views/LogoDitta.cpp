#include "views/LogoDitta.h"

#include "platform/Environment.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

#include <sys/stat.h>

QImage LogoPredefinito()
{
    // Drawn once: every document window starts from it.
    static const QImage logo = [] {
        QImage img(297, 184, QImage::Format_RGB32);
        img.fill(Qt::white);
        QSvgRenderer svg(QStringLiteral(":/img/logo_euro.svg"));
        QPainter p(&img);
        svg.render(&p, QRectF(0, 0, img.width(), img.height()));
        return img;
    }();
    return logo;
}

QString PercorsoLogo()
{
    return platform::env().programFolder() + QStringLiteral("Logo.bmp");
}

namespace {

// The size a picture of `dimensione` is read at: fitted into the logo's most, never enlarged.
QSize DimensioneLogo(QSize dimensione)
{
    if (dimensione.width() <= LarghezzaMassimaLogo && dimensione.height() <= AltezzaMassimaLogo)
        return dimensione;
    const double f = std::min(double(LarghezzaMassimaLogo) / dimensione.width(),
                              double(AltezzaMassimaLogo) / dimensione.height());
    return QSize(std::clamp(qRound(dimensione.width() * f), 1, LarghezzaMassimaLogo),
                 std::clamp(qRound(dimensione.height() * f), 1, AltezzaMassimaLogo));
}

// JPEG is decoded at a reduced size; other formats (a bitmap put in the folder by hand,
// a PNG) are decoded whole and scaled after, so a large picture may take up to this
// much memory, above the reader's usual limit.
constexpr int MegabyteLetturaIntera = 1024;

} // namespace

QImage LeggiLogo(const QString& percorso)
{
    // The content decides the format, not the name: a JPEG saved as .bmp still reads.
    QImageReader reader(percorso);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QSize salvata = reader.size();
    if (salvata.isValid()) {
        // The limits hold for the picture as it stands upright.
        const bool girata = reader.transformation() & QImageIOHandler::TransformationRotate90;
        const QSize dritta = girata ? salvata.transposed() : salvata;
        const QSize voluta = DimensioneLogo(dritta);
        if (voluta != dritta) {
            reader.setScaledSize(girata ? voluta.transposed() : voluta);
            reader.setAllocationLimit(std::max(reader.allocationLimit(), MegabyteLetturaIntera));
        }
    }
    return reader.read();
}

QImage LogoDocumenti()
{
    // Every document window reads the logo when it opens: the picture is decoded again
    // only when the file is another one or has changed since the last reading (its
    // identity, size and times to the nanosecond), so a new logo applies to the next
    // document while opening one does not pay for decoding a photo's pixels each time.
    struct Letto {
        QByteArray percorso;
        struct stat stato {};
        QImage logo;
    };
    static Letto letto;
    const QByteArray percorso = QFile::encodeName(PercorsoLogo());
    struct stat stato {};
    if (::stat(percorso.constData(), &stato) != 0 || !S_ISREG(stato.st_mode))
        return LogoPredefinito();
    const auto uguali = [](const struct stat& a, const struct stat& b) {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
               && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec
               && a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
    };
    if (letto.logo.isNull() || percorso != letto.percorso || !uguali(stato, letto.stato))
        letto = {percorso, stato, LeggiLogo(PercorsoLogo())};
    return letto.logo.isNull() ? LogoPredefinito() : letto.logo;
}
