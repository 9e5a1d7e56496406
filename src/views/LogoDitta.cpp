#include "views/LogoDitta.h"

#include "platform/Environment.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// True when a JPEG's data runs to its end marker. The decoder takes a file cut short (a
// copy broken off, a download not finished) without an error and paints grey where the
// data is missing: the first 2 KB of a photo would make a uniform grey logo. Read with
// pread, so the decoder's place in the file stays where it is.
bool JpegIntero(int fd)
{
    // Up to the first scan every segment gives its length (an EXIF thumbnail among them
    // has an end marker of its own).
    off_t pos = 2;
    for (;;) {
        unsigned char m[4];
        if (::pread(fd, m, sizeof m, pos) != ssize_t(sizeof m) || m[0] != 0xFF)
            return false;
        if (m[1] == 0xFF) { // a fill byte before the marker
            ++pos;
            continue;
        }
        if (m[1] == 0xD9) // the end before any picture
            return false;
        pos += 2 + (m[2] << 8 | m[3]);
        if (m[1] == 0xDA)
            break;
    }
    // In the compressed data 0xFF is followed by a zero or a restart marker: the first
    // 0xFF 0xD9 from here on is the end.
    std::vector<char> blocco(1 << 16);
    bool ff = false;
    for (;;) {
        const ssize_t n = ::pread(fd, blocco.data(), blocco.size(), pos);
        if (n <= 0)
            return false;
        const char* fine = blocco.data() + n;
        if (ff && uchar(blocco[0]) == 0xD9)
            return true;
        for (const char* p = blocco.data();
             (p = static_cast<const char*>(std::memchr(p, 0xFF, fine - p))) && p + 1 < fine; ++p) {
            if (uchar(p[1]) == 0xD9)
                return true;
        }
        ff = uchar(fine[-1]) == 0xFF;
        pos += n;
    }
}

} // namespace

QImage LeggiLogo(const QString& percorso)
{
    // A FIFO or a device would keep the window waiting for ever: only a regular file.
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QImage();
    struct stat stato {};
    QFile file;
    if (::fstat(fd, &stato) != 0 || !S_ISREG(stato.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QImage();
    }
    // The content decides the format, not the name: a JPEG saved as .bmp still reads.
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QSize salvata = reader.size();
    if (salvata.isValid()) {
        if (qint64(salvata.width()) * salvata.height() > PixelMassimiLogo)
            return QImage();
        // The limits hold for the picture as it stands upright.
        const bool girata = reader.transformation() & QImageIOHandler::TransformationRotate90;
        const QSize dritta = girata ? salvata.transposed() : salvata;
        const QSize voluta = DimensioneLogo(dritta);
        if (voluta != dritta) {
            reader.setScaledSize(girata ? voluta.transposed() : voluta);
            reader.setAllocationLimit(std::max(reader.allocationLimit(), MegabyteLetturaIntera));
        }
    }
    if (reader.format() == "jpeg" && !JpegIntero(fd))
        return QImage();
    return reader.read();
}

QImage LogoDocumenti()
{
    // Every document window reads the logo when it opens: the picture is decoded again
    // only when the file is another one or has changed since the last reading (its
    // identity, size and times to the nanosecond), so a new logo applies to the next
    // document while opening one does not pay for decoding a photo's pixels each time,
    // nor for trying again a file that could not be read.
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
    if (percorso != letto.percorso || !uguali(stato, letto.stato))
        letto = {percorso, stato, LeggiLogo(PercorsoLogo())};
    return letto.logo.isNull() ? LogoPredefinito() : letto.logo;
}
