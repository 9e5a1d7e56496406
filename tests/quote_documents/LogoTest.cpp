// The issuer's logo dialog and "Logo.bmp".

#include "common/FileSicuro.h"
#include "quote_documents/Logo.h"
#include "views/LogoDitta.h"

#include "support/Harness.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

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
    };
    const Caso casi[] = {
        {"disco pieno",
         [] { ImpostaGuastoScrittura([](const QString&, qint64 n) { return n / 2; }); },
         [] { ImpostaGuastoScrittura(nullptr); }},
        {"cartella al posto del file",
         [this] {
             QFile::rename(logo(), path(QStringLiteral("salvato.bmp")));
             QDir(env.folder).mkdir(QStringLiteral("Logo.bmp"));
         },
         [this] {
             QDir(env.folder).rmdir(QStringLiteral("Logo.bmp"));
             QFile::rename(path(QStringLiteral("salvato.bmp")), logo());
         }},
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
        EXPECT_TRUE(env.messages[0].text.contains(QDir::toNativeSeparators(logo())));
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

// The documents take a changed "Logo.bmp" at their next opening, even one of the same
// size written over the old one in place.
TEST_F(LogoTest, DocumentsReadTheLogoAfreshWhenTheFileChanges)
{
    for (QColor colore : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        SCOPED_TRACE(colore.name().toStdString());
        QFile f(logo());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite)); // same file, same size: only the pixels change
        f.write(immagine(prova(30, 10, colore), "BMP"));
        f.close();
        EXPECT_EQ(LogoDocumenti().pixelColor(15, 5), colore);
        EXPECT_EQ(LogoDocumenti().pixelColor(15, 5), colore);
    }
    QFile::remove(logo());
    EXPECT_EQ(LogoDocumenti(), LogoPredefinito());
}
