// The issuer's logo dialog and "Logo.bmp".

#include "common/FileSicuro.h"
#include "quote_documents/Logo.h"
#include "views/LogoDitta.h"

#include "support/FifoSorvegliata.h"
#include "support/Harness.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <optional>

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

// A complete black PNG of w x h grey pixels, made without compressing its rows one by
// one: each row, the same, is compressed on its own, so its compressed bytes repeat.
QByteArray pngNero(quint32 w, quint32 h)
{
    const auto blocco = [](const char* tipo, const QByteArray& dati) {
        QByteArray b;
        be32(b, quint32(dati.size()));
        const QByteArray corpo = QByteArray(tipo, 4) + dati;
        b += corpo;
        be32(b, quint32(crc32(0, reinterpret_cast<const Bytef*>(corpo.constData()), uInt(corpo.size()))));
        return b;
    };
    QByteArray ihdr;
    be32(ihdr, w);
    be32(ihdr, h);
    ihdr += QByteArray("\x08\x00\x00\x00\x00", 5); // 8-bit grey, not interlaced
    QByteArray riga(qsizetype(w) + 1, '\0');         // no filter, black pixels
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
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + blocco("IHDR", ihdr) + blocco("IDAT", idat) + blocco("IEND", {});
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

// A picture with more pixels than a logo may have is refused from its header (one of
// 110 MP would take seconds and most of a gigabyte to decode); a file that decodes to
// nothing but grey (a JPEG cut short) is refused like any unreadable file, and so is a
// FIFO, never waited on. Pictures made the same ways but whole and of a sane size are taken.
TEST_F(LogoTest, PictureTooLargeOrCutShortOrNoFileIsRefused)
{
    const QByteArray jpeg = conFineNelCommento(immagine(dueMeta(800, 600), "JPEG"));
    struct Caso {
        const char* nome;
        QByteArray dati;
        QSize dimensione; // invalid: refused
        bool fifo;
    };
    const Caso casi[] = {
        {"enorme.png", pngNero(30000, 30000), QSize(), false},
        {"oltre.png", pngNero(11000, 10000), QSize(), false},
        {"media.png", pngNero(4000, 3000), QSize(1200, 900), false},
        {"inizio.jpg", jpeg.left(2048), QSize(), false},
        {"con_coda.jpg", jpeg + QByteArray(3000, 'x'), QSize(800, 600), false}, // data after the end, as phones add
        {"fifo.jpg", QByteArray(), QSize(), true},
        {"fifo_piena.bmp", immagine(prova(30, 10, Qt::red), "BMP"), QSize(), true},
    };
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
            EXPECT_EQ(d->logo().size(), c.dimensione.isValid() ? c.dimensione : LogoPredefinito().size());
            tst::click(d->btnAnnulla);
        });
        if (c.dimensione.isValid()) {
            EXPECT_TRUE(env.messages.empty());
        } else {
            ASSERT_EQ(env.messages.size(), 1u);
            EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
            EXPECT_EQ(env.messages[0].text,
                      QStringLiteral("Attenzione: il file \"%1\" non contiene un'immagine leggibile.\r\n\r\n"
                                     "Il logo non è stato modificato: selezionare un'immagine in formato "
                                     "JPEG o Bitmap.")
                          .arg(QDir::toNativeSeparators(percorso)));
        }
        if (fifo) {
            EXPECT_TRUE(fifo->intatta());
            EXPECT_FALSE(fifo->sbloccata()) << "the picture was waited for";
        }
    }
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
