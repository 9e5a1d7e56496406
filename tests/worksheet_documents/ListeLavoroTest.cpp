// The work-sheet search and the list of vehicles not yet handed back, opened from the
// editor over the year archive it names, loading the chosen sheet back into it.

#include "Fixture.h"
#include "report/PdfTools.h"

#include "common/Archivio.h"
#include "worksheet_documents/DaRiconsegnare.h"
#include "worksheet_documents/ElencoLavori.h"
#include "worksheet_documents/TrovaLavoro.h"

#include <QApplication>
#include <QDir>

using platform::MsgAnswer;
using platform::MsgKind;
using namespace lavoro_test;

namespace {

// Builds one serialized work sheet from the given number, client, plate, state and handed-back
// flag. Every sheet also gets the same contact, make, total and fuel, a set warranty flag and a
// row 07 description, so the load checks can see fields that the list never shows.
QByteArray foglio(const char* num, const char* cliente, const char* targa, const char* stato,
                  bool riconsegnato, const char* lavori = "Tagliando")
{
    TSchedaLavoro s;
    s.imposta(QStringLiteral("NumScheda"), QString::fromUtf8(num));
    // The date takes only the first character of the number: "9" gives 19/05/2024, while "10",
    // "11", "12" and "13" all give 11/05/2024.
    s.imposta(QStringLiteral("Data"), QStringLiteral("1%1/05/2024").arg(num[0]));
    s.imposta(QStringLiteral("Cliente"), QString::fromUtf8(cliente));
    s.imposta(QStringLiteral("Recapito"), QStringLiteral("333 1234567"));
    s.imposta(QStringLiteral("Marca"), QStringLiteral("Fiat Panda"));
    s.imposta(QStringLiteral("Targa"), QString::fromUtf8(targa));
    s.imposta(QStringLiteral("Stato"), QString::fromUtf8(stato));
    s.imposta(QStringLiteral("Lavori"), QString::fromUtf8(lavori));
    s.imposta(QStringLiteral("TotFattura"), QStringLiteral("150,00"));
    s.imposta(QStringLiteral("Carburante"), QStringLiteral("Metà"));
    s.impostaFlag(QStringLiteral("Garanzia"), true);
    s.impostaFlag(QStringLiteral("Riconsegnato"), riconsegnato);
    s.imposta(QStringLiteral("Descrizione07"), QStringLiteral("Filtro olio"));
    return s.dati();
}

class ListeLavoroTest : public LavoroTest {
protected:
    // Writes the five sheets in this order, so they sit at positions 1 to 5: the tests read sheet
    // 12 back at position 4 and sheet 11 at 3, and edit sheet 13 as record 5.
    void scriviAnno()
    {
        // Only sheets 10, 11 and 12 are not handed back. The client is written three ways to
        // exercise the case- and order-free match, and sheet 13 has an empty state.
        scrivi({foglio("9", "ROSSI MARIO", "AB123CD", "Riparato", true),
                foglio("10", "Mario Rossi", "AB123CE", "Non pronto", false),
                foglio("11", "Bianchi Luca", "ZZ999ZZ", "Riparato", false),
                foglio("12", "Rossi Mario", "AB123CD", "Riparato", false, "Freni"),
                foglio("13", "Dell'Acqua Niccolò", "CR222GH", "", true)});
    }
};

} // namespace

TEST_F(ListeLavoroTest, SearchWithSeveralCriteriaListsSortedFindsPrintsAndLoads)
{
    scriviAnno();
    QStringList elenco;
    QString trovate;
    // The lambda is set up before the cmdTrova click further down, which opens the dialog it
    // drives. What the checks need after the dialog closes is copied out into elenco and trovate.
    env.drive([&](TForm* form) {
        auto* d = qobject_cast<TfrmTrovaLavoro*>(form);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->caption(), QStringLiteral(" Trova Schede di Lavoro in archivio"));
        EXPECT_EQ(d->lblMemory->text(), QStringLiteral("lavoro"));
        EXPECT_EQ(QApplication::focusWidget(), d->txtNumScheda);
        // The Enter ring of the ten criteria.
        QWidget* attesi[] = {d->txtData, d->txtCliente, d->txtIndirizzoRes, d->txtMarca, d->txtTarga,
                             d->txtMeccanico, d->txtStato, d->txtLavori, d->txtAnnotazioni, d->txtNumScheda};
        // Each Enter moves the focus one step, and starting from txtNumScheda, ten steps come back
        // to it.
        for (QWidget* w : attesi) {
            tst::key(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), w);
        }
        // Tab follows the same order.
        tst::key(d->txtNumScheda, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d->txtData);
        // "rossi" matches sheets 9, 10 and 12 whatever the case or word order, and "RIP" then
        // drops sheet 10, whose state is "Non pronto". Sheets 11 and 13 fail on the client, which
        // leaves the two results counted below.
        tst::type(d->txtCliente, QStringLiteral("rossi"));
        tst::type(d->txtStato, QStringLiteral("RIP"));
        // If blanks counted as a plate criterion no sheet would match, so the count of 2 also
        // shows they are ignored.
        tst::type(d->txtTarga, QStringLiteral("   ")); // blanks only: no criterion
        tst::shot(d, "trova_lavoro_criteri");
        tst::click(d->btnCerca);
        ASSERT_TRUE(d->panContainer->isVisible());
        EXPECT_EQ(d->lblConta->text(), QStringLiteral("2"));
        elenco = righe(d->lstRecords);
        trovate = d->lblTrovate->text();
        tst::shot(d, "trova_lavoro_elenco");

        // Find next walks the lines, wrapping round.
        tst::type(d->txtTrova, QStringLiteral("n. 9 "));
        tst::click(d->btnTrova);
        EXPECT_EQ(d->lstRecords->itemIndex(), 1);

        // The list print.
        tst::click(d->btnStampa);
        // Each print gives one PDF, and its text is flattened before comparing so layout
        // whitespace does not matter.
        ASSERT_EQ(env.printedFiles.size(), 1u);
        const QString stampa = pdftools::flat(pdftools::text(env.printedFiles[0], true));
        EXPECT_TRUE(stampa.contains(QStringLiteral("Riepilogo Schede di Lavoro emesse")));
        // Both list lines, joined by one blank, must appear in the print in list order.
        EXPECT_TRUE(stampa.contains(pdftools::flat(elenco.value(0)) + QLatin1Char(' ') + pdftools::flat(elenco.value(1))))
            << qPrintable(stampa);

        // The sheet of number 12 loads, with every field.
        tst::dblClickListLine(d->lstRecords, 0);
    });
    // Opens the search over the archive named in the editor, and the drive lambda above runs
    // inside this click.
    tst::click(frmLavoro->cmdTrova);
    // "ROSSI MARIO" and "Rossi Mario" (12) match; "Mario Rossi" is not yet repaired.
    ASSERT_EQ(elenco.size(), 2);
    // Sheet 12, record 4, comes before sheet 9, record 1, so the list is not in file order.
    EXPECT_TRUE(elenco[0].startsWith(QStringLiteral("Scheda n. 12 del 11/05/2024")));
    EXPECT_TRUE(elenco[1].startsWith(QStringLiteral("Scheda n. 9 del 19/05/2024")));
    EXPECT_EQ(trovate, QStringLiteral("Il presente elenco contiene 2 schede."));
    // The position label shows the record number of the loaded sheet: 4 for sheet 12.
    EXPECT_EQ(frmLavoro->lblPosizione->text(), QStringLiteral("4"));
    EXPECT_EQ(frmLavoro->txtLavori->text(), QStringLiteral("Freni"));
    // Fuel, warranty and row 07 are not part of the list line, so these show the whole record was
    // read.
    EXPECT_EQ(frmLavoro->txtCarburante->text(), QStringLiteral("Metà"));
    EXPECT_TRUE(frmLavoro->chkGaranzia->isChecked());
    EXPECT_EQ(frmLavoro->txtDescrizione07->text(), QStringLiteral("Filtro olio"));
    // A search followed by a load gives no message at all.
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(ListeLavoroTest, OfTwoIdenticalLinesTheDoubleClickLoadsTheChosenOne)
{
    // Same list line, different work: only the record number tells them apart.
    scrivi({foglio("7", "Verdi Anna", "AA111AA", "Riparato", false, "Primo intervento"),
            foglio("7", "Verdi Anna", "AA111AA", "Riparato", false, "Secondo intervento")});
    // scelta is the record number to load, and the two records differ only in their work text.
    for (qint64 scelta : {1, 2}) {
        env.drive([&](TForm* form) {
            auto* d = static_cast<TfrmTrovaLavoro*>(form);
            tst::click(d->btnCerca);
            ASSERT_EQ(d->lstRecords->count(), 2);
            EXPECT_EQ(d->lstRecords->line(0), d->lstRecords->line(1));
            // The list order of two equal lines is not fixed, so the row is picked by its tag, the
            // record number behind it.
            const int riga = d->lstRecords->tagOf(0) == scelta ? 0 : 1;
            tst::dblClickListLine(d->lstRecords, riga);
        });
        tst::click(frmLavoro->cmdTrova);
        // The position and the work text must match the chosen record, not simply the first line.
        EXPECT_EQ(frmLavoro->lblPosizione->text(), QString::number(scelta));
        EXPECT_EQ(frmLavoro->txtLavori->text(),
                  scelta == 1 ? QStringLiteral("Primo intervento") : QStringLiteral("Secondo intervento"));
    }
}

TEST_F(ListeLavoroTest, ASheetChangedSinceTheListIsNotLoadedAndTheUserIsTold)
{
    scriviAnno();
    env.drive([&](TForm* form) {
        auto* d = static_cast<TfrmTrovaLavoro*>(form);
        tst::click(d->btnCerca);
        // No criteria are typed, so all five records are listed.
        ASSERT_EQ(d->lstRecords->count(), 5);
        // Sheet 13 (the fifth record) is renumbered by another window in between.
        Archivio a;
        ASSERT_TRUE(a.Apri(archivio(), TSchedaLavoro::Dimensione));
        TSchedaLavoro s;
        ASSERT_TRUE(a.Leggi(5, &s));
        s.imposta(QStringLiteral("NumScheda"), QStringLiteral("14"));
        ASSERT_TRUE(a.Scrivi(5, s));
        a.Chiudi();
        // Double-clicks whichever row carries record 5, since the list is not in file order.
        for (int i = 0; i < d->lstRecords->count(); ++i)
            if (d->lstRecords->tagOf(i) == 5)
                tst::dblClickListLine(d->lstRecords, i);
    });
    // A marker text set before the search: if it survives, nothing was loaded over it.
    frmLavoro->txtLavori->setText(QStringLiteral("sul video"));
    tst::click(frmLavoro->cmdTrova);
    EXPECT_EQ(frmLavoro->txtLavori->text(), QStringLiteral("sul video"));
    // The position stays empty because no record was loaded.
    EXPECT_TRUE(frmLavoro->lblPosizione->text().isEmpty());
    ASSERT_EQ(env.messages.size(), 1u);
    // Exactly one message is shown, and it says the sheet was changed.
    EXPECT_TRUE(env.messages[0].text.contains(QStringLiteral("modificata")));
}

TEST_F(ListeLavoroTest, AnotherCallerTagSearchesButLoadsNothing)
{
    scriviAnno();
    env.drive([&](TForm* form) {
        auto* d = static_cast<TfrmTrovaLavoro*>(form);
        tst::click(d->btnCerca);
        EXPECT_EQ(d->lstRecords->count(), 5);
        tst::dblClickListLine(d->lstRecords, 0);
        // The double-click closes the dialog for this caller too.
        EXPECT_FALSE(d->isVisible());
    });
    // Opened with the "riepilogo" tag rather than through cmdTrova: the search runs the same way,
    // but the editor gets no sheet.
    ApriSatellite<TfrmTrovaLavoro>(frmLavoro, QStringLiteral("riepilogo"));
    EXPECT_TRUE(frmLavoro->lblPosizione->text().isEmpty());
    EXPECT_TRUE(frmLavoro->txtNumScheda->text().isEmpty());
}

TEST_F(ListeLavoroTest, NotHandedBackListsTheOpenSheetsInFileOrderAndLoadsOne)
{
    scriviAnno();
    QStringList elenco;
    env.drive([&](TForm* form) {
        auto* d = qobject_cast<TfrmDaRiconsegnare*>(form);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->caption(), QStringLiteral(" Riepilogo veicoli non riconsegnati"));
        // This dialog starts with the focus on its find field.
        EXPECT_EQ(QApplication::focusWidget(), d->txtTrova);
        elenco = righe(d->lstRecords);
        tst::shot(d, "da_riconsegnare");
        tst::dblClickListLine(d->lstRecords, 1);
    });
    tst::click(frmLavoro->cmdRiconsegnati);
    ASSERT_EQ(elenco.size(), 3);
    // File order: 10 before 11 before 12 (sorted, 10 would still come first; 12 before 11 would not).
    EXPECT_TRUE(elenco[0].startsWith(QStringLiteral("Scheda n. 10 ")));
    EXPECT_TRUE(elenco[1].startsWith(QStringLiteral("Scheda n. 11 ")));
    EXPECT_TRUE(elenco[2].startsWith(QStringLiteral("Scheda n. 12 ")));
    // Sheet 11 is record 3, and its handed-back flag is read back unchecked.
    EXPECT_EQ(frmLavoro->lblPosizione->text(), QStringLiteral("3"));
    EXPECT_EQ(frmLavoro->txtCliente->text(), QStringLiteral("Bianchi Luca"));
    EXPECT_FALSE(frmLavoro->chkRiconsegnato->isChecked());
}

// In file order a longer total may come first: it is not cut to the width of the last line.
TEST_F(ListeLavoroTest, NotHandedBackShowsEveryLineWholeWithTheLongestTotalFirst)
{
    // Neither sheet sets the handed-back flag, and both are listed.
    scrivi({scheda({{"NumScheda", "7"}, {"Data", "01/03/2024"}, {"Cliente", "Rossi Mario"}, {"TotFattura", "1234,5"}}),
            scheda({{"NumScheda", "8"}, {"Data", "02/03/2024"}, {"Cliente", "Verdi Luca"}, {"TotFattura", "1"}})});
    bool visto = false;
    env.drive([&](TForm* form) {
        auto* d = qobject_cast<TfrmDaRiconsegnare*>(form);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->lstRecords->count(), 2);
        // The first line keeps the whole total "1234,5" even though the last line's total, "1", is
        // shorter.
        EXPECT_TRUE(d->lstRecords->line(0).endsWith(QStringLiteral("Tot. € 1234,5")));
        EXPECT_TRUE(tst::righeIntere(d->lstRecords));
        visto = true;
    });
    tst::click(frmLavoro->cmdRiconsegnati);
    EXPECT_TRUE(visto);
}

TEST_F(ListeLavoroTest, AnArchiveThatCannotBeReadIsSaidAndAMissingOneIsAnEmptyList)
{
    // A missing year file: created empty, an empty list, no message; Trova says so.
    env.drive([&](TForm* form) {
        auto* d = static_cast<TfrmDaRiconsegnare*>(form);
        // With no year file the list opens empty.
        EXPECT_EQ(d->lstRecords->count(), 0);
        // Trova on an empty list gives the one message checked below, and Stampa still makes a
        // print.
        tst::click(d->btnTrova);
        tst::click(d->btnStampa);
    });
    tst::click(frmLavoro->cmdRiconsegnati);
    // Opening the list created the missing year file.
    EXPECT_TRUE(QFile::exists(archivio()));
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].text, QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
    EXPECT_EQ(env.printedFiles.size(), 1u);

    // A folder in place of the year file: the list and the search say it.
    env.messages.clear();
    // A folder named like a year file, which cannot be read as an archive.
    const QString cartella = path(QStringLiteral("2023.lav"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    // The list and the search both take the archive from the editor's file label.
    frmLavoro->lblFile->setText(cartella);
    // This click and the search below each add one archive message, giving the two checked at the
    // end.
    tst::click(frmLavoro->cmdRiconsegnati);
    env.drive([&](TForm* form) {
        auto* d = static_cast<TfrmTrovaLavoro*>(form);
        tst::click(d->btnCerca);
        // On an unreadable archive the search stays on its criteria panel.
        EXPECT_TRUE(d->panAvvio->isVisible());
    });
    tst::click(frmLavoro->cmdTrova);
    ASSERT_EQ(env.messages.size(), 2u);
    EXPECT_EQ(env.messages[0].text, MessaggioArchivio());
    EXPECT_EQ(env.messages[1].text, MessaggioArchivio());
}
