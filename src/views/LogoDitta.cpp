#include "views/LogoDitta.h"

#include "platform/Environment.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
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

// How Qt 6.4 holds a picture's pixels while it reads it as a logo: the format it decodes
// to, whose scaling to the logo's size may need a copy in another format.
enum class Decodifica {
    Bit1,     // Mono
    Bit8,     // Indexed8, Grayscale8: scaled from an RGB32 copy
    Rgb32,    // scaled as it is
    Argb32,   // scaled from a premultiplied copy
    Grigio16, // Grayscale16: scaled from an RGBA64 copy
    Rgbx64,   // scaled as it is
    Rgba64,   // scaled from a premultiplied copy
    Righe,    // a PNG of 8-bit colour, not interlaced: scaled a row at a time as it is read
};

// Bytes a pixel of the picture as stored, in eighths: decoded at its own size; decoded and
// scaled (the logo itself apart). Measured by bench_logo_documenti near the limit, each
// reading in a process of its own (the README's "What reading a logo takes"): never
// below, and the whole reckoning at most a few hundredths above.
struct ByteDecodifica {
    int intera, scalata;
};
constexpr ByteDecodifica byteDecodifica[] = {
    {1, 34},   // Bit1: 4.17 measured while scaling
    {8, 48},   // Bit8: 5.90
    {32, 33},  // Rgb32: 4.00
    {32, 66},  // Argb32: 8.01
    {16, 96},  // Grigio16: 11.57
    {64, 66},  // Rgbx64: 8.00
    {64, 132}, // Rgba64: 16.02
    {32, 0},   // Righe: a few rows
};

// What the reader needs besides the pixels: its rows, tables, the file's buffers.
constexpr qint64 ByteFissiLettura = 2 << 20;

qint64 pixel(QSize s) { return qint64(s.width()) * s.height(); }

// The memory reading a picture stored as `salvata` takes when it is decoded whole and,
// when `voluta` is smaller, scaled to it.
qint64 CostoDecodifica(QSize salvata, QSize voluta, Decodifica d)
{
    const ByteDecodifica& b = byteDecodifica[int(d)];
    if (voluta == salvata)
        return pixel(salvata) * b.intera / 8 + ByteFissiLettura;
    const bool profonda = d == Decodifica::Grigio16 || d == Decodifica::Rgbx64 || d == Decodifica::Rgba64;
    const qint64 logo = pixel(voluta) * (profonda ? 8 : 4);
    if (d == Decodifica::Righe) // a row of 32-bit sums, the row read and the one written
        return qint64(salvata.width()) * 32 + logo + ByteFissiLettura;
    return pixel(salvata) * b.scalata / 8 + logo + ByteFissiLettura;
}

// A JPEG's header, as far as what decoding it takes.
struct Jpeg {
    bool intera = false; // its data runs to its end marker
    int componenti = 0;
    qint64 coefficienti = 0; // kept for the whole picture when its data comes in more than one scan
};

// The decoder takes a JPEG cut short (a copy broken off, a download not finished) without
// an error and paints grey where the data is missing: the first 2 KB of a photo would
// make a uniform grey logo. Read with pread, so the decoder's place in the file stays
// where it is. When the data comes in more than one scan (a progressive JPEG, or a
// baseline one with a scan for each component) the decoder keeps every coefficient of
// every block, whatever the scale: two bytes for each of a block's 64.
Jpeg EsaminaJpeg(int fd)
{
    Jpeg jpeg;
    bool progressivo = false;
    qint64 blocchiInteri = 0; // the picture's 8 x 8 blocks, every component, padded to whole MCUs
    // Up to the first scan every segment gives its length (an EXIF thumbnail among them
    // has an end marker of its own).
    off_t pos = 2;
    for (;;) {
        unsigned char m[4];
        if (!leggiA(fd, m, sizeof m, pos) || m[0] != 0xFF)
            return jpeg;
        if (m[1] == 0xFF) { // a fill byte before the marker
            ++pos;
            continue;
        }
        if (m[1] == 0xD9) // the end before any picture
            return jpeg;
        const bool telaio = m[1] >= 0xC0 && m[1] <= 0xCF && m[1] != 0xC4 && m[1] != 0xC8 && m[1] != 0xCC;
        if (telaio) {
            unsigned char f[6 + 3 * 4];
            if (!leggiA(fd, f, 6, pos + 4))
                return jpeg;
            const int alto = f[1] << 8 | f[2], largo = f[3] << 8 | f[4];
            jpeg.componenti = f[5];
            if (jpeg.componenti < 1 || jpeg.componenti > 4 || !leggiA(fd, f + 6, 3 * jpeg.componenti, pos + 10))
                return jpeg;
            int hMax = 1, vMax = 1;
            for (int i = 0; i < jpeg.componenti; ++i) {
                hMax = std::max(hMax, f[7 + 3 * i] >> 4);
                vMax = std::max(vMax, f[7 + 3 * i] & 15);
            }
            const qint64 mcuLarghi = (largo + 8 * hMax - 1) / (8 * hMax);
            const qint64 mcuAlti = (alto + 8 * vMax - 1) / (8 * vMax);
            for (int i = 0; i < jpeg.componenti; ++i)
                blocchiInteri += mcuLarghi * (f[7 + 3 * i] >> 4) * mcuAlti * (f[7 + 3 * i] & 15);
            progressivo = (m[1] & 3) == 2; // SOF2, SOF6, SOF10, SOF14
        }
        if (m[1] == 0xDA) {
            unsigned char n;
            if (!leggiA(fd, &n, 1, pos + 4))
                return jpeg;
            if (progressivo || n < jpeg.componenti)
                jpeg.coefficienti = blocchiInteri * 64 * 2;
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
            return jpeg;
        const char* fine = blocco.data() + n;
        if (ff && uchar(blocco[0]) == 0xD9) {
            jpeg.intera = true;
            return jpeg;
        }
        for (const char* p = blocco.data();
             (p = static_cast<const char*>(std::memchr(p, 0xFF, fine - p))) && p + 1 < fine; ++p) {
            if (uchar(p[1]) == 0xD9) {
                jpeg.intera = true;
                return jpeg;
            }
        }
        ff = uchar(fine[-1]) == 0xFF;
        pos += n;
    }
}

// A JPEG larger than the logo is decoded at the eighths of its size that still cover
// `voluta` (Qt asks libjpeg for the next eighth up: 3/8 at a third), as RGB32 or, grey,
// as one byte a pixel, then scaled from there (a grey one from an RGB32 copy).
qint64 CostoJpeg(QSize salvata, QSize voluta, const Jpeg& jpeg)
{
    int ottavi = 8;
    if (voluta != salvata) {
        const double f = std::min(double(salvata.width()) / voluta.width(),
                                  double(salvata.height()) / voluta.height());
        ottavi = std::clamp(int(std::ceil(8 / f)), 1, 8);
    }
    const QSize ridotta(int((qint64(salvata.width()) * ottavi + 7) / 8),
                        int((qint64(salvata.height()) * ottavi + 7) / 8));
    const bool grigia = jpeg.componenti == 1;
    qint64 costo = (grigia ? (ridotta.width() + 3) / 4 * 4 * qint64(ridotta.height()) : pixel(ridotta) * 4)
                   + qint64(ridotta.width()) * 64 // the decoder's rows
                   + jpeg.coefficienti + ByteFissiLettura;
    if (ridotta != voluta)
        costo += (grigia ? pixel(ridotta) * 4 : 0) + pixel(voluta) * 4;
    return costo;
}

// A PNG's header, up to its first data.
struct Png {
    Decodifica decodifica = Decodifica::Rgba64;
    bool interlacciata = false;
};

// Qt decodes a PNG to the least format that holds it: what its depth, its colours and a
// transparent colour (a tRNS chunk before the data) ask for.
bool EsaminaPng(int fd, Png* png)
{
    unsigned char ihdr[29]; // signature, the chunk's length and type, then its 13 bytes
    if (!leggiA(fd, ihdr, sizeof ihdr, 0) || std::memcmp(ihdr + 12, "IHDR", 4) != 0)
        return false;
    const int bit = ihdr[24], colore = ihdr[25];
    png->interlacciata = ihdr[28] != 0;
    // Text and other chunks may come before the data: a file with more of them than any
    // writer puts there is reckoned as if it had a transparent colour.
    bool trasparente = true;
    off_t pos = 33;
    for (int n = 0; n < 1000; ++n) {
        unsigned char pezzo[8];
        if (!leggiA(fd, pezzo, sizeof pezzo, pos))
            break;
        if (std::memcmp(pezzo + 4, "IDAT", 4) == 0 || std::memcmp(pezzo + 4, "IEND", 4) == 0) {
            trasparente = false;
            break;
        }
        if (std::memcmp(pezzo + 4, "tRNS", 4) == 0)
            break;
        pos += 12 + qint64(quint32(pezzo[0]) << 24 | pezzo[1] << 16 | pezzo[2] << 8 | pezzo[3]);
    }
    const bool alfa = colore & 4;
    if (colore == 0 && bit == 1)
        png->decodifica = Decodifica::Bit1;
    else if (colore == 0 && bit == 16)
        png->decodifica = trasparente ? Decodifica::Rgba64 : Decodifica::Grigio16;
    else if (colore == 0)
        png->decodifica = Decodifica::Bit8;
    else if (colore == 3)
        png->decodifica = bit == 1 ? Decodifica::Bit1 : Decodifica::Bit8;
    else if (bit == 16)
        png->decodifica = alfa || trasparente ? Decodifica::Rgba64 : Decodifica::Rgbx64;
    else if (!png->interlacciata)
        png->decodifica = Decodifica::Righe; // when scaled; whole, 32 bits a pixel
    else
        png->decodifica = alfa || trasparente ? Decodifica::Argb32 : Decodifica::Rgb32;
    return true;
}

// A BMP's header, as far as the file's length goes.
struct Bmp {
    QSize dimensione;
    Decodifica decodifica = Decodifica::Argb32;
    bool intera = false; // the file holds all the pixels the header announces
    bool rle = false;
};

// The decoder stops reading at the end of a BMP cut short and leaves the rows it did not
// read as the memory held them: the file must hold, from where its pixels start, a row's
// padded length for every row; a compressed one the length its header gives.
Bmp EsaminaBmp(int fd, qint64 lunghezza)
{
    Bmp bmp;
    unsigned char h[70] {};
    if (!leggiA(fd, h, 18, 0))
        return bmp;
    const quint32 inizioPixel = le32(h + 10), intestazione = le32(h + 14);
    qint64 larghezza, altezza, bit, compressione = 0, byteCompressi = 0, colori = 0;
    quint32 alfa = 0;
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
        // The alpha mask of a newer header: its pixels are decoded with their transparency.
        if (intestazione >= 56 && (compressione == 3 || compressione == 6) && leggiA(fd, h + 54, 16, 54))
            alfa = le32(h + 66);
    } else {
        return bmp;
    }
    altezza = std::abs(altezza);
    // The palette counts only up to 8 bits a pixel, and the decoder takes no more than 256 colours.
    if (larghezza <= 0 || altezza <= 0 || larghezza > (1 << 28) || altezza > (1 << 28) || (bit <= 8 && colori > 256))
        return bmp;
    bmp.dimensione = QSize(int(larghezza), int(altezza));
    bmp.decodifica = bit == 1 ? Decodifica::Bit1
                     : bit <= 8 ? Decodifica::Bit8
                     : alfa     ? Decodifica::Argb32
                                : Decodifica::Rgb32;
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

// A GIF's first picture as the decoder paints it.
struct Gif {
    QSize dimensione;
    bool trasparente = false;
    bool intera = false; // its data runs to the empty block that closes it
};

// The decoder paints the first picture on the GIF's screen, of the size its header gives
// (where the header gives none, as far as the picture reaches), whatever the size of the
// picture, which is what the reader tells before reading: a 1 x 1 picture on a screen of
// 5600 x 5600 is read as 5600 x 5600 pixels. It takes a file cut short without an error
// and leaves the pixels it did not reach blank. Blocks walked with pread, a buffer at a time.
Gif EsaminaGif(int fd)
{
    Gif gif;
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
    const auto parola = [&](off_t pos, int* v) {
        int basso, alto;
        if (!byte(pos, &basso) || !byte(pos + 1, &alto))
            return false;
        *v = basso | alto << 8;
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
    int largo, alto, b;
    if (!parola(6, &largo) || !parola(8, &alto) || !byte(10, &b))
        return gif;
    off_t pos = 13 + (b & 0x80 ? 3 << ((b & 7) + 1) : 0); // header and global palette
    for (;;) {
        if (!byte(pos, &b))
            return gif;
        if (b == 0x21) { // an extension: its label, then its blocks
            int etichetta, lunghezza, segni;
            if (!byte(pos + 1, &etichetta))
                return gif;
            // A graphic control one may name a transparent colour.
            if (etichetta == 0xF9 && byte(pos + 2, &lunghezza) && lunghezza >= 1 && byte(pos + 3, &segni))
                gif.trasparente = segni & 1;
            pos += 2;
            if (!oltreIBlocchi(&pos))
                return gif;
        } else if (b == 0x2C) { // the picture: where and how large, its palette, its data
            int sinistra, sopra, larghezza, altezza, f;
            if (!parola(pos + 1, &sinistra) || !parola(pos + 3, &sopra) || !parola(pos + 5, &larghezza)
                || !parola(pos + 7, &altezza) || !byte(pos + 9, &f))
                return gif;
            gif.dimensione = QSize(largo ? largo : sinistra + larghezza, alto ? alto : sopra + altezza);
            pos += 10 + (f & 0x80 ? 3 << ((f & 7) + 1) : 0) + 1;
            gif.intera = oltreIBlocchi(&pos);
            return gif;
        } else {
            return gif; // the end, or no GIF block, before any picture
        }
    }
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
    // The most costly 32-bit decoding for the formats not measured one by one.
    Decodifica decodifica = Decodifica::Argb32;
    Bmp bmp;
    Gif gif;
    Jpeg jpeg;
    if (formato == "bmp") {
        bmp = EsaminaBmp(fd, stato.st_size);
        salvata = bmp.dimensione; // the reader gives a top-down bitmap a negative height
        decodifica = bmp.decodifica;
    } else if (formato == "gif") {
        gif = EsaminaGif(fd);
        salvata = gif.dimensione;
        decodifica = gif.trasparente ? Decodifica::Argb32 : Decodifica::Rgb32;
    } else if (formato == "png") {
        Png png;
        if (!EsaminaPng(fd, &png))
            return QImage();
        decodifica = png.decodifica;
    } else if (formato == "jpeg") {
        jpeg = EsaminaJpeg(fd);
        if (!jpeg.intera)
            return QImage();
    }
    if (salvata.isValid()) {
        // The limits hold for the picture as it stands upright.
        const bool girata = reader.transformation() & QImageIOHandler::TransformationRotate90;
        const QSize dritta = girata ? salvata.transposed() : salvata;
        const QSize voluta = DimensioneLogo(dritta);
        const QSize daLeggere = girata ? voluta.transposed() : voluta;
        qint64 costo;
        if (formato == "jpeg")
            costo = CostoJpeg(salvata, daLeggere, jpeg);
        else if (formato == "svg" || formato == "svgz")
            costo = pixel(voluta) * 8 + ByteFissiLettura; // drawn at the size wanted
        else
            costo = CostoDecodifica(salvata, daLeggere, decodifica);
        if (reader.transformation() != QImageIOHandler::TransformationNone)
            costo += pixel(voluta) * 4; // turned on a copy
        if (costo > qint64(MegabyteMassimiLogo) << 20) {
            e = EsitoLogo {EsitoLogo::TroppoGrande, costo};
            return QImage();
        }
        // Any kind but a JPEG (read at a reduced size) or a drawing is decoded pixel by
        // pixel: a PNG read a row at a time takes little memory however large, but its
        // time on the window thread grows with its pixels.
        if (formato != "jpeg" && formato != "svg" && formato != "svgz"
            && pixel(salvata) > qint64(MegapixelMassimiLogo) * 1000000) {
            e = EsitoLogo {EsitoLogo::TroppiPixel, costo, pixel(salvata)};
            return QImage();
        }
        e.byteNecessari = costo;
        if (voluta != dritta) {
            reader.setScaledSize(daLeggere);
            reader.setAllocationLimit(std::max(reader.allocationLimit(), MegabyteLetturaIntera));
        }
    }
    if ((formato == "bmp" && !bmp.intera) || (formato == "gif" && !gif.intera)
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
    // Whatever a reader gives (an icon whose directory tells another size than its
    // picture has), the logo is never larger than its place.
    if (logo.width() > LarghezzaMassimaLogo || logo.height() > AltezzaMassimaLogo)
        logo = logo.scaled(DimensioneLogo(logo.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    e.tipo = EsitoLogo::Letto;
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
