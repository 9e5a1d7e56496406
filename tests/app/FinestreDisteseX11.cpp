// Windows opened maximised, on a real X server under a window manager (scripts/x11-test,
// openbox and xfwm4, 1366 x 768 and 1024 x 768): each fills the screen's work area as
// the window manager has it, the print preview as well, which stays modal, keeps its
// scroll bars on the screen, can be restored and maximised again, and closes from its
// title bar. Skipped on the offscreen platform.

#include "support/Harness.h"
#include "support/UtenteX11.h"

#include "app/Avvio.h"
#include "quotes/PreventiviBrevi.h"
#include "registers/Clienti.h"
#include "registers/Flotta.h"
#include "report/Preview.h"
#include "warehouse/Magazzino.h"
#include "warehouse/MenuRiepilogo.h"
#include "warehouse/Riepilogo.h"
#include "worksheet_documents/MenuRiepLavoro.h"
#include "worksheet_documents/RiepLavoro.h"
#include "worksheets/Lavoro.h"
#include "worksheets/MenuLavoro.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <functional>
#include <optional>
#include <sstream>

namespace {

// Modal windows shown for real (the window manager maps, stacks and decorates them); a
// queued driver runs inside the modal show once the window is up, then it closes.
class ModaliVere : public ScriptedEnvironment {
public:
    void runModal(TForm* form) override
    {
        modalShown.push_back(QString::fromLatin1(form->metaObject()->className()));
        if (!modalDrivers.empty()) {
            auto driver = std::move(modalDrivers.front());
            modalDrivers.pop_front();
            QTimer::singleShot(0, form, [form, driver = std::move(driver)] {
                driver(form);
                if (form->isVisible())
                    form->Close();
            });
        }
        platform::DesktopEnvironment().runModal(form);
    }
};

std::string testo(const QRect& r)
{
    std::ostringstream s;
    s << r.width() << "x" << r.height() << " at " << r.x() << "," << r.y();
    return s.str();
}

class FinestreDisteseX11 : public AppTest {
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
            GTEST_SKIP() << "the X server does not answer";
    }
    void TearDown() override
    {
        platform::setEnvironment(&env);
        AppTest::TearDown();
    }

    // Until `fatto` has held for a while, so no step on the window manager's way there
    // is taken for the end.
    template <class F>
    ::testing::AssertionResult fermo(F fatto, const char* cosa)
    {
        QElapsedTimer da;
        return tst::attendi(
            [&] {
                if (!fatto())
                    da.invalidate();
                else if (!da.isValid())
                    da.start();
                return da.isValid() && da.elapsed() >= 300;
            },
            cosa, 5000);
    }

    // The window's frame, as the server has it, covers the work area exactly with the
    // title bar in it (not full screen), and the window is laid out at its size there.
    ::testing::AssertionResult riempie(QWidget* w)
    {
        QRect cornice;
        const auto esito = fermo(
            [&] {
                cornice = utente.cornice(w);
                const QRect cliente = utente.cliente(w);
                return cornice == utente.areaDiLavoro() && cliente.top() > cornice.top()
                       && (w->windowState() & Qt::WindowMaximized) && w->size() == cliente.size();
            },
            "the window maximised over the work area");
        if (esito)
            return esito;
        return ::testing::AssertionFailure()
               << w->metaObject()->className() << ": frame " << testo(cornice) << ", work area "
               << testo(utente.areaDiLavoro()) << (w->windowState() & Qt::WindowMaximized ? "" : ", not maximised");
    }

    // Every end of the control (a scroll bar's last arrow) lies in the work area.
    ::testing::AssertionResult sulloSchermo(QWidget* w)
    {
        const QRect dove = utente.suSchermo(w);
        if (utente.areaDiLavoro().contains(dove))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << w->metaObject()->className() << " at " << testo(dove)
                                             << " outside the work area " << testo(utente.areaDiLavoro());
    }

    // The screen as the user sees it.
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

    // The close button the window manager draws at the right end of the title bar.
    QPoint chiusuraTitolo(QWidget* w)
    {
        const QRect cornice = utente.cornice(w);
        const QRect cliente = utente.suSchermo(w);
        return {cornice.right() - 11, cornice.top() + (cliente.top() - cornice.top()) / 2};
    }

    ModaliVere vere;
    tst::UtenteX11 utente;
};

// The module windows, and the dialogs they open maximised (the summaries), each over the
// work area under either window manager.
TEST_F(FinestreDisteseX11, EveryMaximisedWindowFillsTheWorkArea)
{
    for (TForm* f : std::initializer_list<TForm*>{frmAvvio, frmClienti, frmFlotta, frmMagazzino, frmMenuRiepilogo,
                                                   frmMenuLavoro, frmLavoro, frmPreventiviBrevi, frmMenuRiepLavoro}) {
        SCOPED_TRACE(f->metaObject()->className());
        f->Show();
        EXPECT_TRUE(riempie(f));
        f->Hide();
    }
    auto satellite = [&](TForm* sotto, const std::function<void()>& apri, const char* nome) {
        SCOPED_TRACE(nome);
        sotto->Show();
        bool visto = false;
        vere.drive([&](TForm* d) {
            visto = true;
            EXPECT_TRUE(riempie(d));
            foto(nome);
        });
        apri();
        EXPECT_TRUE(visto);
        sotto->Hide();
    };
    satellite(frmMenuRiepilogo, [] { ApriSatellite<TfrmRiepilogo>(frmMenuRiepilogo); }, "riepilogo-magazzino");
    satellite(
        frmMenuRiepLavoro,
        [] {
            // The year's archive, in the test's folder, as the year chooser gives it.
            frmMenuRiepLavoro->lblFile->setText(TfrmMenuLavoro::PercorsoAnno(QStringLiteral("2024")));
            ApriSatellite<TfrmRiepLavoro>(frmMenuRiepLavoro);
        },
        "riepilogo-lavoro");
}

// The card preview, modal and maximised: it covers the work area with its scroll bar's
// arrows on the screen; restored it lies inside the work area, maximised again it covers
// it, and after full screen it is back over the work area; its title bar's close button
// closes it.
TEST_F(FinestreDisteseX11, ThePreviewFillsTheWorkArea)
{
    frmClienti->Show();
    frmClienti->txtCognome->setText(QStringLiteral("Rossi"));
    bool vista = false;
    std::optional<bool> chiusa; // once the close is tried
    vere.drive([&](TForm* f) {
        auto* a = qobject_cast<report::TfrmAnteprima*>(f);
        ASSERT_NE(a, nullptr);
        vista = true;
        QScrollBar* barra = a->scrPagine->verticalScrollBar();
        ASSERT_TRUE(riempie(a));
        EXPECT_EQ(QApplication::activeModalWidget(), a);
        EXPECT_TRUE(tst::attendi([&] { return utente.haStato(a, "_NET_WM_STATE_MODAL"); },
                                 "the window manager told the preview is modal"));
        // A page at 100 % is taller than the screen: the scroll bar is there, whole.
        ASSERT_TRUE(barra->isVisible());
        EXPECT_TRUE(sulloSchermo(barra));
        foto("anteprima");
        if (utente.offre(a, "_NET_WM_ACTION_MAXIMIZE_VERT")) {
            utente.distendi(a, false);
            EXPECT_TRUE(fermo(
                [&] {
                    return !(a->windowState() & Qt::WindowMaximized) && utente.cornice(a) != utente.areaDiLavoro()
                           && a->size() == utente.cliente(a).size();
                },
                "the preview restored"));
            EXPECT_TRUE(utente.areaDiLavoro().contains(utente.cornice(a)))
                << "restored: frame " << testo(utente.cornice(a)) << ", work area " << testo(utente.areaDiLavoro());
            EXPECT_TRUE(sulloSchermo(barra));
            foto("anteprima-ripristinata");
            utente.distendi(a, true);
            EXPECT_TRUE(riempie(a)) << "maximised again";
        }
        // Full screen and back. xfwm4 gives no full screen to a modal dialog: there the
        // button changes nothing, and the preview stays as it was.
        tst::click(a->cmdSchermoIntero);
        if (qgetenv("TARVOLO_WM") != "xfwm4") {
            const QRect schermo = a->screen()->geometry();
            EXPECT_TRUE(tst::attendi([&] { return utente.cliente(a) == schermo && a->size() == schermo.size(); },
                                     "the preview on the whole screen", 3000))
                << "window " << testo(utente.cliente(a));
        }
        tst::click(a->cmdSchermoIntero);
        EXPECT_TRUE(riempie(a)) << "back from full screen";
        EXPECT_TRUE(sulloSchermo(barra));
        utente.clic(chiusuraTitolo(a));
        chiusa = tst::attendi([&] { return !a->isVisible(); }, "the preview closed by its title bar", 3000);
    });
    tst::click(frmClienti->cmdAnteprima);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(chiusa.value_or(true)) << "the title bar's close button did not close the preview";
    frmClienti->Hide();
}

} // namespace
