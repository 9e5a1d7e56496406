// The register card: template, fill, PDF with its question, print and preview.

#include "report/PdfTools.h"

#include "views/SchedaRegistro.h"
#include "report/Output.h"
#include "report/Preview.h"

#include "platform/Controls.h"
#include "support/Harness.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>

using namespace report;

namespace {

// The title passed to every card; the tests look for it in the txtTitolo object and in the PDF
// text.
const QString kTitolo = QStringLiteral("SCHEDA ANAGRAFICA CLIENTE");
// The footer every card is expected to carry, whatever its rows, so the same fixed moment has to
// reach the card for these equalities to hold.
const QString kCalce = QStringLiteral("Stampa eseguita in data 15/03/2024 alle ore 10:30:45");

// A customer card as its editor builds it: values trimmed and joined.
RigheScheda cliente()
{
    // Twenty-four caption and value pairs in print order. Accented letters and the euro sign check
    // that text reaches the page and the PDF intact. Rows 16 and 21 hold values already joined
    // around fixed separators.
    const char* const rows[24][2] = {
        {"Cognome e nome:", "Niccolò Età"},
        {"Data di nascita:", "01/02/1970"},
        {"Comune di nascita:", "Forlì FC"},
        {"Codice Destinatario:", "ABC1234"},
        {"Telefono preferenziale:", "333 1234567"},
        {"Indirizzo di residenza:", "Via Garibaldi 5"},
        {"Comune di residenza:", "Cantù CO"},
        {"Denominazione Ditta:", "Officina & Figli"},
        {"Tel. casa:", "031 123456"},
        {"Tel. ufficio:", "031 654321"},
        {"Tel. cellulare:", "347 7654321"},
        {"Indirizzo PEC:", "eta@pec.it"},
        {"E-mail:", "eta@posta.it"},
        {"Codice fiscale:", "TEANCC70B01D704X"},
        {"Partita IVA:", "01234567890"},
        {"Carta di credito:", "N. 4111111111111111  -  Scadenza: 12/27"},
        {"IBAN:", "IT60X0542811101000000123456"},
        {"Tipo veicolo:", "Autovettura"},
        {"Marca e modello:", "Fiat Panda"},
        {"Targa:", "AB123CD"},
        {"Data immatricolazione:", "03/04/2015  -  Telaio: ZFA31200000123456"},
        {"Alimentazione:", "Benzina"},
        {"Questioni in sospeso:", "Saldo di € 150,00 [da incassare]"},
        {"Note:", "Perché è così"},
    };
    RigheScheda r;
    // The literals are UTF-8 source bytes, so fromUtf8 keeps à, ì and € whole.
    for (const auto& row : rows)
        r.push_back({QString::fromUtf8(row[0]), QString::fromUtf8(row[1])});
    return r;
}

// Same captions with every value emptied, except rows 16 and 21, which keep the fixed separators
// that are joined around their empty fields.
RigheScheda vuota()
{
    RigheScheda r = cliente();
    for (auto& riga : r)
        riga.valore.clear();
    // Index 15 is row 16, the object txtCampo16 that the empty-card test checks.
    r[15].valore = QStringLiteral("N.   -  Scadenza: ");
    r[20].valore = QStringLiteral("  -  Telaio: ");
    return r;
}

// Template, fill, then layout into pages; the tests read pages and positioned items from the
// result rather than from the template.
PreparedReport prepara(const RigheScheda& righe)
{
    Report rep = SchedaRegistro::Modello();
    SchedaRegistro::Compila(rep, kTitolo, righe);
    return report::prepare(rep);
}

// Two-digit row numbers that match the object names: 1 gives "01" (titCampo01), 24 gives "24".
QString nn(int k) { return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')); }

} // namespace

// EnvTest supplies env, path, readFile and writeFile.
class SchedaRegistroTest : public EnvTest {};

TEST_F(SchedaRegistroTest, CardHoldsTitleRowsAndFooterInTheirPlaces)
{
    const RigheScheda righe = cliente();
    const PreparedReport p = prepara(righe);
    // A single A4 portrait page in millimetres.
    ASSERT_EQ(p.pages.size(), 1u);
    const PreparedPage& pg = p.pages[0];
    EXPECT_DOUBLE_EQ(pg.width, 210);
    EXPECT_DOUBLE_EQ(pg.height, 297);
    EXPECT_EQ(pg.texts(QStringLiteral("txtTitolo")), QStringList{kTitolo});
    EXPECT_EQ(pg.texts(QStringLiteral("txtCalce")), QStringList{kCalce});
    for (int k = 1; k <= 24; ++k) {
        SCOPED_TRACE(k);
        const Item* cap = pg.firstText(QStringLiteral("titCampo") + nn(k));
        const Item* val = pg.firstText(QStringLiteral("txtCampo") + nn(k));
        ASSERT_TRUE(cap && val);
        EXPECT_EQ(cap->text, righe[size_t(k - 1)].titolo);
        EXPECT_EQ(val->text, righe[size_t(k - 1)].valore);
        // 10 mm margins: caption at 3 mm, value at 60 mm, rows 10 mm apart from 24 mm.
        EXPECT_EQ(cap->rect, QRectF(13, 34 + 10 * (k - 1), 52, 6));
        // Worked for row 24: top 34 + 10 × 23 = 264 and bottom 270. The caption spans 13 to 65 mm
        // and the value spans 70 to 198 mm.
        EXPECT_EQ(val->rect, QRectF(70, 34 + 10 * (k - 1), 128, 6));
        EXPECT_EQ(cap->colour, QColor(Qt::white));
        EXPECT_DOUBLE_EQ(cap->font.sizePt, 9);
        EXPECT_DOUBLE_EQ(val->font.sizePt, 10);
    }
    // Row 24 ends above the lower line; the logo keeps its proportions inside its box.
    EXPECT_LT(pg.firstText(QStringLiteral("txtCampo24"))->rect.bottom(), 10 + 265);
    // The 82:68 proportions do not fit the 17 × 13 box at full width (17 mm wide would need 14.1
    // mm of height), so height limits the logo: 13 mm high and about 15.7 mm wide.
    for (const Item& it : pg.items)
        if (it.object == QStringLiteral("imgLogo")) {
            // The 1e-9 tolerance absorbs floating rounding in the fitted size.
            EXPECT_LE(it.rect.width(), 17 + 1e-9);
            EXPECT_LE(it.rect.height(), 13 + 1e-9);
            EXPECT_NEAR(it.rect.width() / it.rect.height(), 82.0 / 68.0, 1e-6);
        }
}

TEST_F(SchedaRegistroTest, EmptyCardPrintsCaptionsFixedPartsAndFooterAndLongValueIsCut)
{
    RigheScheda righe = vuota();
    // A 250-character note in row 24, well past what 128 mm can show on one line.
    righe[23].valore = QString(250, QLatin1Char('N'));
    // at(0) fails loudly if layout produced no page.
    const PreparedPage pg = prepara(righe).pages.at(0);
    for (int k = 1; k <= 24; ++k)
        EXPECT_EQ(pg.texts(QStringLiteral("titCampo") + nn(k)), QStringList{righe[size_t(k - 1)].titolo});
    // The fixed separators still print when the values around them are empty.
    EXPECT_EQ(pg.texts(QStringLiteral("txtCampo16")), QStringList{QStringLiteral("N.   -  Scadenza: ")});
    EXPECT_EQ(pg.texts(QStringLiteral("txtCampo21")), QStringList{QStringLiteral("  -  Telaio: ")});
    // An empty value yields no text item at all, so texts() is an empty list, not a list holding
    // one empty string.
    EXPECT_TRUE(pg.texts(QStringLiteral("txtCampo01")).isEmpty());
    EXPECT_EQ(pg.texts(QStringLiteral("txtCalce")), QStringList{kCalce});
    // The note stays on one line, clipped at the value column's right edge.
    const Item* note = pg.firstText(QStringLiteral("txtCampo24"));
    // The text is kept whole; only its box stops at 198 mm.
    EXPECT_EQ(note->text.size(), 250);
    EXPECT_DOUBLE_EQ(note->rect.right(), 10 + 60 + 128);
}

TEST_F(SchedaRegistroTest, PdfIsWrittenCheckedAndOpenedUnlessTheAnswerIsNo)
{
    // path() places the name inside env's folder, which is where PDF writes the bare file name
    // given below.
    const QString file = path(QStringLiteral("Cliente.pdf"));
    EXPECT_TRUE(SchedaRegistro::PDF(nullptr, kTitolo, cliente(), QStringLiteral("Cliente.pdf")));
    // Exactly one message, the confirmation question. The environment's default answer lets the
    // file be opened, recorded once as a local-file URL.
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, platform::MsgKind::Confirmation);
    EXPECT_EQ(env.messages[0].text,
              QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\n"
                             "Si vuole aprire il file?"));
    ASSERT_EQ(env.opened.size(), 1u);
    EXPECT_EQ(env.opened[0], QUrl::fromLocalFile(file));

    // The checker's output is printed only if the test fails.
    const auto chk = pdftools::check(file);
    EXPECT_EQ(chk.exitCode, 0) << chk.out.toStdString();
    // Both sides go through flat so that they compare in the same form.
    const QString text = pdftools::flat(pdftools::text(file));
    for (const RigaScheda& r : cliente()) {
        EXPECT_TRUE(text.contains(r.titolo)) << r.titolo.toStdString();
        EXPECT_TRUE(text.contains(pdftools::flat(r.valore))) << r.valore.toStdString();
    }
    EXPECT_TRUE(text.contains(kTitolo));
    EXPECT_TRUE(text.contains(kCalce));
    const QString info = pdftools::info(file);
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           Scheda informativa")));
    EXPECT_TRUE(info.contains(QStringLiteral("Subject:         Scheda informativa")));
    EXPECT_TRUE(info.contains(QStringLiteral("Author:          Quenlar")));
    EXPECT_TRUE(info.contains(QStringLiteral("Creator:         Quenlar")));
    // 595.276 × 841.89 pt is 210 × 297 mm at 72 pt per 25.4 mm.
    EXPECT_TRUE(info.contains(QStringLiteral("Page size:       595.276 x 841.89 pts (A4)"))) << info.toStdString();
    EXPECT_TRUE(readFile(QStringLiteral("Cliente.pdf")).contains("<< /Length")); // not compressed

    // A picture of the card to look at.
    const QString png = pdftools::renderPng(file, tst::outputDir() + QStringLiteral("/scheda_cliente"), 100);
    const QImage img(png);
    ASSERT_FALSE(img.isNull());
    // 210 / 25.4 × 100 = 826.8 and 297 / 25.4 × 100 = 1169.3, hence the ±1.
    EXPECT_NEAR(img.width(), 827, 1); // A4 at 100 dpi
    EXPECT_NEAR(img.height(), 1169, 1);

    // No: the file is written again without a question about it, and not opened.
    env.answer(platform::MsgAnswer::No);
    EXPECT_TRUE(SchedaRegistro::PDF(nullptr, QStringLiteral("SCHEDA AUTOMEZZO"), vuota(),
                                    QStringLiteral("Cliente.pdf")));
    // The second message is the confirmation, answered No, so the opened list stays at one.
    EXPECT_EQ(env.messages.size(), 2u);
    EXPECT_EQ(env.opened.size(), 1u);
    // The new title is present and the old name is gone, so the same file was overwritten.
    const QString again = pdftools::text(file);
    EXPECT_TRUE(again.contains(QStringLiteral("SCHEDA AUTOMEZZO")));
    EXPECT_FALSE(again.contains(QStringLiteral("Niccolò")));
    EXPECT_TRUE(again.contains(QStringLiteral("Scadenza:")));
    EXPECT_TRUE(again.contains(kCalce));
}

TEST_F(SchedaRegistroTest, PdfThatCannotBeWrittenIsReportedWithoutTheQuestion)
{
    // A folder with the file's name makes the write fail.
    ASSERT_TRUE(QDir(env.folder).mkdir(QStringLiteral("Cliente.pdf")));
    // Failure returns false and gives one Error message naming the native path. Nothing is opened.
    EXPECT_FALSE(SchedaRegistro::PDF(nullptr, kTitolo, cliente(), QStringLiteral("Cliente.pdf")));
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, platform::MsgKind::Error);
    EXPECT_TRUE(env.messages[0].text.contains(QDir::toNativeSeparators(path(QStringLiteral("Cliente.pdf")))));
    EXPECT_TRUE(env.opened.empty());
}

TEST_F(SchedaRegistroTest, PrintGoesThroughThePrinterDialog)
{
    // Dialog answers are consumed in order: the first print is cancelled and the second is
    // accepted.
    env.printAnswers = {false, true};
    EXPECT_FALSE(SchedaRegistro::Stampa(nullptr, kTitolo, cliente()));
    EXPECT_TRUE(env.printedFiles.empty());
    EXPECT_TRUE(SchedaRegistro::Stampa(nullptr, kTitolo, cliente()));
    ASSERT_EQ(env.printedFiles.size(), 1u);
    EXPECT_TRUE(env.messages.empty());
    // Each accepted print leaves a PDF that pdftools can read.
    const QString text = pdftools::text(env.printedFiles[0]);
    EXPECT_TRUE(text.contains(kTitolo));
    EXPECT_TRUE(text.contains(QStringLiteral("Saldo di € 150,00 [da incassare]"))) << text.toStdString();
    EXPECT_TRUE(pdftools::info(env.printedFiles[0]).contains(QStringLiteral("(A4)")));
    pdftools::renderPng(env.printedFiles[0], tst::outputDir() + QStringLiteral("/scheda_stampata"), 100);
}

TEST_F(SchedaRegistroTest, PreviewShowsTheCardAndCloses)
{
    bool shown = false;
    // The handler must be set before Anteprima; it receives the form while Anteprima is still
    // running.
    env.drive([&](TForm* f) {
        auto* frm = qobject_cast<TfrmAnteprima*>(f);
        // A failed ASSERT leaves only the lambda, so shown stays false and the check after
        // Anteprima reports it.
        ASSERT_NE(frm, nullptr);
        shown = true;
        frm->resize(1000, 800);
        QApplication::processEvents();
        tst::shot(frm, QStringLiteral("anteprima_scheda"));
        tst::click(frm->cmdZoomMeno);
        EXPECT_DOUBLE_EQ(frm->zoom(), 0.75);
        tst::shot(frm, QStringLiteral("anteprima_scheda_75"));
        // End selects the combo's last entry.
        tst::key(frm->cboZoom, Qt::Key_End); // whole page
        EXPECT_EQ(frm->cboZoom->currentText(), QStringLiteral("Pagina intera"));
        tst::shot(frm, QStringLiteral("anteprima_scheda_intera"));
        // The whole page keeps fitting when the window changes size.
        const double intera = frm->zoom();
        frm->resize(1000, 1000);
        QApplication::processEvents();
        // The height grows from 800 to 1000, a ratio of 1.25, so a page that keeps fitting must
        // zoom in by more than 1.2.
        EXPECT_GT(frm->zoom(), intera * 1.2);
        tst::click(frm->cmdSchermoIntero);
        QApplication::processEvents();
        tst::shot(frm, QStringLiteral("anteprima_scheda_schermo_intero"));
        // Closing the form lets Anteprima return.
        tst::click(frm->cmdChiudi);
    });
    SchedaRegistro::Anteprima(nullptr, kTitolo, cliente());
    EXPECT_TRUE(shown);
    EXPECT_TRUE(env.messages.empty());
}
