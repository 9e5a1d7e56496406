// Printing where the print system offers no printer, from the windows that print: the
// notice names only a way to a file the window has, its Annulla stops, and its OK leads
// to the print dialog, which offers a file in the program folder.

#include "support/Harness.h"

#include "platform/Controls.h"

#include "quote_documents/StampaPrev_PB.h"
#include "quotes/PreventiviBrevi.h"
#include "registers/Clienti.h"
#include "registers/Ricontatta.h"
#include "report/Preview.h"
#include "worksheet_documents/StampaLav.h"
#include "worksheets/Lavoro.h"

#include <functional>

using platform::MsgAnswer;
using platform::MsgKind;

namespace {

// Opens the satellite with `apri` and presses its print command.
template <class W>
std::function<void()> dalSatellite(ScriptedEnvironment& env, std::function<void()> apri, TButton* W::*comando)
{
    return [&env, apri, comando] {
        env.drive([comando](TForm* f) {
            auto* w = qobject_cast<W*>(f);
            ASSERT_NE(w, nullptr) << f->metaObject()->className();
            tst::click(w->*comando);
        });
        apri();
    };
}

} // namespace

class SenzaStampanteTest : public AppTest {};

TEST_F(SenzaStampanteTest, TheNoticeNamesWhatTheWindowHasAndAnnullaStops)
{
    env.printers = false;
    auto clienti = [] {
        frmClienti->Show();
        tst::activate(frmClienti);
    };
    auto lavoro = [] {
        frmLavoro->Show();
        tst::activate(frmLavoro);
    };
    auto preventivi = [] {
        frmPreventiviBrevi->Show();
        tst::activate(frmPreventiviBrevi);
    };
    struct Caso {
        const char* finestra;
        std::function<void()> mostra;
        std::function<void()> stampa; // one press of the print command
        QString pulsantePdf;          // the caption of the window's PDF button; empty: none
        QString documento;
    } const casi[] = {
        {"elenco (Trova, Chiudi, Stampa)", clienti,
         dalSatellite<TfrmRicontatta>(env, [] { tst::click(frmClienti->cmdRicontatta); }, &TfrmRicontatta::btnStampa), {},
         QStringLiteral("Riepilogo dati")},
        {"scheda cliente", clienti, [] { tst::click(frmClienti->cmdStampa); }, QStringLiteral("Crea PDF"),
         QStringLiteral("Scheda informativa")},
        {"anteprima della scheda", clienti,
         dalSatellite<report::TfrmAnteprima>(env, [] { tst::click(frmClienti->cmdAnteprima); }, &report::TfrmAnteprima::cmdStampa), {},
         QStringLiteral("Scheda informativa")},
        {"stampa della scheda di lavoro", lavoro,
         dalSatellite<TfrmStampaLav>(env, [] { tst::click(frmLavoro->cmdStampa); }, &TfrmStampaLav::btnStampa),
         QStringLiteral("PDF"), QStringLiteral("Scheda di Lavoro")},
        {"stampa del preventivo", preventivi,
         dalSatellite<TfrmStampaPrev_PB>(env, [] { tst::click(frmPreventiviBrevi->cmdStampa); }, &TfrmStampaPrev_PB::btnStampa),
         QStringLiteral("PDF"), QStringLiteral("Preventivo")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        for (TForm* f : std::initializer_list<TForm*>{frmClienti, frmLavoro, frmPreventiviBrevi})
            f->Hide();
        c.mostra();
        const QString avviso = QStringLiteral("Attenzione: non è disponibile nessuna stampante.\r\n\r\n"
                                              "Per salvare il documento in un file usare ")
                             + (c.pulsantePdf.isEmpty()
                                    ? QString()
                                    : QStringLiteral("il pulsante \"%1\" oppure ").arg(c.pulsantePdf))
                             + QStringLiteral("la stampa su file nella finestra di stampa.");
        // Annulla: nothing more opens.
        env.messages.clear();
        env.printDialogFiles.clear();
        env.answer(MsgAnswer::Cancel);
        c.stampa();
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
        EXPECT_EQ(env.messages[0].text, avviso);
        EXPECT_TRUE(env.printDialogFiles.empty());
        EXPECT_TRUE(env.printedFiles.empty());

        // OK: the print dialog, offering the document's name in the program folder.
        env.messages.clear();
        c.stampa();
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].text, avviso);
        ASSERT_EQ(env.printDialogFiles.size(), 1u);
        EXPECT_EQ(env.printDialogFiles[0], path(c.documento + QStringLiteral(".pdf")));
        ASSERT_EQ(env.printedFiles.size(), 1u);
        EXPECT_TRUE(QFile(env.printedFiles[0]).size() > 0);
        QFile::remove(env.printedFiles[0]);
        env.printedFiles.clear();
    }
}
