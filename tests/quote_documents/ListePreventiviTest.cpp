// The quote search and the pending-quote list opened from the quote editor: criteria,
// list lines, find-next, list print, and the chosen quote loaded back into the editor.

#include "ListeFixture.h"
#include "report/PdfTools.h"

#include "common/Archivio.h"
#include "platform/Messages.h"
#include "quote_documents/Sospesi_PB.h"
#include "quote_documents/TrovaPreventivi_PB.h"
#include "report/Output.h"
#include "report/Pdf.h"
#include "views/StampaElenco.h"

#include <QApplication>
#include <QDir>

using platform::MsgKind;
using namespace liste_pb;

namespace {

// Builds one quote record for the archive from the given fields. Every quote gets the same city,
// payment, one row and the same amounts, and its row description ends with its number. The Saldata
// text is stored exactly as passed, so the tests can try "Sì", "No", "", "sì" and "SÌ".
QByteArray quota(const char* num, const char* data, const char* cliente, const char* saldata,
                 const char* note = "", const char* iva = "01234567890", const char* rif = "Sig. Rossi",
                 const char* tot = "122,00")
{
    return preventivo({{"NumFatt", QString::fromUtf8(num)},
                       {"Data", QString::fromUtf8(data)},
                       {"Cliente", QString::fromUtf8(cliente)},
                       {"CittaCliente", QStringLiteral("Forlì")},
                       {"IvaCliente", QString::fromUtf8(iva)},
                       {"Riferimenti", QString::fromUtf8(rif)},
                       {"Pagamento", QStringLiteral("Rimessa diretta")},
                       {"Note", QString::fromUtf8(note)},
                       {"Quant01", QStringLiteral("2")},
                       {"Desc01", QStringLiteral("Filtro olio ") + QString::fromUtf8(num)},
                       {"Prezzo01", QStringLiteral("50,00")},
                       {"Importo01", QStringLiteral("100,00")},
                       {"Es01", QStringLiteral("No")},
                       {"TotFattura", QString::fromUtf8(tot)},
                       {"Saldata", QString::fromUtf8(saldata)}});
}

// The exact text expected when the record behind the chosen line no longer gives that line, or is
// no longer pending, by the time it is double-clicked.
const QString kCambiata = QStringLiteral("Attenzione: la scheda selezionata è stata modificata o eliminata "
                                         "dopo la compilazione dell'elenco e non è stata caricata.");
// Expected from find-next when the list holds no lines, as in the missing-archive test.
const QString kVuota = QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");

class ListePreventiviTest : public ListeTest {
protected:
    // Writes five quotes over any earlier archive, numbered 12 to 16, which become records 1 to 5
    // in this order. Quote 14 has a 17-character VAT number, references longer than their column
    // and an empty total; quote 15 has an empty Saldata.
    void archivioTipo()
    {
        scrivi({quota("12", "03/01/2024", "Rossi Mario", "Sì", "cambio gomme"),
                quota("13", "15/02/2024", "Bianchi Luca", "No"),
                quota("14", "20/02/2023", "ROSSI MARIO srl", "Sì", "", "IT123456789012345",
                      "riferimento molto lungo che supera la colonna", ""),
                quota("15", "01/03/2024", "Verdi Àngelo", ""),
                quota("16", "02/03/2024", "Rossi Maria", "Sì", "urgente")});
    }
};

} // namespace

TEST_F(ListePreventiviTest, SearchMatchesEveryFilledCriterionFindsPrintsAndLoads)
{
    archivioTipo();
    QStringList elenco;
    QString trovate;
    // The lambda is given before the click on cmdTrova below that opens the search window. The
    // checks inside run on that window, and those after the click run once it has closed.
    env.drive([&](TForm* form) {
        auto* d = qobject_cast<TfrmTrovaPreventivi_PB*>(form);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->caption(), QStringLiteral(" Trova preventivi in archivio"));
        EXPECT_EQ(d->lblMemory->text(), QStringLiteral("preventivi_pb"));
        EXPECT_EQ(QApplication::focusWidget(), d->txtNumFatt);
        // The Enter ring of the ten criteria, and Tab along the same order.
        QWidget* attesi[] = {d->txtData,       d->txtCliente,        d->txtViaCliente,  d->txtCittaCliente,
                             d->txtPagamento,  d->txtIvaCliente,     d->txtCodFiscCliente, d->txtRiferimenti,
                             d->txtNote,       d->txtNumFatt};
        // Ten Returns walk the ring from the number field and end back on it, so the Tab loop
        // below starts from txtNumFatt too.
        for (QWidget* w : attesi) {
            tst::key(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), w);
        }
        // Tab stops before txtNumFatt, so it checks nine moves.
        for (QWidget* w : attesi) {
            if (w == d->txtNumFatt)
                break;
            tst::key(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), w);
        }
        // The criteria panel still showing proves that none of the Return presses above started a
        // search.
        EXPECT_TRUE(d->panAvvio->isVisible()); // Enter never searches
        tst::type(d->txtCliente, QStringLiteral("rossi"));
        tst::type(d->txtData, QStringLiteral("2024"));
        // Counted in the blank-criterion case below: the blanks would exclude all five quotes if
        // treated as text to match.
        tst::type(d->txtRiferimenti, QStringLiteral("   ")); // blanks only: no criterion
        tst::shot(d, "trova_preventivi_criteri");
        tst::click(d->btnCerca);
        ASSERT_TRUE(d->panContainer->isVisible());
        // Of the five quotes, "rossi" matches 12 "Rossi Mario", 14 "ROSSI MARIO srl" and 16 "Rossi
        // Maria" whatever the case. The date "2024" then drops 14, dated 2023, leaving 2.
        EXPECT_EQ(d->lblConta->text(), QStringLiteral("2"));
        elenco = righe(d->lstRecords);
        trovate = d->lblTrovate->text();
        EXPECT_EQ(QApplication::focusWidget(), d->txtTrova);
        tst::shot(d, "trova_preventivi_elenco");

        // Find-next goes on after the current line and wraps round.
        tst::type(d->txtTrova, QStringLiteral("ROSSI"));
        tst::click(d->btnTrova);
        EXPECT_EQ(d->lstRecords->itemIndex(), 0);
        tst::click(d->btnTrova);
        EXPECT_EQ(d->lstRecords->itemIndex(), 1);
        tst::click(d->btnTrova);
        EXPECT_EQ(d->lstRecords->itemIndex(), 0);

        // The list print through the printer seam.
        tst::click(d->btnStampa);
        // One click on Stampa gives one printed file, which must pass pdftools::check.
        ASSERT_EQ(env.printedFiles.size(), 1u);
        EXPECT_EQ(pdftools::check(env.printedFiles[0]).exitCode, 0);
        const QString stampa = pdftools::flat(pdftools::text(env.printedFiles[0], true));
        EXPECT_TRUE(stampa.contains(QStringLiteral("Riepilogo preventivi emessi")));
        // The two list lines must come out next to each other in the flattened text, in list
        // order.
        EXPECT_TRUE(stampa.contains(pdftools::flat(elenco.value(0)) + QLatin1Char(' ') + pdftools::flat(elenco.value(1))))
            << qPrintable(stampa);
        pdftools::renderPng(env.printedFiles[0], tst::outputDir() + QStringLiteral("/trova_preventivi_stampa"), 80);

        tst::dblClickListLine(d->lstRecords, 1);
    });
    tst::click(e->cmdTrova);
    ASSERT_EQ(elenco.size(), 2);
    EXPECT_EQ(trovate, QStringLiteral("Il presente elenco contiene 2 schede."));
    // The fixed columns: number and date 25, customer 35, VAT number 11, references 35,
    // so the total starts at character 141.
    auto col = [](const char* t, int n) { return QString::fromUtf8(t).leftJustified(n, QLatin1Char(' ')); };
    // Worked widths: "Prev. n. " takes 9 characters, number and date 25, a gap 2, customer 35, "
    // P.I. " plus 11 plus "  Rif. " 25, references 35, "  Tot. € " 9. That sums to 140, so the
    // total starts at index 140.
    EXPECT_EQ(elenco[0], QStringLiteral("Prev. n. ") + col("12 del 03/01/2024", 25) + QStringLiteral("  ")
                             + col("Rossi Mario", 35) + QStringLiteral("  P.I. 01234567890  Rif. ")
                             + col("Sig. Rossi", 35) + QStringLiteral("  Tot. € 122,00"));
    EXPECT_EQ(elenco[0].mid(140), QStringLiteral("122,00"));
    EXPECT_TRUE(elenco[1].startsWith(QStringLiteral("Prev. n. 16 del 02/03/2024")));
    // The quote of the chosen line, every field, with its record number.
    EXPECT_EQ(e->lblPosizione->text(), QStringLiteral("5"));
    EXPECT_EQ(e->txtNumFatt->text(), QStringLiteral("16"));
    EXPECT_EQ(e->txtCliente->text(), QStringLiteral("Rossi Maria"));
    EXPECT_EQ(e->txtCittaCliente->text(), QStringLiteral("Forlì"));
    EXPECT_EQ(e->txtNote->text(), QStringLiteral("urgente"));
    EXPECT_EQ(e->txtDesc01->text(), QStringLiteral("Filtro olio 16"));
    EXPECT_EQ(e->txtImporto01->text(), QStringLiteral("100,00"));
    EXPECT_EQ(e->txtTotFattura->text(), QStringLiteral("122,00"));
    // Saldata "Sì" is shown as the checked box.
    EXPECT_TRUE(e->chkSaldata->isChecked());
    EXPECT_TRUE(env.messages.empty());

    // The same list print written as PDF by our own writer.
    report::Report rep = ModelloElenco();
    CompilaElenco(rep, QStringLiteral("Riepilogo preventivi emessi"), elenco);
    const QString pdf = path(QStringLiteral("elenco.pdf"));
    ASSERT_TRUE(report::writePdf(report::prepare(rep), report::PdfSettings{}, pdf));
    EXPECT_EQ(pdftools::check(pdf).exitCode, 0);
    EXPECT_TRUE(pdftools::flat(pdftools::text(pdf, true)).contains(pdftools::flat(elenco[0])));
}

// "it1234" matches only quote 14's VAT number "IT123456789012345", whatever the case.
TEST_F(ListePreventiviTest, LongColumnsAreCutAndTheQuoteIsStillFound)
{
    archivioTipo();
    env.drive([&](TForm* form) {
        auto* d = static_cast<TfrmTrovaPreventivi_PB*>(form);
        tst::type(d->txtIvaCliente, QStringLiteral("it1234"));
        tst::click(d->btnCerca);
        ASSERT_EQ(d->lstRecords->count(), 1);
        const QString r = d->lstRecords->line(0);
        // The VAT column keeps its first 11 characters. The references keep their first 35, which
        // end in a space, hence three spaces before "Tot.".
        EXPECT_TRUE(r.contains(QStringLiteral("  P.I. IT123456789  Rif. riferimento molto lungo che supera   Tot. € ")))
            << r.toStdString();
        // An empty total leaves the line at the 140 characters before it.
        EXPECT_EQ(r.size(), 140); // no total
        tst::dblClickListLine(d->lstRecords, 0);
    });
    tst::click(e->cmdTrova);
    EXPECT_EQ(e->lblPosizione->text(), QStringLiteral("3"));
    // The editor gets the full VAT number from the record, not the cut column text.
    EXPECT_EQ(e->txtIvaCliente->text(), QStringLiteral("IT123456789012345"));
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(ListePreventiviTest, OfTwoIdenticalLinesEachLoadsItsOwnQuote)
{
    // Same line, different notes and rows: only the record number tells them apart.
    scrivi({quota("7", "01/02/2024", "Neri Anna", "Sì", "prima"), quota("7", "01/02/2024", "Neri Anna", "Sì", "seconda")});
    // Each record number is chosen in both windows. PulisciScheda clears the editor first, so the
    // checked values come only from this pass.
    for (qint64 scelta : {1, 2}) {
        for (bool sospesi : {false, true}) {
            SCOPED_TRACE(sospesi);
            e->PulisciScheda();
            env.drive([&](TForm* form) {
                auto* d = static_cast<FinestraElenco*>(form);
                // The search window lists every quote only after Cerca with all criteria empty;
                // the pending list is filled on opening.
                if (!sospesi)
                    tst::click(d->btnCerca);
                ASSERT_EQ(d->lstRecords->count(), 2);
                EXPECT_EQ(d->lstRecords->line(0), d->lstRecords->line(1));
                // rigaDi picks the line tagged with the wanted record number, since the two texts
                // are equal.
                tst::dblClickListLine(d->lstRecords, rigaDi(d->lstRecords, scelta));
            });
            tst::click(sospesi ? e->cmdSospese : e->cmdTrova);
            EXPECT_EQ(e->lblPosizione->text(), QString::number(scelta));
            EXPECT_EQ(e->txtNote->text(), scelta == 1 ? QStringLiteral("prima") : QStringLiteral("seconda"));
        }
    }
    EXPECT_TRUE(env.messages.empty());
}

// Of the seven, only 9, 10 and 15 hold exactly "Sì", so the list must have 3 lines in file order.
TEST_F(ListePreventiviTest, PendingListKeepsFileOrderAndItsRule)
{
    // 9 before 10 in the file; sorted, 10 would come first. Only an exact "Sì" is pending.
    scrivi({quota("9", "01/02/2024", "Gialli Ugo", "Sì"), quota("10", "02/02/2024", "Blu Ada", "Sì"),
            quota("11", "03/02/2024", "Rosa Eva", "No"), quota("12", "04/02/2024", "Viola Ivo", ""),
            quota("13", "05/02/2024", "Grigi Leo", "sì"), quota("14", "06/02/2024", "Verdi Rita", "SÌ"),
            quota("15", "07/02/2024", "Neri Pia", "Sì")});
    QStringList elenco;
    env.drive([&](TForm* form) {
        auto* d = qobject_cast<TfrmSospesi_PB*>(form);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->caption(), QStringLiteral(" Riepilogo preventivi in sospeso"));
        // The pending window opens straight on its results, with no criteria panel and no count
        // label.
        EXPECT_FALSE(d->panAvvio->isVisible());
        EXPECT_FALSE(d->lblTrovate->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), d->txtTrova);
        elenco = righe(d->lstRecords);
        tst::shot(d, "sospesi_preventivi");
        // Tab goes round the results page left to right, top to bottom.
        for (QWidget* w : std::initializer_list<QWidget*>{d->btnTrova, d->lstRecords, d->btnChiudi, d->btnStampa, d->txtTrova}) {
            tst::key(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), w) << w->objectName().toStdString();
        }
        // Find-next without a click selects; Enter in the find box only moves to Trova.
        tst::type(d->txtTrova, QStringLiteral("blu"));
        tst::key(d->txtTrova, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d->btnTrova);
        tst::key(d->btnTrova, Qt::Key_Space);
        EXPECT_EQ(d->lstRecords->itemIndex(), 1);
        tst::click(d->btnStampa);
        tst::dblClickListLine(d->lstRecords, 1);
    });
    tst::click(e->cmdSospese);
    ASSERT_EQ(elenco.size(), 3);
    EXPECT_TRUE(elenco[0].startsWith(QStringLiteral("Prev. n. 9 ")));
    EXPECT_TRUE(elenco[1].startsWith(QStringLiteral("Prev. n. 10 ")));
    EXPECT_TRUE(elenco[2].startsWith(QStringLiteral("Prev. n. 15 ")));
    // Blu Ada is record 2 in the file.
    EXPECT_EQ(e->lblPosizione->text(), QStringLiteral("2"));
    EXPECT_EQ(e->txtCliente->text(), QStringLiteral("Blu Ada"));
    ASSERT_EQ(env.printedFiles.size(), 1u);
    const QString stampa = pdftools::flat(pdftools::text(env.printedFiles[0], true));
    EXPECT_TRUE(stampa.contains(QStringLiteral("Riepilogo preventivi in sospeso")));
    // The printout holds all three lines, in list order.
    EXPECT_TRUE(stampa.contains(pdftools::flat(elenco.join(QLatin1Char(' ')))));
    EXPECT_TRUE(env.messages.empty());
}

// Only record 1 is pending, so the list has one line. Loading must give record 1, not record 2,
// whose line text is the same.
TEST_F(ListePreventiviTest, ALaterSettledQuoteWithTheSameLineIsNotLoadedInstead)
{
    // The pending quote and, later in the file, a settled one giving the same line.
    scrivi({quota("21", "10/02/2024", "Fabbri Sara", "Sì", "in sospeso"),
            quota("21", "10/02/2024", "Fabbri Sara", "No", "saldato")});
    env.drive([&](TForm* form) {
        auto* d = static_cast<TfrmSospesi_PB*>(form);
        ASSERT_EQ(d->lstRecords->count(), 1);
        tst::dblClickListLine(d->lstRecords, 0);
    });
    tst::click(e->cmdSospese);
    EXPECT_EQ(e->lblPosizione->text(), QStringLiteral("1"));
    EXPECT_EQ(e->txtNote->text(), QStringLiteral("in sospeso"));
    EXPECT_TRUE(e->chkSaldata->isChecked());
}

TEST_F(ListePreventiviTest, AQuoteChangedSinceTheListIsNotLoadedAndTheUserIsTold)
{
    // One case per window and changed field. Saldata "No" keeps the line text but takes the quote
    // out of the pending rule.
    struct Caso {
        bool sospesi;
        const char* campo;
        const char* valore;
    };
    // Renamed in the search; renamed, or no longer pending, in the pending list.
    for (const Caso& c : {Caso{false, "Cliente", "Altro Nome"}, Caso{true, "Cliente", "Altro Nome"},
                          Caso{true, "Saldata", "No"}}) {
        SCOPED_TRACE(c.valore);
        // Rewriting the archive undoes the previous case's edit to record 5.
        archivioTipo();
        // Cleared so each case counts only its own message.
        env.messages.clear();
        e->PulisciScheda();
        // A marker that any load into the editor would replace.
        e->txtNote->setText(QStringLiteral("sul video"));
        env.drive([&](TForm* form) {
            auto* d = static_cast<FinestraElenco*>(form);
            if (!c.sospesi)
                tst::click(d->btnCerca);
            // Record 5, quote 16, is both found by the empty search and pending, so it appears in
            // both windows.
            const int riga = rigaDi(d->lstRecords, 5);
            ASSERT_GE(riga, 0);
            Archivio a;
            // The record is changed on disk while the list is open, after its line was built.
            ASSERT_TRUE(a.Apri(archivio(), TSchedaPreventivo::Dimensione));
            TSchedaPreventivo s;
            ASSERT_TRUE(a.Leggi(5, &s));
            s.imposta(QString::fromLatin1(c.campo), QString::fromUtf8(c.valore));
            ASSERT_TRUE(a.Scrivi(5, s));
            ASSERT_TRUE(a.Chiudi());
            // The window still closes, but the editor keeps its text, shows no position and gets
            // the single kCambiata message.
            tst::dblClickListLine(d->lstRecords, riga);
            EXPECT_FALSE(d->isVisible());
        });
        tst::click(c.sospesi ? e->cmdSospese : e->cmdTrova);
        EXPECT_EQ(e->txtNote->text(), QStringLiteral("sul video"));
        EXPECT_TRUE(e->lblPosizione->text().isEmpty());
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].text, kCambiata);
    }
}

TEST_F(ListePreventiviTest, AnotherCallerTagOrNoSelectionLoadsNothing)
{
    archivioTipo();
    env.drive([&](TForm* form) {
        auto* d = static_cast<TfrmTrovaPreventivi_PB*>(form);
        tst::click(d->btnCerca);
        EXPECT_EQ(d->lstRecords->count(), 5);
        tst::dblClickListLine(d->lstRecords, 0);
        EXPECT_FALSE(d->isVisible());
    });
    // This time the window is opened through ApriSatellite with the tag "Preventivi_PB", not from
    // the editor's button. The double-click closes it, and the checks at the end show nothing
    // reached the editor.
    ApriSatellite<TfrmTrovaPreventivi_PB>(e, QStringLiteral("Preventivi_PB"));
    // No line selected: the window closes, the editor as it was.
    env.drive([&](TForm* form) {
        auto* d = static_cast<TfrmTrovaPreventivi_PB*>(form);
        tst::click(d->btnCerca);
        // Called directly with no line selected.
        d->lstRecordsDblClick();
        EXPECT_FALSE(d->isVisible());
    });
    tst::click(e->cmdTrova);
    EXPECT_TRUE(e->lblPosizione->text().isEmpty());
    EXPECT_TRUE(e->txtNumFatt->text().isEmpty());
    EXPECT_TRUE(env.messages.empty());
}

// No archive was written. Find-next on the empty pending list gives the only message, kVuota, and
// its print holds just the title and footer.
TEST_F(ListePreventiviTest, MissingArchiveIsAnEmptyListAndAnUnreadableOneIsSaid)
{
    // Missing: created empty; nothing listed and no message but find-next's own.
    env.drive([&](TForm* form) {
        auto* d = static_cast<TfrmSospesi_PB*>(form);
        EXPECT_EQ(d->lstRecords->count(), 0);
        tst::click(d->btnTrova);
        tst::click(d->btnStampa);
    });
    tst::click(e->cmdSospese);
    env.drive([&](TForm* form) {
        auto* d = static_cast<TfrmTrovaPreventivi_PB*>(form);
        tst::click(d->btnCerca);
        // The search with no criteria lists nothing and still reports a count of 0.
        EXPECT_EQ(d->lblTrovate->text(), QStringLiteral("Il presente elenco contiene 0 schede."));
    });
    tst::click(e->cmdTrova);
    // Opening the windows created the archive file.
    EXPECT_TRUE(QFile::exists(archivio()));
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].text, kVuota);
    ASSERT_EQ(env.printedFiles.size(), 1u); // title and footer only
    EXPECT_TRUE(pdftools::text(env.printedFiles[0]).contains(QStringLiteral("Riepilogo preventivi in sospeso")));

    // A folder in place of the archive: both windows say so; the search stays on its criteria.
    env.messages.clear();
    // A folder now stands at the archive's path. The pending window, opened with no lambda given,
    // and the search each give the MessaggioArchivio text.
    ASSERT_TRUE(QFile::remove(archivio()));
    ASSERT_TRUE(QDir().mkpath(archivio()));
    tst::click(e->cmdSospese);
    env.drive([&](TForm* form) {
        auto* d = static_cast<TfrmTrovaPreventivi_PB*>(form);
        tst::click(d->btnCerca);
        // After the failed read the search stays on its criteria panel.
        EXPECT_TRUE(d->panAvvio->isVisible());
    });
    tst::click(e->cmdTrova);
    ASSERT_EQ(env.messages.size(), 2u);
    EXPECT_EQ(env.messages[0].text, MessaggioArchivio());
    EXPECT_EQ(env.messages[1].text, MessaggioArchivio());
    EXPECT_EQ(env.messages[1].kind, MsgKind::Plain);
}
