// The work-sheet summary: the period menu's checks and the summary list with its
// total, find-next and print.

#include "Fixture.h"

#include "report/PdfTools.h"

#include "common/Archivio.h"
#include "common/Schede.h"
#include "common/SommaImporti.h"
#include "common/Text.h"
#include "platform/Controls.h"
#include "registers/TrovaClienti.h"
#include "worksheet_documents/MenuRiepLavoro.h"
#include "worksheet_documents/RiepLavoro.h"
#include "app/Avvio.h"
#include "worksheets/MenuLavoro.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <initializer_list>
#include <utility>

using platform::MsgKind;

using lavoro_test::righe;
using lavoro_test::scheda;

namespace {

// Fixture with helpers that write the 2024 archive, show the period menu as the year chooser
// leaves it, and fill the menu's four interval combos.
class RiepLavoroTest : public AppTest {
protected:
    // Concatenates the records in the given order into 2024.lav, replacing any earlier file, so
    // every test using it works on year 2024.
    void archivio(std::initializer_list<QByteArray> schede)
    {
        QByteArray tutto;
        for (const QByteArray& s : schede)
            tutto += s;
        writeFile(QStringLiteral("2024.lav"), tutto);
    }
    // The menu as the year chooser leaves it, then shown.
    void apriMenu(const QString& anno = QStringLiteral("2024"))
    {
        TfrmMenuRiepLavoro* m = frmMenuRiepLavoro;
        // The full archive path and the year, as the year chooser sets them before showing the
        // menu.
        m->lblFile->setText(path(anno + QStringLiteral(".lav")));
        m->txtAnno->setText(anno);
        // Hide then Show so the show-time reset runs each time; MenuFieldsKeysAndChains shows that
        // showing again empties the filters and the combos.
        m->Hide();
        m->Show();
        tst::activate(m);
    }
    // setText bypasses the combos' key and leave rules, so each value goes in exactly as written.
    void intervallo(const char* gi, const char* mi, const char* gf, const char* mf)
    {
        frmMenuRiepLavoro->txtGiornoInizio->setText(QString::fromUtf8(gi));
        frmMenuRiepLavoro->txtMeseInizio->setText(QString::fromUtf8(mi));
        frmMenuRiepLavoro->txtGiornoFine->setText(QString::fromUtf8(gf));
        frmMenuRiepLavoro->txtMeseFine->setText(QString::fromUtf8(mf));
    }
};

// Second part of the Plain messages, starting with LF CR LF CR; warnings are checked only for
// their first sentence.
const QString kSeconda = QStringLiteral("\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare ");

TEST_F(RiepLavoroTest, MenuChecksTheRequestBeforeOpeningTheSummary)
{
    apriMenu();
    TfrmMenuRiepLavoro* m = frmMenuRiepLavoro;
    // Showing the menu puts the focus on the customer filter.
    EXPECT_EQ(QApplication::focusWidget(), m->txtCliente);
    EXPECT_EQ(m->lblAnnoInizio->text(), QStringLiteral("2024"));

    // One request per case: inizio and fine are the texts expected in lblDataInizio and
    // lblDataFine after the click, fuoco is where the focus must land, and nullptr there means it
    // stays on btnVisualizza.
    struct Caso {
        const char* anno;
        const char* gi;
        const char* mi;
        const char* gf;
        const char* mf;
        const char* messaggio; // nullptr: the summary opens
        MsgKind tipo;
        QWidget* fuoco;
        const char* inizio;
        const char* fine;
    };
    // Checks run in order: year, start day, start month, end day, end month, then the dates. An
    // invalid start date stops before the end date is built, so fine stays empty. A blank month
    // counts as missing, month names match in any case (febbraio, MARZO), and 29/02 fails in 2023
    // but passes in 2024. Equal start and end dates are accepted.
    const Caso casi[] = {
        {"202", "01", "Marzo", "31", "Marzo", "Attenzione: indicare l'anno solare utilizzando quattro cifre.",
         MsgKind::Warning, m->txtAnno, "", ""},
        {"", "01", "Marzo", "31", "Marzo", "Attenzione: indicare l'anno solare utilizzando quattro cifre.",
         MsgKind::Warning, m->txtAnno, "", ""},
        {"2024", "", "Marzo", "31", "Marzo",
         "Attenzione: indicare il giorno di inizio intervallo selezionandolo dall'elenco a cascata.",
         MsgKind::Warning, m->txtGiornoInizio, "", ""},
        {"2024", "01", " ", "31", "Marzo",
         "Attenzione: indicare il mese di inizio intervallo selezionandolo dall'elenco a cascata.",
         MsgKind::Warning, m->txtMeseInizio, "", ""},
        {"2024", "01", "Marzo", "", "Marzo",
         "Attenzione: indicare il giorno di fine intervallo selezionandolo dall'elenco a cascata.",
         MsgKind::Warning, m->txtGiornoFine, "", ""},
        {"2024", "01", "Marzo", "31", "",
         "Attenzione: indicare il mese di fine intervallo selezionandolo dall'elenco a cascata.",
         MsgKind::Warning, m->txtMeseFine, "", ""},
        {"2024", "31", "Aprile", "31", "Dicembre", "Attenzione: la data 31/04/2024 di inizio intervallo non esiste.",
         MsgKind::Plain, m->txtGiornoInizio, "31/04/2024", ""},
        {"2023", "29", "Febbraio", "01", "Marzo", "Attenzione: la data 29/02/2023 di inizio intervallo non esiste.",
         MsgKind::Plain, m->txtGiornoInizio, "29/02/2023", ""},
        {"2023", "01", "Gennaio", "29", "febbraio", "Attenzione: la data 29/02/2023 di fine intervallo non esiste.",
         MsgKind::Plain, m->txtGiornoFine, "01/01/2023", "29/02/2023"},
        {"2024", "16", "Marzo", "15", "Marzo",
         "Attenzione: la data di fine intervallo (15/03/2024) non può essere anteriore a quella di inizio "
         "intervallo (16/03/2024).",
         MsgKind::Plain, nullptr, "16/03/2024", "15/03/2024"},
        {"2024", "29", "Febbraio", "01", "Marzo", nullptr, MsgKind::Plain, nullptr, "29/02/2024", "01/03/2024"},
        {"2024", "15", "Marzo", "15", "MARZO", nullptr, MsgKind::Plain, nullptr, "15/03/2024", "15/03/2024"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.anno << " " << c.gi << " " << c.mi << " " << c.gf << " " << c.mf);
        env.messages.clear();
        env.modalShown.clear();
        m->txtAnno->setText(QString::fromUtf8(c.anno));
        // Runs the year field's exit handler directly, as leaving the field would, before the
        // interval is set.
        m->txtAnnoExit();
        intervallo(c.gi, c.mi, c.gf, c.mf);
        // The focus starts on the customer field each time, so the focus afterwards shows where
        // the failed check moved it.
        tst::focus(m->txtCliente);
        // Press and release are split: the wait label shows while the button is held down and is
        // hidden again once the click is handled.
        QTest::mousePress(m->btnVisualizza, Qt::LeftButton);
        EXPECT_TRUE(m->lblAttendere->isVisible());
        QTest::mouseRelease(m->btnVisualizza, Qt::LeftButton);
        EXPECT_FALSE(m->lblAttendere->isVisible());
        EXPECT_EQ(m->lblDataInizio->text(), QString::fromUtf8(c.inizio));
        EXPECT_EQ(m->lblDataFine->text(), QString::fromUtf8(c.fine));
        // No message: exactly one modal form, the summary, was shown, and the archive path was
        // left as it was.
        if (!c.messaggio) {
            EXPECT_TRUE(env.messages.empty());
            EXPECT_EQ(env.modalShown, std::vector<QString>{QStringLiteral("TfrmRiepLavoro")});
            EXPECT_EQ(m->lblFile->text(), path(QStringLiteral("2024.lav")));
            continue;
        }
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, c.tipo);
        // startsWith, because the messages go on past the checked sentence.
        EXPECT_TRUE(env.messages[0].text.startsWith(QString::fromUtf8(c.messaggio)));
        if (c.tipo == MsgKind::Plain) {
            EXPECT_TRUE(env.messages[0].text.startsWith(QString::fromUtf8(c.messaggio) + kSeconda));
        }
        EXPECT_EQ(QApplication::focusWidget(), c.fuoco ? c.fuoco : m->btnVisualizza);
        EXPECT_TRUE(env.modalShown.empty());
    }
    tst::shot(m, QStringLiteral("menu-riepilogo-lavoro"));

    // Closing returns to the start menu, not to the year chooser.
    tst::click(m->btnEsci);
    EXPECT_FALSE(m->isVisible());
}

TEST_F(RiepLavoroTest, ReachedThroughTheYearChooserAndBackToTheStartMenu)
{
    // Starts from the start menu and follows a user's clicks: the work image opens frmMenuLavoro,
    // whose year field and button open this menu.
    frmAvvio->Show();
    tst::click(frmAvvio->imgLavoro);
    ASSERT_TRUE(frmMenuLavoro->isVisible());
    frmMenuLavoro->txtAnnoRiepLavoro->setText(QStringLiteral("2023"));
    tst::click(frmMenuLavoro->btnApriRiepLavoro);
    TfrmMenuRiepLavoro* m = frmMenuRiepLavoro;
    ASSERT_TRUE(m->isVisible());
    // Opening the summary menu hides the year chooser.
    EXPECT_FALSE(frmMenuLavoro->isVisible());
    EXPECT_EQ(m->caption(), QStringLiteral(" Tarvolo - Riepilogo Schede di Lavoro anno 2023"));
    EXPECT_EQ(m->txtAnno->text(), QStringLiteral("2023"));
    EXPECT_EQ(m->lblAnnoInizio->text(), QStringLiteral("2023"));
    // The year typed in the chooser sets the caption, both year labels and the archive path.
    EXPECT_EQ(m->lblFile->text(), path(QStringLiteral("2023.lav")));
    tst::click(m->btnEsci);
    EXPECT_FALSE(m->isVisible());
    // Closing shows frmAvvio, not frmMenuLavoro.
    EXPECT_TRUE(frmAvvio->isVisible());
}

TEST_F(RiepLavoroTest, MenuFieldsKeysAndChains)
{
    apriMenu();
    TfrmMenuRiepLavoro* m = frmMenuRiepLavoro;
    // Year: digits only, both year labels follow each key.
    m->txtAnno->clear();
    // The letter is refused, so 20a25 becomes 2025; lblAnnoFine follows each accepted key.
    tst::type(m->txtAnno, QStringLiteral("20a25"));
    EXPECT_EQ(m->txtAnno->text(), QStringLiteral("2025"));
    EXPECT_EQ(m->lblAnnoFine->text(), QStringLiteral("2025"));
    // Enter moves from the year to the customer, the plate and the start day.
    tst::key(m->txtAnno, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), m->txtCliente);
    tst::key(m->txtCliente, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), m->txtTarga);
    tst::type(m->txtTarga, QStringLiteral("ab 123"));
    // The plate is uppercased as it is typed.
    EXPECT_EQ(m->txtTarga->text(), QStringLiteral("AB 123"));
    tst::key(m->txtTarga, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), m->txtGiornoInizio);

    // The combos take values from their lists only: typing and arrows change nothing,
    // Backspace empties, leaving drops what is not an item.
    TComboEdit* g = m->txtGiornoInizio;
    // setText puts 05 in; typed keys and the down arrow then leave it unchanged.
    g->setText(QStringLiteral("05"));
    tst::type(g, QStringLiteral("7x"));
    tst::key(g, Qt::Key_Down);
    EXPECT_EQ(g->text(), QStringLiteral("05"));
    tst::key(g, Qt::Key_Backspace);
    EXPECT_EQ(g->text(), QString());
    // Each case sets a text and then moves the focus away: only exact list items stay. 1 and 32
    // are dropped while 31 stays; Marzoo is dropped, while dicembre in lower case stays.
    for (const auto& [combo, testo, resta] :
         {std::tuple{m->txtGiornoInizio, "1", false}, std::tuple{m->txtGiornoInizio, "32", false},
          std::tuple{m->txtGiornoInizio, "31", true}, std::tuple{m->txtMeseInizio, "Marzoo", false},
          std::tuple{m->txtMeseInizio, "dicembre", true}}) {
        tst::focus(combo);
        combo->setText(QString::fromUtf8(testo));
        tst::focus(m->txtCliente);
        EXPECT_EQ(combo->text(), resta ? QString::fromUtf8(testo) : QString()) << testo;
    }
    // Enter on each combo passes the focus to the next field; on the last combo it goes to
    // btnVisualizza.
    const std::pair<QWidget*, QWidget*> catena[] = {{m->txtGiornoInizio, m->txtMeseInizio},
                                                    {m->txtMeseInizio, m->txtGiornoFine},
                                                    {m->txtGiornoFine, m->txtMeseFine},
                                                    {m->txtMeseFine, m->btnVisualizza}};
    for (const auto& [da, a] : catena) {
        tst::focus(da);
        tst::key(da, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), a);
    }
    EXPECT_TRUE(env.modalShown.empty()); // Enter on the last combo only moves the focus

    // Expected Tab order, nine stops from the year to Esci.
    const std::vector<QWidget*> tab{m->txtAnno,       m->txtCliente,    m->txtTarga,
                                    m->txtGiornoInizio, m->txtMeseInizio, m->txtGiornoFine,
                                    m->txtMeseFine,   m->btnVisualizza, m->btnEsci};
    tst::focus(tab.front());
    // Starts at 1 because the first stop was focused by hand; each Tab is sent to whatever has the
    // focus.
    for (size_t i = 1; i < tab.size(); ++i) {
        tst::key(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), tab[i]) << i;
    }

    // Showing again clears the filters and the combos.
    m->Hide();
    m->Show();
    EXPECT_TRUE(m->txtTarga->text().isEmpty());
    EXPECT_TRUE(m->txtMeseInizio->text().isEmpty());
    // itemIndex -1 means no item is selected, not just an empty text.
    EXPECT_EQ(m->txtMeseInizio->itemIndex(), -1);
}

TEST_F(RiepLavoroTest, CustomerPickerFillsTheFilters)
{
    TSchedaCliente c;
    // A surname with blanks around it: the filter shows it trimmed and followed by the name.
    c.imposta(QStringLiteral("Cognome"), QStringLiteral(" Rossi "));
    c.imposta(QStringLiteral("Nome"), QStringLiteral("Mario"));
    c.imposta(QStringLiteral("Targa"), QStringLiteral("AB123CD"));
    writeFile(QStringLiteral("Clienti.pro"), c.dati());
    apriMenu();
    // The picker opens modally with the tag "riepilogo"; searching lists the one stored card, and
    // a double click on its line picks it.
    env.drive([](TForm* f) {
        auto* t = qobject_cast<TfrmTrovaClienti*>(f);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->tag(), QStringLiteral("riepilogo"));
        tst::click(t->btnCerca);
        ASSERT_EQ(t->lstRecords->count(), 1);
        tst::dblClickListLine(t->lstRecords, 0);
    });
    // This click opens the customer picker handled by the callback above.
    frmMenuRiepLavoro->impCodTariffa->onClick();
    EXPECT_EQ(frmMenuRiepLavoro->txtCliente->text(), QStringLiteral("Rossi Mario"));
    // The plate filter takes the card's Targa.
    EXPECT_EQ(frmMenuRiepLavoro->txtTarga->text(), QStringLiteral("AB123CD"));
}

TEST_F(RiepLavoroTest, SummaryListsTheIntervalWithAnExactTotal)
{
    // Of seven sheets, 11 (29/02) and 12 (01/04) fall outside 1–31 March. The bounds are
    // inclusive, so 2 (01/03) and 10 (31/03) are listed.
    archivio({
        scheda({{"NumScheda", "2"}, {"Data", "01/03/2024"}, {"Cliente", "Rossi Mario"}, {"Recapito", "333 1234567"},
                {"Marca", "Fiat Panda"}, {"Targa", "AB123CD"}, {"TotFattura", "100,00"}}),
        scheda({{"NumScheda", "10"}, {"Data", "31/03/2024"}, {"Cliente", "Brossi Anna"}, {"Targa", "ZZ999ZZ"},
                {"TotFattura", "23,5"}}),
        scheda({{"NumScheda", "11"}, {"Data", "29/02/2024"}, {"Cliente", "Rossi Mario"}, {"TotFattura", "7"}}),
        scheda({{"NumScheda", "12"}, {"Data", "01/04/2024"}, {"Cliente", "Rossi Mario"}, {"TotFattura", "7"}}),
        scheda({{"NumScheda", "13"}, {"Data", "15/03/2024"}, {"Cliente", "Verdi Luca"}, {"TotFattura", "0,1"}}),
        scheda({{"NumScheda", "14"}, {"Data", "16/03/2024"}, {"Cliente", "Verdi Luca"}, {"TotFattura", "0,2"}}),
        scheda({{"NumScheda", "15"}, {"Data", "20/03/2024"}, {"Cliente", "Bianchi Luca"}, {"Targa", "ZZ 999 ZZ"},
                {"TotFattura", "50,00"}}),
    });
    apriMenu();
    intervallo("01", "Marzo", "31", "Marzo");

    struct Caso {
        const char* cliente;
        const char* targa;
        const char* titolo;
        QStringList numeri; // sheet numbers in list order
        const char* totale;
    };
    // Unfiltered total: 100 + 23,5 + 0,1 + 0,2 + 50 = 173,80. The order 10, 13, 14, 15, 2 follows
    // a text comparison of the sheet numbers, not the dates. The customer filter matches anywhere
    // in the name and ignores case, so ross finds Rossi and Brossi (100 + 23,5 = 123,50); the
    // plate filter likewise matches ab1 in AB123CD. The title shows the filter, or - - - when it
    // is empty.
    const Caso casi[] = {
        {"", "", "- - -", {"10", "13", "14", "15", "2"}, "173,80"},
        {"ross", "", "ross", {"10", "2"}, "123,50"}, // Rossi Mario and Brossi Anna
        {"ross", " ", "ross", {"10", "2"}, "123,50"}, // the blank in "ZZ 999 ZZ" is no match
        {"ross", "ab1", "ross", {"2"}, "100,00"},  // both filters must match
        {"Verdi", "  ", "Verdi", {"13", "14"}, "0,30"}, // a blank filter does not restrict
        {"nessuno", "", "nessuno", {}, "0,00"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cliente);
        frmMenuRiepLavoro->txtCliente->setText(QString::fromUtf8(c.cliente));
        frmMenuRiepLavoro->txtTarga->setText(QString::fromUtf8(c.targa));
        env.drive([&](TForm* f) {
            auto* r = qobject_cast<TfrmRiepLavoro*>(f);
            ASSERT_TRUE(r);
            EXPECT_EQ(r->titTipologia->text(), QString::fromUtf8(c.titolo));
            QStringList numeri;
            for (const QString& l : righe(r->lstRecords))
                numeri << l.mid(10).section(QLatin1Char(' '), 0, 0);
            EXPECT_EQ(numeri, c.numeri);
            EXPECT_EQ(r->lblTotCosti->text(), QString::fromUtf8(c.totale));
            EXPECT_EQ(r->infTotKmPercorsi->text(), QStringLiteral("Totale importi fatturati:"));
            EXPECT_EQ(r->lblIntervallo->text(), QStringLiteral("Dal   01/03/2024   al   31/03/2024"));
            EXPECT_EQ(QApplication::focusWidget(), r->txtTrova);
            // Only the unfiltered case checks the full fixed-width line of sheet 2, the last row,
            // with its amount starting at character 141.
            if (c.numeri.size() == 5) {
                EXPECT_EQ(r->lstRecords->line(4),
                          QStringLiteral("Scheda n. 2 del 01/03/2024          Rossi Mario             "
                                         "      Tel. 333 1234567     Fiat Panda                Targa: "
                                         "AB123CD       Tot. € 100,00"));
                EXPECT_EQ(r->lstRecords->line(4).indexOf(QStringLiteral("100,00")), 141);
                tst::shot(r, QStringLiteral("riepilogo-lavoro"));
            }
        });
        // The click opens the summary, where the callback registered above runs the checks.
        tst::click(frmMenuRiepLavoro->btnVisualizza);
    }
    // None of the six runs raised a message, not even the one with an empty list.
    EXPECT_TRUE(env.messages.empty());
}

// A longer total before a shorter one is not cut to the shorter line's width; the list
// scrolls sideways to the end of every line.
TEST_F(RiepLavoroTest, EveryLineShowsWholeWithTheLongestTotalFirst)
{
    archivio({
        scheda({{"NumScheda", "1"}, {"Data", "01/03/2024"}, {"Cliente", "Rossi Mario"}, {"TotFattura", "1234,56"}}),
        scheda({{"NumScheda", "2"}, {"Data", "02/03/2024"}, {"Cliente", "Verdi Luca"}, {"TotFattura", "1,00"}}),
    });
    apriMenu();
    intervallo("01", "Marzo", "31", "Marzo");
    // Set in the callback, so a summary that never opens fails the test.
    bool visto = false;
    env.drive([&](TForm* f) {
        auto* r = qobject_cast<TfrmRiepLavoro*>(f);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->lstRecords->count(), 2);
        // The 1234,56 line comes first and keeps its whole total.
        EXPECT_TRUE(r->lstRecords->line(0).endsWith(QStringLiteral("Tot. € 1234,56")));
        EXPECT_TRUE(tst::righeIntere(r->lstRecords));
        visto = true;
    });
    tst::click(frmMenuRiepLavoro->btnVisualizza);
    EXPECT_TRUE(visto);
}

TEST_F(RiepLavoroTest, UnreadableSheetsAreCountedAndTheTotalSaysItIsPartial)
{
    // Sheets 2 and 3 have amounts that are not numbers and are listed at zero. Sheet 4's date,
    // 31/02, does not exist, so it is left out. Listed: 1, 2, 3 and 5; total 10,00 + 2,5 = 12,50.
    archivio({
        scheda({{"NumScheda", "1"}, {"Data", "05/03/2024"}, {"TotFattura", "10,00"}}),
        scheda({{"NumScheda", "2"}, {"Data", "06/03/2024"}, {"TotFattura", "dieci"}}),
        scheda({{"NumScheda", "3"}, {"Data", "07/03/2024"}, {"TotFattura", ""}}),
        scheda({{"NumScheda", "4"}, {"Data", "31/02/2024"}, {"TotFattura", "5,00"}}),
        scheda({{"NumScheda", "5"}, {"Data", "08/03/2024"}, {"TotFattura", "2,5"}}),
    });
    apriMenu();
    intervallo("01", "Marzo", "31", "Marzo");
    QStringList stampa;
    env.drive([&](TForm* f) {
        auto* r = qobject_cast<TfrmRiepLavoro*>(f);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->lstRecords->count(), 4);
        EXPECT_EQ(r->lblTotCosti->text(), QStringLiteral("12,50"));
        EXPECT_FALSE(r->totaleCompleto());
        EXPECT_EQ(r->infTotKmPercorsi->text(), QStringLiteral("Totale parziale:"));
        // Kept for the check after the summary closes.
        stampa = r->RigheStampa();
    });
    tst::click(frmMenuRiepLavoro->btnVisualizza);
    // A single warning after the summary, giving the count of each kind of invalid sheet.
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
    EXPECT_EQ(env.messages[0].text,
              QStringLiteral("Attenzione: il totale è parziale. Schede non valide: 2 con un importo totale non "
                             "valido, elencate e conteggiate pari a zero; 1 con una data di emissione non "
                             "valida, escluse dal riepilogo.\r\n\r\nAprire le schede in archivio, correggerle e "
                             "salvarle."));
    ASSERT_FALSE(stampa.isEmpty());
    // The printed rows end with the partial-total line.
    EXPECT_EQ(stampa.last(), QStringLiteral("TOTALE PARZIALE IMPORTI FATTURATI:  € 12,50"));
}

TEST_F(RiepLavoroTest, AnArchiveThatCannotBeReadIsReported)
{
    // A folder where the year's archive should be: it cannot be opened as a file.
    ASSERT_TRUE(QDir(env.folder).mkdir(QStringLiteral("2024.lav")));
    apriMenu();
    intervallo("01", "Gennaio", "31", "Dicembre");
    env.drive([&](TForm* f) {
        auto* r = qobject_cast<TfrmRiepLavoro*>(f);
        ASSERT_TRUE(r);
        // Nothing is read, and the total counts as partial.
        EXPECT_EQ(r->lstRecords->count(), 0);
        EXPECT_FALSE(r->totaleCompleto());
        EXPECT_EQ(r->infTotKmPercorsi->text(), QStringLiteral("Totale parziale:"));
    });
    tst::click(frmMenuRiepLavoro->btnVisualizza);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].text, MessaggioArchivio());

    // Another workstation holding a sheet beyond the wait: the archive is named.
    ASSERT_TRUE(QDir(env.folder).rmdir(QStringLiteral("2024.lav")));
    // One record of zeros, sized by the sheet layout, so a second Archivio can open the file and
    // lock sheet 1.
    writeFile(QStringLiteral("2024.lav"), QByteArray(TSchedaLavoro::Layout().dimensione(), '\0'));
    Archivio altra;
    ASSERT_TRUE(altra.Apri(path(QStringLiteral("2024.lav")), TSchedaLavoro::Layout().dimensione()));
    ASSERT_TRUE(altra.BloccaScheda(1));
    // Shortens the lock wait to 200 ms so viewing gives up quickly.
    Archivio::ImpostaAttesaMassimaMs(200);
    env.messages.clear();
    apriMenu();
    intervallo("01", "Gennaio", "31", "Dicembre");
    env.drive([](TForm*) {});
    tst::click(frmMenuRiepLavoro->btnVisualizza);
    // Restored before the asserts, which would return early and leave the short wait for later
    // tests.
    Archivio::ImpostaAttesaMassimaMs(5000);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].text, MessaggioArchivioBloccato(path(QStringLiteral("2024.lav"))));
    // Releases the other handle's lock and file.
    altra.Chiudi();

    // A year with no archive yet: created empty, nothing listed, total 0,00.
    env.messages.clear();
    // 2023 has no archive in the folder yet.
    apriMenu(QStringLiteral("2023"));
    intervallo("01", "Gennaio", "31", "Dicembre");
    env.drive([&](TForm* f) {
        auto* r = qobject_cast<TfrmRiepLavoro*>(f);
        EXPECT_EQ(r->lblTotCosti->text(), QStringLiteral("0,00"));
        EXPECT_EQ(r->lblIntervallo->text(), QStringLiteral("Dal   01/01/2023   al   31/12/2023"));
        EXPECT_TRUE(r->totaleCompleto());
        // On the empty list both buttons only give a message: print first, then find.
        tst::click(r->btnStampa);
        tst::click(r->btnTrova);
    });
    tst::click(frmMenuRiepLavoro->btnVisualizza);
    // Viewing created the missing archive.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("2023.lav"))));
    ASSERT_EQ(env.messages.size(), 2u);
    EXPECT_EQ(env.messages[0].text,
              QStringLiteral("Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce."));
    EXPECT_EQ(env.messages[1].text, QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
    EXPECT_EQ(env.messages[1].kind, MsgKind::Plain);
    EXPECT_TRUE(env.printedFiles.empty());
}

TEST_F(RiepLavoroTest, FindNextAndThePrintedSummary)
{
    archivio({
        scheda({{"NumScheda", "1"}, {"Data", "05/03/2024"}, {"Cliente", "Rossi Mario"}, {"TotFattura", "0,1"}}),
        scheda({{"NumScheda", "2"}, {"Data", "06/03/2024"}, {"Cliente", "Bianchi Rosa"}, {"TotFattura", "0,2"}}),
        scheda({{"NumScheda", "3"}, {"Data", "07/03/2024"}, {"Cliente", "Verdi Luca"}, {"TotFattura", "1"}}),
    });
    apriMenu();
    intervallo("01", "Marzo", "31", "Marzo");
    // Two rounds, each opening the summary again, to check what the search text keeps across
    // openings.
    for (int giro = 0; giro < 2; ++giro) {
        env.drive([&](TForm* f) {
            auto* r = qobject_cast<TfrmRiepLavoro*>(f);
            ASSERT_TRUE(r);
            EXPECT_EQ(r->lblTotCosti->text(), QStringLiteral("1,30"));
            r->txtTrova->setText(QStringLiteral("ROS"));
            tst::click(r->btnTrova);
            // The text of the last search lasts the whole run: on reopening the same
            // text searches on from the first line.
            EXPECT_EQ(r->lstRecords->itemIndex(), giro == 0 ? 0 : 1);
            tst::click(r->btnTrova);
            EXPECT_EQ(r->lstRecords->itemIndex(), giro == 0 ? 1 : 0);
            if (giro == 1) {
                // The first print is answered No and writes nothing; the second prints the single
                // file checked after the loop.
                env.answer(platform::MsgAnswer::No);
                tst::click(r->btnStampa);
                EXPECT_TRUE(env.printedFiles.empty());
                tst::click(r->btnStampa);
            }
        });
        tst::click(frmMenuRiepLavoro->btnVisualizza);
    }
    ASSERT_EQ(env.printedFiles.size(), 1u);
    const QString testo = pdftools::text(env.printedFiles[0], true);
    EXPECT_TRUE(testo.contains(QStringLiteral("Riepilogo Schede di Lavoro - Cliente: - - -"))) << testo.toStdString();
    // Compared word by word: the text tool does not keep runs of blanks.
    QStringList righe;
    for (const QString& r : testo.split(QLatin1Char('\n')))
        if (!r.simplified().isEmpty())
            righe << r.simplified();
    const int totale = righe.indexOf(QStringLiteral("TOTALE IMPORTI FATTURATI: € 1,30"));
    // At least 2, so the two lines above the total can be read.
    ASSERT_GE(totale, 2) << testo.toStdString();
    EXPECT_EQ(righe[totale - 1], QStringLiteral("INTERVALLO SELEZIONATO: Dal 01/03/2024 al 31/03/2024"));
    EXPECT_EQ(righe[totale - 2], QStringLiteral("- - - - - - - - - - - - - - - -"));
    // The line after the total is the print-date footer.
    EXPECT_TRUE(righe[totale + 1].startsWith(QStringLiteral("Stampa eseguita in data")));
}

TEST(SommaImportiTest, ExactSumsOfAmountTexts)
{
    struct Caso {
        std::initializer_list<const char*> importi;
        const char* somma; // rounded to 4 decimals, shortest form
    };
    // Sums are exact: 0,1 + 0,2 gives 0,3, and three times 0,1 minus 0,3 gives 0. 10,12345 + 1E2 −
    // 0,5 = 109,62345, shown as 109,6235, and ±0,00005 becomes ±0,0001, so halves round away from
    // zero. Blanks around the text, exponents, a leading + and a missing integer part (-,5) are
    // accepted. No amounts at all give 0.
    const Caso casi[] = {
        {{"100,00", "23,5"}, "123,5"},
        {{"0,1", "0,2"}, "0,3"},
        {{"0,1", "0,1", "0,1", "-0,3"}, "0"},
        {{"10,12345", " 1E2 ", "-,5"}, "109,6235"},
        {{"0,00005"}, "0,0001"},
        {{"-0,00005"}, "-0,0001"},
        {{"1,5E-3", "+2"}, "2,0015"},
        {{}, "0"},
    };
    for (const Caso& c : casi) {
        SommaImporti s;
        for (const char* i : c.importi)
            EXPECT_TRUE(s.aggiungi(QString::fromLatin1(i))) << i;
        // testo(4) rounds to four decimals and drops trailing zeros: 123,5 rather than 123,5000.
        EXPECT_EQ(s.testo(4), QString::fromLatin1(c.somma));
    }
    SommaImporti s;
    // Refused: empty text, letters, a dot as the decimal mark, two commas, and exponents too large
    // or too small.
    for (const char* brutto : {"", "abc", "1.5", "1,2,3", "1E40", "1E-12"})
        EXPECT_FALSE(s.aggiungi(QString::fromLatin1(brutto))) << brutto;
    // Refused texts add nothing, so the sum stays 0, shown without decimals even when two are
    // asked for.
    EXPECT_EQ(s.testo(2), QStringLiteral("0"));
}

} // namespace
