#include "views/LogoDitta.h"

#include "platform/Environment.h"

#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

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

// A format that cannot be decoded at a smaller size is read whole and scaled after: it
// may take up to this much memory, above the reader's usual limit, so a large bitmap
// put in the folder by hand still reads.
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
            if (!reader.supportsOption(QImageIOHandler::ScaledSize))
                reader.setAllocationLimit(std::max(reader.allocationLimit(), MegabyteLetturaIntera));
        }
    }
    return reader.read();
}

QImage LogoDocumenti()
{
    const QImage img = LeggiLogo(PercorsoLogo());
    return img.isNull() ? LogoPredefinito() : img;
}
