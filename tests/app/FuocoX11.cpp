// The keyboard focus when a window an editor opened closes, on a real X server under a
// window manager (scripts/x11-test): the user leaves the print preview or its launcher
// with the mouse or the keyboard and types on at once, through the X server as a real
// mouse and keyboard would.
// Skipped on the offscreen platform.

#include "support/Fuoco.h"
#include "support/Harness.h"
#include "support/UtenteX11.h"

#include "app/Avvio.h"
#include "quote_documents/AnteprimaPrev_PB.h"
#include "quotes/PreventiviBrevi.h"
#include "report/Preview.h"
#include "worksheet_documents/AnteprimaLav.h"
#include "worksheets/Lavoro.h"
#include "worksheets/MenuLavoro.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Modal windows shown for real (the window manager maps, stacks and focuses them); the
// rest of the environment stays scripted and in the test's own folder.
class ModaliVere : public ScriptedEnvironment {
public:
    void runModal(TForm* form) override { platform::DesktopEnvironment().runModal(form); }
};

class FuocoX11 : public AppTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display";
        AppTest::SetUp();
        vere.folder = env.folder;
        vere.clock = env.clock;
        platform::setEnvironment(&vere);
        if (!utente.pronto())
            GTEST_SKIP() << "the X server has no XTEST extension";
    }
    void TearDown() override
    {
        platform::setEnvironment(&env);
        AppTest::TearDown();
    }

    // The editor is the window the window manager and the program call active, and the
    // keyboard's focus is in it.
    bool editoreAttivo(QWidget* editore)
    {
        const xcb_window_t w = xcb_window_t(editore->winId());
        return editore->isActiveWindow() && utente.attiva() == w && utente.fuoco() == w;
    }

    // The close button the window manager draws at the right end of a window's title bar
    // (openbox and xfwm4 alike, with their own themes).
    static QPoint chiusuraTitolo(QWidget* w)
    {
        const QRect cornice = w->frameGeometry();
        return {cornice.right() - 11, cornice.top() + (w->geometry().top() - cornice.top()) / 2};
    }

    // How a round leaves the document window.
    enum class Via {
        ChiudiAnteprima,  // the preview shown, closed with a click on its "Chiudi"
        CorniceAnteprima, // the preview shown, closed with the title bar's close button
        AnnullaTastiera,  // the launcher left with the keyboard: Tab to "Annulla", Space
        AnnullaClic,      // the launcher left with a click on "Annulla"
    };

    // Ten times in a row: the user clicks into a field of the editor, opens the preview's
    // launcher with a real click and leaves it one of the ways above; back in the editor,
    // a letter typed at once replaces the field's text (the launcher parks the focus on
    // the editor's holder while the document reads the fields, then gives it back).
    void dieciVolte(TForm* editore, QWidget* cmdAnteprima, TEdit* campo,
                    const std::function<std::pair<QWidget*, QWidget*>(QWidget*)>& annullaEAzione, const char* nome)
    {
        ASSERT_TRUE(tst::attendi([&] { return editoreAttivo(editore); }, "the editor active", 5000));
        for (int giro = 1; giro <= 10; ++giro) {
            const Via via = Via(giro % 4);
            SCOPED_TRACE(giro);
            SCOPED_TRACE(int(via));
            campo->setText(QStringLiteral("Rossi"));
            utente.clic(campo);
            ASSERT_TRUE(tst::attendi([&] { return QApplication::focusWidget() == campo; }, "the field clicked has the focus"));
            bool lanciatore = false;
            QPointer<QWidget> dialogo;
            bool vista = false;
            QPointer<report::TfrmAnteprima> anteprima;
            // The user's clicks and keys in the windows the editor opens, each when it is in front.
            QTimer mano;
            mano.setInterval(50);
            QObject::connect(&mano, &QTimer::timeout, [&] {
                QWidget* m = QApplication::activeModalWidget();
                if (!m || !m->isActiveWindow())
                    return;
                if (auto* a = qobject_cast<report::TfrmAnteprima*>(m)) {
                    if (!vista) {
                        vista = true;
                        anteprima = a;
                        if (via == Via::ChiudiAnteprima)
                            utente.clic(a->cmdChiudi);
                        else
                            utente.clic(chiusuraTitolo(a));
                    }
                } else if (!lanciatore && m->parentWidget() == editore) {
                    const auto [annulla, azione] = annullaEAzione(m);
                    // Keys wait until the window manager has given the launcher the
                    // keyboard and its action button has the focus, as a user sees it.
                    if (via == Via::AnnullaTastiera
                        && (utente.fuoco() != xcb_window_t(m->winId()) || QApplication::focusWidget() != azione))
                        return;
                    lanciatore = true;
                    dialogo = m;
                    switch (via) {
                    case Via::ChiudiAnteprima:
                    case Via::CorniceAnteprima: utente.clic(azione); break;
                    case Via::AnnullaTastiera:
                        utente.tasto(0xff09); // Tab, from the action button to "Annulla"
                        utente.tasto(0x20);   // Space presses it
                        break;
                    case Via::AnnullaClic: utente.clic(annulla); break;
                    }
                }
            });
            mano.start();
            utente.richiesteAttivazione();
            utente.clic(cmdAnteprima);
            const bool conAnteprima = via == Via::ChiudiAnteprima || via == Via::CorniceAnteprima;
            ASSERT_TRUE(tst::attendi(
                [&] {
                    return lanciatore && dialogo.isNull() && (!conAnteprima || (vista && anteprima.isNull()))
                           && !QApplication::activeModalWidget();
                },
                "the document window opened and closed", 15000));
            mano.stop();
            EXPECT_EQ(vista, conAnteprima) << "the launcher was not left the way the round meant";
            // The editor asks to be active again once its dialog has gone, whatever the
            // window manager does by itself.
            const xcb_window_t idEditore = xcb_window_t(editore->winId());
            std::vector<xcb_window_t> richieste;
            EXPECT_TRUE(tst::attendi(
                [&] {
                    for (xcb_window_t w : utente.richiesteAttivazione())
                        richieste.push_back(w);
                    return !richieste.empty() && richieste.back() == idEditore;
                },
                "the editor to ask to be active again", 1500));
            EXPECT_TRUE(tst::attendi([&] { return editoreAttivo(editore); }, "the editor active again", 1500))
                << "active for the program: " << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none")
                << "; for the window manager: " << utente.attiva() << "; keyboard focus: " << utente.fuoco()
                << "; the editor: " << editore->winId();
            EXPECT_TRUE(tst::attendi([&] { return QApplication::focusWidget() == campo; }, "the focus back in the field left", 1500));
            if (giro == 1)
                foto(nome);
            const QString lettera(QChar(u'a' + giro));
            utente.tasto(uint32_t('a' + giro)); // another letter each time
            ASSERT_TRUE(tst::attendi([&] { return campo->text().compare(lettera, Qt::CaseInsensitive) == 0; },
                                    "the key typed after the document window to replace the field's text", 1500))
                << "the field holds: " << campo->text().toStdString();
        }
    }

    // The screen as the user sees it after the document window closed.
    void foto(const char* nome)
    {
        QTest::qWait(300);
        const QString dir = tst::outputDir() + QStringLiteral("/screens");
        QDir().mkpath(dir);
        const QString file = dir + QStringLiteral("/x11-%1-%2-%3.png")
                                       .arg(QLatin1String(nome), QString::fromLocal8Bit(qgetenv("TARVOLO_WM")))
                                       .arg(QGuiApplication::primaryScreen()->size().width());
        EXPECT_EQ(QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}), 0);
    }

    ModaliVere vere;
    tst::UtenteX11 utente;
};

TEST_F(FuocoX11, AfterTheWorkSheetPreviewTheKeysGoToTheEditor)
{
    frmAvvio->Show();
    tst::click(frmAvvio->imgLavoro);
    frmMenuLavoro->txtAnnoLavoro->setText(QStringLiteral("2024"));
    tst::click(frmMenuLavoro->btnApriLavoro);
    ASSERT_TRUE(frmLavoro->isVisible());
    dieciVolte(frmLavoro, frmLavoro->cmdAnteprima, frmLavoro->txtCliente,
               [](QWidget* d) {
                   auto* a = static_cast<TfrmAnteprimaLav*>(d);
                   return std::pair<QWidget*, QWidget*>(a->btnAnnulla, a->btnStampa);
               },
               "fuoco-anteprima-lavoro");
}

TEST_F(FuocoX11, AfterTheQuotePreviewTheKeysGoToTheEditor)
{
    frmAvvio->Show();
    tst::click(frmAvvio->imgPreventivi);
    ASSERT_TRUE(frmPreventiviBrevi->isVisible());
    dieciVolte(frmPreventiviBrevi, frmPreventiviBrevi->cmdAnteprima, frmPreventiviBrevi->txtCliente,
               [](QWidget* d) {
                   auto* a = static_cast<TfrmAnteprimaPrev_PB*>(d);
                   return std::pair<QWidget*, QWidget*>(a->btnAnnulla, a->btnStampa);
               },
               "fuoco-anteprima-preventivo");
}

} // namespace
