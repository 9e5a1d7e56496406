// The sheet's print, preview, PDF and detailed print, opened from the editor and
// filled from what it shows.

#include "Fixture.h"
#include "report/PdfTools.h"

#include "report/Preview.h"
#include "views/LogoDitta.h"
#include "worksheet_documents/AnteprimaLav.h"
#include "worksheet_documents/Crea_PDF_Lav.h"
#include "worksheet_documents/StampaDet.h"
#include "worksheet_documents/StampaLav.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

using platform::MsgAnswer;
using platform::MsgKind;
using namespace lavoro_test;

namespace {

// Matched whole by chiesto(), both blank lines included, so any change to the question's wording
// must be made here too.
const QString kDomandaPdf = QStringLiteral(
    "L'esportazione della scheda in PDF è terminata con successo.\r\n\r\nSi vuole aprire il file?");

// Each test starts from the editor as SetUp fills it, so every expected text in the documents
// below follows from those values.
class DocumentiLavoroTest : public LavoroTest {
protected:
    void SetUp() override
    {
        LavoroTest::SetUp();
        TfrmLavoro& f = *frmLavoro;
        // The number has blanks around it, yet the PDF test expects "Scheda di Lavoro n. 27", so
        // the sheet prints it trimmed.
        f.txtNumScheda->setText(QStringLiteral("  27 "));
        f.txtData->setText(QStringLiteral("14/03/2024"));
        f.txtCliente->setText(QStringLiteral("Niccolò Dell'Acqua"));
        f.txtMarca->setText(QStringLiteral("Fiat Panda 1.2"));
        f.txtTarga->setText(QStringLiteral("FG123AB"));
        f.txtDataAccetta->setText(QStringLiteral("13/03/2024"));
        f.txtDataRiconsegna->setText(QStringLiteral("15/03/2024"));
        // The works text carries è, € and &, and the PDF test must find it unchanged in the
        // extracted text.
        f.txtLavori->setText(QStringLiteral("Sostituite pastiglie: è costato € 80 & così via"));
        f.txtStato->setText(QStringLiteral("Riparato"));
        f.txtFattura->setText(QStringLiteral("Ricevuta 12/2024"));
        // The total is printed after the invoice text, as "Ricevuta 12/2024 - Importo totale: €
        // 1.250,00".
        f.txtTotFattura->setText(QStringLiteral("1.250,00"));
        f.chkRiconsegnato->setChecked(true);
    }

    // The exported file the tests check, open and, in one case, block with a folder.
    QString pdf() const { return path(QStringLiteral("Scheda_di_Lavoro.pdf")); }

    // The question was asked, and no error came before it.
    bool chiesto() const
    {
        // Only a confirmation with exactly kDomandaPdf counts; an error naming the file, as in the
        // folder test, leaves the result false.
        for (const auto& m : env.messages)
            if (m.kind == MsgKind::Confirmation && m.text == kDomandaPdf)
                return true;
        return false;
    }
};

} // namespace

TEST_F(DocumentiLavoroTest, PdfOfTheSheetOnScreenIsWrittenCheckedAndOpened)
{
    // An unreadable logo prints the built-in picture, silently.
    writeFile(QStringLiteral("Logo.bmp"), QByteArray("not a picture"));
    // Read inside the handler right after the press, and checked once the editor's click has
    // returned.
    bool chiusa = false;
    // The handler receives the form that the following click on cmdPDF opens, the PDF dialog.
    env.drive([&](TForm* form) {
        auto* d = qobject_cast<TfrmCrea_PDF_Lav*>(form);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->caption(), QStringLiteral(" Esporta in PDF"));
        EXPECT_EQ(d->btnStampa->text(), QStringLiteral("Crea PDF"));
        // The unreadable Logo.bmp leaves the dialog with a logo the size of LogoPredefinito's.
        EXPECT_EQ(d->logo().size(), LogoPredefinito().size());
        tst::shot(d, "crea_pdf_lav");
        tst::click(d->btnStampa);
        chiusa = !d->isVisible();
    });
    tst::click(frmLavoro->cmdPDF);
    EXPECT_TRUE(chiusa);
    // The question is the only message, so the bad logo caused no warning.
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_TRUE(chiesto());
    // Answering the question opens exactly one file, the exported PDF.
    ASSERT_EQ(env.opened.size(), 1u);
    EXPECT_EQ(QFileInfo(env.opened[0].toLocalFile()).fileName(), QStringLiteral("Scheda_di_Lavoro.pdf"));

    // An exit code of 0 from pdftools::check means the checker accepted the written file.
    EXPECT_EQ(pdftools::check(pdf()).exitCode, 0);
    const QString t = pdftools::flat(pdftools::text(pdf()));
    // The values appear with their labels, and the footer's print date is 15/03/2024, not the
    // issue date 14/03/2024 set in SetUp; a missing phrase is printed with the failure.
    for (const char* atteso :
         {"Scheda di Lavoro n. 27", "Data emissione: 14/03/2024", "Cognome e nome: Niccolò Dell'Acqua",
          "Marca e modello: Fiat Panda 1.2", "Targa: FG123AB", "Data accettazione: 13/03/2024",
          "Data riconsegna: 15/03/2024", "Sostituite pastiglie: è costato € 80 & così via",
          "Ricevuta 12/2024 - Importo totale: € 1.250,00", "Riparato",
          "non saranno forniti a terzi o utilizzati per l'invio di pubblicità.",
          "Stampa eseguita in data 15/03/2024 alle ore 10:30:45"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso;
    // The match includes the padded "Title:" label, so only a document title of "Fattura" passes.
    EXPECT_TRUE(pdftools::info(pdf()).contains(QStringLiteral("Title:           Fattura")));
}

TEST_F(DocumentiLavoroTest, PdfAnsweredNoKeepsTheDialogForAnotherTry)
{
    // Only the first question is answered No: the first press leaves the dialog open, and the
    // second, after the plate changes, closes it and opens one file.
    env.answer(MsgAnswer::No);
    env.drive([&](TForm* form) {
        auto* d = static_cast<TfrmCrea_PDF_Lav*>(form);
        tst::click(d->btnStampa);
        EXPECT_TRUE(d->isVisible());
        // The editor changes in between: a second press writes the file anew.
        frmLavoro->txtTarga->setText(QStringLiteral("ZZ999ZZ"));
        tst::click(d->btnStampa);
        EXPECT_FALSE(d->isVisible());
    });
    tst::click(frmLavoro->cmdPDF);
    EXPECT_EQ(env.opened.size(), 1u);
    // The file holds the new plate, so the second press rebuilt the document from the editor
    // rather than reusing the first file.
    EXPECT_TRUE(pdftools::text(pdf()).contains(QStringLiteral("ZZ999ZZ")));
}

TEST_F(DocumentiLavoroTest, AFolderInPlaceOfThePdfIsNamedAndNoSuccessIsClaimed)
{
    // A directory at the PDF's path makes the write fail.
    ASSERT_TRUE(QDir().mkpath(pdf()));
    bool aperta = false;
    env.drive([&](TForm* form) {
        auto* d = static_cast<TfrmCrea_PDF_Lav*>(form);
        tst::click(d->btnStampa);
        // Read after the press: a failed export leaves the dialog open.
        aperta = d->isVisible();
    });
    tst::click(frmLavoro->cmdPDF);
    EXPECT_TRUE(aperta);
    // The one message is an error naming the file; no question follows, and nothing is opened.
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::Error);
    EXPECT_TRUE(env.messages[0].text.contains(QStringLiteral("Scheda_di_Lavoro.pdf")));
    EXPECT_FALSE(chiesto());
    EXPECT_TRUE(env.opened.empty());
}

TEST_F(DocumentiLavoroTest, PrintPrintsAndClosesACancelledDialogClosesQuietlyAFailureStays)
{
    // Printed.
    env.drive([&](TForm* form) {
        auto* d = qobject_cast<TfrmStampaLav*>(form);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->caption(), QStringLiteral(" Stampa Scheda di Lavoro"));
        tst::shot(d, "stampa_lav");
        tst::click(d->btnStampa);
        EXPECT_FALSE(d->isVisible());
    });
    // The press sends the sheet to the test printer, whose output files collect in
    // env.printedFiles.
    tst::click(frmLavoro->cmdStampa);
    ASSERT_EQ(env.printedFiles.size(), 1u);
    // The printed output is itself a PDF, so the same text extraction checks the customer line.
    EXPECT_TRUE(pdftools::flat(pdftools::text(env.printedFiles[0]))
                    .contains(QStringLiteral("Cognome e nome: Niccolò Dell'Acqua")));

    // The printer dialog cancelled: closed, nothing said.
    env.printAnswers.push_back(false);
    env.drive([&](TForm* form) {
        tst::click(static_cast<TfrmStampaLav*>(form)->btnStampa);
        EXPECT_FALSE(form->isVisible());
    });
    tst::click(frmLavoro->cmdStampa);
    // Nothing has been said since the test began, so neither the print nor the cancel produced a
    // message.
    EXPECT_TRUE(env.messages.empty());

    // The printer fails (its output cannot be written): named, and the dialog stays.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("stampa-2.pdf"))));
    env.drive([&](TForm* form) {
        tst::click(static_cast<TfrmStampaLav*>(form)->btnStampa);
        // A failed print keeps the dialog open for another try.
        EXPECT_TRUE(form->isVisible());
    });
    tst::click(frmLavoro->cmdStampa);
    // This error is the test's only message, and it names the output that could not be written.
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::Error);
    EXPECT_TRUE(env.messages[0].text.contains(QStringLiteral("stampa-2.pdf")));
}

TEST_F(DocumentiLavoroTest, KeysMoveBetweenTheButtonsAndTheWorkshopLogoIsTaken)
{
    // A 50×20 bitmap, so the size seen in the dialog shows the file was loaded instead of the
    // built-in picture.
    QImage bmp(50, 20, QImage::Format_RGB32);
    bmp.fill(Qt::red);
    ASSERT_TRUE(bmp.save(path(QStringLiteral("Logo.bmp")), "BMP"));
    env.drive([&](TForm* form) {
        auto* d = static_cast<TfrmStampaDet*>(form);
        EXPECT_EQ(d->logo().size(), QSize(50, 20));
        // The same size in the document's imgLogo picture shows the logo reaches the printed page
        // as well.
        EXPECT_EQ(d->Documento().findPicture(QStringLiteral("imgLogo"))->image.size(), QSize(50, 20));
        // btnStampa has focus when the dialog opens; Tab moves to btnAnnulla, and Space presses
        // it.
        EXPECT_EQ(QApplication::focusWidget(), d->btnStampa);
        tst::key(d->btnStampa, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d->btnAnnulla);
        tst::key(d->btnAnnulla, Qt::Key_Space);
        EXPECT_FALSE(d->isVisible());
    });
    tst::click(frmLavoro->btnStampa);
    // Cancelling prints nothing and says nothing.
    EXPECT_TRUE(env.printedFiles.empty());
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(DocumentiLavoroTest, PreviewShowsTheSheetWithTheNumberInRegularWeight)
{
    env.drive([&](TForm* form) {
        auto* d = qobject_cast<TfrmAnteprimaLav*>(form);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->btnStampa->text(), QStringLiteral("Mostra anteprima"));
        tst::shot(d, "anteprima_lav");
        // A nested handler: pressing "Mostra anteprima" opens a second modal form, the report
        // preview, and that form is passed to this handler.
        env.drive([&](TForm* p) {
            ASSERT_NE(qobject_cast<report::TfrmAnteprima*>(p), nullptr);
            tst::shot(p, "anteprima_lav_pagina");
        });
        tst::click(d->btnStampa);
        EXPECT_FALSE(d->isVisible());
    });
    tst::click(frmLavoro->cmdAnteprima);
    // Two modal forms were shown in order, the preview dialog and then report::TfrmAnteprima.
    ASSERT_EQ(env.modalShown.size(), 2u);
    EXPECT_EQ(env.modalShown[1], QStringLiteral("report::TfrmAnteprima"));
    // Both documents are built straight from the editor to compare the sheet-number field: regular
    // weight in the preview, bold in the print.
    TfrmAnteprimaLav anteprima(frmLavoro);
    EXPECT_FALSE(anteprima.Documento().findText(QStringLiteral("txtNumScheda"))->font.bold);
    TfrmStampaLav stampa(frmLavoro);
    EXPECT_TRUE(stampa.Documento().findText(QStringLiteral("txtNumScheda"))->font.bold);
}

TEST_F(DocumentiLavoroTest, DetailedPrintCarriesTheTwentyRowsInOrder)
{
    // Each row's values are derived from n; for n = 12 they are quantity "12,00", code "COD-12",
    // price "120,50" and discount "2" (12 % 5).
    for (int n = 1; n <= TfrmLavoro::NumeroRighe; ++n) {
        const auto r = frmLavoro->Riga(n);
        r.txtQuant->setText(QStringLiteral("%1,00").arg(n));
        r.txtCodice->setText(QStringLiteral("COD-") + nn(n));
        r.txtDescrizione->setText(QStringLiteral("Voce n. %1 è già pronta").arg(n));
        r.txtPrezzo->setText(QStringLiteral("%1,50").arg(n * 10));
        r.txtPercSconto->setText(QStringLiteral("%1").arg(n % 5));
    }
    // The details panel is shown before printing and is still visible afterwards, so the detailed
    // print leaves the editor as it was.
    frmLavoro->btnDettagli->click();
    env.drive([&](TForm* form) {
        auto* d = qobject_cast<TfrmStampaDet*>(form);
        ASSERT_NE(d, nullptr);
        tst::click(d->btnStampa);
        EXPECT_FALSE(d->isVisible());
    });
    tst::click(frmLavoro->btnStampa);
    EXPECT_TRUE(frmLavoro->panDettagli->isVisible());
    ASSERT_EQ(env.printedFiles.size(), 1u);
    const QString file = env.printedFiles[0];
    pdftools::renderPng(file, tst::outputDir() + QStringLiteral("/scheda_dettagliata"), 110);
    // The extracted text is split into lines, and each row's values must share the line its
    // description is on.
    const QStringList righe = pdftools::text(file, true).split(QLatin1Char('\n'));
    int ultima = -1;
    // The description is searched with its trailing " è", so row 1 never matches rows 10 to 19.
    for (int n = 1; n <= 20; ++n) {
        int trovata = -1;
        for (int i = 0; i < righe.size(); ++i)
            if (righe[i].contains(QStringLiteral("Voce n. %1 è già pronta").arg(n))) {
                trovata = i;
                const QString r = righe[i].simplified();
                // For n = 7 the line must start "7,00 COD-07 Voce" and end "pronta 70,50 2".
                EXPECT_TRUE(r.startsWith(QStringLiteral("%1,00 COD-%2 Voce").arg(n).arg(nn(n)))) << qPrintable(r);
                EXPECT_TRUE(r.endsWith(QStringLiteral("pronta %1,50 %2").arg(n * 10).arg(n % 5))) << qPrintable(r);
            }
        ASSERT_GT(trovata, ultima) << n;
        ultima = trovata;
    }
}
