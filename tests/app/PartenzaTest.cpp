#include "support/Harness.h"

#include "app/Avvio.h"
#include "app/Partenza.h"
#include "app/WindowTable.h"
#include "common/IniFile.h"
#include "common/Schede.h"
#include "registers/Clienti.h"
#include "shell/Crypt.h"
#include "shell/Password.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QResizeEvent>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QtEndian>

#include <memory>
#include <vector>

namespace {

// The screen of a copy of the program started on Qt's VNC platform, used through the
// RFB protocol as a user at that screen would: the test sees its pixels, types keys and
// clicks.
class SchermoVnc {
public:
    // Connects once the copy listens on `porta` (it starts listening a moment after it
    // has started).
    bool collega(quint16 porta)
    {
        QElapsedTimer t;
        t.start();
        do {
            s.abort();
            s.connectToHost(QStringLiteral("127.0.0.1"), porta);
            if (s.waitForConnected(1000))
                break;
            QTest::qWait(100);
        } while (t.elapsed() < 10000);
        char versione[12];
        if (s.state() != QAbstractSocket::ConnectedState || !leggi(versione, 12))
            return false;
        s.write("RFB 003.003\n"); // the version without a choice of security: none
        quint32 sicurezza = 0;
        if (!leggi(&sicurezza, 4) || qFromBigEndian(sicurezza) != 1)
            return false;
        s.write("\1", 1); // shared
        uchar init[20];
        quint32 nome = 0;
        if (!leggi(init, 20) || !leggi(&nome, 4))
            return false;
        QByteArray resto(qFromBigEndian(nome), 0);
        if (!leggi(resto.data(), resto.size()))
            return false;
        schermo = QImage(qFromBigEndian<quint16>(init), qFromBigEndian<quint16>(init + 2), QImage::Format_RGB32);
        schermo.fill(Qt::black);
        // 32-bit pixels 0x00RRGGBB, little-endian; plain rectangles.
        const char formato[20] = {0, 0, 0, 0, 32, 24, 0, 1, 0, char(255), 0, char(255), 0, char(255), 16, 8, 0};
        s.write(formato, sizeof formato);
        const char codifiche[8] = {2, 0, 0, 1, 0, 0, 0, 0};
        s.write(codifiche, sizeof codifiche);
        return s.waitForBytesWritten(1000) || s.bytesToWrite() == 0;
    }
    QSize dimensione() const { return schermo.size(); }
    // The colour the screen shows at `p` now.
    QColor pixel(QPoint p)
    {
        uchar richiesta[10] = {3, 0};
        qToBigEndian<quint16>(quint16(p.x()), richiesta + 2);
        qToBigEndian<quint16>(quint16(p.y()), richiesta + 4);
        qToBigEndian<quint16>(1, richiesta + 6);
        qToBigEndian<quint16>(1, richiesta + 8);
        s.write(reinterpret_cast<const char*>(richiesta), sizeof richiesta);
        uchar testa[4];
        if (!leggi(testa, 4) || testa[0] != 0)
            return {};
        for (int n = qFromBigEndian<quint16>(testa + 2); n > 0; --n) {
            uchar r[12];
            if (!leggi(r, 12))
                return {};
            const QRect zona(qFromBigEndian<quint16>(r), qFromBigEndian<quint16>(r + 2),
                             qFromBigEndian<quint16>(r + 4), qFromBigEndian<quint16>(r + 6));
            for (int y = zona.top(); y <= zona.bottom(); ++y)
                if (!leggi(schermo.scanLine(y) + zona.left() * 4, qint64(zona.width()) * 4))
                    return {};
        }
        return QColor(schermo.pixel(p)).toRgb();
    }
    // A copy answers slowly on a busy machine (the password check alone is made costly).
    static constexpr int kAttesa = 10000;
    // Whether the screen shows `colore` (give or take a shade) at `p` within a few seconds.
    ::testing::AssertionResult mostra(QPoint p, QColor colore, const char* cosa)
    {
        QColor visto;
        auto vicino = [&] {
            visto = pixel(p);
            return visto.isValid() && std::abs(visto.red() - colore.red()) < 16
                && std::abs(visto.green() - colore.green()) < 16 && std::abs(visto.blue() - colore.blue()) < 16;
        };
        ::testing::AssertionResult r = tst::attendi(vicino, cosa, kAttesa);
        if (!r)
            return r << "; shown " << visto.name().toStdString() << " at " << p.x() << "," << p.y();
        return r;
    }
    // A key by its X keysym: pressed and released.
    void tasto(quint32 keysym)
    {
        for (char giu : {1, 0}) {
            uchar k[8] = {4, uchar(giu), 0, 0};
            qToBigEndian(keysym, k + 4);
            s.write(reinterpret_cast<const char*>(k), sizeof k);
        }
        s.flush();
    }
    void scrivi(const QString& testo)
    {
        for (QChar c : testo)
            tasto(c.unicode());
    }
    void invio() { tasto(0xff0d); }
    void clic(QPoint p)
    {
        for (char tasti : {0, 1, 0}) {
            uchar m[6] = {5, uchar(tasti)};
            qToBigEndian<quint16>(quint16(p.x()), m + 2);
            qToBigEndian<quint16>(quint16(p.y()), m + 4);
            s.write(reinterpret_cast<const char*>(m), sizeof m);
        }
        s.flush();
    }

private:
    bool leggi(void* dove, qint64 quanti)
    {
        while (s.bytesAvailable() < quanti)
            if (!s.waitForReadyRead(5000))
                return false;
        return s.read(static_cast<char*>(dove), quanti) == quanti;
    }

    QTcpSocket s;
    QImage schermo;
};

class PartenzaTest : public EnvTest {
protected:
    void TearDown() override
    {
        for (auto& p : copie) {
            p->kill();
            p->waitForFinished(10000);
        }
        DistruggiFinestre();
        QApplication::processEvents();
        EnvTest::TearDown();
    }
    QStringList finestreVisibili() const
    {
        QApplication::processEvents();
        QStringList nomi;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                nomi << QString::fromLatin1(w->metaObject()->className());
        return nomi;
    }
    // A copy of the program started as the workshop starts it, from its folder, on the
    // platform this test runs on or the one given.
    QProcess* avvia(const QString& piattaforma = QGuiApplication::platformName())
    {
        copie.push_back(std::make_unique<QProcess>());
        QProcess* p = copie.back().get();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), piattaforma);
        p->setProcessEnvironment(ambiente);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(programma(), {});
        EXPECT_TRUE(p->waitForStarted());
        return p;
    }
    QString programma()
    {
        const QString file = path(QStringLiteral("Tarvolo"));
        if (!QFile::exists(file)) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(TV_PROGRAMMA), file));
        }
        return file;
    }
    static constexpr QSize kSchermo{1024, 768};

    // A password to log in with, and where the start menu's customer tile and the
    // register's Salva lie on a screen of that size, from the windows' own layout.
    void preparaSchermi()
    {
        IniFile(PercorsoPassword()).WriteString(QStringLiteral("Accesso"), QStringLiteral("Valore"),
                                                PasswordHash(QStringLiteral("OFFICINA")));
        CreaFinestre();
        clienti = centro(frmAvvio, frmAvvio->imgClienti);
        salva = centro(frmClienti, frmClienti->cmdSalva);
        accesso = QPoint(kSchermo.width() / 2, (kSchermo.height() - frmPassword->height()) / 2 + 4);
    }
    static QPoint centro(TForm* finestra, QWidget* w)
    {
        finestra->resize(kSchermo);
        QResizeEvent e(kSchermo, kSchermo);
        QCoreApplication::sendEvent(finestra, &e);
        return w->mapTo(finestra, w->rect().center());
    }
    // A copy started on a screen that the test uses.
    std::unique_ptr<SchermoVnc> avviaSuSchermo()
    {
        QTcpServer libera; // a port nobody listens on
        EXPECT_TRUE(libera.listen(QHostAddress::LocalHost));
        const quint16 porta = libera.serverPort();
        libera.close();
        avvia(QStringLiteral("vnc:size=%1x%2:port=%3").arg(kSchermo.width()).arg(kSchermo.height()).arg(porta));
        auto schermo = std::make_unique<SchermoVnc>();
        EXPECT_TRUE(schermo->collega(porta)) << "no screen on port " << porta;
        EXPECT_EQ(schermo->dimensione(), kSchermo);
        return schermo;
    }
    // Logs in at the access window, then opens the customers' register from the menu.
    void apriClienti(SchermoVnc& s)
    {
        ASSERT_TRUE(s.mostra(accesso, QColor(0x46, 0x82, 0xB4), "the access window"));
        s.scrivi(QStringLiteral("OFFICINA"));
        s.invio();
        ASSERT_TRUE(s.mostra({4, 4}, QColor(0x46, 0x82, 0xB4), "the start menu"));
        s.clic(clienti);
        ASSERT_TRUE(s.mostra({4, 4}, QColor(0x1E, 0x3C, 0x78), "the customers' register"));
    }
    void salvaCliente(SchermoVnc& s, const QString& cognome, const QString& nome)
    {
        s.scrivi(cognome);
        s.invio();
        s.scrivi(nome);
        s.clic(salva);
        ASSERT_TRUE(tst::attendi([&] { return cognomi().contains(cognome); }, "the card in the archive",
                                 SchermoVnc::kAttesa));
    }
    // The surnames of the stored cards, in order.
    QStringList cognomi() const
    {
        const QByteArray dati = readFile(QString::fromLatin1(FileClienti));
        QStringList c;
        for (qsizetype i = 0; i + TSchedaCliente::Dimensione <= dati.size(); i += TSchedaCliente::Dimensione)
            c << SchedaVista(TSchedaCliente::Layout(), dati.constData() + i).testo(QStringLiteral("Cognome"));
        return c;
    }

    // A lock file an older version left behind, naming a process nobody can check.
    void bloccoVecchio() { writeFile(QStringLiteral("Tarvolo.lock"), "4242\naltro-pc\n"); }

    std::vector<std::unique_ptr<QProcess>> copie;
    QPoint clienti, salva, accesso;
};

// The access window is the first and only window, and another copy's old lock file
// stops nothing.
TEST_F(PartenzaTest, TheAccessWindowFirstWhateverLockAnOlderVersionLeft)
{
    bloccoVecchio();
    AvviaProgramma();
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Tarvolo"));
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
    EXPECT_EQ(finestreVisibili().join(QLatin1Char(' ')), QStringLiteral("TfrmPassword"));
    EXPECT_EQ(QApplication::focusWidget(), frmPassword->txtPassword);
    EXPECT_TRUE(env.messages.empty());
    EXPECT_EQ(readFile(QStringLiteral("Tarvolo.lock")), QByteArray("4242\naltro-pc\n"));
}

// The program itself, twice on one folder, each copy on a screen of its own: a user at
// each logs in and stores a customer's card, and both cards are in the archive. A copy
// killed outright holds nothing back from the next one, which stores its card too.
TEST_F(PartenzaTest, CopiesOfTheProgramShareItsFolder)
{
    preparaSchermi();
    bloccoVecchio();
    auto primo = avviaSuSchermo();
    auto secondo = avviaSuSchermo();
    // Both copies at work before either stores anything.
    ASSERT_NO_FATAL_FAILURE(apriClienti(*primo));
    ASSERT_NO_FATAL_FAILURE(apriClienti(*secondo));
    ASSERT_NO_FATAL_FAILURE(salvaCliente(*primo, QStringLiteral("ROSSI"), QStringLiteral("MARIO")));
    ASSERT_NO_FATAL_FAILURE(salvaCliente(*secondo, QStringLiteral("BIANCHI"), QStringLiteral("LUCA")));
    EXPECT_EQ(cognomi(), QStringList({QStringLiteral("ROSSI"), QStringLiteral("BIANCHI")}));

    copie[0]->kill();
    ASSERT_TRUE(copie[0]->waitForFinished(10000));
    auto terzo = avviaSuSchermo();
    ASSERT_NO_FATAL_FAILURE(apriClienti(*terzo));
    ASSERT_NO_FATAL_FAILURE(salvaCliente(*terzo, QStringLiteral("VERDI"), QStringLiteral("ANNA")));
    EXPECT_EQ(cognomi(), QStringList({QStringLiteral("ROSSI"), QStringLiteral("BIANCHI"), QStringLiteral("VERDI")}));
    EXPECT_EQ(copie[1]->state(), QProcess::Running);
}

// The same under a window manager: each copy puts its own access window on the screen.
class PartenzaX11 : public PartenzaTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display with a window manager";
        PartenzaTest::SetUp();
    }
    int finestreDiAccesso()
    {
        QProcess albero;
        albero.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
        if (!albero.waitForFinished(10000))
            return -1;
        return QString::fromUtf8(albero.readAllStandardOutput()).count(QStringLiteral("\" Tarvolo - Autenticazione\""));
    }
    bool attendiFinestre(int quante)
    {
        for (int i = 0; i < 100 && finestreDiAccesso() != quante; ++i)
            QTest::qWait(100);
        return finestreDiAccesso() == quante;
    }
};

TEST_F(PartenzaX11, TwoCopiesOnOneFolderEachShowTheirAccessWindow)
{
    bloccoVecchio();
    avvia();
    QProcess* secondo = avvia();
    EXPECT_TRUE(attendiFinestre(2)) << finestreDiAccesso() << " access windows";
    secondo->kill();
    ASSERT_TRUE(secondo->waitForFinished(10000));
    EXPECT_TRUE(attendiFinestre(1));
    avvia();
    EXPECT_TRUE(attendiFinestre(2)) << "after a copy killed outright: " << finestreDiAccesso() << " access windows";
}

} // namespace
