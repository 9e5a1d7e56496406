/*
 * Builds the two A4 work-sheet templates out of named texts, rectangles, lines and one picture,
 * then fills them by object name. intestazione lays out the shared upper half and resets the
 * decoration counter. Each Modello function then adds its own middle, signatures and footer. The
 * Riempi functions set texts through imposta, which skips any name the template lacks, so shared
 * fill code can run on either template. SchedaCompilata and DettaglioCompilato combine both steps,
 * using the editor's current values and the environment's time for the footer.
 */
#include "worksheet_documents/ModelloLavoro.h"

#include "common/Text.h"
#include "platform/Environment.h"

using namespace report;

namespace {

const QColor kAzzurro(0xB0, 0xC4, 0xDE); // light steel blue
// The heading bars alternate between this colour and kAzzurro, and kOro marks the status halves
// and the footer band.
const QColor kLavanda(0xE6, 0xE6, 0xFA);
const QColor kOro(0xFF, 0xD7, 0x00);
// Serves both as the report's author and as the PDF creator in ImpostazioniPdfLavoro.
const QString kAutore = QStringLiteral("Quenlar");
// Printed at 6 pt in the footer of both documents, at a width each template chooses.
const QString kPrivacy = QStringLiteral(
    "I dati personali del Cliente saranno trattati nel rispetto della normativa sulla privacy "
    "esclusivamente per l'erogazione del servizio e non saranno forniti a terzi o utilizzati per "
    "l'invio di pubblicità.");

// Positions below are as designed, in 1/96 inch inside the margins.
TextObject* testo(Page* pg, const QString& nome, double l, double t, double w, double h, double pt,
                  const QString& design = QString(), HAlign a = HAlign::Left, bool grassetto = false)
{
    // Every geometry value goes through px, so callers pass design units and the object stores
    // converted ones.
    auto* o = pg->addText(nome);
    o->left = px(l);
    o->top = px(t);
    o->width = px(w);
    o->height = px(h);
    o->font = {QStringLiteral("Arial"), pt, grassetto};
    o->hAlign = a;
    o->vAlign = VAlign::Center;
    // When no design text is given, the object shows its own name, so an unfilled template
    // displays its field names.
    o->text = design.isEmpty() ? nome : design;
    return o;
}

void rettangolo(Page* pg, const QString& nome, double l, double t, double w, double h,
                const QColor& fill, bool bordo)
{
    auto* r = pg->addRect(nome);
    r->left = px(l);
    r->top = px(t);
    r->width = px(w);
    r->height = px(h);
    r->fill = fill;
    // When bordo is false the outline is a default, invalid QColor; only framed boxes get black.
    r->colour = bordo ? QColor(Qt::black) : QColor();
    r->lineWidth = 0.2;
}

// A zero height gives a horizontal line and a zero width a vertical one, which is how orizzontale
// and verticale use it.
void linea(Page* pg, const QString& nome, double l, double t, double w, double h)
{
    auto* o = pg->addLine(nome);
    o->left = px(l);
    o->top = px(t);
    o->width = px(w);
    o->height = px(h);
    o->lineWidth = 0.15;
}

int conta = 0; // names of the decoration, unique within a template
// Pre-increment, so the first name after a reset is "dec1", then "dec2" and so on.
QString dec() { return QStringLiteral("dec%1").arg(++conta); }

// A heading on its bar, full width or one of the two status halves.
void titolo(Page* pg, const QString& nome, const QString& testoFisso, double top, const QColor& c,
            double left = 7.56, double width = 702.24, double barra = 710.55)
{
    // The bar reaches 3.78 left of the text and 3.02 above it, with a height of 21.92. For a
    // heading at 166.30 the bar runs from 163.28 to 185.20, exactly where the DATI CLIENTE box
    // starts.
    rettangolo(pg, dec(), left - 3.78, top - 3.02, barra, 21.92, c, false);
    testo(pg, nome, left, top, width, 15.87, 9, testoFisso, HAlign::Center);
}

// The framed box under a heading.
void riquadro(Page* pg, double top, double bottom, double left = 3.78, double width = 710.55)
{
    // The height is bottom minus top, so callers pass top above bottom.
    rettangolo(pg, dec(), left, top, width, bottom - top, QColor(), true);
}

void orizzontale(Page* pg, double top, double left = 3.78, double width = 710.55)
{
    linea(pg, dec(), left, top, width, 0);
}

void verticale(Page* pg, double left, double top, double bottom)
{
    linea(pg, dec(), left, top, 0, bottom - top);
}

// What both documents share above the middle: logo, number and date, payment and
// invoice, customer, vehicle and the first row of the fuel box.
Page* intestazione(Report& rep)
{
    // Reset here so that every template's decoration names start again from dec1 and stay unique
    // within that report.
    conta = 0;
    rep.name = QStringLiteral("Scheda di Lavoro");
    rep.author = kAutore;
    Page* pg = rep.addPage(QStringLiteral("Page1"));
    pg->setA4(Orientation::Portrait);

    // Background bands behind the number and date block and behind the payment and invoice block;
    // the logo fills the space to their left.
    rettangolo(pg, dec(), 313.70, 3.78, 400.63, 52.91, kAzzurro, false);
    rettangolo(pg, dec(), 313.70, 68.03, 400.63, 83.15, kLavanda, false);
    // Only a placeholder here: riempiIntestazione puts the logo image into it by the name
    // "imgLogo".
    auto* img = pg->addPicture(QStringLiteral("imgLogo"));
    img->left = px(3.78);
    img->top = px(3.78);
    img->width = px(298.58);
    img->height = px(147.40);
    img->centre = false;

    testo(pg, QStringLiteral("txtNumScheda"), 325.04, 13.23, 381.73, 15.12, 9, {}, HAlign::Left, true);
    testo(pg, QStringLiteral("txtData"), 325.04, 34.02, 381.73, 15.12, 9);
    testo(pg, QStringLiteral("titPagamento"), 325.04, 77.48, 381.73, 13.23, 8,
          QStringLiteral("Modalità di pagamento:"));
    testo(pg, QStringLiteral("txtPagamento"), 343.94, 94.49, 362.83, 15.12, 9);
    testo(pg, QStringLiteral("titFattura"), 325.04, 113.39, 381.73, 13.23, 8,
          QStringLiteral("Documento fiscale:"));
    testo(pg, QStringLiteral("txtFattura"), 343.94, 130.39, 362.83, 15.12, 9);

    titolo(pg, QStringLiteral("titCliente"), QStringLiteral("DATI CLIENTE"), 166.30, kAzzurro);
    riquadro(pg, 185.20, 230.55);
    orizzontale(pg, 207.87);
    verticale(pg, 441.26, 185.20, 230.55);
    testo(pg, QStringLiteral("txtCliente"), 7.56, 188.98, 427.09, 15.12, 8);
    testo(pg, QStringLiteral("txtCodFisc"), 447.87, 188.98, 260.79, 15.12, 8);
    testo(pg, QStringLiteral("txtIndirizzoRes"), 7.56, 211.65, 427.09, 15.12, 8);
    testo(pg, QStringLiteral("txtRecapito"), 447.87, 211.65, 260.79, 15.12, 8);

    titolo(pg, QStringLiteral("titVeicolo"), QStringLiteral("DATI VEICOLO"), 245.67, kLavanda);
    riquadro(pg, 264.57, 330.71);
    orizzontale(pg, 287.24);
    orizzontale(pg, 308.79);
    verticale(pg, 350.36, 264.57, 330.71);
    verticale(pg, 598.11, 308.79, 330.71);
    testo(pg, QStringLiteral("txtVeicolo"), 7.56, 268.35, 336.38, 15.12, 8);
    testo(pg, QStringLiteral("txtMarca"), 357.17, 268.35, 351.50, 15.12, 8);
    testo(pg, QStringLiteral("txtColore"), 7.56, 291.02, 336.38, 15.12, 8);
    testo(pg, QStringLiteral("txtImmatricolazione"), 357.17, 291.02, 351.50, 15.12, 8);
    testo(pg, QStringLiteral("txtAlimentazione"), 7.56, 311.43, 336.38, 15.12, 8);
    testo(pg, QStringLiteral("txtTarga"), 357.17, 311.43, 234.33, 15.12, 8);
    testo(pg, QStringLiteral("txtGaranzia"), 604.72, 311.43, 103.94, 15.12, 8);

    // The fuel box has two rows. Only the first row's texts are placed here; each template adds
    // its own second row below 359.06.
    riquadro(pg, 336.38, 381.73);
    orizzontale(pg, 359.06);
    verticale(pg, 222.99, 336.38, 359.06);
    verticale(pg, 457.32, 336.38, 359.06);
    testo(pg, QStringLiteral("txtCarburante"), 7.56, 340.16, 207.87, 15.12, 8);
    testo(pg, QStringLiteral("txtKm"), 230.55, 340.16, 219.21, 15.12, 8);
    testo(pg, QStringLiteral("txtTagliando"), 464.88, 340.16, 243.78, 15.12, 8);
    return pg;
}

void firme(Page* pg, double top)
{
    testo(pg, QStringLiteral("titFirmaMeccanico"), 7.56, top, 336.38, 18.90, 9,
          QStringLiteral("FIRMA DEL MECCANICO ESECUTORE"));
    testo(pg, QStringLiteral("titFirmaCliente"), 377.95, top, 336.38, 18.90, 9,
          QStringLiteral("FIRMA DEL CLIENTE PER ACCETTAZIONE"));
    // The signature lines stay at 925.98 whatever top is given for the captions.
    linea(pg, dec(), 7.56, 925.98, 294.80, 0);
    linea(pg, dec(), 377.95, 925.98, 294.80, 0);
}

// Notes, the privacy sentence and the footer with the time of printing.
void calce(Page* pg, double larghezzaPrivacy)
{
    titolo(pg, QStringLiteral("titAnnotazioni"), QStringLiteral("ANNOTAZIONI"), 948.66, kAzzurro);
    riquadro(pg, 967.56, 990.24);
    testo(pg, QStringLiteral("txtAnnotazioni"), 7.56, 971.34, 702.61, 15.12, 8);
    // The privacy width differs per template: 729.45 on the sheet, 737.01 on the detail.
    testo(pg, QStringLiteral("titPrivacy"), 3.78, 997.80, larghezzaPrivacy, 13.23, 6, kPrivacy);
    rettangolo(pg, dec(), 3.78, 1021.23, 710.55, 21.92, kOro, false);
    testo(pg, QStringLiteral("txtCalce"), 7.56, 1024.25, 702.24, 15.87, 8, {}, HAlign::Center);
}

void imposta(Report& rep, const QString& nome, const QString& valore)
{
    // A name missing from the template is ignored without error. The sheet-only fields, such as
    // txtOraAccetta, can therefore be set on either template.
    if (TextObject* t = rep.findText(nome))
        t->text = valore;
}

// Used for the two check boxes, garanzia and riconsegnato.
QString siNo(bool v) { return v ? QStringLiteral("Sì") : QStringLiteral("No"); }

// The header texts both documents share, in the order they are filled.
void riempiIntestazione(Report& rep, const DatiScheda& d, const QImage& logo)
{
    // The page is set to portrait again at fill time, not only when the template is built.
    rep.page(0)->orientation = Orientation::Portrait;
    if (PictureObject* p = rep.findPicture(QStringLiteral("imgLogo")))
        p->image = logo;
    imposta(rep, QStringLiteral("txtNumScheda"), QStringLiteral("Scheda di Lavoro n. ") + d.T(QStringLiteral("txtNumScheda")));
    imposta(rep, QStringLiteral("txtData"), QStringLiteral("Data emissione:  ") + d.T(QStringLiteral("txtData")));
    imposta(rep, QStringLiteral("txtPagamento"), d.T(QStringLiteral("txtPagamento")));
    // This text is built against the template's own box, because its shortening depends on that
    // box's width, gap and font.
    if (TextObject* t = rep.findText(QStringLiteral("txtFattura")))
        t->text = TestoFattura(*t, d.T(QStringLiteral("txtFattura")), d.T(QStringLiteral("txtTotFattura")));
    // Each label prefix is paired with the control name, and that name is used both as the
    // template text and as the key into the editor's values.
    const std::pair<const char*, const char*> campi[] = {
        {"txtCliente", "Cognome e nome:  "},
        {"txtCodFisc", "Codice Fiscale:  "},
        {"txtRecapito", "Telefono:  "},
        {"txtIndirizzoRes", "Indirizzo:  "},
        {"txtVeicolo", "Tipo:  "},
        {"txtMarca", "Marca e modello:  "},
        {"txtColore", "Telaio:  "},
        {"txtImmatricolazione", "Data immatricolazione:  "},
        {"txtAlimentazione", "Alimentazione:  "},
        {"txtTarga", "Targa:  "},
    };
    for (const auto& [nome, prefisso] : campi)
        imposta(rep, QString::fromLatin1(nome), QString::fromUtf8(prefisso) + d.T(QString::fromLatin1(nome)));
    imposta(rep, QStringLiteral("txtGaranzia"), QStringLiteral("Garanzia:  ") + siNo(d.garanzia));
    imposta(rep, QStringLiteral("txtCarburante"), QStringLiteral("Livello carburante:  ") + d.T(QStringLiteral("txtCarburante")));
    imposta(rep, QStringLiteral("txtKm"), QStringLiteral("Km percorsi:  ") + d.T(QStringLiteral("txtKm")));
    imposta(rep, QStringLiteral("txtTagliando"), QStringLiteral("Scadenza tagliando:  ") + d.T(QStringLiteral("txtTagliando")));
    imposta(rep, QStringLiteral("txtOlio"), QStringLiteral("Livelli olio:  ") + d.T(QStringLiteral("txtOlio")));
    imposta(rep, QStringLiteral("txtDataAccetta"), QStringLiteral("Data accettazione:  ") + d.T(QStringLiteral("txtDataAccetta")));
}

void riempiCalce(Report& rep, const DatiScheda& d, const QDateTime& ora)
{
    imposta(rep, QStringLiteral("txtAnnotazioni"), d.T(QStringLiteral("txtAnnotazioni")));
    // The time is the one passed in, so callers decide what moment the footer states.
    imposta(rep, QStringLiteral("txtCalce"), QStringLiteral("Stampa eseguita in data ") + DateToStr(ora.date())
                                                 + QStringLiteral(" alle ore ") + TimeToStr(ora.time()));
}

// Two-digit row suffix with a leading zero: nn(7) gives "07" and nn(20) gives "20".
QString nn(int riga) { return QStringLiteral("%1").arg(riga, 2, 10, QLatin1Char('0')); }

} // namespace

Report ModelloScheda()
{
    Report rep;
    Page* pg = intestazione(rep);
    // On the sheet the oil text spans the whole second row of the fuel box.
    testo(pg, QStringLiteral("txtOlio"), 7.56, 362.83, 700.72, 15.12, 8);

    titolo(pg, QStringLiteral("titAccettazione"), QStringLiteral("ACCETTAZIONE E RICONSEGNA"), 396.85, kAzzurro);
    riquadro(pg, 415.75, 462.99);
    orizzontale(pg, 439.19);
    verticale(pg, 243.78, 415.75, 462.99);
    verticale(pg, 410.08, 415.75, 462.99);
    testo(pg, QStringLiteral("txtDataAccetta"), 7.56, 419.53, 230.55, 15.12, 8);
    testo(pg, QStringLiteral("txtOraAccetta"), 249.45, 419.53, 154.96, 15.12, 8);
    testo(pg, QStringLiteral("txtLuogo"), 415.75, 419.53, 292.91, 15.12, 8);
    testo(pg, QStringLiteral("txtDataRiconsegna"), 7.56, 443.72, 230.55, 15.12, 8);
    testo(pg, QStringLiteral("txtOraRiconsegna"), 249.45, 443.72, 154.96, 15.12, 8);
    testo(pg, QStringLiteral("txtMeccanico"), 415.75, 443.72, 292.91, 15.12, 8);

    // The long texts, one line each under their heading.
    struct Sezione { const char* tit; const char* testo; const char* campo; double top; QColor c; };
    // Each section takes 56.69 units. There is a title bar, then a frame from top+18.90 to
    // top+41.58, then one text at top+22.68. For 476.22 the frame runs from 495.12 to 517.80.
    const Sezione sezioni[] = {
        {"titAnomalie", "ANOMALIE SEGNALATE DAL CLIENTE", "TXTaNOMALIE", 476.22, kLavanda},
        {"titControlli", "CONTROLLI EFFETTUATI", "txtControlli", 532.91, kAzzurro},
        {"titLavori", "LAVORI ESEGUITI", "txtLavori", 589.61, kLavanda},
        {"titRicambi", "RICAMBI E MATERIALI UTILIZZATI", "txtRicambi", 646.30, kAzzurro},
        {"titRaccomandazioni", "RACCOMANDAZIONI PER IL CLIENTE", "txtRaccomandazioni", 702.99, kLavanda},
    };
    for (const Sezione& s : sezioni) {
        titolo(pg, QString::fromLatin1(s.tit), QString::fromLatin1(s.testo), s.top, s.c);
        riquadro(pg, s.top + 18.90, s.top + 41.58);
        testo(pg, QString::fromLatin1(s.campo), 7.56, s.top + 22.68, 702.61, 15.12, 8);
    }

    // Two half-width headings side by side at the same height, at left 7.56 and 377.95, each on a
    // 340.16 bar.
    titolo(pg, QStringLiteral("titStato"), QStringLiteral("STATO DEI LAVORI"), 771.02, kOro, 7.56, 332.60, 340.16);
    riquadro(pg, 789.92, 816.38, 3.78, 340.16);
    testo(pg, QStringLiteral("txtStato"), 7.56, 793.70, 332.22, 15.12, 8, {}, HAlign::Center);
    titolo(pg, QStringLiteral("titRiconsegnato"), QStringLiteral("VEICOLO RICONSEGNATO AL CLIENTE"), 771.02, kOro,
           377.95, 332.60, 340.16);
    riquadro(pg, 789.92, 816.38, 374.17, 340.16);
    testo(pg, QStringLiteral("txtRiconsegnato"), 377.95, 793.70, 332.22, 15.12, 8, {}, HAlign::Center);

    firme(pg, 857.95);
    calce(pg, 729.45);
    return rep;
}

Report ModelloDettaglio()
{
    Report rep;
    Page* pg = intestazione(rep);
    // These two verticals split the fuel box's second row into oil, intake date and return date.
    verticale(pg, 340.16, 359.06, 381.73);
    verticale(pg, 525.35, 359.06, 381.73);
    testo(pg, QStringLiteral("txtOlio"), 7.56, 362.83, 328.06, 15.12, 8);
    testo(pg, QStringLiteral("txtDataAccetta"), 343.94, 362.83, 175.75, 15.12, 8);
    testo(pg, QStringLiteral("txtDataRiconsegna"), 529.13, 362.83, 179.53, 15.12, 8);

    titolo(pg, QStringLiteral("titAccettazione"), QStringLiteral("PRODOTTI E SERVIZI FORNITI"), 396.85, kAzzurro);
    // A single frame from 415.75 to 823.94 holds the column headings and all 20 rows; the
    // separators below run its full height.
    riquadro(pg, 415.75, 823.94);
    orizzontale(pg, 439.94);
    for (double x : {72.57, 229.04, 587.34, 665.20})
        verticale(pg, x, 415.75, 823.94);

    // Columns: name, left, width, heading, alignment.
    struct Colonna { const char* nome; double left, width; const char* titolo; HAlign a; };
    const Colonna colonne[] = {
        {"Quant", 7.56, 60.47, "Quantità", HAlign::Center},
        {"Codice", 76.35, 147.40, "Codice articolo", HAlign::Left},
        {"Descrizione", 233.57, 349.23, "Descrizione", HAlign::Left},
        {"Prezzo", 591.87, 68.03, "Prezzo un.", HAlign::Right},
        {"PercSconto", 668.98, 41.57, "% Sc.", HAlign::Center},
    };
    // The headings are always centred, while each column's cells use the alignment from the table.
    for (const Colonna& c : colonne)
        testo(pg, QStringLiteral("tit") + QString::fromLatin1(c.nome), c.left, 419.53, c.width, 15.12, 8,
              QString::fromUtf8(c.titolo), HAlign::Center);
    for (int r = 1; r <= 20; ++r) {
        // Rows 1 and 2 have their own tops, and row 3 onward steps by 18.90 from 480.00. Row 20 is
        // at 480.00+18.90*17 = 801.30, which ends at 816.42 inside the frame. The names run from
        // "txtQuant01" to "txtPercSconto20".
        const double top = r == 1 ? 443.72 : r == 2 ? 461.10 : 480.00 + 18.90 * (r - 3);
        for (const Colonna& c : colonne)
            testo(pg, QStringLiteral("txt") + QString::fromLatin1(c.nome) + nn(r), c.left, top, c.width, 15.12, 8,
                  {}, c.a);
    }

    firme(pg, 854.17);
    calce(pg, 737.01);
    return rep;
}

PdfSettings ImpostazioniPdfLavoro()
{
    PdfSettings s;
    // These document properties are returned for the caller to apply, with compression turned off.
    s.title = QStringLiteral("Fattura");
    s.subject = QStringLiteral("Scheda Lavoro");
    s.author = QStringLiteral("Tarvolo");
    s.creator = kAutore;
    s.compressed = false;
    return s;
}

QString TestoFattura(const TextObject& box, const QString& fattura, const QString& totale)
{
    // The amount is always appended in full; only the invoice part can shrink.
    const QString importo = QStringLiteral(" - Importo totale: € ") + totale;
    // The usable width is the box width minus the gap on both sides.
    const double spazio = box.width - 2 * box.gapX;
    if (textWidth(fattura + importo, box.font) <= spazio)
        return fattura + importo;
    // The invoice gives way, marked as shortened; the amount stays whole.
    const QString segno = QStringLiteral("…");
    QString f = fattura;
    // Characters are dropped one at a time from the end until invoice, ellipsis and amount fit. If
    // nothing of the invoice is left, only the amount is returned, even if it is still wider than
    // the box.
    while (!f.isEmpty() && textWidth(f + segno + importo, box.font) > spazio)
        f.chop(1);
    return f.isEmpty() ? importo : f + segno + importo;
}

void RiempiModello(Report& rep, const DatiScheda& d, const QImage& logo, const QDateTime& ora)
{
    riempiIntestazione(rep, d, logo);
    // These texts exist only in the sheet template.
    imposta(rep, QStringLiteral("txtOraAccetta"), QStringLiteral("Ora accettazione:  ") + d.T(QStringLiteral("txtOraAccetta")));
    imposta(rep, QStringLiteral("txtLuogo"), QStringLiteral("Luogo intervento:  ") + d.T(QStringLiteral("txtLuogo")));
    imposta(rep, QStringLiteral("txtDataRiconsegna"), QStringLiteral("Data riconsegna:  ") + d.T(QStringLiteral("txtDataRiconsegna")));
    imposta(rep, QStringLiteral("txtOraRiconsegna"), QStringLiteral("Ora riconsegna:  ") + d.T(QStringLiteral("txtOraRiconsegna")));
    imposta(rep, QStringLiteral("txtMeccanico"), QStringLiteral("Meccanico esecutore:  ") + d.T(QStringLiteral("txtMeccanico")));
    // The five long texts are copied with no label prefix.
    for (const char* nome : {"txtAnomalie", "txtControlli", "txtLavori", "txtRicambi", "txtRaccomandazioni"})
        imposta(rep, QString::fromLatin1(nome), d.T(QString::fromLatin1(nome)));
    imposta(rep, QStringLiteral("txtStato"), d.T(QStringLiteral("txtStato")));
    imposta(rep, QStringLiteral("txtRiconsegnato"), siNo(d.riconsegnato));
    riempiCalce(rep, d, ora);
}

void RiempiDettaglio(Report& rep, const DatiScheda& d, const QImage& logo, const QDateTime& ora)
{
    riempiIntestazione(rep, d, logo);
    // The detail places the return date in the fuel box, so it is set here as well.
    imposta(rep, QStringLiteral("txtDataRiconsegna"), QStringLiteral("Data riconsegna:  ") + d.T(QStringLiteral("txtDataRiconsegna")));
    // The rows as the editor shows them: nothing computed, empty rows kept in place.
    for (const char* col : {"txtQuant", "txtCodice", "txtDescrizione", "txtPrezzo", "txtPercSconto"})
        for (int r = 1; r <= 20; ++r) {
            // For example "txtPrezzo07", the same key the editor's value is read under.
            const QString nome = QString::fromLatin1(col) + nn(r);
            imposta(rep, nome, d.T(nome));
        }
    riempiCalce(rep, d, ora);
}

Report SchedaCompilata(const QImage& logo)
{
    Report rep = ModelloScheda();
    // Each call builds a new template, so repeated calls never share objects.
    RiempiModello(rep, DatiDaEditore(), logo, platform::env().now());
    return rep;
}

Report DettaglioCompilato(const QImage& logo)
{
    Report rep = ModelloDettaglio();
    RiempiDettaglio(rep, DatiDaEditore(), logo, platform::env().now());
    return rep;
}
