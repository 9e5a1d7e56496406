#include "views/LogoDitta.h"

#include "platform/Environment.h"

#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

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

QImage LogoDocumenti()
{
    // The content decides the format, not the name: a JPEG saved as .bmp still reads.
    QImageReader reader(PercorsoLogo());
    reader.setDecideFormatFromContent(true);
    const QImage img = reader.read();
    return img.isNull() ? LogoPredefinito() : img;
}
