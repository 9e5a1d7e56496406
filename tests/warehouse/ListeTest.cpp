// The warehouse's satellite windows: stock dialog, article search, under-stock list,
// inventory and export, each driven through its own controls.

#include "support/Harness.h"

#include "Fixture.h"
#include "common/Archivio.h"
#include "common/Cp1252.h"
#include "common/Text.h"
#include "platform/Controls.h"
#include "app/Avvio.h"
#include "warehouse/ExpMagazzino.h"
#include "warehouse/Giacenza.h"
#include "warehouse/Magazzino.h"
#include "warehouse/MenuRiepilogo.h"
#include "warehouse/Riepilogo.h"
#include "warehouse/Sottoscorta.h"
#include "warehouse/TrovaMagazzino.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTest>

using namespace magazzino_test;
using platform::MsgKind;

namespace {

// Fixture for the list windows. magazzino() gives the path of the article archive that the
// warehouse windows read, and each test fills it with scrivi before opening a window.
class ListeTest : public AppTest {
protected:
    QString magazzino() const { return path(QStringLiteral("Magazzino.pro")); }
};

// ---- Stock dialog ----

TEST_F(ListeTest, StockDialogArithmeticAndKeyRule)
{
    // The main warehouse window is shown first because the dialog's apply step, checked at the
    // end, writes the new stock into that window's field.
    frmMagazzino->Show();
    auto* d = new TfrmGiacenza(frmMagazzino);
    d->lblAggiunta->setText(QStringLiteral("Quantità da aggiungere:"));
    // Set directly, the fractional 2,5 skips the key filter. Leaving the field for txtAggiunta
    // turns it into 3, so the later total is 3 + 1 = 4.
    d->txtGiacenza->setText(QStringLiteral("2,5"));
    tst::activate(d);
    tst::focus(d->txtGiacenza);
    tst::focus(d->txtAggiunta);
    EXPECT_EQ(d->txtGiacenza->text(), QStringLiteral("3"));
    d->txtAggiunta->setText(QStringLiteral("1"));
    tst::click(d->btnTotale);
    EXPECT_EQ(d->txtTotale->text(), QStringLiteral("4"));

    // Enter moves the focus along; letters do not get in.
    tst::key(d->txtGiacenza, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d->txtAggiunta);
    d->txtAggiunta->clear();
    // Typed keys are filtered: of 1, a, the comma and 2 only the digits stay, giving 12, although
    // setText above could place a comma.
    tst::type(d->txtAggiunta, QStringLiteral("1a,2"));
    EXPECT_EQ(d->txtAggiunta->text(), QStringLiteral("12"));
    tst::key(d->txtAggiunta, Qt::Key_Return);
    // A press of btnTotale now would give 3 + 12 = 15, so a total still reading 4 shows that
    // Return did not trigger it.
    EXPECT_EQ(QApplication::focusWidget(), d->btnTotale);
    EXPECT_EQ(d->txtTotale->text(), QStringLiteral("4")); // focus only, no click

    // 16 characters can be typed; the 17th key empties the field first.
    for (TEdit* e : {d->txtGiacenza, d->txtAggiunta}) {
        e->clear();
        tst::type(e, QStringLiteral("1234567890123456"));
        EXPECT_EQ(e->text().size(), 16);
        // With 16 characters already in, the next key clears the field before it goes in, so
        // typing 7 leaves just 7 in either field.
        tst::type(e, QStringLiteral("7"));
        EXPECT_EQ(e->text(), QStringLiteral("7"));
    }

    // Emptied and left: "0". A pasted non-number zeroes the three fields on the total.
    d->txtAggiunta->clear();
    tst::focus(d->txtGiacenza);
    EXPECT_EQ(d->txtAggiunta->text(), QStringLiteral("0"));
    // setText bypasses the key filter, so the unreadable stock reaches the total button, which
    // resets all three fields to 0 rather than showing a partial sum.
    d->txtGiacenza->setText(QStringLiteral("abc"));
    tst::click(d->btnTotale);
    EXPECT_EQ(d->txtGiacenza->text(), QStringLiteral("0"));
    EXPECT_EQ(d->txtAggiunta->text(), QStringLiteral("0"));
    EXPECT_EQ(d->txtTotale->text(), QStringLiteral("0"));

    // Apply computes afresh, without "Calcola totale".
    frmMagazzino->txtGiacenza->setText(QStringLiteral("1"));
    // The main window holds 1 and the dialog a stale total of 10. Apply sums the dialog's two
    // fields again, 10 + 5 = 15, and writes that over the main field, ignoring both the stale
    // total and the old 1, with no message shown.
    d->txtGiacenza->setText(QStringLiteral("10"));
    d->txtAggiunta->setText(QStringLiteral("5"));
    d->txtTotale->setText(QStringLiteral("10"));
    tst::click(d->btnAggiorna);
    EXPECT_EQ(frmMagazzino->txtGiacenza->text(), QStringLiteral("15"));
    EXPECT_TRUE(env.messages.empty());
    tst::shot(frmMagazzino, QStringLiteral("magazzino-dopo-giacenza"));
    delete d;
}

// ---- Article search ----

TEST_F(ListeTest, SearchListsMatchesAndLoadsTheChosenArticle)
{
    // Four articles in file order FI-200, FA-100, OL-5W30, PN-2055516. The brand is stored as
    // Bosch and as BOSCH to test case folding, and the last has a model longer than the list's
    // column.
    scrivi(magazzino(),
           {articolo({{"Codice", "FI-200"}, {"Marca", "Bosch"}, {"Modello", "F 026"}, {"Descrizione", "Filtro olio"},
                      {"Costo", "6,80"}, {"Giacenza", "12"}, {"Note", "Più venduto"}}),
            articolo({{"Codice", "FA-100"}, {"Marca", "Mann"}, {"Descrizione", "Filtro aria"},
                      {"Costo", "9,10"}, {"Giacenza", "4"}}),
            articolo({{"Codice", "OL-5W30"}, {"Marca", "BOSCH"}, {"Descrizione", "olio motore 5W30"},
                      {"Costo", "28,00"}, {"Giacenza", "20"}}),
            articolo({{"Codice", "PN-2055516"}, {"Marca", "Michelin"},
                      {"Modello", "Primacy 4 205/55 R16 91V con un nome lunghissimo"},
                      {"Descrizione", "Pneumatico estivo"}, {"Costo", "78,00"}, {"Giacenza", "8"},
                      {"Consumo", "B"}, {"File01", "etichetta.pdf"}, {"Cartella", "Estivi"}})});
    frmMagazzino->Show();

    // The callback runs on the form opened by the cmdTrova click that follows it.
    env.drive([&](TForm* f) {
        auto* t = qobject_cast<TfrmTrovaMagazzino*>(f);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->tag(), QStringLiteral("magazzino"));
        EXPECT_EQ(t->caption(), QStringLiteral(" Trova articoli in magazzino"));
        tst::shot(t, QStringLiteral("trova-magazzino-criteri"));
        // Criteria match as substrings regardless of case. FIL with bosch keeps only FI-200:
        // FA-100 is a Mann, OL-5W30 has no fil in its description, and the Michelin fails the
        // brand.
        tst::type(t->txtDescrizione, QStringLiteral("FIL"));
        tst::type(t->txtMarca, QStringLiteral("bosch"));
        tst::click(t->btnCerca);
        // A list line pads the code, then brand and model together, then cost, stock and note into
        // fixed columns.
        EXPECT_EQ(tst::listLines(t->lstRecords),
                  (QStringList{QStringLiteral("FI-200                          Bosch F 026                               "
                                              "Costo: 6,80          Giacenza: 12            Note: Più venduto")}));
        EXPECT_EQ(t->lblTrovate->text(), QStringLiteral("Il presente elenco contiene 1 schede."));
    });
    tst::click(frmMagazzino->cmdTrova);

    // A blank before "olio" is part of the criterion.
    env.drive([&](TForm* f) {
        auto* t = qobject_cast<TfrmTrovaMagazzino*>(f);
        // The leading blank matches the blank in Filtro olio but not OL-5W30's description, which
        // begins with olio. A single hit also shows that the FIL typed in the previous opening is
        // gone, since FIL olio would match nothing.
        tst::type(t->txtDescrizione, QStringLiteral(" olio"));
        tst::click(t->btnCerca);
        ASSERT_EQ(t->lstRecords->count(), 1);
        EXPECT_TRUE(t->lstRecords->line(0).startsWith(QStringLiteral("FI-200")));
    });
    tst::click(frmMagazzino->cmdTrova);

    // No criterion: every article, in code order; a double click loads the long one.
    env.drive([&](TForm* f) {
        auto* t = qobject_cast<TfrmTrovaMagazzino*>(f);
        // With every field empty, all four articles come back sorted by code: FA-100 first and
        // PN-2055516 last, not in file order.
        tst::click(t->btnCerca);
        ASSERT_EQ(t->lstRecords->count(), 4);
        EXPECT_EQ(t->lblTrovate->text(), QStringLiteral("Il presente elenco contiene 4 schede."));
        EXPECT_TRUE(t->lstRecords->line(0).startsWith(QStringLiteral("FA-100")));
        EXPECT_TRUE(t->lstRecords->line(3).startsWith(QStringLiteral("PN-2055516")));
        // Brand and model share a 40-character column followed by two blanks. Michelin plus the
        // model is cut after con un, right before Costo.
        EXPECT_TRUE(t->lstRecords->line(3).contains(
            QStringLiteral("Michelin Primacy 4 205/55 R16 91V con un  Costo: 78,00")));
        tst::shot(t, QStringLiteral("trova-magazzino-elenco"));
        // A double click on a line loads that article into the warehouse window and closes the
        // search window.
        tst::dblClickListLine(t->lstRecords, 3);
        EXPECT_FALSE(t->isVisible());
    });
    tst::click(frmMagazzino->cmdTrova);
    EXPECT_EQ(frmMagazzino->txtCodice->text(), QStringLiteral("PN-2055516"));
    // lblPosizione shows the record's place in the file, 4th here. The under-stock test tells this
    // apart from the list index.
    EXPECT_EQ(frmMagazzino->lblPosizione->text(), QStringLiteral("4"));
    EXPECT_EQ(frmMagazzino->memConsumo->text(), QStringLiteral("B"));
    EXPECT_EQ(frmMagazzino->lblFile01->text(), QStringLiteral("etichetta.pdf"));
    EXPECT_EQ(frmMagazzino->lblCartella->text(), QStringLiteral("Estivi"));
    // The form gets the whole stored model, not the 40 characters the list line kept.
    EXPECT_EQ(frmMagazzino->txtModello->text(), QStringLiteral("Primacy 4 205/55 R16 91V con un nome lunghissimo"));

    // Another tag loads nothing.
    frmMagazzino->cmdNuovoClick();
    // cmdNuovoClick emptied the form first. This search window is built by hand with lblMemory set
    // to clienti instead of the warehouse. Its search and double click must leave the warehouse
    // form empty, and that is checked after ShowModal runs the callback.
    auto* t = new TfrmTrovaMagazzino(frmMagazzino);
    t->lblMemory->setText(QStringLiteral("clienti"));
    env.drive([&](TForm*) {
        tst::click(t->btnCerca);
        tst::dblClickListLine(t->lstRecords, 0);
    });
    t->ShowModal();
    delete t;
    EXPECT_TRUE(frmMagazzino->txtCodice->text().isEmpty());
}

// ---- Under-stock list ----

TEST_F(ListeTest, UnderStockSelectionAndUnreadableNumbers)
{
    // The under-stock rule is stock not above the threshold. UGUALE 5 <= 5, NEGATIVA -2 <= 0 and
    // DOPO 1 <= 2 qualify. SOPRA 10 > 9 does not. FRAZIONE 2,5 > 2 stays out, so the stock is not
    // truncated to 2 before comparing.
    scrivi(magazzino(),
           {articolo({{"Codice", "UGUALE"}, {"Giacenza", "5"}, {"Sottoscorta", "5"}}),
            articolo({{"Codice", "SOPRA"}, {"Giacenza", "10"}, {"Sottoscorta", "9"}}),
            articolo({{"Codice", "NEGATIVA"}, {"Giacenza", "-2"}, {"Sottoscorta", "0"}}),
            articolo({{"Codice", "FRAZIONE"}, {"Giacenza", "2,5"}, {"Sottoscorta", "2"}}),
            articolo({{"Codice", "ROTTA"}, {"Giacenza", "molti"}, {"Sottoscorta", "3"}}),
            articolo({{"Codice", "DOPO"}, {"Giacenza", "1"}, {"Sottoscorta", "2"}, {"Marca", "Valeo"}})});
    frmMagazzino->Show();
    env.drive([&](TForm* f) {
        auto* s = qobject_cast<TfrmSottoscorta*>(f);
        ASSERT_TRUE(s);
        // The code sits in the first 30 characters of each line, and the expected codes below come
        // sorted alphabetically, not in file order.
        QStringList codici;
        for (const QString& r : tst::listLines(s->lstRecords))
            codici << r.left(30).trimmed();
        // The unreadable record counts as 0 <= 3 and the list goes on past it.
        EXPECT_EQ(codici, (QStringList{QStringLiteral("DOPO"), QStringLiteral("NEGATIVA"),
                                       QStringLiteral("ROTTA"), QStringLiteral("UGUALE")}));
        // illeggibili counts the records whose numbers could not be read, here only ROTTA.
        EXPECT_EQ(s->illeggibili(), 1);
        tst::shot(s, QStringLiteral("sottoscorta"));
        tst::dblClickListLine(s->lstRecords, 0);
    });
    tst::click(frmMagazzino->cmdSottoscorta);
    // With one record unreadable, the warning uses its singular wording.
    ASSERT_FALSE(env.messages.empty());
    EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
    EXPECT_EQ(env.messages[0].text,
              QStringLiteral("Attenzione: 1 scheda contiene una giacenza o un avviso sottoscorta non "
                             "validi, considerati pari a zero.\r\n\r\nCorreggere la scheda nel magazzino "
                             "per un elenco attendibile."));
    EXPECT_EQ(frmMagazzino->txtCodice->text(), QStringLiteral("DOPO"));
    // DOPO was the first line of the list, but position 6 is its place in the file, so the
    // position comes from the record, not from the list.
    EXPECT_EQ(frmMagazzino->lblPosizione->text(), QStringLiteral("6"));

    // Find-next on an empty list.
    scrivi(magazzino(), {articolo({{"Codice", "X"}, {"Giacenza", "9"}, {"Sottoscorta", "1"}})});
    // One article with 9 in stock over a threshold of 1 leaves the under-stock list empty, and
    // btnTrova then reports there is nothing to search.
    env.messages.clear();
    env.drive([&](TForm* f) {
        auto* s = qobject_cast<TfrmSottoscorta*>(f);
        EXPECT_EQ(s->lstRecords->count(), 0);
        tst::click(s->btnTrova);
    });
    tst::click(frmMagazzino->cmdSottoscorta);
    EXPECT_EQ(env.lastMessage(), QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

// ---- Double-click load of the search and under-stock lists ----

TEST_F(ListeTest, DoubleClickThatLoadsNothingSaysWhy)
{
    // Message expected when the listed record no longer matches the file at double-click time.
    const QString cambiata = QStringLiteral("Attenzione: la scheda selezionata è stata modificata o "
                                            "eliminata dopo la compilazione dell'elenco e non è stata caricata.");
    const Tracciato& t = TSchedaArticolo::Layout();
    // Odd stored data the lists must survive: a length byte beyond the capacity, the
    // bytes windows-1252 leaves undefined, and half a record at the end of the file.
    QByteArray strano = articolo({{"Codice", "AAA"}, {"Giacenza", "1"}, {"Sottoscorta", "5"}});
    // strano is a qualifying AAA record (1 <= 5). Its code's length byte is set to 0xFF, past the
    // field's capacity, yet the list and the form are still expected to show AAA.
    strano[t.campo(t.indiceDi(QStringLiteral("Codice"))).offset] = char(0xFF);
    const Campo& note = t.campo(t.indiceDi(QStringLiteral("Note")));
    // Note length 5 followed by the five bytes windows-1252 leaves undefined. The form is expected
    // to show them as the code points of the same value, U+0081 to U+009D.
    strano[note.offset] = 5;
    strano.replace(note.offset + 1, 5, QByteArray("\x81\x8D\x8F\x90\x9D", 5));
    // BBB, with 0 <= 1, is the second list line in both windows.
    const QByteArray secondo = articolo({{"Codice", "BBB"}, {"Giacenza", "0"}, {"Sottoscorta", "1"}});

    // One failure injected between filling the list and the double click.
    struct Caso {
        const char* nome;
        std::function<void()> guasto; // runs between the fill and the double click
        const char* messaggio;        // nullptr: MessaggioArchivio
    };
    // An empty messaggio means the load succeeds. Any other non-null text stands for the
    // changed-record message, whose content is not compared. Cutting the file to half a record
    // also counts as changed.
    const Caso casi[] = {
        {"nessun guasto", [] {}, ""},
        {"scheda riscritta",
         [&] {
             // A second handle on the same file rewrites record 1 as ZZZ, so the AAA line now
             // points at a record whose content differs.
             Archivio a;
             ASSERT_TRUE(a.Apri(magazzino(), t.dimensione()));
             ASSERT_TRUE(a.Scrivi(1, articolo({{"Codice", "ZZZ"}})));
         },
         "cambiata"},
        {"archivio accorciato", [&] { ASSERT_TRUE(QFile::resize(magazzino(), t.dimensione() / 2)); }, "cambiata"},
        {"cartella al posto dell'archivio",
         [&] {
             // A folder of the same name in place of the file makes the archive itself unusable,
             // giving the general archive message instead of the changed-record one.
             ASSERT_TRUE(QFile::remove(magazzino()));
             ASSERT_TRUE(QDir().mkdir(magazzino()));
         },
         nullptr},
    };
    // Both list windows are FinestraElenco, so each case runs once through the search window and
    // once through the under-stock list.
    for (const bool trova : {true, false}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(testing::Message() << (trova ? "trova: " : "sottoscorta: ") << c.nome);
            // Clears a folder left by the previous case. On a plain file, QDir::rmdir does
            // nothing.
            QDir().rmdir(magazzino());
            // The archive gets strano, secondo and a trailing 100-byte fragment. The expected
            // count of 2 shows the fragment is not listed.
            scrivi(magazzino(), {strano, secondo, secondo.left(100)});
            frmMagazzino->Show();
            // The form is emptied before each case so that a failed load can be told from a
            // leftover code and position.
            frmMagazzino->cmdNuovoClick();
            env.messages.clear();
            env.drive([&](TForm* f) {
                auto* l = qobject_cast<FinestraElenco*>(f);
                ASSERT_TRUE(l);
                // Only the search window needs Cerca. The under-stock list is expected to be full
                // on opening.
                if (trova)
                    tst::click(l->btnCerca);
                ASSERT_EQ(l->lstRecords->count(), 2);
                ASSERT_TRUE(l->lstRecords->line(0).startsWith(QStringLiteral("AAA ")));
                c.guasto();
                tst::dblClickListLine(l->lstRecords, 0);
                // The window closes after a double click whether or not the load succeeds.
                EXPECT_FALSE(l->isVisible());
            });
            tst::click(trova ? frmMagazzino->cmdTrova : frmMagazzino->cmdSottoscorta);
            // The empty message marks the case without a failure: AAA loads from file position 1
            // with the undefined bytes intact.
            if (c.messaggio && *c.messaggio == '\0') {
                EXPECT_TRUE(env.messages.empty());
                EXPECT_EQ(frmMagazzino->txtCodice->text(), QStringLiteral("AAA"));
                EXPECT_EQ(frmMagazzino->txtNote->text(), QStringLiteral("\u0081\u008D\u008F\u0090\u009D"));
                EXPECT_EQ(frmMagazzino->lblPosizione->text(), QStringLiteral("1"));
                continue;
            }
            ASSERT_EQ(env.messages.size(), 1u);
            // Failures are reported as a plain message, and the form stays empty.
            EXPECT_EQ(env.messages[0].kind, MsgKind::Plain);
            EXPECT_EQ(env.messages[0].text, c.messaggio ? cambiata : MessaggioArchivio());
            EXPECT_TRUE(frmMagazzino->txtCodice->text().isEmpty());
            EXPECT_TRUE(frmMagazzino->lblPosizione->text().isEmpty());
        }
    }
}

// ---- Inventory ----

TEST_F(ListeTest, InventoryFilterTotalAndPrintLines)
{
    // The inventory filters on Tipologia and totals the stored Valore: Filtri aria 10,50, FILTRI
    // OLIO 2,25, Pastiglie 1000 and an untyped 0,10, which add up to 1012,85.
    scrivi(magazzino(),
           {articolo({{"Codice", "FA-1"}, {"Tipologia", "Filtri aria"}, {"Marca", "Mann"}, {"Modello", "C 27"},
                      {"Costo", "3,50"}, {"Giacenza", "3"}, {"Valore", "10,50"}}),
            articolo({{"Codice", "FO-1"}, {"Tipologia", "FILTRI OLIO"}, {"Costo", "2,25"}, {"Giacenza", "1"},
                      {"Valore", "2,25"}}),
            articolo({{"Codice", "PA-1"}, {"Tipologia", "Pastiglie"}, {"Costo", "1000"}, {"Giacenza", "1"},
                      {"Valore", "1000"}}),
            articolo({{"Codice", "NC-1"}, {"Costo", "0,10"}, {"Giacenza", "1"}, {"Valore", "0,10"}})});
    frmAvvio->Show();
    // The startup screen's inventory image opens the inventory menu and hides the startup screen.
    tst::click(frmAvvio->imgInventario);
    ASSERT_TRUE(frmMenuRiepilogo->isVisible());
    EXPECT_FALSE(frmAvvio->isVisible());

    struct Caso {
        const char* filtro;
        const char* titolo;
        int righe;
        const char* totale;
    };
    // Filtri is typed only for the screenshot; showing the menu again below empties it.
    frmMenuRiepilogo->setWindowState(Qt::WindowNoState);
    frmMenuRiepilogo->resize(900, 520);
    frmMenuRiepilogo->txtTipologia->setText(QStringLiteral("Filtri"));
    QApplication::processEvents();
    tst::shot(frmMenuRiepilogo, QStringLiteral("menu-inventario"));

    // filtri ignores case and keeps both filter types, 10,50 + 2,25 = 12,75. Blank or empty means
    // every article. Ricambi matches none. aria with its leading blank matches only Filtri aria.
    const Caso casi[] = {
        {"filtri", "filtri", 2, "€ 12,75"},
        {"   ", "Tutti gli articoli in magazzino.", 4, "€ 1012,85"},
        {"", "Tutti gli articoli in magazzino.", 4, "€ 1012,85"},
        {"Ricambi", "Ricambi", 0, "€ 0,00"},
        {" aria", "aria", 1, "€ 10,50"}, // the filter untrimmed, the title trimmed
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.filtro);
        // Hiding and showing again must reset the filter field, as checked next.
        frmMenuRiepilogo->Hide();
        frmMenuRiepilogo->Show();
        EXPECT_TRUE(frmMenuRiepilogo->txtTipologia->text().isEmpty());
        frmMenuRiepilogo->txtTipologia->setText(QString::fromUtf8(c.filtro));
        QStringList stampa;
        env.drive([&](TForm* f) {
            auto* r = qobject_cast<TfrmRiepilogo*>(f);
            ASSERT_TRUE(r);
            // The menu's wait label stays on while the inventory window is open and is off again
            // once it closes.
            EXPECT_TRUE(frmMenuRiepilogo->lblAttendere->isVisible());
            EXPECT_EQ(r->titTipologia->text(), Trim(QString::fromUtf8(c.titolo)));
            EXPECT_EQ(r->lstRecords->count(), c.righe);
            EXPECT_EQ(r->lblTotale->text(), QString::fromUtf8(c.totale));
            EXPECT_EQ(r->panInfo->text(),
                      QStringLiteral("Il presente inventario contiene %1 articoli.").arg(c.righe));
            // The print lines are the article lines, then a dashed rule, then VALORE TOTALE with
            // the same total, so the size is righe + 2 even for zero articles.
            stampa = r->RigheStampa();
            if (c.righe == 2) {
                r->setWindowState(Qt::WindowNoState);
                r->resize(1180, 640);
                QApplication::processEvents();
                tst::shot(r, QStringLiteral("inventario"));

            }
            // The check after the loop expects one printed file per case.
            tst::click(r->btnStampa);
            tst::click(r->btnEsci);
        });
        QTest::mousePress(frmMenuRiepilogo->btnVisualizza, Qt::LeftButton);
        QTest::mouseRelease(frmMenuRiepilogo->btnVisualizza, Qt::LeftButton);
        EXPECT_FALSE(frmMenuRiepilogo->lblAttendere->isVisible());
        ASSERT_EQ(stampa.size(), c.righe + 2);
        EXPECT_EQ(stampa[c.righe], QStringLiteral("--------------------------"));
        EXPECT_EQ(stampa[c.righe + 1], QStringLiteral("VALORE TOTALE: ") + QString::fromUtf8(c.totale));
    }
    EXPECT_EQ(env.printedFiles.size(), std::size(casi));
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(ListeTest, InventoryLineAndUnreadableValues)
{
    // ROTTO has an empty Valore, so it is listed but counted unreadable. The total 10,50 + 2,00 =
    // 12,50 shows the stored value is used, not cost times stock, which would add 2.
    scrivi(magazzino(),
           {articolo({{"Codice", "FA-1"}, {"Marca", "Mann"}, {"Modello", "C 27"}, {"Costo", "3,50"},
                      {"Giacenza", "3"}, {"Valore", "10,50"}}),
            articolo({{"Codice", "ROTTO"}, {"Costo", "1"}, {"Giacenza", "2"}, {"Valore", ""}}),
            articolo({{"Codice", "ZZ"}, {"Costo", "1"}, {"Giacenza", "2"}, {"Valore", "2,00"}})});
    frmMenuRiepilogo->Show();
    env.drive([&](TForm* f) {
        auto* r = qobject_cast<TfrmRiepilogo*>(f);
        ASSERT_EQ(r->lstRecords->count(), 3);
        // Inventory lines put the euro sign before the cost and the value.
        EXPECT_EQ(r->lstRecords->line(0),
                  QStringLiteral("FA-1                            Mann C 27                                 Costo: € "
                                 "3,50          Giacenza: 3             Valore: € 10,50"));
        EXPECT_EQ(r->lblTotale->text(), QStringLiteral("€ 12,50"));
        EXPECT_EQ(r->illeggibili(), 1);
        // Find-next matches zz against ZZ regardless of case and selects the third line.
        tst::type(r->txtTrova, QStringLiteral("zz"));
        tst::click(r->btnTrova);
        EXPECT_EQ(r->lstRecords->itemIndex(), 2);
        tst::click(r->btnEsci);
    });
    tst::click(frmMenuRiepilogo->btnVisualizza);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
    EXPECT_EQ(env.messages[0].text,
              QStringLiteral("Attenzione: 1 scheda in elenco ha un valore non valido, considerato pari a "
                             "zero: il valore totale non comprende questa scheda.\r\n\r\nAprire la scheda "
                             "nel magazzino e salvarla per ricalcolarne il valore."));

    // Empty archive: find-next says so in an information box.
    scrivi(magazzino(), {});
    // The empty initializer list above truncated the archive to zero bytes.
    env.messages.clear();
    env.drive([&](TForm* f) {
        auto* r = qobject_cast<TfrmRiepilogo*>(f);
        EXPECT_EQ(r->lblTotale->text(), QStringLiteral("€ 0,00"));
        tst::click(r->btnTrova);
    });
    tst::click(frmMenuRiepilogo->btnVisualizza);
    ASSERT_EQ(env.messages.size(), 1u);
    // Here the find-next notice is an information box, not a warning.
    EXPECT_EQ(env.messages[0].kind, MsgKind::Information);
    EXPECT_EQ(env.messages[0].text, QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));

    // imgEsci closes the menu and brings the startup screen back.
    tst::click(frmMenuRiepilogo->imgEsci);
    EXPECT_FALSE(frmMenuRiepilogo->isVisible());
    EXPECT_TRUE(frmAvvio->isVisible());
}

TEST_F(ListeTest, InventoryOfAnUnusableArchiveSaysItIsIncomplete)
{
    // With a folder in place of the archive, the inventory opens with no lines, says it is
    // incomplete after 0 articles and warns with the general archive message.
    ASSERT_TRUE(QDir().mkpath(magazzino())); // a folder where the archive should be
    frmMenuRiepilogo->Show();
    QString info;
    env.drive([&](TForm* f) {
        auto* r = qobject_cast<TfrmRiepilogo*>(f);
        info = r->panInfo->text();
        EXPECT_EQ(r->lstRecords->count(), 0);
    });
    tst::click(frmMenuRiepilogo->btnVisualizza);
    EXPECT_EQ(info, QStringLiteral("Attenzione: inventario incompleto. L'elenco contiene soltanto 0 articoli "
                                   "letti prima dell'errore."));
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
    EXPECT_EQ(env.messages[0].text, MessaggioArchivio());
}

// Another workstation holding an article beyond the wait: the inventory says it is
// incomplete and names the archive it could not read.
TEST_F(ListeTest, InventoryOfAnArchiveHeldElsewhereNamesIt)
{
    scrivi(magazzino(), {articolo({{"Codice", "FI-200"}, {"Valore", "10,00"}}),
                         articolo({{"Codice", "FA-100"}, {"Valore", "5,00"}})});
    // A second handle locks record 2 for the whole test, while record 1 stays unlocked.
    Archivio altra;
    ASSERT_TRUE(altra.Apri(magazzino(), TSchedaArticolo::Layout().dimensione()));
    ASSERT_TRUE(altra.BloccaScheda(2));
    // The lock wait is cut to 200 ms so the read gives up quickly. It is set back to 5000 right
    // after the click, ahead of the assertions, so a failing check cannot leave it short for later
    // tests.
    Archivio::ImpostaAttesaMassimaMs(200);
    frmMenuRiepilogo->Show();
    // The total stays € 0,00 even though record 1 holds 10,00.
    env.drive([&](TForm* f) { EXPECT_EQ(qobject_cast<TfrmRiepilogo*>(f)->lblTotale->text(), QStringLiteral("€ 0,00")); });
    tst::click(frmMenuRiepilogo->btnVisualizza);
    Archivio::ImpostaAttesaMassimaMs(5000);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
    // The warning names the archive path that was held.
    EXPECT_EQ(env.messages[0].text, MessaggioArchivioBloccato(magazzino()));
}

// ---- Export ----

TEST_F(ListeTest, ExportWritesTheGridInColumnOrder)
{
    // One article fills every exported field except Onde nere, which is left unset to check an
    // empty cell. The description carries <, > and & to test escaping.
    scrivi(magazzino(),
           {articolo({{"Codice", "PN-1"}, {"Tipologia", "Pneumatici"}, {"Marca", "Pirelli"}, {"Modello", "P7"},
                      {"Accessori", "Valvola"}, {"Descrizione", "Estivo <nuovo> & bello"}, {"Fornitore", "Gomme Srl"},
                      {"Recapiti", "0541 1"}, {"Data", "01/02/2024"}, {"Costo", "50,00"}, {"Valore", "200,00"},
                      {"Documento", "Fatt. 3"}, {"Ordine", "Email"}, {"Prezzo", "80,00"}, {"PercIva", "22,00"},
                      {"Prezzo_con_Iva", "97,60"}, {"Collocazione", "Rastrelliera 2"}, {"Giacenza", "4"},
                      {"Sottoscorta", "1"}, {"Consumo", "C"}, {"Aderenza", "B"}, {"Rumore", "70"},
                      {"Note", "Più richiesto"}})});
    frmMagazzino->Show();
    env.drive([&](TForm* f) {
        auto* x = qobject_cast<TfrmExpMagazzino*>(f);
        ASSERT_TRUE(x);
        // The grid has 24 columns, with 1 in column 0 ahead of the 23 exported ones. So cell(5, 0)
        // is the description and cell(22, 0) the unset field.
        ASSERT_EQ(x->grdRecords->rowCount(), 1);
        ASSERT_EQ(x->grdRecords->columnCount(), 24);
        EXPECT_EQ(x->grdRecords->cell(0, 0), QStringLiteral("1"));
        EXPECT_EQ(x->grdRecords->cell(5, 0), QStringLiteral("Estivo <nuovo> & bello"));
        EXPECT_EQ(x->grdRecords->cell(22, 0), QString());
        tst::shot(x, QStringLiteral("esporta-magazzino"));
        // Answers are queued for the questions the export asks, Yes then No. env.opened staying
        // empty at the end shows nothing was opened.
        env.answer(platform::MsgAnswer::Yes);
        env.answer(platform::MsgAnswer::No);
        tst::click(x->cmdEsporta);
        tst::click(x->cmdEsci);
    });
    tst::click(frmMagazzino->cmdEsporta);

    struct H {
        const char* caption;
        int width;
    };
    // Exported header captions and widths in file order; Descrizione comes before Accessori here.
    const H header[] = {{"Codice articolo", 250}, {"Tipologia", 250}, {"Marca", 250}, {"Modello", 250},
                        {"Descrizione", 400}, {"Accessori", 400}, {"Fornitore", 250},
                        {"Recapito preferenziale", 250}, {"Data acquisto", 200},
                        {"Estremi documento acquisto", 350}, {"Modalità ordine merce", 350},
                        {"Giacenza", 200}, {"Costo", 200}, {"Valore", 200}, {"Prezzo senza IVA", 200},
                        {"Perc. IVA", 150}, {"Prezzo con IVA", 200}, {"Collocazione in magazzino", 350},
                        {"Consumo pneumatici", 200}, {"Aderenza pneumatici", 200},
                        {"Rumorosità pneumatici", 200}, {"Onde nere pneumatici", 200}, {"Note", 400}};
    // Expected cells in the same order, with <, > and & escaped as entities.
    const char* cells[] = {"PN-1", "Pneumatici", "Pirelli", "P7", "Estivo &lt;nuovo&gt; &amp; bello", "Valvola",
                           "Gomme Srl", "0541 1", "01/02/2024", "Fatt. 3", "Email", "4", "50,00", "200,00",
                           "80,00", "22,00", "97,60", "Rastrelliera 2", "C", "B", "70", "", "Più richiesto"};
    // Fixed prologue naming the sheet and declaring windows-1252, which matches the toCp1252
    // encoding of the whole expectation below.
    QString expected = QStringLiteral(
        "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
        "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
        "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
        "<!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
        "<x:Name>Magazzino Autoricambi</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane>"
        "<x:Number>1</x:Number><x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes>"
        "<x:ProtectContents>False</x:ProtectContents><x:ProtectObjects>False</x:ProtectObjects>"
        "<x:ProtectScenarios>False</x:ProtectScenarios></x:WorksheetOptions></x:ExcelWorksheet>"
        "</x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head><body><table x:str><tr>");
    // Header cells are bold and forced to text format.
    for (const H& h : header)
        expected += QStringLiteral("<td style=\"text-align: left; font-weight: bold; mso-number-format:'\\@';\" sdnum=\"1040;0;@\" width=%1>%2</td>")
                        .arg(h.width)
                        .arg(QString::fromUtf8(h.caption));
    // In the data row, cell 11 is the stock as a whole number. Cells 12 to 16 are cost, value,
    // price, VAT rate and price with VAT, with two decimals. Their x:num uses a dot, so 50,00
    // becomes 50.00, while the shown text keeps the comma.
    expected += QStringLiteral("</tr><tr>");
    // Stock, amounts and VAT rate stay numbers; every other cell is marked as text.
    for (size_t i = 0; i < std::size(cells); ++i)
        expected += (i == 11 ? QStringLiteral("<td style=\"text-align: left; mso-number-format:'0';\" x:num=\"%1\" sdnum=\"1040;1040;0\">%1</td>")
                     : i >= 12 && i <= 16
                         ? QStringLiteral("<td style=\"text-align: left; mso-number-format:'0\\.00';\" x:num=\"%2\" sdnum=\"1040;1040;0,00\">%1</td>")
                         : QStringLiteral("<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">%1</td>"))
                        .arg(QString::fromUtf8(cells[i]), QString::fromUtf8(cells[i]).replace(QLatin1Char(','), QLatin1Char('.')));
    expected += QStringLiteral("</tr></table></body></html>");
    // The file is compared byte for byte in windows-1252, so Più and Modalità take one byte per
    // accented letter.
    EXPECT_EQ(readFile(QStringLiteral("Magazzino.xls")), toCp1252(expected));
    EXPECT_TRUE(env.opened.empty());
}

} // namespace

// Lines as long as the record allows, in the search list at its design width and in the
// inventory on a 1024-pixel screen: the font stays readable and the figure columns
// (cost, stock, value) show whole; only the free text after them (the note) may be cut
// and scroll sideways.
TEST_F(ListeTest, FigureColumnsShowWholeAtTheDesignWidth)
{
    // Each figure field is filled to a long width and the note to 250 characters, so only the note
    // should overflow.
    const QString nota = QString(250, QLatin1Char('n'));
    scrivi(magazzino(), {articolo({{"Codice", QString(30, QLatin1Char('C'))},
                                   {"Marca", QString(30, QLatin1Char('M'))},
                                   {"Modello", QString(30, QLatin1Char('m'))},
                                   {"Costo", QStringLiteral("123456789,00")},
                                   {"Giacenza", QStringLiteral("123456789012")},
                                   {"Valore", QStringLiteral("123456789012,00")},
                                   {"Note", nota}})});
    // Whole from the first character to the end of the last figure column.
    auto figureIntere = [](TListBox* l, const QString& ultimaCifra) {
        // The font must be no smaller than 10 pixels, and the text up to the end of the last
        // figure must fit the viewport with 4 pixels spare.
        EXPECT_GE(l->font().pixelSize(), 10);
        const QString riga = l->line(0);
        const int fine = int(riga.indexOf(ultimaCifra)) + int(ultimaCifra.size());
        // If the figure is missing, indexOf gives -1 and fine is one less than its length, failing
        // this check. It also fails when the figure starts the line.
        EXPECT_GT(fine, int(ultimaCifra.size()));
        EXPECT_LE(QFontMetricsF(l->font()).horizontalAdvance(riga.left(fine)), l->viewport()->width() - 4)
            << riga.toStdString();
    };
    frmMagazzino->Show();
    env.drive([&](TForm* f) {
        auto* t = qobject_cast<TfrmTrovaMagazzino*>(f);
        tst::type(t->txtCodice, QStringLiteral("CCC"));
        tst::click(t->btnCerca);
        ASSERT_EQ(t->lstRecords->count(), 1);
        // In the search line the stock is the last figure column, after the cost.
        figureIntere(t->lstRecords, QStringLiteral("123456789012"));
        // The note goes on past the window's edge.
        EXPECT_GT(t->lstRecords->horizontalScrollBar()->maximum(), 0);
        tst::shot(t, QStringLiteral("trova-magazzino-righe-lunghe"));
    });
    tst::click(frmMagazzino->cmdTrova);
    frmMagazzino->Hide();

    frmMenuRiepilogo->Show();
    env.drive([&](TForm* f) {
        auto* r = qobject_cast<TfrmRiepilogo*>(f);
        r->setWindowState(Qt::WindowNoState);
        // 1024 pixels wide, the screen width the heading above the test names.
        r->resize(1024, 700);
        QApplication::processEvents();
        ASSERT_EQ(r->lstRecords->count(), 1);
        // In the inventory line the value is the last figure column.
        figureIntere(r->lstRecords, QStringLiteral("123456789012,00"));
        tst::shot(r, QStringLiteral("inventario-righe-lunghe"));
        tst::click(r->btnEsci);
    });
    tst::click(frmMenuRiepilogo->btnVisualizza);
}
