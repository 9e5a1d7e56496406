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

// A large picture is decoded whole and scaled after (JPEG and SVG at a reduced size),
// which may take more than the reader's usual limit for one picture: the reckoning of
// what reading takes, below, bounds it, and this limit stays behind it.
constexpr int MegabyteLetturaIntera = 1024;

quint32 le16(const unsigned char* p) { return p[0] | p[1] << 8; }
quint32 le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | quint32(p[3]) << 24; }

bool leggiA(int fd, void* dati, size_t n, off_t pos) { return ::pread(fd, dati, n, pos) == ssize_t(n); }

// True when a JPEG's data runs to its end marker. The decoder takes a file cut short (a
// copy broken off, a download not finished) without an error and paints grey where the
// data is missing: the first 2 KB of a photo would make a uniform grey logo. Read with
// pread, so the decoder's place in the file stays where it is. `coefficienti` gets the
// memory the decoder keeps for the whole picture when its data comes in more than one
// scan (a progressive JPEG): every coefficient of every block, whatever the scale.
bool JpegIntero(int fd, qint64* coefficienti)
{
    *coefficienti = 0;
    bool progressivo = false;
    int componenti = 0;
    qint64 blocchiInteri = 0; // the picture's 8 x 8 blocks, every component, padded to whole MCUs
    // Up to the first scan every segment gives its length (an EXIF thumbnail among them
    // has an end marker of its own).
    off_t pos = 2;
    for (;;) {
        unsigned char m[4];
        if (!leggiA(fd, m, sizeof m, pos) || m[0] != 0xFF)
            return false;
        if (m[1] == 0xFF) { // a fill byte before the marker
            ++pos;
            continue;
        }
        if (m[1] == 0xD9) // the end before any picture
            return false;
        const bool telaio = m[1] >= 0xC0 && m[1] <= 0xCF && m[1] != 0xC4 && m[1] != 0xC8 && m[1] != 0xCC;
        if (telaio) {
            unsigned char f[6 + 3 * 4];
            if (!leggiA(fd, f, 6, pos + 4))
                return false;
            const int alto = f[1] << 8 | f[2], largo = f[3] << 8 | f[4];
            componenti = f[5];
            if (componenti < 1 || componenti > 4 || !leggiA(fd, f + 6, 3 * componenti, pos + 10))
                return false;
            int hMax = 1, vMax = 1;
            for (int i = 0; i < componenti; ++i) {
                hMax = std::max(hMax, f[7 + 3 * i] >> 4);
                vMax = std::max(vMax, f[7 + 3 * i] & 15);
            }
            const qint64 mcuLarghi = (largo + 8 * hMax - 1) / (8 * hMax);
            const qint64 mcuAlti = (alto + 8 * vMax - 1) / (8 * vMax);
            for (int i = 0; i < componenti; ++i)
                blocchiInteri += mcuLarghi * (f[7 + 3 * i] >> 4) * mcuAlti * (f[7 + 3 * i] & 15);
            progressivo = (m[1] & 3) == 2; // SOF2, SOF6, SOF10, SOF14
        }
        if (m[1] == 0xDA) {
            unsigned char n;
            if (!leggiA(fd, &n, 1, pos + 4))
                return false;
            if (progressivo || n < componenti)
                *coefficienti = blocchiInteri * 64 * 2;
        }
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

// A BMP's header, as far as the file's length goes.
struct Bmp {
    QSize dimensione;
    bool intera = false; // the file holds all the pixels the header announces
    bool rle = false;
};

// The decoder stops reading at the end of a BMP cut short and leaves the rows it did not
// read as the memory held them: the file must hold, from where its pixels start, a row's
// padded length for every row; a compressed one the length its header gives.
Bmp EsaminaBmp(int fd, qint64 lunghezza)
{
    Bmp bmp;
    unsigned char h[54] {};
    if (!leggiA(fd, h, 18, 0))
        return bmp;
    const quint32 inizioPixel = le32(h + 10), intestazione = le32(h + 14);
    qint64 larghezza, altezza, bit, compressione = 0, byteCompressi = 0, colori = 0;
    if (intestazione == 12) { // the oldest header: 16-bit sizes, palette of 3 bytes a colour
        if (!leggiA(fd, h + 18, 8, 18))
            return bmp;
        larghezza = le16(h + 18);
        altezza = le16(h + 20);
        bit = le16(h + 24);
    } else if (intestazione >= 40) {
        if (!leggiA(fd, h + 18, 36, 18))
            return bmp;
        larghezza = qint32(le32(h + 18));
        altezza = qint32(le32(h + 22)); // negative: rows stored from the top
        bit = le16(h + 28);
        compressione = le32(h + 30);
        byteCompressi = le32(h + 34);
        colori = le32(h + 46);
    } else {
        return bmp;
    }
    altezza = std::abs(altezza);
    if (larghezza <= 0 || altezza <= 0 || larghezza > (1 << 28) || altezza > (1 << 28) || colori > 256)
        return bmp;
    bmp.dimensione = QSize(int(larghezza), int(altezza));
    const qint64 tavolozza = bit <= 8 ? (colori ? colori : 1 << bit) * (intestazione == 12 ? 3 : 4) : 0;
    const qint64 maschere = compressione == 3 && intestazione == 40 ? 12 : 0;
    const qint64 inizio = std::max<qint64>(inizioPixel, 14 + intestazione + maschere + tavolozza);
    bmp.rle = compressione == 1 || compressione == 2;
    if (bmp.rle)
        bmp.intera = byteCompressi == 0 || inizio + byteCompressi <= lunghezza;
    else
        bmp.intera = inizio + (larghezza * bit + 31) / 32 * 4 * altezza <= lunghezza;
    return bmp;
}

// An XBM is C source text whose decoder takes the hexadecimal bytes it finds and leaves
// the rows after the last one blank: the file must hold one for every 8 pixels of every
// row. Counted in blocks, and no further than a file written with the usual spacing
// would go.
bool XbmIntera(int fd, QSize dimensione)
{
    const qint64 servono = qint64(dimensione.width() + 7) / 8 * dimensione.height();
    std::vector<char> blocco(1 << 16);
    qint64 trovati = 0;
    bool dentro = false, zero = false; // past the '{'; the last block ended with a '0'
    for (off_t pos = 0; pos < 4096 + servono * 8;) {
        const ssize_t n = ::pread(fd, blocco.data(), blocco.size(), pos);
        if (n <= 0)
            return false;
        for (ssize_t i = 0; i < n; ++i) {
            const char c = blocco[size_t(i)];
            dentro = dentro || c == '{';
            if (dentro && (c == 'x' || c == 'X') && (i ? blocco[size_t(i - 1)] == '0' : zero) && ++trovati >= servono)
                return true;
        }
        zero = blocco[size_t(n - 1)] == '0';
        pos += n;
    }
    return false;
}

// True when a GIF's first picture runs to the empty block that closes its data. The
// decoder takes a file cut short without an error and leaves the pixels it did not
// reach blank. Its blocks are walked with pread, a buffer at a time.
bool GifIntera(int fd)
{
    std::vector<unsigned char> blocco(1 << 16);
    off_t inizio = 0;
    ssize_t n = 0;
    const auto byte = [&](off_t pos, int* b) {
        if (pos < inizio || pos >= inizio + n) {
            inizio = pos;
            n = ::pread(fd, blocco.data(), blocco.size(), pos);
            if (n <= 0)
                return false;
        }
        *b = blocco[size_t(pos - inizio)];
        return true;
    };
    // Blocks of data, each its length then its bytes, up to an empty one.
    const auto oltreIBlocchi = [&](off_t* pos) {
        for (int lunghezza; byte(*pos, &lunghezza); *pos += 1 + lunghezza)
            if (lunghezza == 0) {
                ++*pos;
                return true;
            }
        return false;
    };
    int b;
    if (!byte(10, &b))
        return false;
    off_t pos = 13 + (b & 0x80 ? 3 << ((b & 7) + 1) : 0); // header and global palette
    for (;;) {
        if (!byte(pos, &b))
            return false;
        if (b == 0x21) { // an extension: its label, then its blocks
            pos += 2;
            if (!oltreIBlocchi(&pos))
                return false;
        } else if (b == 0x2C) { // the picture: where and how large, its palette, its data
            int f;
            if (!byte(pos + 9, &f))
                return false;
            pos += 10 + (f & 0x80 ? 3 << ((f & 7) + 1) : 0) + 1;
            return oltreIBlocchi(&pos);
        } else {
            return false; // the end, or no GIF block, before any picture
        }
    }
}

// The memory reading a picture takes, in bytes, from its header: the decoded picture
// and, when it is larger than the logo, the copy the scaling works on, each at the
// decoded depth, plus a byte a pixel for the decoder's own rows. Measured with Qt 6.4,
// a PNG at 16 bits per channel takes up to 16 bytes a pixel, an interlaced one or a grey
// one up to 8: never more than this.
qint64 CostoIntero(QSize dimensione, int bytePerPixel)
{
    return qint64(dimensione.width()) * dimensione.height() * (2 * bytePerPixel + 1);
}

// A JPEG larger than the logo is decoded at 1/2, 1/4 or 1/8 of its size, whichever
// still covers `voluta`, and scaled from there.
qint64 CostoJpeg(QSize salvata, QSize voluta, qint64 coefficienti)
{
    const int scala = std::clamp(std::min(salvata.width() / std::max(voluta.width(), 1),
                                          salvata.height() / std::max(voluta.height(), 1)),
                                 1, 8);
    // The decoder rounds 1/3, 1/5 and so on up to the next eighth.
    const int ottavi = (8 + scala - 1) / scala;
    const QSize ridotta((qint64(salvata.width()) * ottavi + 7) / 8, (qint64(salvata.height()) * ottavi + 7) / 8);
    return CostoIntero(ridotta, 4) + coefficienti;
}

} // namespace

QImage LeggiLogo(const QString& percorso, EsitoLogo* esito)
{
    EsitoLogo scarto;
    EsitoLogo& e = esito ? *esito : scarto;
    e = EsitoLogo {EsitoLogo::Illeggibile};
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
    const QByteArray formato = reader.format();
    QSize salvata = reader.size();
    Bmp bmp;
    if (formato == "bmp") {
        bmp = EsaminaBmp(fd, stato.st_size);
        salvata = bmp.dimensione; // the reader gives a top-down bitmap a negative height
    }
    qint64 coefficienti = 0;
    if (formato == "jpeg" && !JpegIntero(fd, &coefficienti))
        return QImage();
    if (salvata.isValid()) {
        // The limits hold for the picture as it stands upright.
        const bool girata = reader.transformation() & QImageIOHandler::TransformationRotate90;
        const QSize dritta = girata ? salvata.transposed() : salvata;
        const QSize voluta = DimensioneLogo(dritta);
        qint64 costo;
        if (formato == "jpeg") {
            costo = CostoJpeg(salvata, girata ? voluta.transposed() : voluta, coefficienti);
        } else if (formato == "svg" || formato == "svgz") {
            costo = CostoIntero(voluta, 4); // drawn at the size wanted
        } else if (formato == "png") {
            unsigned char ihdr[25]; // up to the bit depth
            if (!leggiA(fd, ihdr, sizeof ihdr, 0) || std::memcmp(ihdr + 12, "IHDR", 4) != 0)
                return QImage();
            costo = CostoIntero(salvata, ihdr[24] == 16 ? 8 : 4);
        } else {
            costo = CostoIntero(salvata, 4);
        }
        if (costo > qint64(MegabyteMassimiLogo) << 20) {
            e = EsitoLogo {EsitoLogo::TroppoGrande, costo};
            return QImage();
        }
        if (voluta != dritta) {
            reader.setScaledSize(girata ? voluta.transposed() : voluta);
            reader.setAllocationLimit(std::max(reader.allocationLimit(), MegabyteLetturaIntera));
        }
    }
    if ((formato == "bmp" && !bmp.intera) || (formato == "gif" && !GifIntera(fd))
        || (formato == "xbm" && !XbmIntera(fd, salvata)))
        return QImage();
    QImage logo;
    // A compressed bitmap may leave pixels unsaid (a jump, a row ended early, the end of
    // the picture before its last row) and the decoder does not fill them: start from
    // the first colour of the palette, as other programs show them.
    if (bmp.rle) {
        logo = QImage(salvata, QImage::Format_Indexed8);
        logo.fill(0);
    }
    if (!reader.read(&logo))
        return QImage();
    e = EsitoLogo {};
    return logo;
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
