/*
 * Builds the single A4 page of the quote and fills it. Modello places named text, rectangle, line
 * and picture objects at fixed coordinates, varying a few widths, weights and the privacy text
 * with the Copia. Compila later finds those objects by name and writes the editor texts into them.
 * A name written in Compila that Modello never created is silently dropped. The kColonne and
 * kTotali tables drive both functions, keeping the line-item and total names the same in each.
 * ImpostazioniPdf supplies the document properties used for PDF export.
 */
#include "quote_documents/DocumentoPreventivo.h"

#include "common/Text.h"

namespace DocumentoPreventivo {

namespace {

using namespace report;

// Fill of the number, payment and total-caption boxes. Orange is used only for the grand-total
// caption.
const QColor kLavanda(0xE6, 0xE6, 0xFA);
const QColor kArancio(0xFF, 0xA5, 0x00);

const QString kPrivacy = QStringLiteral(
    "I dati personali del Cliente saranno trattati nel rispetto della normativa sulla privacy "
    "esclusivamente per l'erogazione del servizio e non saranno forniti a terzi o utilizzati "
    "per l'invio di pubblicità.");
const QString kPrivacyPdf = QStringLiteral(
    "I dati del Cliente saranno trattati nel rispetto della normativa sulla privacy "
    "esclusivamente per l'erogazione del servizio e non saranno forniti a terzi o utilizzati "
    "per l'invio di pubblicità.");

// Two-digit zero-padded row suffix: nn(7) gives "07" and nn(30) gives "30", the same form
// TestiEditore builds for the editor keys.
QString nn(int k) { return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')); }

// Adds a named Arial text object. Position and size are in the same units as every other
// coordinate on this page, where the outer frame is 188 by 275.
TextObject* memo(Page* pg, const QString& name, double x, double y, double w, double h,
                 double size, bool bold = false, HAlign align = HAlign::Left)
{
    auto* o = pg->addText(name);
    o->left = x;
    o->top = y;
    o->width = w;
    o->height = h;
    o->font = {QStringLiteral("Arial"), size, bold};
    o->hAlign = align;
    return o;
}

// The fill defaults to a default-constructed QColor, which is used for the frames drawn without a
// colour.
RectObject* rettangolo(Page* pg, const QString& name, double x, double y, double w, double h,
                       const QColor& fill = QColor())
{
    auto* r = pg->addRect(name);
    r->left = x;
    r->top = y;
    r->width = w;
    r->height = h;
    r->fill = fill;
    return r;
}

// A line is given by its origin and one extent: width for horizontal lines and height for vertical
// ones.
void orizzontale(Page* pg, const QString& name, double x, double y, double length)
{
    auto* l = pg->addLine(name);
    l->left = x;
    l->top = y;
    l->width = length;
}

void verticale(Page* pg, const QString& name, double x, double y, double length)
{
    auto* l = pg->addLine(name);
    l->left = x;
    l->top = y;
    l->height = length;
}

// One line-item column: the caption object and its text, the row memo prefix completed by nn(k),
// and the x, width and alignment shared by the caption and its rows.
struct Colonna {
    const char* titolo; // caption object
    const char* didascalia;
    const char* campo; // row memos, without the row number
    double x, w;
    HAlign allineamento;
};

// The x ranges sit between the vertical separators drawn in Modello. For example, Codice runs from
// 19 to 58, between the lines at 18 and 59.
const Colonna kColonne[] = {
    {"titQuant", "Quant.", "txtQuant", 4.0, 13.0, HAlign::Center},
    {"titCodice", "Codice art.", "txtCodice", 19.0, 39.0, HAlign::Left},
    {"titDesc", "Descrizione", "txtDesc", 60.0, 75.0, HAlign::Left},
    {"titPrezzo", "Prezzo", "txtPrezzo", 137.0, 17.0, HAlign::Right},
    {"titPercSconto", "% Sc.", "txtPercSconto", 156.0, 11.0, HAlign::Center},
    {"titImporto", "Imp. tot.", "txtImporto", 169.0, 17.2, HAlign::Right},
};

// One total: the caption object and text at xt/wt on the upper band, and the value memo at xv/wv
// on the lower band.
struct Totale {
    const char* titolo;
    const char* didascalia;
    double xt, wt;
    const char* campo;
    double xv, wv;
    HAlign allineamento;
};

// Entries run left to right on the page. Each campo name is also the editor key, so Compila reads
// the matching text with T(t.campo).
const Totale kTotali[] = {
    {"titTotImponibile", "TOT. IMPONIBILE", 3.2, 31.6, "txtTotImponibile", 4.0, 29.6, HAlign::Right},
    {"titPercIva", "% IVA", 35.2, 21.6, "txtPercIva", 35.8, 20.5, HAlign::Center},
    {"titTotImposta", "TOT. IMPOSTA", 57.4, 31.8, "txtTotImposta", 58.2, 29.6, HAlign::Right},
    {"titTotIva", "TOT. IVA INCLUSA", 89.8, 32.4, "txtTotIva", 91.0, 29.6, HAlign::Right},
    {"titTotEsente", "TOT. ESENTE", 122.8, 31.8, "txtTotEsente", 123.8, 29.6, HAlign::Right},
    {"titTotFattura", "TOT. PREVENTIVO", 155.2, 31.8, "txtTotFattura", 156.0, 29.6, HAlign::Right},
};

} // namespace

report::Report Modello(Copia copia)
{
    // Anteprima is the case where both flags are false; it is tested directly only for the privacy
    // width.
    const bool stampa = copia == Copia::Stampa;
    const bool pdf = copia == Copia::PDF;

    Report rep;
    rep.name = QStringLiteral("Preventivo");
    rep.author = QStringLiteral("Tarvolo");
    Page* pg = rep.addPage(QStringLiteral("Page1"));
    pg->setA4(Orientation::Portrait);

    rettangolo(pg, QStringLiteral("shpGabbia"), 1.0, 1.0, 188.0, 275.0);

    auto* logo = pg->addPicture(QStringLiteral("imgLogo"));
    logo->left = 3.0;
    logo->top = 4.0;
    logo->width = 77.0;
    logo->height = 38.0;

    // Number and date.
    rettangolo(pg, QStringLiteral("shpNumFatt"), 84.0, 3.0, 103.0, 12.0, kLavanda);
    // The print copy makes the number and date 96 wide and the others 97. Only the PDF copy lets
    // the number grow with autoWidth.
    memo(pg, QStringLiteral("txtNumFatt"), 87.0, 4.5, stampa ? 96.0 : 97.0, 4.0, 9, true)->autoWidth = pdf;
    memo(pg, QStringLiteral("txtData"), 87.0, 9.5, stampa ? 96.0 : 97.0, 4.0, 9, true);

    // Customer.
    memo(pg, QStringLiteral("titSpettabile"), 84.0, 17.0, 77.0, 5.0, 8)->text = QStringLiteral("Spettabile");
    memo(pg, QStringLiteral("txtCliente"), 84.0, 23.0, 103.0, 5.0, 9, true);
    memo(pg, QStringLiteral("txtViaCliente"), 84.0, 27.5, 103.0, 5.0, 9, true);
    memo(pg, QStringLiteral("txtCittaCliente"), 84.0, 32.0, 103.0, 5.0, 9, true);
    memo(pg, QStringLiteral("txtIvaCliente"), 84.0, 38.0, 103.0, 5.0, 8);
    memo(pg, QStringLiteral("txtCodFiscCliente"), 84.0, 42.5, 103.0, 5.0, 8);
    memo(pg, QStringLiteral("titRiferimenti"), 84.0, 48.0, 100.0, 5.0, 8)->text = QStringLiteral("Riferimenti:");
    memo(pg, QStringLiteral("txtRiferimenti"), 84.0, 52.5, 103.0, 5.0, 8);

    // Payment.
    rettangolo(pg, QStringLiteral("shpBanca"), 84.0, 58.0, 103.0, 17.0, kLavanda);
    memo(pg, QStringLiteral("txtPagamento"), 86.0, 60.0, 98.0, 5.0, 8);
    memo(pg, QStringLiteral("txtBanca"), 86.0, 65.0, 98.0, 5.0, 8);
    memo(pg, QStringLiteral("txtIban"), 86.0, 70.0, 98.0, 5.0, 8);

    // Issuer.
    const double wDitta = stampa ? 79.8 : 77.0;
    memo(pg, QStringLiteral("txtDitta"), 3.0, 46.0, wDitta, 5.0, 9, true);
    memo(pg, QStringLiteral("txtViaDitta"), 3.0, 50.5, wDitta, 5.0, 9, true);
    memo(pg, QStringLiteral("txtCittaDitta"), 3.0, 55.0, wDitta, 5.0, 9, true);
    memo(pg, QStringLiteral("txtIvaDitta"), 3.0, 59.5, wDitta, 5.0, 8);
    memo(pg, QStringLiteral("txtLibero01"), 3.0, 65.0, wDitta, 4.0, 8);
    memo(pg, QStringLiteral("txtLibero02"), 3.0, 69.5, wDitta, 4.0, 8);

    // Notes.
    orizzontale(pg, QStringLiteral("linNote"), 3.0, 75.0, 81.0);
    memo(pg, QStringLiteral("txtNote"), 3.0, 76.0, 184.0, 4.0, 8)->vAlign = VAlign::Center;

    // Line items: six columns of thirty rows, separated only by the column lines.
    rettangolo(pg, QStringLiteral("shpArticoli"), 3.0, 81.5, 184.0, 157.0);
    orizzontale(pg, QStringLiteral("linSepara01"), 3.0, 87.0, 184.0);
    verticale(pg, QStringLiteral("linSepara06"), 18.0, 81.5, 157.0);
    verticale(pg, QStringLiteral("linSepara05"), 59.0, 81.5, 157.0);
    verticale(pg, QStringLiteral("linSepara07"), 136.0, 81.5, 157.0);
    verticale(pg, QStringLiteral("linSepara09"), 155.0, 81.5, 157.0);
    verticale(pg, QStringLiteral("linSepara08"), 168.0, 81.5, 157.0);
    // Each column gets a bold centred caption at 82.5, then 30 row memos 5 apart from 88. Row 30
    // therefore starts at 88 + 5 * 29 = 233 and ends at 237.5, inside the frame that ends at 81.5
    // + 157 = 238.5.
    for (const Colonna& c : kColonne) {
        memo(pg, QLatin1String(c.titolo), c.x, 82.5, c.w, 4.0, 8, true, HAlign::Center)->text =
            QLatin1String(c.didascalia);
        for (int k = 1; k <= 30; ++k)
            memo(pg, QLatin1String(c.campo) + nn(k), c.x, 88.0 + 5.0 * (k - 1), c.w, 4.5, 8, false,
                 c.allineamento);
    }

    // Totals.
    rettangolo(pg, QStringLiteral("shpRiepilogo"), 3.0, 240.0, 184.0, 9.5);
    orizzontale(pg, QStringLiteral("linSepara02"), 3.0, 244.5, 184.0);
    // The five dividers between the six totals, named linSepara10 to linSepara14.
    const double separaTotali[] = {35.0, 57.2, 89.6, 122.6, 155.0};
    for (int i = 0; i < 5; ++i)
        verticale(pg, QStringLiteral("linSepara%1").arg(10 + i), separaTotali[i], 240.0, 9.6);
    for (const Totale& t : kTotali) {
        const bool fattura = QLatin1String(t.campo) == QLatin1String("txtTotFattura");
        // Captions are bold in preview and print. In the PDF copy only TOT. PREVENTIVO stays bold,
        // and it is the only caption filled orange.
        auto* tit = memo(pg, QLatin1String(t.titolo), t.xt, 240.1, t.wt, 4.2, 8, fattura || !pdf,
                         HAlign::Center);
        tit->text = QLatin1String(t.didascalia);
        tit->fill = fattura ? kArancio : kLavanda;
        const bool iva = QLatin1String(t.campo) == QLatin1String("txtPercIva");
        // The % IVA value sits at 245.0 and the others at 245.4. Only the grand-total value is
        // bold.
        memo(pg, QLatin1String(t.campo), t.xv, iva ? 245.0 : 245.4, t.wv, 3.8, 8, fattura,
             t.allineamento);
    }

    // Vehicle.
    rettangolo(pg, QStringLiteral("shpDatiVeicolo"), 3.0, 251.0, 184.0, 17.0);
    verticale(pg, QStringLiteral("linSepara15"), 95.0, 251.0, 17.0);
    orizzontale(pg, QStringLiteral("linSepara03"), 3.0, 257.0, 184.0);
    orizzontale(pg, QStringLiteral("linSepara04"), 3.0, 262.5, 184.0);
    memo(pg, QStringLiteral("txtVeicolo"), 5.0, 252.0, 88.0, 4.0, 8);
    memo(pg, QStringLiteral("txtColore"), 5.0, 258.0, 88.0, 4.0, 8);
    memo(pg, QStringLiteral("txtAlimentazione"), 5.0, 263.4, 88.0, 4.0, 8);
    memo(pg, QStringLiteral("txtMarca"), 97.0, 252.0, 88.0, 4.0, 8);
    memo(pg, QStringLiteral("txtImmatricolazione"), 97.0, 258.0, 88.0, 4.0, 8);
    memo(pg, QStringLiteral("txtTarga"), 97.0, 263.4, 88.0, 4.0, 8);

    // Footer.
    memo(pg, QStringLiteral("titPrivacy"), 3.0, 269.0, copia == Copia::Anteprima ? 194.0 : 193.0, 3.5, 6)
        ->text = pdf ? kPrivacyPdf : kPrivacy;
    memo(pg, QStringLiteral("titConai"), 3.0, 272.5, 183.0, 3.2, 6)->text =
        QStringLiteral("CONTRIBUTI CONAI E SIAE ASSOLTI OVE DOVUTO.");
    // Returned by value. Each window keeps its copy in repDocumento, and Compila fills that copy
    // in place.
    return rep;
}

report::PdfSettings ImpostazioniPdf()
{
    report::PdfSettings s;
    s.title = QStringLiteral("Preventivo");
    s.subject = QStringLiteral("Preventivo");
    s.author = QStringLiteral("Tarvolo");
    s.creator = QStringLiteral("Quenlar Software");
    // Page content is written uncompressed.
    s.compressed = false;
    return s;
}

void Compila(report::Report& rep, const Testi& testi, const QImage& logo)
{
    // T looks up a key and trims the text. A key missing from testi yields an empty QString, so a
    // missing editor text prints as blank or as a bare caption.
    auto T = [&testi](const char* nome) { return Trim(testi.value(QLatin1String(nome))); };
    auto scrivi = [&rep](const QString& nome, const QString& testo) {
        // Objects not found by name are skipped without error, so a misspelt name only leaves a
        // blank on the page.
        if (auto* o = rep.findText(nome))
            o->text = testo;
    };
    // An empty value prints without its caption.
    auto conDidascalia = [](const QString& didascalia, const QString& valore) {
        // For example, an empty codice fiscale leaves the memo empty instead of printing "C.F. "
        // alone. Fields such as Pagamento always print their caption.
        return valore.isEmpty() ? QString() : didascalia + valore;
    };

    rep.page(0)->orientation = Orientation::Portrait;
    if (auto* img = rep.findPicture(QStringLiteral("imgLogo")))
        img->image = logo;

    scrivi(QStringLiteral("txtNumFatt"), QStringLiteral("Preventivo n. ") + T("txtNumFatt"));
    scrivi(QStringLiteral("txtData"), QStringLiteral("Data emissione:  ") + T("txtData"));
    scrivi(QStringLiteral("txtDitta"), T("txtDitta"));
    scrivi(QStringLiteral("txtViaDitta"), T("txtViaDitta"));
    // CAP, city and province are joined with single spaces, as "<cap> <città> <prov>". An empty
    // part still leaves its space.
    scrivi(QStringLiteral("txtCittaDitta"),
           T("txtCapDitta") + QLatin1Char(' ') + T("txtCittaDitta") + QLatin1Char(' ') + T("txtProvDitta"));
    scrivi(QStringLiteral("txtIvaDitta"),
           QStringLiteral("P.IVA: ") + T("txtIvaDitta") + QStringLiteral("  C.F. ") + T("txtCodFiscDitta"));
    scrivi(QStringLiteral("txtLibero01"), T("txtLibero01"));
    scrivi(QStringLiteral("txtLibero02"), T("txtLibero02"));
    scrivi(QStringLiteral("txtCliente"), T("txtCliente"));
    scrivi(QStringLiteral("txtViaCliente"), T("txtViaCliente"));
    scrivi(QStringLiteral("txtCittaCliente"),
           T("txtCapCliente") + QLatin1Char(' ') + T("txtCittaCliente") + QLatin1Char(' ') + T("txtProvCliente"));
    scrivi(QStringLiteral("txtCodFiscCliente"), conDidascalia(QStringLiteral("C.F. "), T("txtCodFiscCliente")));
    scrivi(QStringLiteral("txtIvaCliente"), conDidascalia(QStringLiteral("P.IVA: "), T("txtIvaCliente")));
    scrivi(QStringLiteral("txtRiferimenti"), T("txtRiferimenti"));
    scrivi(QStringLiteral("txtPagamento"), QStringLiteral("Pagamento: ") + T("txtPagamento"));
    scrivi(QStringLiteral("txtBanca"), QStringLiteral("Banca d'appoggio: ") + T("txtBanca"));
    scrivi(QStringLiteral("txtIban"), QStringLiteral("IBAN: ") + T("txtIban"));
    scrivi(QStringLiteral("txtNote"), QStringLiteral("Note: ") + T("txtNote"));
    // Every row, filled or not, on its own line of the table.
    for (const Colonna& c : kColonne)
        for (int k = 1; k <= 30; ++k) {
            const QString nome = QLatin1String(c.campo) + nn(k);
            // Row memos and editor keys share names such as "txtDesc07", so each of the 180 row
            // memos takes the editor text of the same name, even an empty one.
            scrivi(nome, Trim(testi.value(nome)));
        }
    // Total memos and editor keys use the same campo name.
    for (const Totale& t : kTotali)
        scrivi(QLatin1String(t.campo), T(t.campo));
    // The vehicle memos read the editor's mem keys, not txt ones, and always print with their
    // caption.
    scrivi(QStringLiteral("txtVeicolo"), QStringLiteral("Tipo veicolo:  ") + T("memVeicolo"));
    scrivi(QStringLiteral("txtMarca"), QStringLiteral("Marca e modello:  ") + T("memMarca"));
    scrivi(QStringLiteral("txtColore"), QStringLiteral("Telaio:  ") + T("memColore"));
    scrivi(QStringLiteral("txtImmatricolazione"),
           QStringLiteral("Data immatricolazione:  ") + T("memImmatricolazione"));
    scrivi(QStringLiteral("txtAlimentazione"), QStringLiteral("Alimentazione:  ") + T("memAlimentazione"));
    scrivi(QStringLiteral("txtTarga"), QStringLiteral("Targa:  ") + T("memTarga"));
}

} // namespace DocumentoPreventivo
