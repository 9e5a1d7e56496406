// The issuer's logo dialog and "Logo.bmp".

#include "common/FileSicuro.h"
#include "quote_documents/Logo.h"
#include "views/LogoDitta.h"

#include "support/FifoSorvegliata.h"
#include "support/Harness.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QtEndian>

#include <optional>

#include <cstdio>
#include <jpeglib.h>
#include <malloc.h>

#include <sys/inotify.h>
#include <unistd.h>
#include <zlib.h>

using platform::MsgKind;

namespace {

QByteArray immagine(const QImage& img, const char* formato)
{
    QByteArray dati;
    QBuffer buf(&dati);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, formato);
    return dati;
}

QImage prova(int w, int h, QColor colore)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colore);
    return img;
}

// A picture of two halves, red on the left and blue on the right, to tell which way
// up it was read.
QImage dueMeta(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QPainter(&img).fillRect(0, 0, w / 2, h, Qt::red);
    return img;
}

// A JPEG as a phone stores a photo held upright: the pixels as the sensor read them and
// an EXIF orientation of 6 (turn 90 degrees clockwise to show it).
QByteArray conOrientamento6(const QByteArray& jpeg)
{
    static const unsigned char app1[] = {
        0xFF, 0xE1, 0x00, 0x22,                         // APP1, 34 bytes
        'E', 'x', 'i', 'f', 0, 0,                       // EXIF
        'M', 'M', 0x00, 0x2A, 0x00, 0x00, 0x00, 0x08,   // big-endian TIFF header, IFD0 at 8
        0x00, 0x01,                                     // one entry
        0x01, 0x12, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, // Orientation, SHORT, 1 value
        0x00, 0x06, 0x00, 0x00,                         // 6
        0x00, 0x00, 0x00, 0x00};                        // no next IFD
    return jpeg.left(2) + QByteArray(reinterpret_cast<const char*>(app1), sizeof app1) + jpeg.mid(2);
}

// Red above blue: the two halves turned a quarter clockwise.
void rossoSopraBlu(const QImage& img)
{
    const QColor sopra = img.pixelColor(img.width() / 2, img.height() / 4);
    const QColor sotto = img.pixelColor(img.width() / 2, img.height() * 3 / 4);
    EXPECT_GT(sopra.red(), 200);
    EXPECT_LT(sopra.blue(), 60);
    EXPECT_GT(sotto.blue(), 200);
    EXPECT_LT(sotto.red(), 60);
}

// A big-endian 32-bit number, as PNG stores them.
void be32(QByteArray& b, quint32 n)
{
    for (int s = 24; s >= 0; s -= 8)
        b += char(n >> s);
}

// A PNG chunk: length, type, data and CRC.
QByteArray pezzoPng(const char* tipo, const QByteArray& dati)
{
    QByteArray b;
    be32(b, quint32(dati.size()));
    const QByteArray corpo = QByteArray(tipo, 4) + dati;
    b += corpo;
    be32(b, quint32(crc32(0, reinterpret_cast<const Bytef*>(corpo.constData()), uInt(corpo.size()))));
    return b;
}

QByteArray ihdr(quint32 w, quint32 h, char bit, char colore, char interlacciata)
{
    QByteArray dati;
    be32(dati, w);
    be32(dati, h);
    const char resto[] = {bit, colore, 0, 0, interlacciata};
    return dati + QByteArray(resto, sizeof resto);
}

// A complete black PNG of w x h pixels, grey (colour type 0) or RGB (2), made without
// compressing its rows one by one: each row, the same, is compressed on its own, so its
// compressed bytes repeat.
QByteArray pngNero(quint32 w, quint32 h, char colore = 0)
{
    QByteArray riga(qsizetype(w) * (colore == 2 ? 3 : 1) + 1, '\0'); // no filter, black pixels
    z_stream z {};
    deflateInit(&z, 9);
    const auto comprimi = [&] {
        QByteArray fuori(riga.size() + 1024, '\0');
        z.next_in = reinterpret_cast<Bytef*>(riga.data());
        z.avail_in = uInt(riga.size());
        z.next_out = reinterpret_cast<Bytef*>(fuori.data());
        z.avail_out = uInt(fuori.size());
        deflate(&z, Z_FULL_FLUSH);
        fuori.resize(fuori.size() - z.avail_out);
        return fuori;
    };
    QByteArray idat = comprimi();
    const QByteArray altra = comprimi();
    deflateEnd(&z);
    for (quint32 i = 1; i < h; ++i)
        idat += altra;
    // An empty last block, then the Adler-32 of the zero bytes: 1 and their count.
    idat += QByteArray("\x03\x00", 2);
    be32(idat, quint32((quint64(h) * riga.size()) % 65521) << 16 | 1);
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pezzoPng("IHDR", ihdr(w, h, 8, colore, 0)) + pezzoPng("IDAT", idat)
           + pezzoPng("IEND", {});
}

// The beginning of a PNG as its header describes it, with a transparent colour (a tRNS
// chunk) when asked (its data goes no further than a few bytes: a picture refused from
// its header is never decoded, one taken is refused as unreadable).
QByteArray pngIntestazione(quint32 w, quint32 h, char bit, char colore, char interlacciata, bool trasparente = false)
{
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pezzoPng("IHDR", ihdr(w, h, bit, colore, interlacciata))
           + (trasparente ? pezzoPng("tRNS", QByteArray(colore == 2 ? 6 : 2, '\0')) : QByteArray())
           + pezzoPng("IDAT", QByteArray("\x78\x9C\x03\x00\x00\x00\x00\x01", 8));
}

// A little-endian 32-bit number, as BMP stores them.
void le32(QByteArray& b, quint32 n)
{
    for (int s = 0; s < 32; s += 8)
        b += char(n >> s);
}

// A bitmap of 300 x 200 pixels compressed as runs of 8-bit colours that says nothing of
// most of its pixels: its bottom row red (colour 1) for 100 pixels, then the end of the
// row; on the next row a jump 50 to the right and 2 up, 20 red pixels, then the end of
// the picture. Colour 0 is green.
QByteArray bmpRleConSalti()
{
    const QByteArray pixel("\x64\x01\x00\x00" "\x00\x02\x32\x02" "\x14\x01\x00\x01", 12);
    QByteArray b("BM", 2);
    le32(b, 14 + 40 + 8 + pixel.size());
    le32(b, 0);
    le32(b, 14 + 40 + 8);
    le32(b, 40);
    le32(b, 300);
    le32(b, 200);
    b += QByteArray("\x01\x00\x08\x00", 4); // one plane, 8 bits
    le32(b, 1);                             // RLE8
    le32(b, quint32(pixel.size()));
    le32(b, 2835);
    le32(b, 2835);
    le32(b, 2); // two colours
    le32(b, 2);
    b += QByteArray("\x00\xFF\x00\x00\x00\x00\xFF\x00", 8); // green, red
    return b + pixel;
}

// A bitmap's header and palette without its pixels: 1 to 32 bits a pixel, 32-bit ones
// with an alpha mask (a version 4 header) when asked.
QByteArray bmpIntestazione(quint32 w, quint32 h, quint16 bit, bool alfa = false)
{
    const quint32 intestazione = alfa ? 108 : 40, colori = bit <= 8 ? 1 << bit : 0;
    QByteArray b("BM", 2);
    le32(b, 14 + intestazione + colori * 4 + (w * bit + 31) / 32 * 4 * h);
    le32(b, 0);
    le32(b, 14 + intestazione + colori * 4);
    le32(b, intestazione);
    le32(b, w);
    le32(b, h);
    b += char(1), b += char(0), b += char(bit), b += char(bit >> 8);
    le32(b, alfa ? 3 : 0); // the masks, or none
    for (int i = 0; i < 5; ++i)
        le32(b, 0);
    if (alfa) {
        for (quint32 m : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u, 0x73524742u})
            le32(b, m);
        b += QByteArray(108 - 60, '\0');
    }
    return b + QByteArray(colori * 4, '\0');
}

// A bitmap whose header names `n` palette colours.
QByteArray conColori(QByteArray bmp, quint32 n)
{
    qToLittleEndian<quint32>(n, bmp.data() + 46);
    return bmp;
}

// The same bitmap with its rows stored from the top, as its negative height says.
QByteArray dallAlto(const QByteArray& bmp)
{
    const int inizio = qFromLittleEndian<qint32>(bmp.constData() + 10);
    const int alta = qFromLittleEndian<qint32>(bmp.constData() + 22);
    const int riga = (bmp.size() - inizio) / alta;
    QByteArray b = bmp.left(inizio);
    qToLittleEndian<qint32>(-alta, b.data() + 22);
    for (int y = alta - 1; y >= 0; --y)
        b += bmp.mid(inizio + y * riga, riga);
    return b;
}

// A JPEG whose frame says `w` x `h` pixels while its data is a small picture's: enough
// for a check made from the header.
QByteArray conTelaio(QByteArray jpeg, quint16 w, quint16 h)
{
    for (qsizetype i = 2; i + 9 < jpeg.size();) {
        const uchar m = uchar(jpeg[i + 1]);
        if (m == 0xC0 || m == 0xC2) {
            qToBigEndian<quint16>(h, jpeg.data() + i + 5);
            qToBigEndian<quint16>(w, jpeg.data() + i + 7);
            return jpeg;
        }
        i += 2 + (uchar(jpeg[i + 2]) << 8 | uchar(jpeg[i + 3]));
    }
    return {};
}

QByteArray jpegProgressivo(const QImage& img)
{
    QByteArray dati;
    QBuffer buf(&dati);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, "jpeg");
    w.setProgressiveScanWrite(true);
    w.write(img);
    return dati;
}

// How a JPEG's data is stored.
enum class Scansioni { Una, Progressiva, UnaPerComponente };

// A JPEG of `w` x `h` pixels, left half dark and right half light, made a row at a time
// with libjpeg (the whole picture would take hundreds of megabytes to make with QImage):
// grey, or colour with every component at full resolution (4:4:4); in one scan, as a
// progressive one, or baseline with a scan for each component.
QByteArray jpegLibjpeg(int w, int h, int componenti = 1, Scansioni scansioni = Scansioni::Una)
{
    jpeg_compress_struct c {};
    jpeg_error_mgr errori {};
    c.err = jpeg_std_error(&errori);
    jpeg_create_compress(&c);
    unsigned char* memoria = nullptr;
    unsigned long lunghezza = 0;
    jpeg_mem_dest(&c, &memoria, &lunghezza);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = componenti;
    c.in_color_space = componenti == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 30, TRUE);
    c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = 1;
    jpeg_scan_info una[3];
    if (scansioni == Scansioni::Progressiva)
        jpeg_simple_progression(&c);
    if (scansioni == Scansioni::UnaPerComponente) {
        for (int i = 0; i < componenti; ++i)
            una[i] = {1, {i, 0, 0, 0}, 0, 63, 0, 0};
        c.scan_info = una;
        c.num_scans = componenti;
    }
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> riga(size_t(w) * componenti, 0);
    for (int x = 0; x < w * componenti; ++x)
        riga[size_t(x)] = x < w * componenti / 2 ? 60 : 200;
    while (c.next_scanline < c.image_height) {
        JSAMPROW r = riga.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    QByteArray dati(reinterpret_cast<const char*>(memoria), qsizetype(lunghezza));
    std::free(memoria);
    return dati;
}

// A GIF of red and blue halves, its codes stored 9 bits each with the table cleared
// before it would grow (no compression: what a test needs without an encoder).
QByteArray gifDueMeta(int w, int h)
{
    QByteArray g("GIF89a");
    const auto le16 = [&](int v) { g += char(v & 255), g += char(v >> 8); };
    le16(w);
    le16(h);
    g += QByteArray("\xF7\x00\x00", 3); // a palette of 256 colours
    for (int i = 0; i < 256; ++i) { // 1 red, 2 blue
        g += char(i == 1 ? 255 : 0);
        g += char(0);
        g += char(i == 2 ? 255 : 0);
    }
    g += char(0x2C);
    le16(0);
    le16(0);
    le16(w);
    le16(h);
    g += QByteArray("\x00\x08", 2);
    QByteArray codici;
    quint32 accumulo = 0;
    int bit = 0;
    const auto metti = [&](int codice) {
        accumulo |= quint32(codice) << bit;
        for (bit += 9; bit >= 8; bit -= 8, accumulo >>= 8)
            codici += char(accumulo & 255);
    };
    int n = 0;
    metti(256);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, ++n) {
            if (n == 254)
                metti(256), n = 0;
            metti(x < w / 2 ? 1 : 2);
        }
    metti(257);
    if (bit)
        codici += char(accumulo & 255);
    for (qsizetype i = 0; i < codici.size(); i += 255) {
        const QByteArray parte = codici.mid(i, 255);
        g += char(parte.size()) + parte;
    }
    return g + QByteArray("\x00\x3B", 2);
}

// A GIF whose only picture, 1 x 1 pixels, lies at the corner of its screen of `w` x `h`,
// with a transparent colour when asked.
QByteArray gifSuSchermo(int w, int h, bool trasparente = false)
{
    QByteArray g("GIF89a");
    const auto le16 = [&](int v) { g += char(v & 255), g += char(v >> 8); };
    le16(w);
    le16(h);
    g += QByteArray("\x80\x00\x00" "\x20\x60\xC0" "\xFF\xFF\xFF", 9); // a palette of 2 colours
    if (trasparente)
        g += QByteArray("\x21\xF9\x04\x01\x00\x00\x01\x00", 8); // colour 1 transparent
    g += char(0x2C);
    le16(0);
    le16(0);
    le16(1);
    le16(1);
    g += char(0);
    // Codes of 3 bits: clear (4), colour 0, end (5).
    return g + QByteArray("\x02\x02\x44\x01\x00\x3B", 6);
}

// An icon whose directory says 16 x 16 pixels while the PNG it holds is larger.
QByteArray iconaConPng(const QByteArray& png)
{
    QByteArray ico("\x00\x00\x01\x00\x01\x00", 6);
    ico += QByteArray("\x10\x10\x00\x00\x01\x00\x20\x00", 8);
    le32(ico, quint32(png.size()));
    le32(ico, 6 + 16);
    return ico + png;
}

// A JPEG whose end marker lies across two of the 64 KB blocks the check reads from the
// start of the compressed data: fill bytes (0xFF, allowed before any marker) put its
// 0xFF at the end of the first block.
QByteArray fineACavallo(const QByteArray& jpeg)
{
    qsizetype sos = 2;
    while (uchar(jpeg[sos + 1]) != 0xDA)
        sos += 2 + (uchar(jpeg[sos + 2]) << 8 | uchar(jpeg[sos + 3]));
    const qsizetype dati = sos + 2 + (uchar(jpeg[sos + 2]) << 8 | uchar(jpeg[sos + 3]));
    const qsizetype fine = jpeg.size() - 2;
    return jpeg.left(fine) + QByteArray((1 << 16) - 1 - (fine - dati), '\xFF') + jpeg.mid(fine);
}

// A JPEG whose comment, before the picture, holds the bytes of an end marker (as an
// EXIF thumbnail does).
QByteArray conFineNelCommento(const QByteArray& jpeg)
{
    return jpeg.left(2) + QByteArray("\xFF\xFE\x00\x06\xFF\xD9\xFF\xD9", 8) + jpeg.mid(2);
}

// Counts the openings of one file as the system reports them.
class Aperture {
public:
    explicit Aperture(const QString& percorso) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // Closings are watched too: identical events in a row would be merged into one.
        EXPECT_GE(::inotify_add_watch(m_fd, QFile::encodeName(percorso).constData(), IN_OPEN | IN_CLOSE),
                  0);
    }
    ~Aperture() { ::close(m_fd); }
    // The openings since the last call.
    int nuove()
    {
        int n = 0;
        alignas(inotify_event) char buf[4096];
        ssize_t letti;
        while ((letti = ::read(m_fd, buf, sizeof buf)) > 0) {
            for (char* p = buf; p < buf + letti; p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
                n += (reinterpret_cast<inotify_event*>(p)->mask & IN_OPEN) != 0;
        }
        return n;
    }

private:
    int m_fd;
};

} // namespace

class LogoTest : public EnvTest {
protected:
    QString logo() const { return path(QStringLiteral("Logo.bmp")); }
    QImage logoSalvato() const
    {
        QImageReader r(logo());
        r.setFormat("bmp"); // it must really be a bitmap
        return r.read();
    }
    // Opens the logo dialog as the editor does and runs `f` in it.
    void conLogo(std::function<void(TfrmLogo*)> f)
    {
        env.drive([f](TForm* form) {
            auto* d = qobject_cast<TfrmLogo*>(form);
            ASSERT_TRUE(d);
            f(d);
        });
        ApriSatellite<TfrmLogo>(nullptr);
    }
};

TEST_F(LogoTest, LogoChosenInEachFormatIsStoredAsABitmap)
{
    struct Caso {
        const char* nome;
        const char* formato;
        QSize dimensione;
    };
    const Caso casi[] = {
        {"logo.png", "PNG", QSize(600, 300)},
        {"logo.jpg", "JPEG", QSize(320, 200)},
        {"logo.bmp", "BMP", QSize(297, 184)},
        {"logo_senza_estensione", "PNG", QSize(40, 30)}, // the content decides
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        writeFile(QLatin1String(c.nome), immagine(prova(c.dimensione.width(), c.dimensione.height(),
                                                        QColor(0x20, 0x60, 0xC0)),
                                                  c.formato));
        env.fileNames.push_back(path(QLatin1String(c.nome)));
        conLogo([&](TfrmLogo* d) {
            tst::click(d->btnSfoglia);
            EXPECT_EQ(d->logo().size(), c.dimensione);
            tst::click(d->btnApplica);
            EXPECT_FALSE(d->isVisible());
        });
        const QImage letto = logoSalvato();
        ASSERT_FALSE(letto.isNull());
        EXPECT_EQ(letto.size(), c.dimensione);
        const QColor centro = letto.pixelColor(c.dimensione.width() / 2, c.dimensione.height() / 2);
        EXPECT_NEAR(centro.blue(), 0xC0, 4);
        EXPECT_NEAR(centro.red(), 0x20, 4);
        // The documents read the same picture.
        EXPECT_EQ(LogoDocumenti().size(), c.dimensione);
    }
    EXPECT_TRUE(env.messages.empty());
    EXPECT_EQ(env.fileDialogFilters.back(), QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)"));
}

TEST_F(LogoTest, LogoShowsTheStoredPictureOrTheEuroAndOffersBlankAndDefault)
{
    // No "Logo.bmp": the euro picture, written at 297 x 184 by Apply.
    conLogo([&](TfrmLogo* d) {
        EXPECT_EQ(d->caption(), QStringLiteral(" Impostazione logo Ditta"));
        EXPECT_FALSE(d->borderIcons());
        EXPECT_EQ(d->logo(), LogoPredefinito());
        EXPECT_EQ(QApplication::focusWidget(), d->btnSfoglia);
        tst::key(d->btnSfoglia, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d->btnApplica);
        tst::key(d->btnApplica, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d->btnAnnulla);
        tst::shot(d, QStringLiteral("logo_ditta"));
        tst::click(d->btnApplica);
    });
    EXPECT_EQ(logoSalvato().size(), QSize(297, 184));
    // Blank: a 2 x 2 white bitmap.
    conLogo([&](TfrmLogo* d) {
        tst::click(d->btnCancLogo);
        tst::click(d->btnApplica);
    });
    EXPECT_EQ(logoSalvato(), prova(2, 2, Qt::white));
    // The stored blank is shown again; the euro brings the default back, Annulla keeps the file.
    conLogo([&](TfrmLogo* d) {
        EXPECT_EQ(d->logo().size(), QSize(2, 2));
        tst::click(d->imgEuro);
        EXPECT_EQ(d->logo(), LogoPredefinito());
        tst::click(d->btnAnnulla);
    });
    EXPECT_EQ(logoSalvato().size(), QSize(2, 2));
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(LogoTest, UnreadablePictureIsRefusedAndThePictureShownStays)
{
    writeFile(QStringLiteral("rotto.jpg"), QByteArray("non sono un'immagine"));
    writeFile(QStringLiteral("verde.png"), immagine(prova(50, 20, Qt::green), "PNG"));
    env.fileNames = {path(QStringLiteral("verde.png")), path(QStringLiteral("rotto.jpg")), QString()};
    conLogo([&](TfrmLogo* d) {
        tst::click(d->btnSfoglia);
        tst::click(d->btnSfoglia);
        EXPECT_EQ(d->logo().size(), QSize(50, 20));
        tst::click(d->btnSfoglia); // cancelled: nothing changes
        EXPECT_EQ(d->logo().size(), QSize(50, 20));
        tst::click(d->btnApplica);
    });
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
    EXPECT_TRUE(env.messages[0].text.contains(QDir::toNativeSeparators(path(QStringLiteral("rotto.jpg")))));
    EXPECT_EQ(logoSalvato().size(), QSize(50, 20));
}

// A logo that cannot be written leaves the stored one whole and says so; the dialog
// stays open with the chosen picture for another try.
TEST_F(LogoTest, LogoThatCannotBeWrittenKeepsTheOldOne)
{
    const QByteArray vecchio = immagine(prova(30, 10, Qt::red), "BMP");
    writeFile(QStringLiteral("Logo.bmp"), vecchio);
    writeFile(QStringLiteral("nuovo.png"), immagine(prova(600, 300, Qt::blue), "PNG"));
    struct Caso {
        const char* nome;
        std::function<void()> guasta, ripara;
        QString motivo; // what the message says after naming the file
    };
    const QString nonFile = QStringLiteral("Nella cartella di installazione del programma, Logo.bmp non è un file "
                                           "ordinario ma %1: non è stato sostituito.");
    std::optional<FifoSorvegliata> fifo;
    const Caso casi[] = {
        {"disco pieno",
         [] { ImpostaGuastoScrittura([](const QString&, qint64 n) { return n / 2; }); },
         [] { ImpostaGuastoScrittura(nullptr); },
         QStringLiteral("Il logo precedente non è stato modificato. Accertarsi di possedere i privilegi di "
                        "scrittura nella cartella di installazione del programma.")},
        {"cartella al posto del file",
         [this] {
             QFile::rename(logo(), path(QStringLiteral("salvato.bmp")));
             QDir(env.folder).mkdir(QStringLiteral("Logo.bmp"));
         },
         [this] {
             QDir(env.folder).rmdir(QStringLiteral("Logo.bmp"));
             QFile::rename(path(QStringLiteral("salvato.bmp")), logo());
         },
         nonFile.arg(QStringLiteral("una cartella"))},
        {"pipe al posto del file",
         [&] {
             QFile::rename(logo(), path(QStringLiteral("salvato.bmp")));
             fifo.emplace(logo());
         },
         [&] {
             EXPECT_TRUE(fifo->intatta());
             EXPECT_FALSE(fifo->sbloccata());
             fifo.reset();
             QFile::remove(logo());
             QFile::rename(path(QStringLiteral("salvato.bmp")), logo());
         },
         nonFile.arg(QStringLiteral("una pipe"))},
        {"collegamento che gira su se stesso",
         [this] {
             QFile::rename(logo(), path(QStringLiteral("salvato.bmp")));
             ASSERT_EQ(::symlink("Logo.bmp", QFile::encodeName(logo()).constData()), 0);
         },
         [this] {
             EXPECT_TRUE(QFileInfo(logo()).isSymLink());
             QFile::remove(logo());
             QFile::rename(path(QStringLiteral("salvato.bmp")), logo());
         },
         nonFile.arg(QStringLiteral("un collegamento che non porta a nessun file"))},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        env.messages.clear();
        env.fileNames.push_back(path(QStringLiteral("nuovo.png")));
        conLogo([&](TfrmLogo* d) {
            tst::click(d->btnSfoglia);
            c.guasta();
            tst::click(d->btnApplica);
            c.ripara();
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->logo().size(), QSize(600, 300));
            tst::click(d->btnAnnulla);
        });
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, MsgKind::Error);
        EXPECT_EQ(env.messages[0].text,
                  QStringLiteral("Attenzione: impossibile salvare il logo nel file \"%1\".\r\n\r\n")
                          .arg(QDir::toNativeSeparators(logo()))
                      + c.motivo);
        EXPECT_EQ(readFile(QStringLiteral("Logo.bmp")), vecchio);
    }
    EXPECT_EQ(QDir(env.folder).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden), QStringList());
}


// A phone's photo is taken at the size the logo's place needs, upright, with its
// proportions; the documents read a large picture put in the folder by hand the same way.
TEST_F(LogoTest, PhotoIsTakenScaledDownAndUpright)
{
    // 8000 x 6000: a 48 MP photo, larger than the image reader's usual allocation limit.
    const QByteArray foto = immagine(dueMeta(8000, 6000), "JPEG");
    writeFile(QStringLiteral("foto.jpg"), foto);
    writeFile(QStringLiteral("verticale.jpg"), conOrientamento6(foto));
    writeFile(QStringLiteral("piccola.jpg"), conOrientamento6(immagine(dueMeta(40, 20), "JPEG")));
    writeFile(QStringLiteral("larga.png"), immagine(dueMeta(4000, 500), "PNG"));
    struct Caso {
        const char* nome;
        QSize dimensione;
        bool girata;
    };
    const Caso casi[] = {
        {"foto.jpg", QSize(1200, 900), false},
        {"verticale.jpg", QSize(675, 900), true}, // 6000 x 8000 once upright
        {"piccola.jpg", QSize(20, 40), true},     // a small picture keeps its size, turned
        {"larga.png", QSize(1820, 228), false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        env.fileNames.push_back(path(QLatin1String(c.nome)));
        conLogo([&](TfrmLogo* d) {
            tst::click(d->btnSfoglia);
            EXPECT_EQ(d->logo().size(), c.dimensione);
            tst::click(d->btnApplica);
        });
        const QImage letto = logoSalvato();
        EXPECT_EQ(letto.size(), c.dimensione);
        if (c.girata) {
            rossoSopraBlu(letto);
        } else {
            EXPECT_GT(letto.pixelColor(letto.width() / 4, letto.height() / 2).red(), 200);
            EXPECT_GT(letto.pixelColor(letto.width() * 3 / 4, letto.height() / 2).blue(), 200);
        }
    }
    EXPECT_TRUE(env.messages.empty());

    // A 6000 x 4000 bitmap put in the folder by hand: shown scaled, not replaced by the euro.
    writeFile(QStringLiteral("Logo.bmp"), immagine(dueMeta(6000, 4000), "BMP"));
    const QImage documenti = LogoDocumenti();
    EXPECT_EQ(documenti.size(), QSize(1350, 900));
    EXPECT_GT(documenti.pixelColor(300, 450).red(), 200);
    conLogo([&](TfrmLogo* d) {
        EXPECT_EQ(d->logo().size(), QSize(1350, 900));
        tst::click(d->btnAnnulla);
    });
}

// A picture that would take more memory to read than a logo may is refused from its
// header, with the memory it would need and the limit, reckoned as Qt decodes its kind:
// a PNG of 10000 x 10000 pixels at 16 bits per channel fits in a megabyte and would take
// gigabytes; a transparent colour, an alpha mask or interlacing makes a PNG, a bitmap or
// a GIF cost twice or more what the same picture without costs (the twin without is
// taken, then refused only for its missing data); a GIF is decoded on its whole screen;
// a JPEG whose data comes in more than one scan keeps every coefficient at any scale, and
// those near the limit at a fifth, a sixth and a seventh of their size are reckoned at
// the quarter the decoder reads them at. A picture with more pixels than a logo may
// decode one by one is refused as such. A file that holds fewer pixels than its header
// says, or decodes to nothing but grey (a JPEG cut short), is refused like any unreadable
// file, and so is a FIFO, never waited on. Pictures made the same ways but whole and of
// a sane cost are taken (a scanned letterhead of 30 MP, a 24-bit bitmap whose header
// names 300 palette colours), as are the end marker of a JPEG across two of the blocks
// its check reads and fill bytes before a marker.
TEST_F(LogoTest, PictureTooLargeOrCutShortOrNoFileIsRefused)
{
    const QByteArray jpeg = conFineNelCommento(immagine(dueMeta(800, 600), "JPEG"));
    const QByteArray bmp = immagine(dueMeta(297, 184), "BMP");
    const QByteArray bmp8 = immagine(dueMeta(297, 184).convertToFormat(QImage::Format_Indexed8), "BMP");
    const QByteArray xbm = immagine(prova(297, 184, Qt::white).convertToFormat(QImage::Format_Mono), "XBM");
    const QByteArray progressiva = jpegLibjpeg(64, 48, 3, Scansioni::Progressiva);
    enum Atteso { Preso, Illeggibile, Grande, Pixel };
    struct Caso {
        const char* nome;
        QByteArray dati;
        Atteso atteso;
        QSize dimensione = QSize(); // taken: the logo's size
        bool fifo = false;
        bool rossoBlu = true; // taken: red on the left, blue on the right
    };
    const Caso casi[] = {
        {"enorme.png", pngNero(30000, 30000), Grande},
        {"oltre.png", pngNero(11000, 10000), Grande},
        {"16bit_interlacciata.png", pngIntestazione(10000, 10000, 16, 2, 1), Grande},
        {"16bit_grigia.png", pngIntestazione(4500, 3700, 16, 0, 0), Illeggibile},
        {"16bit_grigia_trasparente.png", pngIntestazione(4500, 3700, 16, 0, 0, true), Grande},
        {"interlacciata.png", pngIntestazione(9000, 7200, 8, 2, 1), Grande},
        {"non_interlacciata.png", pngIntestazione(9000, 7200, 8, 2, 0), Illeggibile},
        {"troppi_pixel.png", pngIntestazione(12000, 9000, 8, 2, 0), Pixel},
        {"media.png", pngNero(4000, 3000), Preso, QSize(1200, 900), false, false},
        {"carta_intestata.png", pngNero(6720, 4480, 2), Preso, QSize(1350, 900), false, false},
        {"progressiva.jpg", conTelaio(jpegProgressivo(dueMeta(64, 48)), 16320, 12240), Grande},
        {"progressiva_piccola.jpg", jpegProgressivo(dueMeta(640, 480)), Preso, QSize(640, 480)},
        // Each reckoned about 4 MB over the limit: about 4 MB under it read at an eighth of
        // its size, far under with half its coefficients or, with a scan for each
        // component, none.
        {"progressiva_quinto.jpg", conTelaio(progressiva, 9101, 4633), Grande},
        {"progressiva_sesto.jpg", conTelaio(progressiva, 10942, 3883), Grande},
        {"progressiva_settimo.jpg", conTelaio(progressiva, 12762, 3337), Grande},
        {"scansioni_separate.jpg", conTelaio(jpegLibjpeg(64, 48, 3, Scansioni::UnaPerComponente), 9101, 4633), Grande},
        {"inizio.jpg", jpeg.left(2048), Illeggibile},
        {"con_coda.jpg", jpeg + QByteArray(3000, 'x'), Preso, QSize(800, 600)}, // data after the end, as phones add
        {"fine_a_cavallo.jpg", fineACavallo(jpeg), Preso, QSize(800, 600)},
        {"riempimento.jpg", jpeg.left(2) + QByteArray(3, '\xFF') + jpeg.mid(2), Preso, QSize(800, 600)},
        {"corta.bmp", bmp.left(bmp.size() * 6 / 10), Illeggibile},
        {"intera.bmp", bmp, Preso, QSize(297, 184)},
        {"300_colori.bmp", conColori(bmp, 300), Preso, QSize(297, 184)}, // a palette counts up to 8 bits
        {"300_colori_8bit.bmp", conColori(bmp8, 300), Illeggibile},
        {"corta_dall_alto.bmp", dallAlto(bmp).left(bmp.size() - 1), Illeggibile},
        {"dall_alto.bmp", dallAlto(bmp), Preso, QSize(297, 184)},
        {"corta_8bit.bmp", bmp8.left(bmp8.size() - 100), Illeggibile},
        {"8bit.bmp", bmp8, Preso, QSize(297, 184)},
        {"24bit_grande.bmp", bmpIntestazione(9000, 7200, 24), Grande},
        {"24bit_media.bmp", bmpIntestazione(6000, 5000, 24), Illeggibile},
        {"32bit_alfa.bmp", bmpIntestazione(6600, 5000, 32, true), Grande},
        {"32bit.bmp", bmpIntestazione(6600, 5000, 32), Illeggibile},
        {"corta.gif", gifDueMeta(297, 184).left(40000), Illeggibile},
        {"intera.gif", gifDueMeta(297, 184), Preso, QSize(297, 184)},
        {"schermo_grande.gif", gifSuSchermo(9000, 9000), Grande}, // a 1 x 1 picture
        {"schermo_trasparente.gif", gifSuSchermo(6000, 6000, true), Grande},
        {"corta.xbm", xbm.left(xbm.size() * 9 / 10), Illeggibile}, // a text of hexadecimal bytes
        {"intera.xbm", xbm, Preso, QSize(297, 184), false, false},
        {"fifo.jpg", QByteArray(), Illeggibile, QSize(), true},
        {"fifo_piena.bmp", immagine(prova(30, 10, Qt::red), "BMP"), Illeggibile, QSize(), true},
    };
    const QRegularExpression grande(QStringLiteral(
        "^Attenzione: l'immagine del file \"(.*)\" è troppo grande per essere usata come logo: per leggerla "
        "occorrerebbero (\\d+) MB di memoria, oltre il limite di 256 MB\\.\r\n\r\n"
        "Il logo non è stato modificato: selezionare un'immagine più piccola\\.$"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        env.messages.clear();
        const QString percorso = path(QLatin1String(c.nome));
        std::optional<FifoSorvegliata> fifo;
        if (c.fifo)
            fifo.emplace(percorso, c.dati);
        else
            writeFile(QLatin1String(c.nome), c.dati);
        env.fileNames.push_back(percorso);
        conLogo([&](TfrmLogo* d) {
            tst::click(d->btnSfoglia);
            EXPECT_EQ(d->logo().size(), c.atteso == Preso ? c.dimensione : LogoPredefinito().size());
            if (c.atteso == Preso && c.rossoBlu) {
                // Whichever way its rows are stored.
                EXPECT_GT(d->logo().pixelColor(d->logo().width() / 4, d->logo().height() / 2).red(), 200);
                EXPECT_GT(d->logo().pixelColor(d->logo().width() * 3 / 4, d->logo().height() / 2).blue(), 200);
            }
            tst::click(d->btnAnnulla);
        });
        if (c.atteso == Preso) {
            EXPECT_TRUE(env.messages.empty());
            continue;
        }
        EXPECT_EQ(env.messages.size(), 1u);
        if (env.messages.size() != 1u)
            continue; // the next cases still tell which go wrong
        EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
        if (c.atteso == Illeggibile) {
            EXPECT_EQ(env.messages[0].text,
                      QStringLiteral("Attenzione: il file \"%1\" non contiene un'immagine leggibile.\r\n\r\n"
                                     "Il logo non è stato modificato: selezionare un'immagine in formato "
                                     "JPEG o Bitmap.")
                          .arg(QDir::toNativeSeparators(percorso)));
        } else if (c.atteso == Pixel) {
            EXPECT_EQ(env.messages[0].text,
                      QStringLiteral("Attenzione: l'immagine del file \"%1\" è troppo grande per essere usata come "
                                     "logo: ha 108 milioni di pixel, oltre il limite di 100 milioni.\r\n\r\n"
                                     "Il logo non è stato modificato: selezionare un'immagine più piccola.")
                          .arg(QDir::toNativeSeparators(percorso)));
        } else {
            const QRegularExpressionMatch m = grande.match(env.messages[0].text);
            EXPECT_TRUE(m.hasMatch()) << env.messages[0].text.toStdString();
            if (m.hasMatch()) {
                EXPECT_EQ(m.captured(1), QDir::toNativeSeparators(percorso));
                EXPECT_GT(m.captured(2).toInt(), 256);
            }
        }
        if (fifo) {
            EXPECT_TRUE(fifo->intatta());
            EXPECT_FALSE(fifo->sbloccata()) << "the picture was waited for";
        }
    }
}

// A GIF whose small picture lies on a large screen is decoded on the whole screen, and an
// icon whose directory tells a small size may hold a large picture: either becomes a logo
// within the logo's place, which the dialog stores and the documents read as it is.
TEST_F(LogoTest, PictureLargerThanItsHeaderSaysIsALogoWithinItsPlace)
{
    const std::pair<const char*, QByteArray> casi[] = {
        {"schermo.gif", gifSuSchermo(5600, 5600)},
        {"icona.ico", iconaConPng(immagine(dueMeta(3000, 2000), "PNG"))},
    };
    for (const auto& [nome, dati] : casi) {
        SCOPED_TRACE(nome);
        writeFile(QLatin1String(nome), dati);
        env.fileNames.push_back(path(QLatin1String(nome)));
        QSize letta;
        conLogo([&](TfrmLogo* d) {
            tst::click(d->btnSfoglia);
            letta = d->logo().size();
            tst::click(d->btnApplica);
        });
        EXPECT_LE(letta.width(), LarghezzaMassimaLogo);
        EXPECT_LE(letta.height(), AltezzaMassimaLogo);
        EXPECT_GT(letta.width() * letta.height(), 800 * 800);
        EXPECT_EQ(logoSalvato().size(), letta);
        const QImage documenti = LogoDocumenti();
        EXPECT_EQ(documenti.size(), letta);
        EXPECT_NE(documenti, LogoPredefinito());
    }
    EXPECT_TRUE(env.messages.empty());
}

// A phone's 200 MP photo (16320 x 12240) is read at an eighth of its size and becomes
// a logo within the logo's most.
TEST_F(LogoTest, TwoHundredMegapixelPhotoIsALogo)
{
    writeFile(QStringLiteral("200mp.jpg"), jpegLibjpeg(16320, 12240));
    env.fileNames.push_back(path(QStringLiteral("200mp.jpg")));
    conLogo([&](TfrmLogo* d) {
        tst::click(d->btnSfoglia);
        EXPECT_EQ(d->logo().size(), QSize(1200, 900));
        EXPECT_LT(d->logo().pixelColor(300, 450).value(), 100);
        EXPECT_GT(d->logo().pixelColor(900, 450).value(), 160);
        tst::click(d->btnAnnulla);
    });
    EXPECT_TRUE(env.messages.empty());
}

// A compressed bitmap that says nothing of most of its pixels (a row ended early, a jump,
// the end of the picture before its last row): they are the palette's first colour, never
// what the memory held. The allocator is told to fill every block it hands out with 0x5A,
// so a pixel left as the decoder found it would not be colour 0 even where fresh memory
// is zero.
TEST_F(LogoTest, PixelsACompressedBitmapLeavesUnsaidAreItsFirstColour)
{
    writeFile(QStringLiteral("rle.bmp"), bmpRleConSalti());
#ifdef __SANITIZE_ADDRESS__
    mallopt(M_PERTURB, 0xA5); // ignored by the sanitizer's allocator, which fills blocks itself
#else
    ASSERT_EQ(mallopt(M_PERTURB, 0xA5), 1);
#endif
    const QImage logo = LeggiLogo(path(QStringLiteral("rle.bmp")));
    mallopt(M_PERTURB, 0);
    ASSERT_EQ(logo.size(), QSize(300, 200));
    const QImage rgb = logo.convertToFormat(QImage::Format_RGB32);
    int sbagliati = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            // Rows counted from the bottom, as the bitmap stores them.
            const int riga = 199 - y;
            const bool rosso = (riga == 0 && x < 100) || (riga == 3 && x >= 50 && x < 70);
            sbagliati += rgb.pixel(x, y) != (rosso ? qRgb(255, 0, 0) : qRgb(0, 255, 0));
        }
    EXPECT_EQ(sbagliati, 0);
}

// The documents take a changed "Logo.bmp" at their next opening, even one of the same
// size written over the old one in place; a file that cannot be read gives the built-in
// logo and is read once, not again for every document, until it changes.
TEST_F(LogoTest, DocumentsReadTheLogoOnceEachTimeTheFileChanges)
{
    const auto colorata = [](QColor colore) { return immagine(prova(30, 10, colore), "BMP"); };
    const QColor predefinito = LogoPredefinito().pixelColor(15, 5);
    const std::pair<QByteArray, QColor> casi[] = {
        {colorata(Qt::red), Qt::red},
        {colorata(Qt::green), Qt::green},
        {immagine(dueMeta(800, 600), "JPEG").left(2048), predefinito},
        {colorata(Qt::blue), Qt::blue},
        {colorata(Qt::red).left(600), predefinito}, // cut short
        {pngNero(11000, 10000), predefinito},
    };
    writeFile(QStringLiteral("Logo.bmp"), QByteArray());
    Aperture aperture(logo());
    for (const auto& [dati, colore] : casi) {
        SCOPED_TRACE(colore.name().toStdString());
        QFile f(logo());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite)); // the same file: only its content changes
        f.write(dati);
        f.resize(dati.size());
        f.close();
        aperture.nuove();
        for (int documento = 0; documento < 3; ++documento)
            EXPECT_EQ(LogoDocumenti().pixelColor(15, 5), colore);
        EXPECT_EQ(aperture.nuove(), 1);
    }
    QFile::remove(logo());
    EXPECT_EQ(LogoDocumenti(), LogoPredefinito());
}

// The three refusals in the desktop's real message boxes, over the logo dialog, under a
// window manager (scripts/x11-test), then the dialog showing the logo of a GIF whose
// small picture lies on a large screen; their pictures land in
// test-output/screens/x11-logo-<refusal or gif>-<window manager>-<screen width>.png.
class LogoX11 : public LogoTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display";
        LogoTest::SetUp();
    }
};

TEST_F(LogoX11, RefusalsInTheDesktopsBoxes)
{
    // The real boxes, with the file the browse button gets scripted.
    class ConFileScelto : public platform::DesktopEnvironment {
    public:
        QString scelto, cartella;
        QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return scelto; }
        QString programFolder() override { return cartella; }
    } desktop;
    desktop.cartella = env.folder;
    const QByteArray bmp = immagine(dueMeta(297, 184), "BMP");
    writeFile(QStringLiteral("troppo_grande.png"), pngIntestazione(10000, 10000, 16, 2, 1));
    writeFile(QStringLiteral("interrotta.bmp"), bmp.left(60000));
    writeFile(QStringLiteral("troppi_pixel.png"), pngIntestazione(12000, 9000, 8, 2, 0));
    auto* d = new TfrmLogo();
    d->show();
    platform::setEnvironment(&desktop);
    const auto fotografa = [](const QString& nome) {
        const QString dir = tst::outputDir() + QStringLiteral("/screens");
        QDir().mkpath(dir);
        const QString file = dir + QStringLiteral("/x11-logo-%1-%2-%3.png")
                                       .arg(nome, QString::fromLocal8Bit(qgetenv("TARVOLO_WM")))
                                       .arg(QGuiApplication::primaryScreen()->size().width());
        EXPECT_EQ(QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}), 0);
    };
    for (const char* nome : {"troppo_grande.png", "interrotta.bmp", "troppi_pixel.png"}) {
        SCOPED_TRACE(nome);
        desktop.scelto = path(QLatin1String(nome));
        bool visto = false;
        QTimer::singleShot(800, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            visto = true;
            QApplication::processEvents();
            tst::nienteTagliato(box, nome);
            fotografa(QFileInfo(QLatin1String(nome)).baseName());
            box->accept();
        });
        d->btnSfogliaClick();
        EXPECT_TRUE(visto) << "no message box on screen";
        EXPECT_EQ(d->logo(), LogoPredefinito());
    }
    writeFile(QStringLiteral("schermo.gif"), gifSuSchermo(5600, 5600));
    desktop.scelto = path(QStringLiteral("schermo.gif"));
    d->btnSfogliaClick();
    EXPECT_EQ(d->logo().size(), QSize(900, 900));
    QElapsedTimer disegno;
    disegno.start();
    while (disegno.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    fotografa(QStringLiteral("gif"));
    platform::setEnvironment(&env);
    delete d;
}
