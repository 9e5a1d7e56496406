// Where the next key goes once a document window an editor opened (preview, print, PDF)
// has closed, whichever way it was closed: into the field the user left, its whole text
// selected. Through the real modal show (an event loop per window) on the offscreen
// platform; the rest of the environment stays scripted.

#include "support/Fuoco.h"
#include "support/Harness.h"

#include "app/Avvio.h"
#include "quote_documents/FinestraPreventivo.h"
#include "quotes/PreventiviBrevi.h"
#include "report/Preview.h"
#include "views/FinestraDocumento.h"
#include "worksheets/Lavoro.h"
#include "worksheets/MenuLavoro.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

class ModaliVere : public ScriptedEnvironment {
public:
    void runModal(TForm* form) override { platform::DesktopEnvironment().runModal(form); }
};

// How the user leaves the document window.
enum class Via {
    Annulla,         // a click on Annulla
    Tastiera,        // Tab to Annulla, then Space
    Cornice,         // the window manager's close button (the window's way out is pressed)
    Azione,          // its action done (print, PDF written and opened, preview shown and
                     // closed with its Chiudi)
    AnteprimaCornice // the preview shown, closed with the window manager's close button
};

const char* nome(Via v)
{
    switch (v) {
    case Via::Annulla: return "Annulla";
    case Via::Tastiera: return "Tab+Space";
    case Via::Cornice: return "close button";
    case Via::Azione: return "action";
    case Via::AnteprimaCornice: return "preview's close button";
    }
    return "?";
}

struct Pulsanti {
    TButton* annulla = nullptr;
    TButton* azione = nullptr;
};

Pulsanti pulsanti(QWidget* w)
{
    if (auto* d = qobject_cast<FinestraDocumento*>(w))
        return {d->btnAnnulla, d->btnStampa};
    if (auto* d = qobject_cast<FinestraPreventivo*>(w))
        return {d->btnAnnulla, d->btnStampa};
    return {};
}

class FuocoDocumentiTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        vere.folder = env.folder;
        vere.clock = env.clock;
        platform::setEnvironment(&vere);
    }
    void TearDown() override
    {
        platform::setEnvironment(&env);
        AppTest::TearDown();
    }

    // What the user does in a window runs on its own, outside the hand's timer: a
    // window it opens runs an event loop, in which that timer would not fire again.
    static void dopo(std::function<void()> f) { QTimer::singleShot(0, qApp, std::move(f)); }

    // The user's hand in the windows `lanciatore` opens, each acted on once it is the
    // active window; true once a document window was seen.
    bool apriEChiudi(QWidget* lanciatore, Via via)
    {
        bool documento = false, anteprima = false;
        QTimer mano;
        mano.setInterval(10);
        QObject::connect(&mano, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || QApplication::activeWindow() != m)
                return;
            if (auto* a = qobject_cast<report::TfrmAnteprima*>(m)) {
                if (anteprima)
                    return;
                anteprima = true;
                if (via == Via::AnteprimaCornice)
                    dopo([a] { a->close(); });
                else
                    dopo([a] { tst::click(a->cmdChiudi); });
                return;
            }
            const Pulsanti p = pulsanti(m);
            if (!p.annulla || documento)
                return;
            documento = true;
            dopo([via, m, p] {
                switch (via) {
                case Via::Annulla: tst::click(p.annulla); break;
                case Via::Tastiera:
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
                    break;
                case Via::Cornice: m->close(); break;
                case Via::Azione:
                case Via::AnteprimaCornice: tst::click(p.azione); break;
                }
            });
        });
        mano.start();
        tst::click(lanciatore);
        mano.stop();
        return documento;
    }

    ModaliVere vere;
};

struct Campo {
    const char* nome;
    QWidget* campo;
    QString digitato; // typed before the document is asked for
    QString lasciato; // after its exit rule
};

// The text of a field (a combo box's edit for a combo box) and whether all of it is
// selected.
TEdit* editDi(QWidget* w)
{
    if (auto* c = qobject_cast<TComboEdit*>(w))
        return c->edit();
    return qobject_cast<TEdit*>(w);
}

bool fuocoIn(QWidget* campo)
{
    QWidget* f = QApplication::focusWidget();
    return f && (f == campo || campo->isAncestorOf(f) || f->focusProxy() == campo);
}

TEST_F(FuocoDocumentiTest, AfterADocumentWindowTheNextKeyGoesToTheFieldLeft)
{
    frmAvvio->Show();
    tst::click(frmAvvio->imgLavoro);
    frmMenuLavoro->txtAnnoLavoro->setText(QStringLiteral("2024"));
    tst::click(frmMenuLavoro->btnApriLavoro);
    ASSERT_TRUE(frmLavoro->isVisible());
    TfrmLavoro* l = frmLavoro;
    struct Editore {
        const char* nome;
        std::function<void()> apri;
        std::vector<std::pair<const char*, QWidget*>> lanciatori;
        std::vector<Campo> campi; // used in turn
    };
    const std::vector<Editore> editori = {
        {"work sheet", [&] { l->Show(); },
         {{"Anteprima", l->cmdAnteprima}, {"Stampa", l->cmdStampa}, {"PDF", l->cmdPDF}},
         {{"txtTotFattura", l->txtTotFattura, QStringLiteral("12,5"), QStringLiteral("12,50")},
          {"txtCliente", l->txtCliente, QStringLiteral("Rossi"), QStringLiteral("Rossi")},
          {"txtStato", l->txtStato, QStringLiteral("Pronta"), QStringLiteral("Pronta")}}},
        {"quote",
         [&] {
             tst::click(l->cmdEsci);
             frmAvvio->Show();
             tst::click(frmAvvio->imgPreventivi);
         },
         {{"Anteprima", frmPreventiviBrevi->cmdAnteprima}, {"Stampa", frmPreventiviBrevi->cmdStampa},
          {"PDF", frmPreventiviBrevi->cmdPDF}},
         {{"txtPrezzo01", frmPreventiviBrevi->txtPrezzo01, QStringLiteral("5,"), QStringLiteral("5,00")},
          {"txtCliente", frmPreventiviBrevi->txtCliente, QStringLiteral("Blu"), QStringLiteral("Blu")}}},
    };
    const Via vie[] = {Via::Annulla, Via::Tastiera, Via::Cornice, Via::Azione, Via::AnteprimaCornice};
    int n = 0;
    for (const Editore& e : editori) {
        e.apri();
        for (const auto& [lanciatore, cmd] : e.lanciatori) {
            for (Via via : vie) {
                if (via == Via::AnteprimaCornice && std::string(lanciatore) != "Anteprima")
                    continue;
                const Campo& c = e.campi[size_t(n++) % e.campi.size()];
                SCOPED_TRACE(std::string(e.nome) + ", " + lanciatore + ", closed by " + nome(via) + ", field "
                             + c.nome);
                QWidget* editore = c.campo->window();
                ASSERT_TRUE(editore->isVisible());
                tst::focus(c.campo);
                tst::type(c.campo, c.digitato);
                ASSERT_TRUE(apriEChiudi(cmd, via)) << "no document window opened";
                ASSERT_TRUE(tst::attendi([&] { return !QApplication::activeModalWidget() && editore->isActiveWindow(); },
                                         "the editor active again"));
                ASSERT_TRUE(tst::attendi([&] { return fuocoIn(c.campo); }, "the focus back in the field left"))
                    << "focus on: " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
                TEdit* t = editDi(c.campo);
                ASSERT_NE(t, nullptr);
                // Its exit rule has run once, and coming back changed nothing but the selection.
                EXPECT_EQ(t->text(), c.lasciato);
                EXPECT_EQ(t->selectedText(), c.lasciato) << "the whole text is not selected";
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
                EXPECT_EQ(t->text(), QStringLiteral("7")) << "the key typed did not replace the field's text";
            }
        }
    }
}

// The line items lie on a panel over the header. Its own print button takes the focus
// when clicked, as any button, and has it again after the print, the panel still open;
// the toolbar's preview hides the panel, and with it the line left, so the focus stays
// on the holder and the next key changes no field.
TEST_F(FuocoDocumentiTest, ALineLeftForAWorkSheetDocumentHasTheFocusAgainOnlyWhenStillShown)
{
    frmAvvio->Show();
    tst::click(frmAvvio->imgLavoro);
    frmMenuLavoro->txtAnnoLavoro->setText(QStringLiteral("2024"));
    tst::click(frmMenuLavoro->btnApriLavoro);
    TfrmLavoro* l = frmLavoro;
    ASSERT_TRUE(l->isVisible());
    tst::click(l->btnDettagli);
    tst::focus(l->txtQuant03);
    tst::type(l->txtQuant03, QStringLiteral("3"));
    ASSERT_TRUE(apriEChiudi(l->btnStampa, Via::Azione));
    ASSERT_TRUE(tst::attendi([&] { return QApplication::focusWidget() == l->btnStampa; }, "the focus back on the panel's print"));
    EXPECT_TRUE(l->panDettagli->isVisible());
    EXPECT_EQ(l->txtQuant03->text(), QStringLiteral("3,00"));

    tst::focus(l->txtQuant03);
    tst::type(l->txtQuant03, QStringLiteral("4"));
    ASSERT_TRUE(apriEChiudi(l->cmdAnteprima, Via::Azione));
    ASSERT_TRUE(tst::attendi([&] { return l->isActiveWindow(); }, "the editor active again"));
    EXPECT_FALSE(l->panDettagli->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), l->btnFocus);
    const QString prima = tst::testiCampi(l).join(u'|');
    tst::tastoLettera();
    EXPECT_EQ(tst::testiCampi(l).join(u'|').toStdString(), prima.toStdString());
    EXPECT_EQ(l->txtQuant03->text(), QStringLiteral("4,00"));
}

} // namespace
