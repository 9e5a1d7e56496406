// The quote's preview, print and PDF windows, opened from the editor's toolbar.

#include "Fixture.h"
#include "report/PdfTools.h"

#include "quote_documents/AnteprimaPrev_PB.h"
#include "quote_documents/Crea_PDF_Prev_PB.h"
#include "quote_documents/StampaPrev_PB.h"
#include "report/Preview.h"
#include "views/LogoDitta.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace preventivi_test;
using platform::MsgAnswer;
using platform::MsgKind;

namespace {

// The table row (1..30) a word of the PDF sits on, from its place on the page;
// 0 when the word is not in the table.
int rigaDi(const QString& pdf, const QString& parola)
{
    // The bounding-box output lists each word with its coordinates in points. yMin is the word's
    // top edge, measured from the top of the page.
    const QString bbox = pdftools::run(QStringLiteral("pdftotext"),
                                       {QStringLiteral("-bbox"), pdf, QStringLiteral("-")})
                             .out;
    // The word is escaped, so text such as "105,00" matches literally. Only the first occurrence
    // in the output counts.
    const QRegularExpression re(QStringLiteral("yMin=\"([0-9.]+)\"[^>]*>%1</word>")
                                    .arg(QRegularExpression::escape(parola)));
    const auto m = re.match(bbox);
    // A word missing from the output gives -1, which differs from the 0 for a word found outside
    // the table.
    if (!m.hasMatch())
        return -1;
    // Points are converted to millimetres at 72 points per inch. For example, yMin 311.81 gives
    // 110 mm.
    const double mm = m.captured(1).toDouble() * 25.4 / 72.0;
    const double inTabella = mm - 10 - 88.0; // rows 5 mm apart from 88 mm in the area
    if (inTabella < 0 || inTabella > 150)
        return 0;
    // Each row is 5 mm high, counting from 1. Continuing the example, 110 - 98 = 12 mm, and int(12
    // / 5) + 1 gives row 3.
    return int(inTabella / 5.0) + 1;
}

// Sizes of the pictures embedded in a PDF (pdfimages -list).
QList<QSize> immagini(const QString& pdf)
{
    // Runs the image-listing tool and collects the width and height of every image it lists.
    const QString out = pdftools::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).out;
    QList<QSize> r;
    // Each data line starts with page and image numbers, then the type "image", then width and
    // height. Title and separator lines fail the match, so they add nothing.
    const QRegularExpression re(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image\\s+(\\d+)\\s+(\\d+)"),
                                QRegularExpression::MultilineOption);
    for (auto it = re.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        r << QSize(m.captured(1).toInt(), m.captured(2).toInt());
    }
    return r;
}

} // namespace

class DocumentiPreventivoTest : public EditorTest {
protected:
    // This is the file the PDF window writes into the test folder.
    QString pdf() const { return path(QStringLiteral("Preventivo.pdf")); }
};

TEST_F(DocumentiPreventivoTest, PdfHoldsTheQuoteOnScreenAndIsOfferedForOpening)
{
    // Fills the editor with the fixture's quote. Every test in this file starts from it.
    compila();
    bool aperta = false;
    // The first confirmation is answered No, so the first export leaves the window open. The
    // second click's question then leads to the file being opened.
    env.answer(MsgAnswer::No);
    env.drive([&](TForm* f) {
        auto* w = qobject_cast<TfrmCrea_PDF_Prev_PB*>(f);
        ASSERT_TRUE(w);
        aperta = true;
        EXPECT_EQ(w->caption(), QStringLiteral(" Esporta in PDF"));
        EXPECT_FALSE(w->borderIcons());
        EXPECT_EQ(w->size(), QSize(363, 299));
        tst::shot(w, QStringLiteral("preventivo_pdf"));
        // No: the file is written, the window stays for another try.
        tst::click(w->btnStampa);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(QFileInfo::exists(pdf()));
        // Yes: written again, opened by its quoted path, the window closes.
        e->Voce(2).txtDesc->setText(QStringLiteral("Pastiglie freno posteriori"));
        tst::click(w->btnStampa);
        EXPECT_FALSE(w->isVisible());
    });
    tst::click(e->cmdPDF);
    ASSERT_TRUE(aperta);
    // Two exports give two confirmations with the same text, and only the second, accepted one
    // opens the file.
    ASSERT_EQ(env.messages.size(), 2u);
    for (const auto& m : env.messages) {
        EXPECT_EQ(m.kind, MsgKind::Confirmation);
        EXPECT_EQ(m.text, QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\n"
                                         "Si vuole aprire il file?"));
    }
    ASSERT_EQ(env.opened.size(), 1u);
    EXPECT_EQ(env.opened[0], QUrl::fromLocalFile(pdf()));

    // The calculation ran first: amounts and totals belong to the rows.
    EXPECT_EQ(e->Voce(1).txtImporto->text(), QStringLiteral("22,50"));
    EXPECT_EQ(e->Voce(12).txtImporto->text(), QStringLiteral("105,00"));

    // The PDF must pass the checker with exit code 0 before its contents are examined.
    const auto chk = pdftools::check(pdf());
    EXPECT_EQ(chk.exitCode, 0) << chk.out.toStdString();
    // The extracted text is flattened before the checks, so each phrase below only needs to appear
    // somewhere in it.
    const QString testo = pdftools::flat(pdftools::text(pdf()));
    const QStringList attesi = {
        QStringLiteral("Preventivo n. 27"),
        QStringLiteral("Data emissione: 15/03/2024"),
        QStringLiteral("Officina Rossi & Figli"), QStringLiteral("Via Emilia 12"),
        QStringLiteral("47921 Rimini RN"),
        QStringLiteral("P.IVA: 01234567890 C.F. RSSMRA70A01H294K"),
        QStringLiteral("Tel. 0541 123456"), QStringLiteral("officina@rossi.it"),
        QStringLiteral("Spettabile"), QStringLiteral("Bianchi Niccolò"), QStringLiteral("Via Roma 5"),
        QStringLiteral("47521 Cesena FC"), QStringLiteral("C.F. BNCNCC80A01C573X"),
        QStringLiteral("Riferimenti:"), QStringLiteral("Richiesta del 14/03 [telefono]"),
        QStringLiteral("Pagamento: Bonifico a 30 giorni"),
        QStringLiteral("Banca d'appoggio: Banca di Romagna"),
        QStringLiteral("IBAN: IT60X0542811101000000123456"),
        QStringLiteral("Note: Validità dell'offerta 30 giorni"),
        QStringLiteral("Pastiglie freno posteriori"), QStringLiteral("Manodopera [ore]"),
        QStringLiteral("TOT. IMPONIBILE"), QStringLiteral("TOT. PREVENTIVO"),
        QStringLiteral("Tipo veicolo: Autovettura"), QStringLiteral("Marca e modello: Fiat Panda 1.2"),
        QStringLiteral("Telaio: ZFA31200000123456"), QStringLiteral("Data immatricolazione: 03/04/2015"),
        QStringLiteral("Alimentazione: Benzina"), QStringLiteral("Targa: AB123CD"),
        QStringLiteral("I dati del Cliente saranno trattati nel rispetto della normativa"),
        QStringLiteral("CONTRIBUTI CONAI E SIAE ASSOLTI OVE DOVUTO."),
    };
    for (const QString& a : attesi)
        EXPECT_TRUE(testo.contains(a)) << a.toStdString();
    // The fixture fills no customer VAT field, so the customer's block must not print an empty VAT
    // label.
    EXPECT_FALSE(testo.contains(QStringLiteral("P.IVA: C.F."))); // the customer has no VAT number
    // The five totals exactly as the editor shows them, and the rate.
    for (QWidget* w : {static_cast<QWidget*>(e->txtTotImponibile), static_cast<QWidget*>(e->txtTotImposta),
                       static_cast<QWidget*>(e->txtTotIva), static_cast<QWidget*>(e->txtTotEsente),
                       static_cast<QWidget*>(e->txtTotFattura)}) {
        // Every total must be non-empty and appear in the PDF exactly as the editor's label shows
        // it.
        const QString t = static_cast<QLabel*>(w)->text();
        EXPECT_FALSE(t.isEmpty());
        EXPECT_TRUE(testo.contains(t)) << t.toStdString();
    }
    // Each row on its own line of the table, row 12 on the twelfth.
    EXPECT_EQ(rigaDi(pdf(), QStringLiteral("FO-1234")), 1);
    EXPECT_EQ(rigaDi(pdf(), QStringLiteral("PF-77")), 2);
    EXPECT_EQ(rigaDi(pdf(), QStringLiteral("Smaltimento")), 3);
    EXPECT_EQ(rigaDi(pdf(), QStringLiteral("LAV")), 12);
    EXPECT_EQ(rigaDi(pdf(), QStringLiteral("105,00")), 12);

    // The document's metadata is checked: title, subject, author and creator fields, a single A4
    // page, and no encryption.
    const QString info = pdftools::info(pdf());
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           Preventivo"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Subject:         Preventivo")));
    EXPECT_TRUE(info.contains(QStringLiteral("Author:          Tarvolo")));
    EXPECT_TRUE(info.contains(QStringLiteral("Creator:         Quenlar Software")));
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           1")));
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)")));
    EXPECT_FALSE(info.contains(QStringLiteral("Encrypted:       yes")));
    // This raw sequence appears in the file only because the content stream is stored
    // uncompressed.
    EXPECT_TRUE(readFile(QStringLiteral("Preventivo.pdf")).contains(") Tj ET Q")); // content not compressed
    // Without "Logo.bmp" the built-in euro picture, at its own size.
    EXPECT_EQ(immagini(pdf()), QList<QSize>{QSize(297, 184)});
    pdftools::renderPng(pdf(), tst::outputDir() + QStringLiteral("/preventivo_senza_logo"), 100);
}

TEST_F(DocumentiPreventivoTest, LargeLogoIsEmbeddedAtPrintResolution)
{
    // The logo file is written after compila(). The PDF window reads it when it builds the
    // document.
    compila();
    // A photo-sized logo, 4000 x 1000, red with a blue band.
    QImage grande(4000, 1000, QImage::Format_RGB32);
    grande.fill(QColor(0xC0, 0x20, 0x20));
    for (int y = 400; y < 600; ++y)
        for (int x = 0; x < 4000; ++x)
            grande.setPixel(x, y, qRgb(0x20, 0x40, 0xC0));
    QByteArray bmp;
    QBuffer buf(&bmp);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(grande.save(&buf, "BMP"));
    writeFile(QStringLiteral("Logo.bmp"), bmp);

    env.drive([](TForm* f) { tst::click(qobject_cast<TfrmCrea_PDF_Prev_PB*>(f)->btnStampa); });
    tst::click(e->cmdPDF);
    ASSERT_TRUE(QFileInfo::exists(pdf()));
    // 77 mm wide at 300 dpi: 910 pixels, not 4000.
    const QList<QSize> img = immagini(pdf());
    ASSERT_EQ(img.size(), 1);
    // 77 mm at 300 dpi is 77 / 25.4 x 300 = 909.4, rounded to 910. The 4:1 ratio then gives 227
    // rows.
    EXPECT_EQ(img[0], QSize(910, 227));
    // A 4000-pixel image embedded at full size would push the file past this limit.
    EXPECT_LT(QFileInfo(pdf()).size(), 2'000'000);
    const QImage pagina(pdftools::renderPng(pdf(), tst::outputDir() + QStringLiteral("/preventivo_con_logo"), 100));
    // At 100 dpi the sample point (20 mm, 16 mm) is pixel (78, 62). The red there must be within 3
    // of 0xC0.
    ASSERT_FALSE(pagina.isNull());
    // The logo's red at the top left of the frame.
    EXPECT_NEAR(QColor(pagina.pixel(int(20 / 25.4 * 100), int(16 / 25.4 * 100))).red(), 0xC0, 3);
}

TEST_F(DocumentiPreventivoTest, FolderInPlaceOfThePdfIsReportedWithoutTheQuestion)
{
    compila();
    // A folder named like the PDF makes writing fail. It must still be a folder afterwards, as the
    // last check shows.
    ASSERT_TRUE(QDir(env.folder).mkdir(QStringLiteral("Preventivo.pdf")));
    env.drive([](TForm* f) {
        auto* w = qobject_cast<TfrmCrea_PDF_Prev_PB*>(f);
        tst::click(w->btnStampa);
        // The failure is shown as the only message, an Error naming the path in native separators.
        // No "open the file?" question follows.
        EXPECT_TRUE(w->isVisible()); // the user may try again or give up
        tst::click(w->btnAnnulla);
    });
    tst::click(e->cmdPDF);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::Error);
    EXPECT_TRUE(env.messages[0].text.contains(QDir::toNativeSeparators(pdf())));
    EXPECT_TRUE(env.opened.empty());
    EXPECT_TRUE(QFileInfo(pdf()).isDir());
}

// A row that does not calculate stops every document before it is made: the editor's
// warning, nothing produced, the window closed, the focus on the field to correct.
TEST_F(DocumentiPreventivoTest, FailedCalculationProducesNoDocument)
{
    // Each case pairs a toolbar button of the editor, given as a pointer to member, with the class
    // name of the window that button opens.
    struct Caso {
        const char* nome;
        TImage* TfrmPreventiviBrevi::*pulsante;
        const char* classe;
    };
    const Caso casi[] = {
        {"pdf", &TfrmPreventiviBrevi::cmdPDF, "TfrmCrea_PDF_Prev_PB"},
        {"stampa", &TfrmPreventiviBrevi::cmdStampa, "TfrmStampaPrev_PB"},
        {"anteprima", &TfrmPreventiviBrevi::cmdAnteprima, "TfrmAnteprimaPrev_PB"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // compila() is repeated for each case, because each failed run leaves the totals empty and
        // moves the focus.
        compila();
        e->MostraPagina(1);
        // Two commas make row 7's price unreadable, so the calculation stops at row 7.
        e->Voce(7).txtPrezzo->setText(QStringLiteral("12,5,0"));
        // Messages and shown windows are cleared, so each case counts only its own.
        env.messages.clear();
        env.modalShown.clear();
        bool chiusa = false;
        env.drive([&](TForm* f) {
            // The three windows share FinestraPreventivo and its btnStampa, so one handler serves
            // every case.
            auto* w = dynamic_cast<FinestraPreventivo*>(f);
            ASSERT_TRUE(w);
            tst::click(w->btnStampa);
            chiusa = !w->isVisible();
        });
        tst::click(e->*(c.pulsante));
        EXPECT_TRUE(chiusa);
        // Only the chosen window was shown, so no preview window opened after the failed
        // calculation.
        EXPECT_EQ(env.modalShown, std::vector<QString>{QString::fromLatin1(c.classe)}); // no preview window
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
        EXPECT_TRUE(env.messages[0].text.contains(QStringLiteral("riga 7")));
        EXPECT_TRUE(env.printedFiles.empty());
        EXPECT_FALSE(QFileInfo::exists(pdf()));
        EXPECT_TRUE(e->txtTotFattura->text().isEmpty());
        // Pending events are processed before the focus check, so a posted focus change has taken
        // effect.
        QApplication::processEvents();
        EXPECT_EQ(e->focusWidget(), e->Voce(7).txtPrezzo);
        // Row 7's field sits on the second page, which the editor shows again even though page 1
        // was shown before the click.
        EXPECT_TRUE(e->grpPage02->isVisible());
    }
}

TEST_F(DocumentiPreventivoTest, PrintGoesThroughThePrinterDialogAndAFailureIsNamed)
{
    compila();
    // The first printer dialog is cancelled and the second accepted. Both times the window closes.
    env.printAnswers = {false, true};
    for (int volta = 0; volta < 2; ++volta) {
        env.drive([](TForm* f) {
            auto* w = qobject_cast<TfrmStampaPrev_PB*>(f);
            ASSERT_TRUE(w);
            EXPECT_EQ(w->caption(), QStringLiteral(" Stampa preventivo"));
            tst::shot(w, QStringLiteral("preventivo_stampa"));
            tst::click(w->btnStampa);
            EXPECT_FALSE(w->isVisible());
        });
        tst::click(e->cmdStampa);
    }
    // The cancelled round produced neither a message nor a file. The accepted one produced exactly
    // one printed file.
    EXPECT_TRUE(env.messages.empty()); // the cancelled dialog closed quietly
    ASSERT_EQ(env.printedFiles.size(), 1u);
    const QString testo = pdftools::flat(pdftools::text(env.printedFiles[0]));
    EXPECT_TRUE(testo.contains(QStringLiteral("Preventivo n. 27")));
    EXPECT_TRUE(testo.contains(QStringLiteral("I dati personali del Cliente")));
    EXPECT_TRUE(testo.contains(e->txtTotFattura->text()));
    pdftools::renderPng(env.printedFiles[0], tst::outputDir() + QStringLiteral("/preventivo_stampato"), 100);

    // A print that fails is named in an Errore, and the window stays for another try.
    ASSERT_TRUE(QDir(env.folder).mkdir(QStringLiteral("stampa-2.pdf")));
    // A folder named stampa-2.pdf occupies the path this print goes to, so printing fails. The
    // Error names that file, and the window stays until Annulla is clicked.
    env.drive([](TForm* f) {
        auto* w = qobject_cast<TfrmStampaPrev_PB*>(f);
        tst::click(w->btnStampa);
        EXPECT_TRUE(w->isVisible());
        tst::click(w->btnAnnulla);
    });
    tst::click(e->cmdStampa);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::Error);
    EXPECT_TRUE(env.messages[0].text.contains(QStringLiteral("stampa-2.pdf")));
}

TEST_F(DocumentiPreventivoTest, PreviewShowsTheQuoteThenTheWindowCloses)
{
    compila();
    bool anteprima = false;
    // A nested env.drive is given the steps for the preview page window before btnStampa is
    // clicked, and they run on the window that click opens.
    env.drive([&](TForm* f) {
        auto* w = qobject_cast<TfrmAnteprimaPrev_PB*>(f);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->caption(), QStringLiteral(" Anteprima di stampa"));
        EXPECT_EQ(w->size(), QSize(364, 287));
        // The focus starts on btnStampa, and Tab cycles between the two buttons only.
        EXPECT_EQ(QApplication::focusWidget(), w->btnStampa);
        tst::key(w->btnStampa, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w->btnAnnulla);
        tst::key(w->btnAnnulla, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w->btnStampa);
        tst::shot(w, QStringLiteral("preventivo_anteprima"));
        env.drive([&](TForm* p) {
            auto* v = qobject_cast<report::TfrmAnteprima*>(p);
            ASSERT_TRUE(v);
            anteprima = true;
            v->resize(1000, 760);
            QApplication::processEvents();
            tst::shot(v, QStringLiteral("preventivo_anteprima_pagina"));
            tst::click(v->cmdChiudi);
        });
        tst::click(w->btnStampa);
        EXPECT_FALSE(w->isVisible());
    });
    tst::click(e->cmdAnteprima);
    EXPECT_TRUE(anteprima);
    EXPECT_TRUE(env.messages.empty());
    // Annulla closes without a document.
    env.drive([](TForm* f) { tst::click(qobject_cast<TfrmAnteprimaPrev_PB*>(f)->btnAnnulla); });
    tst::click(e->cmdAnteprima);
    // Three windows were shown: the options window twice, and the preview page once for the first
    // run only.
    EXPECT_EQ(env.modalShown.size(), 3u);
}
