/*
 * Builds and runs the warehouse article card: four labelled sections of editors, a column of image
 * buttons, navigation arrows and a status line, all on a fixed 1000 x 642 panel. m_campi ties each
 * record field name to the widget holding its text; hidden labels hold the values that have no
 * editor, such as tyre data and attachments. Navigation, duplication and saving go to the
 * navigazione routines, which receive the form itself. The buttons here do local work: validating
 * numbers before a save, computing prices, VAT and stock value through PrezzoIvato, Scorpora and
 * CalcolaValore, and opening the stock, tyre, search, export and help windows.
 */
#include "warehouse/Magazzino.h"

#include "common/IniFile.h"
#include "common/KeyFilters.h"
#include "common/Numeri.h"
#include "common/Schede.h"
#include "common/Text.h"
#include "platform/Environment.h"
#include "platform/Form.h"
#include "platform/Messages.h"
#include "platform/Stile.h"
#include "views/SchedaRegistro.h"
#include "shell/AllegaCartella.h"
#include "shell/Guida.h"
#include "shell/OpenURL.h"
#include "warehouse/Articolo.h"
#include "warehouse/CalcoliMagazzino.h"
#include "warehouse/DatiPneumatici.h"
#include "warehouse/ExpMagazzino.h"
#include "warehouse/Giacenza.h"
#include "warehouse/Sottoscorta.h"
#include "warehouse/TrovaMagazzino.h"

#include <QUrl>

// Global instance of the card. TfrmGiacenza writes its computed total back through this pointer.
Globale<TfrmMagazzino> frmMagazzino;
// Runs during static initialisation and registers frmMagazzino under the key "magazzino", the same
// text that cmdFileClick and cmdTrovaClick pass on. The bool exists only to make the call happen.
[[maybe_unused]] static const bool allegati = RegistraAllegati("magazzino", frmMagazzino);

namespace {

// The card fits a 1024 x 768 screen with the window maximised.
constexpr int kDesignW = 1000;
// Also places the status line: kDesignH - 40 puts it at y 602, and kDesignW - 24 makes it 976
// wide, leaving 12 pixels on each side.
constexpr int kDesignH = 642;

// An invisible label used only as a text holder, for record values that the card keeps but does
// not show.
TLabel* hidden(QWidget* parent)
{
    auto* l = new TLabel(parent);
    l->hide();
    return l;
}


} // namespace

TfrmMagazzino::TfrmMagazzino(QWidget* owner)
    : TForm(owner)
{
    setCaption(QStringLiteral(" Tarvolo - Magazzino Autoricambi"));
    setGradient(QColor(0x3C, 0x5A, 0x7D), QColor(0xC8, 0xD6, 0xE6));
    setFont(designFont(QStringLiteral("Verdana"), 10));
    // A starting size only; when the parts are built, costruisciParti maximises the window.
    resize(1030, 660);

    // With partiDifferite() true, no controls, bindings or length limits exist yet, because
    // FormCreate is reached only from costruisciParti.
    if (!partiDifferite())
        costruisciParti();
}

void TfrmMagazzino::costruisciParti()
{
    // The window is maximised, but the content stays at the design size inside panContainer, which
    // centraPannello places.
    setWindowState(Qt::WindowMaximized);
    panContainer = new TPanel(this);
    panContainer->setGeometry(0, 0, kDesignW, kDesignH);
    centraPannello(panContainer);
    shpContainer = new TPanel(panContainer);
    shpContainer->setGeometry(0, 0, kDesignW, kDesignH);
    stile::ruolo(shpContainer, stile::Contenitore);

    lblTitolo = new TLabel(QStringLiteral("MAGAZZINO AUTORICAMBI"), shpContainer);
    lblTitolo->setGeometry(60, 8, 700, 30);
    lblTitolo->setFont(designFont(QStringLiteral("Verdana"), 15, true));
    stile::ruolo(lblTitolo, stile::Titolo);
    imgDecoro = new TImage(shpContainer);
    imgDecoro->setCursor(Qt::ArrowCursor);
    imgDecoro->setGeometry(14, 6, 36, 36);
    imgDecoro->setPicture(QStringLiteral(":/img/magazzino-sottoscorta.svg"));

    // All four sections sit at x 12 and are 810 wide. The y values below leave a 6-pixel gap each
    // time: 40+158=198, so the next section starts at 204; 204+126=330 gives 336; 336+158=494
    // gives 500; the last section ends at 594.
    auto section = [this](const QString& title, int y, int h) {
        auto* g = new TGroupBox(title, shpContainer);
        g->setGeometry(12, y, 810, h);
        stile::ruolo(g, stile::Sezione);
        return g;
    };
    shpSezione01 = section(QStringLiteral("Identificazione articolo"), 40, 158);
    shpSezione02 = section(QStringLiteral("Acquisto"), 204, 126);
    shpSezione03 = section(QStringLiteral("Giacenza e prezzi"), 336, 158);
    shpSezione04 = section(QStringLiteral("Collocazione e note"), 500, 94);

    const QFont fieldFont = designFont(QStringLiteral("Verdana"), 10);
    // Captions are right-aligned, 24 high and share the y of their editor, so each caption text
    // ends just left of its field.
    auto caption = [&](QWidget* parent, const QString& text, int x, int y, int w) {
        auto* l = new TLabel(text, parent);
        stile::ruolo(l, stile::Didascalia);
        l->setGeometry(x, y, w, 24);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto edit = [&](QWidget* parent, int x, int y, int w) {
        auto* e = new TEdit(parent);
        e->setFont(fieldFont);
        e->setGeometry(x, y, w, 24);
        return e;
    };
    // The rectangle is created in the field's own parent and framed around it, so it sits in the
    // same section as the field.
    auto frame = [](QWidget* field) {
        auto* r = new TRectangle(field->parentWidget());
        r->frame(field);
        return r;
    };

    // Identification
    QWidget* s = shpSezione01;
    caption(s, QStringLiteral("Codice articolo:"), 8, 26, 164);
    txtCodice = edit(s, 180, 26, 260);
    caption(s, QStringLiteral("Tipologia:"), 446, 26, 72);
    txtTipologia = edit(s, 524, 26, 270);
    caption(s, QStringLiteral("Marca:"), 8, 58, 164);
    txtMarca = edit(s, 180, 58, 260);
    caption(s, QStringLiteral("Modello:"), 446, 58, 72);
    txtModello = edit(s, 524, 58, 270);
    caption(s, QStringLiteral("Descrizione:"), 8, 90, 164);
    txtDescrizione = edit(s, 180, 90, 614);
    caption(s, QStringLiteral("Accessori:"), 8, 122, 164);
    txtAccessori = edit(s, 180, 122, 434);
    btnPneumatici = new TButton(QStringLiteral("Dati pneumatici"), s);
    btnPneumatici->setGeometry(626, 120, 168, 28);

    // Purchase
    s = shpSezione02;
    caption(s, QStringLiteral("Fornitore:"), 8, 26, 164);
    txtFornitore = edit(s, 180, 26, 250);
    caption(s, QStringLiteral("Recapito preferenziale:"), 436, 26, 160);
    txtRecapiti = edit(s, 602, 26, 192);
    caption(s, QStringLiteral("Data di acquisto:"), 8, 58, 164);
    txtData = edit(s, 180, 58, 130);
    caption(s, QStringLiteral("Estremi documento di acquisto:"), 316, 58, 202);
    txtDocumento = edit(s, 524, 58, 270);
    caption(s, QStringLiteral("Modalità di ordine merce:"), 8, 90, 164);
    txtOrdine = edit(s, 180, 90, 614);

    // Stock and prices
    s = shpSezione03;
    caption(s, QStringLiteral("Giacenza:"), 8, 26, 164);
    // The + and - buttons next to the stock both open TfrmGiacenza through apriGiacenza, which
    // differs only in the label it sets.
    txtGiacenza = edit(s, 180, 26, 120);
    txtGiacenza->setAlignment(Qt::AlignCenter);
    btnAggiungi = new TButton(QStringLiteral("+"), s);
    btnAggiungi->setGeometry(306, 24, 34, 26);
    btnSottrai = new TButton(QStringLiteral("-"), s);
    btnSottrai->setGeometry(344, 24, 34, 26);
    caption(s, QStringLiteral("Avviso sottoscorta n."), 384, 26, 134);
    txtSottoscorta = edit(s, 524, 26, 100);
    txtSottoscorta->setAlignment(Qt::AlignCenter);
    auto* pezzi = new TLabel(QStringLiteral("pezzi rimasti."), s);
    stile::ruolo(pezzi, stile::Didascalia);
    pezzi->setGeometry(630, 26, 160, 26);

    caption(s, QStringLiteral("Costo:"), 8, 58, 164);
    txtCosto = edit(s, 180, 58, 120);
    txtCosto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption(s, QStringLiteral("Valore (costo x giacenza):"), 306, 58, 212);
    txtValore = edit(s, 524, 58, 120);
    txtValore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btnValore = new TButton(QStringLiteral("Calcola valore"), s);
    btnValore->setGeometry(652, 56, 142, 28);

    caption(s, QStringLiteral("Prezzo:"), 8, 90, 164);
    txtPrezzo = edit(s, 180, 90, 120);
    txtPrezzo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption(s, QStringLiteral("Perc. IVA:"), 306, 90, 212);
    // The rate is a TComboEdit, not a TEdit: the code below reaches its inner line through edit()
    // and its own handlers through events().
    txtPercIva = new TComboEdit(s);
    txtPercIva->setFont(fieldFont);
    txtPercIva->setGeometry(524, 90, 100, 24);
    auto* perc = new TLabel(QStringLiteral("%"), s);
    perc->setFont(fieldFont);
    perc->setGeometry(630, 90, 20, 26);

    caption(s, QStringLiteral("Prezzo con IVA:"), 8, 122, 164);
    txtPrezzo_con_Iva = edit(s, 180, 122, 120);
    txtPrezzo_con_Iva->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btnCalcola = new TButton(QStringLiteral("Calcola"), s);
    btnCalcola->setGeometry(524, 120, 120, 28);
    btnScorpora = new TButton(QStringLiteral("Scorpora"), s);
    btnScorpora->setGeometry(652, 120, 142, 28);

    // Place and notes
    s = shpSezione04;
    caption(s, QStringLiteral("Collocazione in magazzino:"), 8, 26, 164);
    txtCollocazione = edit(s, 180, 26, 614);
    caption(s, QStringLiteral("Note:"), 8, 58, 164);
    txtNote = edit(s, 180, 58, 614);

    // One frame for each of the 20 editors, the rate combo included.
    effCodice = frame(txtCodice);
    effTipologia = frame(txtTipologia);
    effMarca = frame(txtMarca);
    effModello = frame(txtModello);
    effDescrizione = frame(txtDescrizione);
    effAccessori = frame(txtAccessori);
    effFornitore = frame(txtFornitore);
    effRecapiti = frame(txtRecapiti);
    effData = frame(txtData);
    effDocumento = frame(txtDocumento);
    effOrdine = frame(txtOrdine);
    effGiacenza = frame(txtGiacenza);
    effSottoscorta = frame(txtSottoscorta);
    effCosto = frame(txtCosto);
    effValore = frame(txtValore);
    effPrezzo = frame(txtPrezzo);
    effPercIva = frame(txtPercIva);
    effPrezzo_con_Iva = frame(txtPrezzo_con_Iva);
    effCollocazione = frame(txtCollocazione);
    effNote = frame(txtNote);

    // Image buttons
    panControlli = new TPanel(shpContainer);
    panControlli->setGeometry(832, 46, 156, 498);
    stile::ruolo(panControlli, stile::Colonna);
    struct Pic {
        TImage** target;
        const char* file;
    };
    const Pic pics[] = {
        {&cmdNuovo, "nuovo"},
        {&cmdDuplica, "duplica"},
        {&cmdFile, "allega"},
        {&cmdSalva, "salva"},
        {&cmdTrova, "trova"},
        {&cmdStampa, "stampa"},
        {&cmdPDF, "pdf"},
        {&cmdWeb, "web"},
        {&cmdSottoscorta, "sottoscorta"},
        {&cmdEsporta, "esporta"},
        {&cmdGuida, "guida"},
        {&cmdEsci, "esci"},
    };
    // Twelve 40-high buttons stacked every 41 pixels from y 5. The last one starts at 5+11*41=456
    // and ends at 496, inside the 498-high column.
    int y = 5;
    for (const Pic& p : pics) {
        auto* img = new TImage(panControlli);
        img->setGeometry(6, y, 144, 40);
        stile::pulsanteBarra(img, p.file);
        *p.target = img;
        y += 41;
    }

    shpFrecce = new TPanel(shpContainer);
    shpFrecce->setGeometry(832, 548, 156, 46);
    stile::ruolo(shpFrecce, stile::Colonna);
    // The arrows sit at x 2, 28, 102 and 128, each 26 wide. The position label fills the 48-pixel
    // gap from 54 to 102 between Indietro and Avanti.
    auto arrow = [this](const char* file, int x) {
        auto* img = new TImage(shpFrecce);
        img->setGeometry(x, 6, 26, 30);
        stile::pulsanteBarra(img, file);
        return img;
    };
    cmdPrimo = arrow("primo", 2);
    cmdIndietro = arrow("indietro", 28);
    cmdAvanti = arrow("avanti", 102);
    cmdUltimo = arrow("ultimo", 128);
    lblPosizione = new TLabel(shpFrecce);
    lblPosizione->setGeometry(54, 8, 48, 30);
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setFont(designFont(QStringLiteral("Verdana"), 10, true));
    stile::ruolo(lblPosizione, stile::Titolo);

    panInfo = new TLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), shpContainer);
    panInfo->setGeometry(12, kDesignH - 40, kDesignW - 24, 30);
    stile::ruolo(panInfo, stile::Stato);
    setStatusLine(panInfo);

    // These labels are parented to the form, not to a section. The tyre, attachment and folder
    // ones are bound in m_campi below. The three memIva ones only feed the rate combo in FormShow.
    memConsumo = hidden(this);
    memAderenza = hidden(this);
    memRumore = hidden(this);
    memOnde = hidden(this);
    lblFile01 = hidden(this);
    lblFile02 = hidden(this);
    lblFile03 = hidden(this);
    lblDesc01 = hidden(this);
    lblDesc02 = hidden(this);
    lblDesc03 = hidden(this);
    lblCartella = hidden(this);
    lblCartellaDesc = hidden(this);
    memIva01 = hidden(this);
    memIva02 = hidden(this);
    memIva03 = hidden(this);

    // The Enter chain follows the field table.
    TEdit* const order[] = {txtCodice, txtTipologia, txtMarca, txtModello, txtDescrizione,
                            txtAccessori, txtFornitore, txtRecapiti, txtData, txtDocumento,
                            txtOrdine, txtGiacenza, txtSottoscorta, txtCosto, txtValore,
                            txtPrezzo, txtPercIva->edit(), txtPrezzo_con_Iva, txtCollocazione,
                            txtNote};
    // Enter moves focus to order[(i + 1) % n] over the 20 fields, so Enter in Note, the last
    // field, wraps back to Codice.
    const int n = int(std::size(order));
    for (int i = 0; i < n; ++i) {
        TEdit* field = order[i];
        QWidget* next = order[(i + 1) % n];
        // The entry before the rate, Prezzo, would otherwise focus the combo's inner line, so it
        // focuses the combo widget itself.
        if (next == txtPercIva->edit())
            next = txtPercIva;
        using Filter = void (*)(int&, QChar&);
        Filter filter = nullptr;
        // Description gets FiltroDescrizioneGradi. Stock and threshold get FiltroCifre. The five
        // amounts, the rate's inner line included, get FiltroNumerico. The other fields are not
        // filtered.
        if (field == txtDescrizione)
            filter = FiltroDescrizioneGradi;
        else if (field == txtGiacenza || field == txtSottoscorta)
            filter = FiltroCifre;
        else if (field == txtCosto || field == txtValore || field == txtPrezzo
                 || field == txtPercIva->edit() || field == txtPrezzo_con_Iva)
            filter = FiltroNumerico;
        // next and filter are captured by value for each field. Return is handled before the
        // filter, so no filter ever sees it.
        field->onKeyDown = [next, filter](int& key, QChar& ch) {
            if (key == vk::Return) {
                next->setFocus();
                return;
            }
            if (filter)
                filter(key, ch);
        };
    }
    // Tab reads the card as it is laid out: each button after the field it works on.
    ordineTab({txtCodice, txtTipologia, txtMarca, txtModello, txtDescrizione, txtAccessori,
               btnPneumatici, txtFornitore, txtRecapiti, txtData, txtDocumento, txtOrdine,
               txtGiacenza, btnAggiungi, btnSottrai, txtSottoscorta, txtCosto, txtValore,
               btnValore, txtPrezzo, txtPercIva, txtPrezzo_con_Iva, btnCalcola, btnScorpora,
               txtCollocazione, txtNote});

    // Stock and threshold are whole numbers: 0 decimals, integer form, and "0" both when blank and
    // when the text does not convert. The four amounts below use 4 decimals in amount form, with
    // "0,00" for both cases.
    txtGiacenza->onExit = [this] { exitNumero(txtGiacenza, 0, false, QStringLiteral("0"), QStringLiteral("0")); };
    txtSottoscorta->onExit = [this] { exitNumero(txtSottoscorta, 0, false, QStringLiteral("0"), QStringLiteral("0")); };
    txtCosto->onExit = [this] { exitNumero(txtCosto, 4, true, QStringLiteral("0,00"), QStringLiteral("0,00")); };
    txtValore->onExit = [this] { exitNumero(txtValore, 4, true, QStringLiteral("0,00"), QStringLiteral("0,00")); };
    txtPrezzo->onExit = [this] { exitNumero(txtPrezzo, 4, true, QStringLiteral("0,00"), QStringLiteral("0,00")); };
    // The rate passes empty defaults, so exitNumero chooses RestaVuoto and a blank rate is left
    // blank instead of being filled.
    txtPercIva->events().onExit = [this] { exitNumero(txtPercIva->edit(), 2, true, QString(), QString()); };
    txtPrezzo_con_Iva->onExit = [this] { exitNumero(txtPrezzo_con_Iva, 4, true, QStringLiteral("0,00"), QStringLiteral("0,00")); };
    txtPercIva->events().onCanFocus = [this] { txtPercIva->setItemIndex(-1); };

    // Handlers
    cmdEsci->onClick = [this] { cmdEsciClick(); };
    cmdNuovo->onClick = [this] { cmdNuovoClick(); };
    cmdSalva->onClick = [this] { cmdSalvaClick(); };
    cmdDuplica->onClick = [this] { cmdDuplicaClick(); };
    cmdPrimo->onClick = [this] { cmdPrimoClick(); };
    cmdIndietro->onClick = [this] { cmdIndietroClick(); };
    cmdAvanti->onClick = [this] { cmdAvantiClick(); };
    cmdUltimo->onClick = [this] { cmdUltimoClick(); };
    btnCalcola->onClick = [this] { btnCalcolaClick(); };
    btnScorpora->onClick = [this] { btnScorporaClick(); };
    btnValore->onClick = [this] { btnValoreClick(); };
    btnAggiungi->onClick = [this] { btnAggiungiClick(); };
    btnSottrai->onClick = [this] { btnSottraiClick(); };
    btnPneumatici->onClick = [this] { btnPneumaticiClick(); };
    cmdTrova->onClick = [this] { cmdTrovaClick(); };
    cmdSottoscorta->onClick = [this] { cmdSottoscortaClick(); };
    cmdEsporta->onClick = [this] { cmdEsportaClick(); };
    cmdFile->onClick = [this] { cmdFileClick(); };
    cmdGuida->onClick = [this] { cmdGuidaClick(); };
    cmdStampa->onClick = [this] { cmdStampaClick(); };
    cmdPDF->onClick = [this] { cmdPDFClick(); };
    cmdWeb->onClick = [this] { cmdWebClick(); };

    // Status hints
    btnAggiungi->hint = QStringLiteral("Aggiorna la giacenza aggiungendo una certa quantità.");
    btnSottrai->hint = QStringLiteral("Aggiorna la giacenza sottraendo una certa quantità.");
    btnCalcola->hint = QStringLiteral("Calcola il prezzo IVA inclusa dell'articolo corrente in base all'aliquota indicata.");
    btnScorpora->hint = QStringLiteral("Scorpora il prezzo lordo dell'articolo corrente calcolando l'imponibile in base all'aliquota IVA indicata.");
    btnValore->hint = QStringLiteral("Calcola il valore totale della merce in magazzino moltiplicando il costo per la giacenza.");
    btnPneumatici->hint = QStringLiteral("Indica i dati relativi agli pneumatici.");
    cmdNuovo->hint = QStringLiteral("Prepara la schermata per la registrazione di una nuova scheda.");
    cmdDuplica->hint = QStringLiteral("Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti.");
    cmdFile->hint = QStringLiteral("Allega file alla scheda corrente.");
    cmdSalva->hint = QStringLiteral("Salva la scheda corrente in archivio.");
    cmdTrova->hint = QStringLiteral("Trova una scheda in archivio.");
    cmdStampa->hint = QStringLiteral("Stampa la scheda corrente.");
    cmdPDF->hint = QStringLiteral("Esporta la scheda in formato PDF.");
    cmdWeb->hint = QStringLiteral("Cerca sul Web, tramite Google, informazioni relative all'articolo corrente.");
    cmdSottoscorta->hint = QStringLiteral("Visualizza l'elenco dei materiali in esaurimento.");
    cmdEsporta->hint = QStringLiteral("Esporta le schede in archivio in un file di Microsoft Excel.");
    cmdGuida->hint = QStringLiteral("Visualizza la pagina della guida sensibile al contesto.");
    cmdEsci->hint = QStringLiteral("Esci da questa schermata di lavoro.");
    cmdPrimo->hint = QStringLiteral("Visualizza la prima scheda in archivio.");
    cmdIndietro->hint = QStringLiteral("Visualizza la scheda precedente in archivio.");
    cmdAvanti->hint = QStringLiteral("Visualizza la scheda successiva in archivio.");
    cmdUltimo->hint = QStringLiteral("Visualizza l'ultima scheda in archivio.");

    // Binds the 32 record field names of the article layout to the widgets that hold their text,
    // hidden labels included. The names from Codice to Note are the same campo strings that
    // ExpMagazzino reads from this layout.
    m_campi = std::make_unique<ElencoCampi>(TSchedaArticolo::Layout());
    m_campi->testo(QStringLiteral("Codice"), txtCodice)
        .testo(QStringLiteral("Tipologia"), txtTipologia)
        .testo(QStringLiteral("Marca"), txtMarca)
        .testo(QStringLiteral("Modello"), txtModello)
        .testo(QStringLiteral("Accessori"), txtAccessori)
        .testo(QStringLiteral("Descrizione"), txtDescrizione)
        .testo(QStringLiteral("Fornitore"), txtFornitore)
        .testo(QStringLiteral("Recapiti"), txtRecapiti)
        .testo(QStringLiteral("Data"), txtData)
        .testo(QStringLiteral("Costo"), txtCosto)
        .testo(QStringLiteral("Valore"), txtValore)
        .testo(QStringLiteral("Documento"), txtDocumento)
        .testo(QStringLiteral("Ordine"), txtOrdine)
        .testo(QStringLiteral("Prezzo"), txtPrezzo)
        .testo(QStringLiteral("PercIva"), txtPercIva)
        .testo(QStringLiteral("Prezzo_con_Iva"), txtPrezzo_con_Iva)
        .testo(QStringLiteral("Collocazione"), txtCollocazione)
        .testo(QStringLiteral("Giacenza"), txtGiacenza)
        .testo(QStringLiteral("Sottoscorta"), txtSottoscorta)
        .testo(QStringLiteral("Consumo"), memConsumo)
        .testo(QStringLiteral("Aderenza"), memAderenza)
        .testo(QStringLiteral("Rumore"), memRumore)
        .testo(QStringLiteral("Onde"), memOnde)
        .testo(QStringLiteral("Note"), txtNote)
        .testo(QStringLiteral("File01"), lblFile01)
        .testo(QStringLiteral("File02"), lblFile02)
        .testo(QStringLiteral("File03"), lblFile03)
        .testo(QStringLiteral("Desc01"), lblDesc01)
        .testo(QStringLiteral("Desc02"), lblDesc02)
        .testo(QStringLiteral("Desc03"), lblDesc03)
        .testo(QStringLiteral("Cartella"), lblCartella)
        .testo(QStringLiteral("CartellaDesc"), lblCartellaDesc);

    // Called only from here, so the length limits exist only once the parts are built.
    FormCreate();
}

void TfrmMagazzino::FormCreate()
{
    ImpostaFormati();
    // Code 30, free text 250, contacts and date 50, numbers 15 characters. The 15 is also the
    // length at which TfrmGiacenza clears an input.
    txtCodice->MaxLength = 30;
    for (TEdit* e : {txtTipologia, txtMarca, txtModello, txtDescrizione, txtAccessori, txtFornitore,
                     txtDocumento, txtOrdine, txtCollocazione, txtNote})
        e->MaxLength = 250;
    txtRecapiti->MaxLength = 50;
    txtData->MaxLength = 50;
    for (TEdit* e : {txtGiacenza, txtSottoscorta, txtCosto, txtValore, txtPrezzo, txtPrezzo_con_Iva})
        e->MaxLength = 15;
}

void TfrmMagazzino::FormShow()
{
    // The rates are an outside input: a missing file or key reads as empty and takes
    // the default of its place.
    const IniFile ini(platform::env().programFolder()
                      + QStringLiteral("Fatturazione_Elettronica_B2B.ini"));
    // QStringList::value returns an empty string past the end. If only two rates are found, the
    // third hidden label and the third combo item are therefore empty.
    const QStringList rates = AliquoteIva(ini);
    memIva01->setText(rates.value(0));
    memIva02->setText(rates.value(1));
    memIva03->setText(rates.value(2));
    txtPercIva->setItems({Trim(memIva01->text()), Trim(memIva02->text()), Trim(memIva03->text())});
    // The card is reset after the combo is filled, so every showing starts from a blank new
    // record.
    cmdNuovoClick();
}

// Shows the start menu and hides the card; nothing here destroys the form.
void TfrmMagazzino::FormClose()
{
    MostraMenuAvvio();
    Hide();
}

void TfrmMagazzino::cmdEsciClick() { Close(); }

// Blanks the text fields and the rate, sets the amounts to "0,00" and the stock and threshold to
// "0". It also clears the hidden labels and the position label, so the card no longer shows a
// position.
void TfrmMagazzino::cmdNuovoClick()
{
    for (TEdit* e : {txtCodice, txtTipologia, txtMarca, txtModello, txtAccessori, txtDescrizione,
                     txtFornitore, txtRecapiti, txtData, txtDocumento, txtOrdine, txtCollocazione,
                     txtNote})
        e->clear();
    txtPercIva->setText(QString());
    for (TEdit* e : {txtCosto, txtValore, txtPrezzo, txtPrezzo_con_Iva})
        e->setText(QStringLiteral("0,00"));
    txtGiacenza->setText(QStringLiteral("0"));
    txtSottoscorta->setText(QStringLiteral("0"));
    for (TLabel* l : {memConsumo, memAderenza, memRumore, memOnde, lblFile01, lblFile02, lblFile03,
                      lblDesc01, lblDesc02, lblDesc03, lblCartella, lblCartellaDesc, lblPosizione})
        l->clear();
    txtCodice->setFocus();
}

// Checks the stock before opening the dialog. A blank stock becomes "0", and one that does not
// convert is reported, the stock field gets focus, and no dialog opens.
void TfrmMagazzino::apriGiacenza(bool aggiungi)
{
    if (Trim(txtGiacenza->text()).isEmpty())
        txtGiacenza->setText(QStringLiteral("0"));
    // A stock that is not a number (a damaged record) would be zeroed by the dialog.
    double giacenza = 0;
    if (!LeggiNumero(txtGiacenza->text(), &giacenza)) {
        Avviso(QStringLiteral("Attenzione: il campo Giacenza non contiene un numero valido.\r\n\r\n"
                              "Correggere il campo prima di aggiornare la giacenza."),
               this);
        txtGiacenza->setFocus();
        return;
    }
    auto* d = new TfrmGiacenza(this);
    // These texts must match exactly the ones TfrmGiacenza::calcolaTotale compares. Any other text
    // gives its sign 0, and it would write no total.
    d->lblAggiunta->setText(aggiungi ? QStringLiteral("Quantità da aggiungere:")
                                     : QStringLiteral("Quantità da sottrarre:"));
    d->txtGiacenza->setText(Trim(txtGiacenza->text()));
    d->txtAggiunta->setText(QStringLiteral("0"));
    d->txtTotale->setText(Trim(txtGiacenza->text()));
    // The dialog is owned here and deleted right after ShowModal returns. Its result arrives
    // through the global frmMagazzino, not through this method.
    d->ShowModal();
    delete d;
}

void TfrmMagazzino::btnAggiungiClick() { apriGiacenza(true); }
void TfrmMagazzino::btnSottraiClick() { apriGiacenza(false); }

// Preloads the tyre dialog with the trimmed make, model and the four hidden tyre values. This
// method reads nothing back after the dialog closes.
void TfrmMagazzino::btnPneumaticiClick()
{
    auto* d = new TfrmDatiPneumatici(this);
    d->txtMarca->setText(Trim(txtMarca->text()));
    d->txtModello->setText(Trim(txtModello->text()));
    d->txtConsumo->setText(Trim(memConsumo->text()));
    d->txtAderenza->setText(Trim(memAderenza->text()));
    d->txtRumore->setText(Trim(memRumore->text()));
    d->txtOnde->setText(Trim(memOnde->text()));
    d->ShowModal();
    delete d;
}

// Builds the search address from make and model joined by a space, with the whole query
// percent-encoded. For example, "ABC" and "X 1/2" give the query "ABC%20X%201%2F2".
QString TfrmMagazzino::IndirizzoRicerca(const QString& marca, const QString& modello)
{
    // Make and model are query text only: percent-encoded, they cannot change the address.
    const QString query = marca + QLatin1Char(' ') + modello;
    return QStringLiteral("https://www.google.com/search?q=")
        + QString::fromLatin1(QUrl::toPercentEncoding(query));
}

void TfrmMagazzino::cmdWebClick()
{
    // Only the make is required. An empty model still leaves the joining space, which becomes a
    // trailing "%20".
    if (Trim(txtMarca->text()).isEmpty()) {
        Avviso(QStringLiteral("Attenzione: per poter effettuare una ricerca sul Web è necessario "
                              "compilare il campo relativo alla marca dell'articolo."),
               this);
        txtMarca->setFocus();
        return;
    }
    const QString address = IndirizzoRicerca(Trim(txtMarca->text()), Trim(txtModello->text()));
    TMisc::Open(QLatin1Char('"') + address + QLatin1Char('"'));
}

QString TfrmMagazzino::titoloGuida() { return QStringLiteral("Applicazione Magazzino Autoricambi."); }

// The help text shown by cmdGuidaClick through ApriGuida, one paragraph per string.
QStringList TfrmMagazzino::paragrafiGuida()
{
    return {
        QStringLiteral("L'applicazione Magazzino Autoricambi permette di archiviare le schede dei "
                       "prodotti e dei servizi di qualsiasi genere, che potranno poi essere richiamate "
                       "durante la compilazione dei preventivi e delle schede di lavoro. Consente "
                       "inoltre di ottenere l'elenco dei materiali in esaurimento e gli inventari "
                       "parziali o totali con il valore complessivo della merce in magazzino."),
        QStringLiteral("Ogni scheda contiene il codice articolo, la tipologia, la marca e il modello, "
                       "la descrizione, gli accessori, la collocazione in magazzino, il fornitore con "
                       "i suoi recapiti, la data e gli estremi del documento di acquisto; per gli "
                       "pneumatici anche il consumo di carburante, l'aderenza sul bagnato e la "
                       "rumorosità esterna di rotolamento."),
        QStringLiteral("Per archiviare una scheda premere Nuovo, compilare i campi e premere Salva. "
                       "Per modificare una scheda, richiamarla con la ricerca o scorrendo l'archivio "
                       "con le frecce, apportare le modifiche e premere Salva. Il pulsante Stampa "
                       "stampa la scheda, che può anche essere esportata in formato PDF."),
        QStringLiteral("Il campo Giacenza indica la quantità disponibile in magazzino: può essere "
                       "aggiornato in ogni momento con i pulsanti più e meno, e viene aggiornato "
                       "anche durante la compilazione di un preventivo o di una scheda di lavoro "
                       "importando l'articolo dal magazzino."),
        QStringLiteral("Il pulsante Calcola ricava il prezzo IVA inclusa dal prezzo e dall'aliquota "
                       "indicata; Calcola valore moltiplica il costo per la giacenza; Scorpora ricava "
                       "il prezzo senza IVA dal prezzo IVA inclusa e dall'aliquota."),
        QStringLiteral("L'avviso sottoscorta indica la quantità minima sotto la quale la merce è in "
                       "esaurimento; il pulsante Sottoscorta visualizza l'elenco di tutti i materiali "
                       "in esaurimento."),
        QStringLiteral("Il campo Tipologia è la chiave degli inventari parziali: tutte le schede di "
                       "uno stesso inventario devono riportare lo stesso testo in questo campo."),
        QStringLiteral("Il campo Note accoglie ogni altra informazione utile a ritrovare l'articolo "
                       "con la ricerca (ad esempio riservato, difettoso, danneggiato)."),
        QStringLiteral("La ricerca trova le schede per chiavi parziali su uno o più campi "
                       "contemporaneamente, e i risultati possono essere stampati."),
        QStringLiteral("Il pulsante Cerca sul Web apre il motore di ricerca Google per cercare "
                       "informazioni sull'articolo, usando come chiave la marca e il modello."),
        QStringLiteral("A ogni scheda si possono allegare fino a tre file, ad esempio un documento "
                       "che registra i carichi e gli scarichi dell'articolo."),
        QStringLiteral("Il pulsante Esporta archivio esporta tutte le schede in un foglio di calcolo "
                       "che può essere aperto da qualsiasi programma in grado di leggere il formato "
                       "XLS."),
    };
}

void TfrmMagazzino::cmdGuidaClick()
{
    ApriGuida(this, titoloGuida(), paragrafiGuida());
}

// ---- Archive ----

QString TfrmMagazzino::PercorsoArchivio() const { return PercorsoMagazzino(); }

// The position is simply the text of the label between the arrows; cmdNuovoClick empties it.
QString TfrmMagazzino::Posizione() const { return lblPosizione->text(); }

void TfrmMagazzino::ImpostaPosizione(const QString& testo) { lblPosizione->setText(testo); }

bool TfrmMagazzino::Messaggio(TipoMessaggio tipo, const QString& testo) { return MostraMessaggio(tipo, testo, this); }

// Clears the same eight attachment and folder labels that cmdNuovoClick clears, leaving the tyre
// data in place.
void TfrmMagazzino::PulisciAllegati()
{
    for (TLabel* l : {lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03, lblCartella,
                      lblCartellaDesc})
        l->clear();
}

void TfrmMagazzino::FocusPrimoCampo() { txtCodice->setFocus(); }

// The arrows and Duplica do no work here; each passes the form to the matching navigazione
// routine.
void TfrmMagazzino::cmdPrimoClick() { navigazione::Primo(*this); }
void TfrmMagazzino::cmdIndietroClick() { navigazione::Indietro(*this); }
void TfrmMagazzino::cmdAvantiClick() { navigazione::Avanti(*this); }
void TfrmMagazzino::cmdUltimoClick() { navigazione::Ultimo(*this); }
void TfrmMagazzino::cmdDuplicaClick() { navigazione::Duplica(*this); }

// Tests only that the text converts and discards the number. On failure it shows a warning naming
// the field, puts focus on the field and returns false.
bool TfrmMagazzino::numeroValido(QWidget* field, const QString& text, const QString& name)
{
    double x = 0;
    if (LeggiNumero(text, &x))
        return true;
    Avviso(QStringLiteral("Attenzione: il campo %1 non contiene un numero valido.\r\n\r\n"
                          "Correggere il campo prima di salvare la scheda.")
               .arg(name),
           this);
    field->setFocus();
    return false;
}

// The article code is the one required field; without it nothing is defaulted, validated or saved.
void TfrmMagazzino::cmdSalvaClick()
{
    if (Trim(txtCodice->text()).isEmpty()) {
        Avviso(QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il codice "
                              "articolo."),
               this);
        txtCodice->setFocus();
        return;
    }
    // A generic lambda, so the same code serves the TEdit fields and the rate's TComboEdit.
    auto defaultIfEmpty = [](auto* field, const QString& value) {
        if (Trim(field->text()).isEmpty())
            field->setText(value);
    };
    // Defaults come first so that blank fields pass validation. The checks below stop at the first
    // bad field because || short-circuits, so the user sees one warning, with focus on that field.
    defaultIfEmpty(txtGiacenza, QStringLiteral("0"));
    defaultIfEmpty(txtSottoscorta, QStringLiteral("0"));
    defaultIfEmpty(txtPercIva, QStringLiteral("0"));
    defaultIfEmpty(txtCosto, QStringLiteral("0,00"));
    defaultIfEmpty(txtValore, QStringLiteral("0,00"));
    defaultIfEmpty(txtPrezzo, QStringLiteral("0,00"));
    defaultIfEmpty(txtPrezzo_con_Iva, QStringLiteral("0,00"));

    // A number that does not convert stops the save before anything is changed or
    // stored: zeroing it silently would store a wrong stock or price.
    if (!numeroValido(txtGiacenza, txtGiacenza->text(), QStringLiteral("Giacenza"))
        || !numeroValido(txtSottoscorta, txtSottoscorta->text(), QStringLiteral("Avviso sottoscorta"))
        || !numeroValido(txtCosto, txtCosto->text(), QStringLiteral("Costo"))
        || !numeroValido(txtPrezzo, txtPrezzo->text(), QStringLiteral("Prezzo"))
        || !numeroValido(txtPercIva, txtPercIva->text(), QStringLiteral("Perc. IVA"))
        || !numeroValido(txtPrezzo_con_Iva, txtPrezzo_con_Iva->text(), QStringLiteral("Prezzo con IVA")))
        return;

    // Both fields have already passed numeroValido, so LeggiNumero's result is not checked here.
    // Each is rounded with Arrotonda to 0 decimals and written back.
    for (TEdit* e : {txtGiacenza, txtSottoscorta}) {
        double x = 0;
        LeggiNumero(e->text(), &x);
        e->setText(FloatToStr(Arrotonda(x, 0)));
    }
    // The price with VAT is recomputed from price and rate; if PrezzoIvato gives nothing, the
    // typed value is kept.
    if (const auto ivato = PrezzoIvato(txtPrezzo->text(), txtPercIva->text()))
        txtPrezzo_con_Iva->setText(*ivato);
    // The value uses the stock just rounded above, and it is written only when CalcolaValore
    // returns one.
    if (const auto valore = CalcolaValore(txtCosto->text(), txtGiacenza->text()).valore)
        txtValore->setText(*valore);
    // Only now, with every number checked and the derived fields updated, is the record handed to
    // navigazione::Salva.
    navigazione::Salva(*this);
}

// ---- Computations ----

void TfrmMagazzino::btnCalcolaClick()
{
    // Blanks are filled first so that PrezzoIvato receives texts. The price-with-VAT default only
    // keeps that box from being left blank.
    if (Trim(txtPrezzo->text()).isEmpty())
        txtPrezzo->setText(QStringLiteral("0,00"));
    if (Trim(txtPercIva->text()).isEmpty())
        txtPercIva->setText(QStringLiteral("0"));
    if (Trim(txtPrezzo_con_Iva->text()).isEmpty())
        txtPrezzo_con_Iva->setText(QStringLiteral("0,00"));
    if (const auto ivato = PrezzoIvato(txtPrezzo->text(), txtPercIva->text())) {
        txtPrezzo_con_Iva->setText(*ivato);
        return;
    }
    Avviso(QStringLiteral("Attenzione: valori non validi.\r\n\r\nInserire correttamente il prezzo e "
                          "l'aliquota IVA prima di premere il pulsante Calcola."),
           this);
    // On failure all three price fields are reset to zero and focus goes to the price with VAT.
    txtPrezzo->setText(QStringLiteral("0,00"));
    txtPercIva->setText(QStringLiteral("0"));
    txtPrezzo_con_Iva->setText(QStringLiteral("0,00"));
    txtPrezzo_con_Iva->setFocus();
}

// Works in the other direction from Calcola: from the price with VAT and the rate, Scorpora
// returns both the net price and the rate text, and both are written back.
void TfrmMagazzino::btnScorporaClick()
{
    if (Trim(txtPercIva->text()).isEmpty())
        txtPercIva->setText(QStringLiteral("0"));
    if (Trim(txtPrezzo_con_Iva->text()).isEmpty())
        txtPrezzo_con_Iva->setText(QStringLiteral("0,00"));
    // The same reset-to-zero failure path as btnCalcolaClick.
    if (const auto s = Scorpora(txtPrezzo_con_Iva->text(), txtPercIva->text())) {
        txtPrezzo->setText(s->prezzo);
        txtPercIva->setText(s->aliquota);
        return;
    }
    Avviso(QStringLiteral("Attenzione: valori non validi.\r\n\r\nInserire correttamente il prezzo IVA "
                          "inclusa e l'aliquota IVA prima di premere il pulsante Scorpora."),
           this);
    txtPrezzo->setText(QStringLiteral("0,00"));
    txtPercIva->setText(QStringLiteral("0"));
    txtPrezzo_con_Iva->setText(QStringLiteral("0,00"));
    txtPrezzo_con_Iva->setFocus();
}

// Computes the stock value from cost and stock through CalcolaValore. Its result says which of the
// two inputs did not convert.
void TfrmMagazzino::btnValoreClick()
{
    if (Trim(txtCosto->text()).isEmpty())
        txtCosto->setText(QStringLiteral("0,00"));
    if (Trim(txtGiacenza->text()).isEmpty())
        txtGiacenza->setText(QStringLiteral("0"));
    if (Trim(txtValore->text()).isEmpty())
        txtValore->setText(QStringLiteral("0,00"));
    const ValoreMerce v = CalcolaValore(txtCosto->text(), txtGiacenza->text());
    if (v.valore) {
        txtValore->setText(*v.valore);
        return;
    }
    // Only the text that does not convert is reset: a valid stock is never lost.
    QString which;
    // The message names the field or fields that did not convert. For example, cost "abc" with
    // stock "5" gives "il costo": the cost is reset to "0,00", the stock stays "5", the value
    // becomes "0,00" and focus goes to the cost.
    if (!v.costoValido && !v.giacenzaValida)
        which = QStringLiteral("il costo e la giacenza");
    else if (!v.costoValido)
        which = QStringLiteral("il costo");
    else
        which = QStringLiteral("la giacenza");
    if (!v.costoValido)
        txtCosto->setText(QStringLiteral("0,00"));
    if (!v.giacenzaValida)
        txtGiacenza->setText(QStringLiteral("0"));
    txtValore->setText(QStringLiteral("0,00"));
    Avviso(QStringLiteral("Attenzione: valori non validi.\r\n\r\nInserire correttamente %1 prima di "
                          "premere il pulsante Calcola valore.")
               .arg(which),
           this);
    (v.costoValido ? txtGiacenza : txtCosto)->setFocus();
}

// Shared handler for leaving a numeric field: decimals, integer or amount form, and the texts for
// blank and for non-converting input all go to NormalizzaNumero, and its result replaces the field
// text.
void TfrmMagazzino::exitNumero(TEdit* field, int decimals, bool amount, const QString& whenEmpty,
                               const QString& whenBad)
{
    // Only an empty whenEmpty, as for the rate, lets a blank field stay blank.
    const RegolaVuoto empty = whenEmpty.isEmpty() ? RegolaVuoto::RestaVuoto : RegolaVuoto::DaValore;
    const FormaNumero form = amount ? FormaNumero::Importo : FormaNumero::Intero;
    field->setText(NormalizzaNumero(field->text(), decimals, form, empty, whenEmpty, whenBad));
}

// ---- Card, satellites ----

RigheScheda TfrmMagazzino::RigheCard() const
{
    // The 24 label and value pairs used by both print and PDF, so the two always show the same
    // rows. Every value is trimmed, and the hidden tyre values are included.
    auto t = [](const QString& s) { return Trim(s); };
    return {
        {QStringLiteral("Codice articolo:"), t(txtCodice->text())},
        {QStringLiteral("Tipologia:"), t(txtTipologia->text())},
        {QStringLiteral("Marca:"), t(txtMarca->text())},
        {QStringLiteral("Modello:"), t(txtModello->text())},
        {QStringLiteral("Descrizione:"), t(txtDescrizione->text())},
        {QStringLiteral("Accessori:"), t(txtAccessori->text())},
        {QStringLiteral("Fornitore:"), t(txtFornitore->text())},
        {QStringLiteral("Recapito preferenziale:"), t(txtRecapiti->text())},
        {QStringLiteral("Data acquisto:"), t(txtData->text())},
        {QStringLiteral("Documento acquisto:"), t(txtDocumento->text())},
        {QStringLiteral("Modalità ordine merce:"), t(txtOrdine->text())},
        {QStringLiteral("Giacenza:"), t(txtGiacenza->text())},
        {QStringLiteral("Costo:"), t(txtCosto->text())},
        {QStringLiteral("Valore (costo x giacenza):"), t(txtValore->text())},
        {QStringLiteral("Preavviso sottoscorta:"), t(txtSottoscorta->text())},
        {QStringLiteral("Prezzo:"), t(txtPrezzo->text())},
        {QStringLiteral("Aliquota IVA:"), t(txtPercIva->text())},
        {QStringLiteral("Prezzo con IVA:"), t(txtPrezzo_con_Iva->text())},
        {QStringLiteral("Collocazione in magazzino:"), t(txtCollocazione->text())},
        {QStringLiteral("Consumo pneumatici:"), t(memConsumo->text())},
        {QStringLiteral("Aderenza pneumatici:"), t(memAderenza->text())},
        {QStringLiteral("Rumorosità pneumatici:"), t(memRumore->text())},
        {QStringLiteral("Onde nere pneumatici:"), t(memOnde->text())},
        {QStringLiteral("Note:"), t(txtNote->text())},
    };
}

// Prints the rows from RigheCard under the "SCHEDA ARTICOLO" title.
void TfrmMagazzino::cmdStampaClick()
{
    SchedaRegistro::Stampa(this, QStringLiteral("SCHEDA ARTICOLO"), RigheCard());
}

// Same title and rows as the printout, offered under the file name "Articolo.pdf".
void TfrmMagazzino::cmdPDFClick()
{
    SchedaRegistro::PDF(this, QStringLiteral("SCHEDA ARTICOLO"), RigheCard(),
                        QStringLiteral("Articolo.pdf"));
}

// The search window is opened with the same "magazzino" key used for the attachments registration.
void TfrmMagazzino::cmdTrovaClick()
{
    ApriSatellite<TfrmTrovaMagazzino>(this, QStringLiteral("magazzino"));
}

// Opens the low-stock list through ApriSatellite.
void TfrmMagazzino::cmdSottoscortaClick()
{
    ApriSatellite<TfrmSottoscorta>(this);
}

// Opens the spreadsheet export defined in ExpMagazzino.
void TfrmMagazzino::cmdEsportaClick()
{
    ApriSatellite<TfrmExpMagazzino>(this);
}

// Opens the attachments for the "magazzino" key registered at startup.
void TfrmMagazzino::cmdFileClick() { ApriAllegati(this, QStringLiteral("magazzino")); }
