// Real windows under a window manager (scripts/x11-test runs them on Xvfb): each window
// as the workshop sees it lies inside the screen with nothing cut, and its picture lands
// in test-output/screens/x11-<name>-<window manager>-<screen width>.png. Skipped on the
// offscreen platform.

#include "support/Harness.h"
#include "support/ServerStampa.h"

#include "app/Avvio.h"
#include "app/TraduzioniQt.h"
#include "common/Schede.h"
#include "registers/Clienti.h"
#include "registers/Flotta.h"
#include "registers/Ricontatta.h"
#include "shell/Password.h"
#include "warehouse/Magazzino.h"
#include "warehouse/MenuRiepilogo.h"
#include "warehouse/TrovaMagazzino.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <iostream>

#include <cups/cups.h>

namespace {

class SchermateX11 : public AppTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display";
        AppTest::SetUp();
        QFile f(path(QStringLiteral("Magazzino.pro")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < 30; ++i) {
            TSchedaArticolo a;
            a.imposta(QStringLiteral("Codice"), QStringLiteral("PN-2055516-%1").arg(i, 3, 10, QLatin1Char('0')));
            a.imposta(QStringLiteral("Tipologia"), QStringLiteral("Pneumatici"));
            a.imposta(QStringLiteral("Marca"), QStringLiteral("Michelin"));
            a.imposta(QStringLiteral("Modello"), QStringLiteral("Primacy 4 205/55 R16 91V Extra Load"));
            a.imposta(QStringLiteral("Descrizione"), QStringLiteral("Pneumatico estivo"));
            a.imposta(QStringLiteral("Costo"), QStringLiteral("1278,45"));
            a.imposta(QStringLiteral("Giacenza"), QStringLiteral("1240"));
            a.imposta(QStringLiteral("Valore"), QStringLiteral("1585278,00"));
            a.imposta(QStringLiteral("Note"), QStringLiteral("Ordine minimo 4"));
            f.write(a.dati());
        }
        // A longer line that sorts before the others.
        TSchedaArticolo a;
        a.imposta(QStringLiteral("Codice"), QStringLiteral("PN-0000000-LUNGO"));
        a.imposta(QStringLiteral("Marca"), QStringLiteral("Michelin"));
        a.imposta(QStringLiteral("Valore"), QStringLiteral("12345678,00"));
        a.imposta(QStringLiteral("Note"), QStringLiteral("Fine della riga lunga: ") + QString(60, QLatin1Char('-'))
                                              + QStringLiteral(" ultima parola"));
        f.write(a.dati());
    }

    // Checks the window on screen, then takes a picture of the whole screen.
    void foto(const char* nome, QWidget* finestra)
    {
        for (int i = 0; i < 20; ++i) {
            QTest::qWait(50);
            QApplication::processEvents();
        }
        const QString dir = tst::outputDir() + QStringLiteral("/screens");
        QDir().mkpath(dir);
        const int w = QGuiApplication::primaryScreen()->size().width();
        const QString gestore = QString::fromLocal8Bit(qgetenv("TARVOLO_WM"));
        const QString file = dir + QStringLiteral("/x11-%1-%2-%3.png").arg(QLatin1String(nome), gestore).arg(w);
        tst::nienteTagliato(finestra, nome);
        EXPECT_EQ(QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}), 0);
    }

    // Prints the customers to re-contact, a list window, through the real print dialog;
    // `guida` runs meanwhile and answers the boxes that come up.
    void stampaElenco(QTimer& guida)
    {
        env.drive([&](TForm* f) {
            auto* elenco = qobject_cast<TfrmRicontatta*>(f);
            ASSERT_NE(elenco, nullptr);
            platform::setEnvironment(nullptr);
            guida.start(300);
            elenco->btnStampa->click();
            guida.stop();
            platform::setEnvironment(&env);
        });
        tst::click(frmClienti->cmdRicontatta);
        frmClienti->Hide();
    }

    // The print dialog with its options shown: the file it offers for printing to a file.
    static QString conOpzioni(QPrintDialog* d)
    {
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->text().startsWith(QLatin1String("&Opzioni")))
                b->click();
        const auto* f = d->findChild<QLineEdit*>(QStringLiteral("filename"));
        return f ? f->text() : QString();
    }
};

TEST_F(SchermateX11, EditorsListsAndDialogs)
{
    for (TForm* f : std::initializer_list<TForm*>{frmClienti, frmFlotta, frmMagazzino}) {
        f->Show();
        foto(f->metaObject()->className(), f);
        f->Hide();
    }
    frmMagazzino->Show();
    env.drive([&](TForm* f) {
        auto* t = qobject_cast<TfrmTrovaMagazzino*>(f);
        tst::type(t->txtMarca, QStringLiteral("Michelin"));
        tst::click(t->btnCerca);
        t->lstRecords->setItemIndex(2);
        foto("elenco", f);
        // Scrolled sideways to the end of the longest line.
        t->lstRecords->setItemIndex(0);
        t->lstRecords->horizontalScrollBar()->setValue(t->lstRecords->horizontalScrollBar()->maximum());
        foto("elenco-fine-riga", f);
    });
    tst::click(frmMagazzino->cmdTrova);
    frmMagazzino->Hide();
    // The check dialog through the real modal show, as the window manager sees it.
    frmClienti->Show();
    platform::setEnvironment(nullptr);
    bool controllo = false;
    QTimer::singleShot(800, [&] {
        auto* d = qobject_cast<TForm*>(QApplication::activeModalWidget());
        if (!d)
            d = qobject_cast<TForm*>(QApplication::activeWindow());
        if (!d || d == frmClienti)
            return;
        controllo = true;
        foto("controllo", d);
        d->Close();
    });
    tst::click(frmClienti->btnCodFisc);
    platform::setEnvironment(&env);
    EXPECT_TRUE(controllo) << "no check dialog on screen";
    frmClienti->Hide();
    frmMenuRiepilogo->Show();
    env.drive([&](TForm* f) { foto("inventario", f); });
    QTest::mousePress(frmMenuRiepilogo->btnVisualizza, Qt::LeftButton);
    QTest::mouseRelease(frmMenuRiepilogo->btnVisualizza, Qt::LeftButton);
    frmMenuRiepilogo->Hide();
    // The access window, the first the staff see: a title bar with its close button only.
    frmPassword->Show();
    foto("accesso", frmPassword);
    frmPassword->Hide();
}

// Printing from a list window where the print system offers no printer: the notice,
// then Qt's print dialog in Italian with its options shown, offering a file in the
// program folder; both through the desktop's real boxes.
TEST_F(SchermateX11, PrintingWithoutAPrinter)
{
    ASSERT_TRUE(InstallaTraduzioniQt());
    const QByteArray socket = QFile::encodeName(path(QStringLiteral("nessuno.sock")));
    qputenv("CUPS_SERVER", socket);
    cupsSetServer(socket.constData());
    frmClienti->Show();
    QStringList viste;
    QString file;
    QTimer guida;
    QObject::connect(&guida, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(m); box && !viste.contains(QLatin1String("avviso"))) {
            viste << QStringLiteral("avviso");
            foto("avviso-senza-stampante", box);
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QLatin1String("OK"))
                    b->click();
        } else if (auto* d = qobject_cast<QPrintDialog*>(m); d && !viste.contains(QLatin1String("stampa"))) {
            viste << QStringLiteral("stampa");
            foto("dialogo-stampa-chiuso", d);
            file = conOpzioni(d);
            foto("dialogo-stampa", d);
            d->reject();
        }
    });
    stampaElenco(guida);
    qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
    EXPECT_EQ(viste, (QStringList{QStringLiteral("avviso"), QStringLiteral("stampa")}));
    EXPECT_EQ(file, platform::DesktopEnvironment().programFolder() + QStringLiteral("Riepilogo dati.pdf"));
}

// Printing where the print system has printers: Qt's print dialog with the default
// printer chosen and, for printing to a file, the document's name in the program folder.
TEST_F(SchermateX11, PrintingWithAPrinter)
{
    ASSERT_TRUE(InstallaTraduzioniQt());
    ServerStampa server;
    QString motivo;
    if (!server.avvia(&motivo)) {
        if (ServerStampa::obbligatorio())
            FAIL() << "CI: " << motivo.toStdString();
        GTEST_SKIP() << "nessun cupsd: " << motivo.toStdString();
    }
    frmClienti->Show();
    bool visto = false;
    QString file, scelta;
    QTimer guida;
    QObject::connect(&guida, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!d || visto)
            return;
        visto = true;
        file = conOpzioni(d);
        if (auto* c = d->findChild<QComboBox*>(QStringLiteral("printers")))
            scelta = c->currentText();
        foto("dialogo-stampa-stampante", d);
        d->reject();
    });
    stampaElenco(guida);
    server.ferma();
    qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
    EXPECT_TRUE(visto);
    EXPECT_EQ(scelta, QStringLiteral("Margini"));
    EXPECT_EQ(file, platform::DesktopEnvironment().programFolder() + QStringLiteral("Riepilogo dati.pdf"));
}

} // namespace
