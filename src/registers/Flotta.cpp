/*
 * Builds and runs the vehicle card editor, which shows one card at a time. costruisciParti lays
 * out four stacked sections of fields, a status line, a button column and a navigation box, all
 * inside a fixed 995 by 692 panel. It also binds each of the 30 fields, the sale check box and six
 * hidden attachment labels, by record field name, into m_elenco, whose layout comes from
 * TSchedaAutomezzo. Saving, duplicating and moving between cards go to the navigazione functions
 * with this form as their EditoreArchivio. Those functions reach the form's data only through the
 * overrides below. Preview, print and PDF all build their rows from righeScheda.
 */
#include "registers/Flotta.h"

#include "common/KeyFilters.h"
#include "common/Numeri.h"
#include "common/Schede.h"
#include "common/Text.h"
#include "platform/Environment.h"
#include "platform/Form.h"
#include "platform/Messages.h"
#include "platform/Stile.h"
#include "registers/Disponibili.h"
#include "registers/ExpFlotta.h"
#include "registers/TrovaClienti.h"
#include "registers/TrovaFlotta.h"
#include "shell/AllegaCartella.h"
#include "shell/CodFisc.h"
#include "shell/Guida.h"

#include <QResizeEvent>

#include <algorithm>

Globale<TfrmFlotta> frmFlotta;
// Initializing a static constant forces RegistraAllegati to run once, during the file's static
// initialization, which ties the "flotta" attachment key to the global form before any window
// opens.
static const bool allegati = RegistraAllegati("flotta", frmFlotta);

namespace {

// Initial text of the status line, shown before any card is loaded.
const QString kIdle = QStringLiteral("Pronto per archiviare una nuova scheda...");

// Row grid of the sections: caption above the field.
constexpr int kRiga = 48;
// A field starts kCaption + 1 pixels below its caption, so each 48-pixel row holds 16 of caption,
// 1 of gap and 24 of field, with 7 to spare.
constexpr int kCaption = 16;
constexpr int kAltezzaCampo = 24;
constexpr int kSezioneX = 10;
constexpr int kSezioneW = 800;
// 56 = 8 + 40 + 8, so the fields clear the 40-pixel section icon that sezione places at x 8.
constexpr int kCampiX = 56;
// The fields end at 56 + 734 = 790, which leaves a 10-pixel margin inside the 800-pixel section.
constexpr int kCampiW = 734;

// Creates a caption label kCaption pixels high at the given spot. The field that goes with it is
// placed just below it by the caller.
TLabel* didascalia(QWidget* parent, const QString& text, int x, int y, int w)
{
    auto* l = new TLabel(text, parent);
    stile::ruolo(l, stile::Didascalia);
    l->setGeometry(x, y, w, kCaption);
    return l;
}

// Creates one full-width section panel at kSezioneX with the given height, plus its 40 by 40 icon
// at 8,8. The icon gets the arrow cursor, so it does not look like a button.
TPanel* sezione(QWidget* parent, int y, int h, const QString& picture)
{
    auto* p = new TPanel(parent);
    p->setGeometry(kSezioneX, y, kSezioneW, h);
    stile::ruolo(p, stile::Sezione);
    auto* img = new TImage(p);
    img->setCursor(Qt::ArrowCursor);
    img->setGeometry(8, 8, 40, 40);
    img->setPicture(picture);
    return p;
}

// Creates a clickable image with its picture and hint set; the parent widget owns it.
TImage* pulsante(QWidget* parent, const QString& picture, const QString& hint, int x, int y,
                 int w, int h)
{
    auto* b = new TImage(parent);
    b->setGeometry(x, y, w, h);
    b->setPicture(picture);
    b->hint = hint;
    return b;
}

// A button of the toolbar's family.
TImage* pulsante(QWidget* parent, const char* nome, const QString& hint, int x, int y, int w, int h)
{
    // The picture is left empty here because stile::pulsanteBarra gives the button the named
    // toolbar look instead.
    TImage* b = pulsante(parent, QString(), hint, x, y, w, h);
    stile::pulsanteBarra(b, nome);
    return b;
}

} // namespace

// Each list below is built on the first call and kept as a function-local static, so every caller
// shares the same instance by reference.
const QStringList& TfrmFlotta::tipiVeicolo()
{
    static const QStringList l = {
        QStringLiteral("Autobus"), QStringLiteral("Autocarro"), QStringLiteral("Autovettura"),
        QStringLiteral("Camper"), QStringLiteral("Ciclomotore"), QStringLiteral("Furgoncino"),
        QStringLiteral("Furgone"), QStringLiteral("Imbarcazione"), QStringLiteral("Mezzo agricolo"),
        QStringLiteral("Motocarro"), QStringLiteral("Motociclo"), QStringLiteral("Motoscafo"),
        QStringLiteral("Natante"), QStringLiteral("Rimorchio"), QStringLiteral("Roulotte"),
        QStringLiteral("Scooter"), QStringLiteral("Trattore"), QStringLiteral("Veicolo edile"),
        QStringLiteral("Yacht")};
    return l;
}

const QStringList& TfrmFlotta::alimentazioni()
{
    static const QStringList l = {QStringLiteral("Benzina"), QStringLiteral("Diesel"),
                                  QStringLiteral("Elettricità"), QStringLiteral("GPL"),
                                  QStringLiteral("Ibrida"), QStringLiteral("Metano")};
    return l;
}

const QStringList& TfrmFlotta::statiVeicolo()
{
    static const QStringList l = {QStringLiteral("Ottimo"), QStringLiteral("Buono"),
                                  QStringLiteral("Discreto"), QStringLiteral("Utilizzabile"),
                                  QStringLiteral("Precario"), QStringLiteral("Da rottamare")};
    return l;
}

QString TfrmFlotta::titoloGuida() { return QStringLiteral("Applicazione Parco Automezzi."); }

// Shown by cmdGuidaClick together with titoloGuida.
QStringList TfrmFlotta::paragrafiGuida()
{
    return {
        QStringLiteral(
            "Questa applicazione consente di archiviare una scheda per ciascun veicolo, nella "
            "quale annotare il tipo di veicolo, la marca e il modello, il numero di targa e di "
            "telaio, la data di immatricolazione, il colore e il tipo di alimentazione (benzina, "
            "diesel, elettricità, GPL, ibrida, metano). La scheda registra inoltre i cavalli "
            "fiscali, la cilindrata, la data e il prezzo di acquisto, i chilometri percorsi con "
            "un litro di carburante, il numero di posti, il peso massimo in tonnellate, il numero "
            "di assi, gli impianti e gli accessori, la destinazione e l'uso, i numeri "
            "dell'apparato Telepass e della tessera Viacard, i pneumatici montati e la classe di "
            "compatibilità ambientale."),
        QStringLiteral(
            "Nella scheda è possibile annotare anche gli incidenti subiti, la compagnia di "
            "assicurazione e lo stato attuale del veicolo. Ogni veicolo può essere collegato al "
            "proprio proprietario, indicandone il nominativo, il codice fiscale e il recapito "
            "telefonico preferenziale."),
        QStringLiteral(
            "A ciascuna scheda possono essere allegati file esterni di qualsiasi tipo, ad esempio "
            "le scansioni del libretto di circolazione, del certificato di proprietà e del "
            "contratto di assicurazione."),
        QStringLiteral(
            "Per creare una nuova scheda premere Nuovo, compilare i campi e premere Salva. I campi "
            "Tipo veicolo, Marca, Modello e Targa sono obbligatori. Alcuni dati del veicolo e del "
            "proprietario possono essere compilati rapidamente importandoli dall'archivio "
            "anagrafico dei clienti."),
        QStringLiteral(
            "Per aggiornare una scheda già archiviata è sufficiente richiamarla, apportare le "
            "modifiche e premere Salva. Le schede si richiamano con la funzione di ricerca oppure "
            "con le frecce di navigazione: precedente, successiva, prima, ultima."),
        QStringLiteral(
            "Il pulsante Trova consente di effettuare ricerche per chiavi parziali, utilizzando "
            "uno o più filtri contemporaneamente: ad esempio tutti i veicoli di un proprietario, "
            "oppure di una determinata marca o di un determinato modello. I risultati della "
            "ricerca possono essere stampati."),
        QStringLiteral(
            "Le officine che commerciano anche veicoli possono spuntare o togliere la spunta alla "
            "casella Veicolo in vendita. Il pulsante In vendita visualizza quindi l'elenco di "
            "tutti i veicoli contrassegnati."),
        QStringLiteral(
            "Il pulsante Stampa stampa la scheda corrente. Una singola scheda può essere "
            "esportata in formato PDF e l'intero archivio in un file di Microsoft Excel."),
    };
}

// m_elenco is created from the record layout before any field is bound to it; costruisciParti adds
// those bindings later.
TfrmFlotta::TfrmFlotta()
    : m_elenco(TSchedaAutomezzo::Layout())
{
    ImpostaFormati();
    setCaption(QStringLiteral(" Tarvolo - Parco Automezzi"));
    setGradient(QColor(0x46, 0x82, 0xB4), Qt::white);
    setMinimumSize(1000, 700);

    // Widgets are built here unless partiDifferite reports that building is deferred; in that case
    // costruisciParti is left to a later call through its override.
    if (!partiDifferite())
        costruisciParti();
}

void TfrmFlotta::costruisciParti()
{
    setWindowState(Qt::WindowMaximized);
    panContainer = new TPanel(this);
    stile::ruolo(panContainer, stile::Contenitore);
    // The content keeps this fixed size and is centred in the maximized window. The 1000 by 700
    // minimum size is just large enough to hold it.
    panContainer->setGeometry(0, 0, 995, 692);
    centraPannello(panContainer);

    // Every edit and combo field in all the sections shares this font.
    const QFont fontCampo = designFont(QStringLiteral("Verdana"), 10);

    // Section 1: the vehicle, in nine rows.
    auto* sezVeicolo = sezione(panContainer, 10, 8 + 9 * kRiga + 4,
                               QStringLiteral(":/img/flotta_sez_veicolo.svg"));
    // Places a caption and a single-line edit below it in one step. Each field's layout is decided
    // by this call's x, y and width alone.
    auto makeEdit = [&](QWidget* parent, const QString& caption, int x, int y, int w) {
        didascalia(parent, caption, x, y, w);
        auto* e = new TEdit(parent);
        e->setFont(fontCampo);
        e->setGeometry(x, y + kCaption + 1, w, kAltezzaCampo);
        return e;
    };
    // Same layout as makeEdit, but for a combo edit filled with a fixed list and showing up to 20
    // items at once.
    auto makeCombo = [&](QWidget* parent, const QString& caption, int x, int y, int w,
                         const QStringList& items) {
        didascalia(parent, caption, x, y, w);
        auto* c = new TComboEdit(parent);
        c->setFont(fontCampo);
        c->setMaxVisibleItems(20);
        c->setGeometry(x, y + kCaption + 1, w, kAltezzaCampo);
        c->setItems(items);
        return c;
    };
    // Top of row r inside a section, for example row 3 at 8 + 3 * 48 = 152.
    auto rigaY = [](int r) { return 8 + r * kRiga; };
    const int x0 = kCampiX;
    // (734 - 20) / 3 = 238, so three columns with two 10-pixel gaps fill exactly 56 to 790.
    const int c3 = (kCampiW - 20) / 3; // three equal columns
    // (734 - 30) / 4 = 176, so four columns with three 10-pixel gaps end at 56 + 4 * 176 + 30 =
    // 790.
    const int c4 = (kCampiW - 30) / 4; // four equal columns
    // 734 - 360 - 20 = 354. The two 180-pixel fields then start at 420 and 610, and the second
    // ends at 790.
    const int largo = kCampiW - 2 * 180 - 20; // wide field beside two narrow ones
    const int lungo = 482; // wide field beside one column

    int y = rigaY(0);
    txtVeicolo = makeCombo(sezVeicolo, QStringLiteral("Tipo veicolo:"), x0, y, c3, tipiVeicolo());
    txtMarca = makeEdit(sezVeicolo, QStringLiteral("Marca:"), x0 + c3 + 10, y, c3);
    txtModello = makeEdit(sezVeicolo, QStringLiteral("Modello:"), x0 + 2 * (c3 + 10), y, c3);
    y = rigaY(1);
    txtColore = makeEdit(sezVeicolo, QStringLiteral("Colore:"), x0, y, c3);
    txtAlimentazione = makeCombo(sezVeicolo, QStringLiteral("Alimentazione:"), x0 + c3 + 10, y,
                                 c3, alimentazioni());
    txtTarga = makeEdit(sezVeicolo, QStringLiteral("Targa:"), x0 + 2 * (c3 + 10), y, c3);
    y = rigaY(2);
    txtImpianti = makeEdit(sezVeicolo, QStringLiteral("Impianti e accessori:"), x0, y, largo);
    txtTelaio = makeEdit(sezVeicolo, QStringLiteral("Telaio:"), x0 + largo + 10, y, 180);
    txtImmatricolazione = makeEdit(sezVeicolo, QStringLiteral("Data immatricolazione:"),
                                   x0 + largo + 200, y, 180);
    y = rigaY(3);
    txtCilindrata = makeEdit(sezVeicolo, QStringLiteral("Cilindrata:"), x0, y, c4);
    txtCavalli = makeEdit(sezVeicolo, QStringLiteral("Cavalli fiscali / kW:"), x0 + c4 + 10, y, c4);
    txtDataAcq = makeEdit(sezVeicolo, QStringLiteral("Data acquisto:"), x0 + 2 * (c4 + 10), y, c4);
    txtPrezzoAcq = makeEdit(sezVeicolo, QStringLiteral("Prezzo acquisto:"), x0 + 3 * (c4 + 10), y,
                            c4);
    y = rigaY(4);
    txtTelepass = makeEdit(sezVeicolo, QStringLiteral("Apparato Telepass:"), x0, y, c3);
    txtPosti = makeEdit(sezVeicolo, QStringLiteral("Numero posti:"), x0 + c3 + 10, y, c3);
    txtPeso = makeEdit(sezVeicolo, QStringLiteral("Peso massimo (in t):"), x0 + 2 * (c3 + 10), y,
                       c3);
    y = rigaY(5);
    txtViacard = makeEdit(sezVeicolo, QStringLiteral("Tessera Viacard:"), x0, y, c3);
    txtLitro = makeEdit(sezVeicolo, QStringLiteral("Km al litro:"), x0 + c3 + 10, y, c3);
    txtUso = makeEdit(sezVeicolo, QStringLiteral("Destinazione ed uso:"), x0 + 2 * (c3 + 10), y, c3);
    y = rigaY(6);
    txtPneumatici = makeEdit(sezVeicolo, QStringLiteral("Pneumatici:"), x0, y, largo);
    txtAssi = makeEdit(sezVeicolo, QStringLiteral("Numero assi:"), x0 + largo + 10, y, 180);
    txtAmbientale = makeEdit(sezVeicolo, QStringLiteral("Compatibilità ambientale:"),
                             x0 + largo + 200, y, 180);
    y = rigaY(7);
    txtOfficina = makeEdit(
        sezVeicolo,
        QStringLiteral("Estremi Libretto di circolazione e Certificato di proprietà:"), x0, y,
        lungo);
    // Width 734 - 482 - 10 = 242 fills from 548 up to the right edge at 790; row 8 reuses the same
    // split.
    txtCompagnia = makeEdit(sezVeicolo, QStringLiteral("Compagnia assicurazione:"),
                            x0 + lungo + 10, y, kCampiW - lungo - 10);
    y = rigaY(8);
    txtIncidenti = makeEdit(sezVeicolo, QStringLiteral("Incidenti subiti:"), x0, y, lungo);
    txtStato = makeCombo(sezVeicolo, QStringLiteral("Stato veicolo:"), x0 + lungo + 10, y,
                         kCampiW - lungo - 10, statiVeicolo());

    // Section 2: the owner.
    const int ySezProp = sezVeicolo->geometry().bottom() + 9;
    auto* sezProp = sezione(panContainer, ySezProp, 8 + kRiga + 4,
                            QStringLiteral(":/img/flotta_sez_proprietario.svg"));
    txtConducente = makeEdit(sezProp, QStringLiteral("Proprietario o responsabile:"), x0, 8, 300);
    // The button's y matches the field below the caption, so it lines up with txtConducente, which
    // ends at x 356.
    impAutomezzo = pulsante(sezProp, QStringLiteral(":/img/flotta_proprietario.svg"),
                            QStringLiteral("Importa i dati del proprietario del veicolo "
                                           "dall'archivio anagrafico dei clienti."),
                            x0 + 304, 8 + kCaption + 1, 24, 24);
    txtCodFisc = makeEdit(sezProp, QStringLiteral("Codice fiscale:"), x0 + 340, 8, 180);
    btnCodFisc = pulsante(sezProp, QStringLiteral(":/img/flotta_codfisc.svg"),
                          QStringLiteral("Controlla il codice fiscale."), x0 + 524,
                          8 + kCaption + 1, 24, 24);
    // Width 734 - 560 = 174 ends the phone field at 790, after the fiscal code field (396 to 576)
    // and its check button.
    txtRecapito = makeEdit(sezProp, QStringLiteral("Telefono preferenziale:"), x0 + 560, 8,
                           kCampiW - 560);

    // Section 3: notes.
    const int ySezNote = sezProp->geometry().bottom() + 9;
    auto* sezNote = sezione(panContainer, ySezNote, 8 + kRiga + 4,
                            QStringLiteral(":/img/flotta_sez_note.svg"));
    txtNote = makeEdit(sezNote, QStringLiteral("Note:"), x0, 8, kCampiW);

    // Section 4: for sale.
    const int ySezVendita = sezNote->geometry().bottom() + 9;
    // The sale section spans y 598 to 653, ending above the status line.
    auto* sezVendita = sezione(panContainer, ySezVendita, 56,
                               QStringLiteral(":/img/flotta_sez_vendita.svg"));
    chkDisponibile = new TCheckBox(QStringLiteral("Veicolo in vendita"), sezVendita);
    chkDisponibile->setFont(designFont(QStringLiteral("Verdana"), 10, true));
    chkDisponibile->setGeometry(x0, 16, chkDisponibile->sizeHint().width(), 24);
    chkDisponibile->hint = QStringLiteral(
        "Spunta questa casella per annotare che il veicolo è stato messo in vendita.");

    // Status line.
    panInfo = new TLabel(kIdle, panContainer);
    stile::ruolo(panInfo, stile::Stato);
    panInfo->setGeometry(kSezioneX, 692 - 34, kSezioneW, 26);
    // Registers panInfo as the form's status line.
    setStatusLine(panInfo);

    // Button column.
    auto* colonna = new TPanel(panContainer);
    stile::ruolo(colonna, stile::Colonna);
    // Twelve buttons 40 high, 42 apart from y 8: the last one starts at 8 + 11 * 42 = 470 and ends
    // at 510, inside the 516-pixel column.
    colonna->setGeometry(817, 10, 168, 12 * 42 + 12);
    struct Voce {
        TImage** control;
        const char* picture;
        const char* hint;
    };
    // Entries are placed top to bottom in this order. Each one writes the created button back
    // through its member pointer.
    const Voce voci[] = {
        {&cmdNuovo, "nuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
        {&cmdDuplica, "duplica",
         "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati "
         "correnti."},
        {&cmdAllega, "allega", "Allega file alla scheda corrente."},
        {&cmdSalva, "salva", "Salva la scheda corrente in archivio."},
        {&cmdTrova, "trova", "Trova una scheda in archivio."},
        {&cmdAnteprima, "anteprima", "Visualizza l'anteprima di stampa."},
        {&cmdStampa, "stampa", "Stampa la scheda corrente."},
        {&cmdPDF, "pdf", "Esporta la scheda in formato PDF."},
        {&cmdDisponibili, "invendita", "Visualizza il riepilogo dei veicoli in vendita."},
        {&cmdEsporta, "esporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
        {&cmdGuida, "guida", "Visualizza la pagina della guida sensibile al contesto."},
        {&cmdEsci, "esci", "Esci da questa schermata di lavoro."},
    };
    int yb = 8;
    // yb advances 42 per button: 40 for the button plus a 2-pixel gap.
    for (const Voce& v : voci) {
        *v.control = pulsante(colonna, v.picture, QString::fromUtf8(v.hint), 4, yb, 159, 40);
        yb += 42;
    }

    auto* decoro = new TImage(panContainer);
    decoro->setCursor(Qt::ArrowCursor);
    // The decoration sits 8 pixels below the column, from y 533 to 612, and the navigation box
    // follows at 620.
    decoro->setGeometry(827, colonna->geometry().bottom() + 8, 148, 80);
    decoro->setPicture(QStringLiteral(":/img/flotta_decoro.svg"));

    // Navigation box.
    auto* nav = new TPanel(panContainer);
    stile::ruolo(nav, stile::Colonna);
    // Four 28-pixel buttons at x 4, 34, 106 and 136 surround the position label at 64 to 104, all
    // within the 168-pixel box.
    nav->setGeometry(817, decoro->geometry().bottom() + 8, 168, 44);
    cmdPrimo = pulsante(nav, "primo",
                        QStringLiteral("Visualizza la prima scheda in archivio."), 4, 8, 28, 28);
    cmdIndietro = pulsante(nav, "indietro",
                           QStringLiteral("Visualizza la scheda precedente in archivio."), 34, 8,
                           28, 28);
    // Holds the current card's number. Posizione and ImpostaPosizione read and write it for the
    // shared editor operations.
    lblPosizione = new TLabel(nav);
    lblPosizione->setFont(designFont(QStringLiteral("Verdana"), 10, true));
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setGeometry(64, 8, 40, 28);
    cmdAvanti = pulsante(nav, "avanti",
                         QStringLiteral("Visualizza la scheda successiva in archivio."), 106, 8,
                         28, 28);
    cmdUltimo = pulsante(nav, "ultimo",
                         QStringLiteral("Visualizza l'ultima scheda in archivio."), 136, 8, 28, 28);

    // Hidden attachment labels.
    for (TLabel** l : {&lblFile01, &lblFile02, &lblFile03, &lblDesc01, &lblDesc02, &lblDesc03}) {
        *l = new TLabel(panContainer);
        (*l)->hide();
    }

    // m_campi, cornici, capacita and nomi are parallel arrays of 30 entries read with the same
    // index. Adding, removing or reordering a field means changing all four at the same spot.
    m_campi = {txtVeicolo,   txtMarca,      txtModello,  txtColore,     txtAlimentazione,
               txtTarga,     txtImpianti,   txtTelaio,   txtImmatricolazione,
               txtCilindrata, txtCavalli,   txtDataAcq,  txtPrezzoAcq,  txtTelepass,
               txtPosti,     txtPeso,       txtViacard,  txtLitro,      txtUso,
               txtPneumatici, txtAssi,      txtAmbientale, txtOfficina, txtCompagnia,
               txtIncidenti, txtStato,      txtConducente, txtCodFisc,  txtRecapito,
               txtNote};
    // Each pointer receives the focus frame created for the field at the same index in m_campi.
    TRectangle** cornici[] = {
        &effVeicolo,   &effMarca,      &effModello,  &effColore,     &effAlimentazione,
        &effTarga,     &effImpianti,   &effTelaio,   &effImmatricolazione,
        &effCilindrata, &effCavalli,   &effDataAcq,  &effPrezzoAcq,  &effTelepass,
        &effPosti,     &effPeso,       &effViacard,  &effLitro,      &effUso,
        &effPneumatici, &effAssi,      &effAmbientale, &effOfficina, &effCompagnia,
        &effIncidenti, &effStato,      &effConducente, &effCodFisc,  &effRecapito,
        &effNote};
    // MaxLength of each field equals its capacity in the record.
    const int capacita[] = {50, 50, 50, 50, 50, 30, 250, 50, 30, 30, 30, 30, 30, 50, 30,
                            30, 50, 30, 50, 120, 30, 30, 250, 50, 250, 30, 50, 16, 50, 250};
    // Fields whose keys pass the description filter (with the degree sign).
    const QList<QWidget*> descrizione = {txtMarca, txtModello, txtTarga, txtTelaio};

    // Tracks the previous field so each one is chained after it in the tab order.
    QWidget* precedente = nullptr;
    for (size_t i = 0; i < m_campi.size(); ++i) {
        QWidget* campo = m_campi[i];
        // Enter on the last field, txtNote at index 29, wraps around to txtVeicolo at index 0.
        QWidget* prossimo = m_campi[(i + 1) % m_campi.size()];
        // The frame is created on the field's own section panel, not on the container, so it
        // shares the field's coordinates.
        auto* cornice = new TRectangle(campo->parentWidget());
        cornice->frame(campo);
        *cornici[i] = cornice;

        // A combo edit exposes its field events through events(). A plain TEdit is bound directly
        // as its FieldEvents reference.
        FieldEvents& ev = qobject_cast<TComboEdit*>(campo)
                              ? qobject_cast<TComboEdit*>(campo)->events()
                              : *static_cast<TEdit*>(campo);
        // For example, index 27 (txtCodFisc) gets 16 and index 6 (txtImpianti) gets 250.
        ev.MaxLength = capacita[i];
        const bool filtroDescrizione = descrizione.contains(campo);
        const bool filtroNumero = campo == txtLitro;
        // The lambda captures its next field and filter flags by value for each field. Each field
        // keeps its own copy after the loop ends.
        ev.onKeyDown = [this, prossimo, filtroDescrizione, filtroNumero](int& key, QChar& ch) {
            // Return only moves the focus to the next field and skips the key filters.
            if (key == vk::Return) {
                focalizza(prossimo);
                return;
            }
            // The two filters exclude each other: the four description fields get the degree
            // filter, and only txtLitro gets the numeric one.
            if (filtroDescrizione)
                FiltroDescrizioneGradi(key, ch);
            else if (filtroNumero)
                FiltroNumerico(key, ch);
        };
        // Skipped for the first field, which has no predecessor to chain from.
        if (precedente)
            setTabOrder(precedente, campo);
        precedente = campo;
    }
    // After the loop, precedente is txtNote, so the check box follows it at the end of the tab
    // chain.
    setTabOrder(precedente, chkDisponibile);

    // The three combo edits show no list selection whenever they take the focus.
    for (TComboEdit* c : {txtVeicolo, txtAlimentazione, txtStato})
        c->events().onCanFocus = [c] { c->setItemIndex(-1); };

    // Record fields in record order, each with its control.
    const char* const nomi[] = {
        "Veicolo",  "Marca",      "Modello",    "Colore",     "Alimentazione", "Targa",
        "Impianti", "Telaio",     "Immatricolazione", "Cilindrata", "Cavalli", "DataAcq",
        "PrezzoAcq", "Telepass",  "Posti",      "Peso",       "Viacard",    "Litro",
        "Uso",      "Pneumatici", "Assi",       "Ambientale", "Officina",   "Compagnia",
        "Incidenti", "Stato",     "Conducente", "CodFisc",    "Recapito",   "Note"};
    // Each record field reads and writes its control through testoCampo and impostaCampo. This
    // handles combo and plain edits alike.
    for (size_t i = 0; i < m_campi.size(); ++i) {
        QWidget* campo = m_campi[i];
        // Both lambdas capture campo by value, so each binding keeps its own control.
        m_elenco.testo(QLatin1String(nomi[i]), [this, campo] { return testoCampo(campo); },
                       [this, campo](const QString& t) { impostaCampo(campo, t); });
    }
    // The sale flag and the six attachment labels are bound after the 30 text fields.
    m_elenco.flag(QStringLiteral("Disponibile"), chkDisponibile)
        .testo(QStringLiteral("File01"), lblFile01)
        .testo(QStringLiteral("File02"), lblFile02)
        .testo(QStringLiteral("File03"), lblFile03)
        .testo(QStringLiteral("Desc01"), lblDesc01)
        .testo(QStringLiteral("Desc02"), lblDesc02)
        .testo(QStringLiteral("Desc03"), lblDesc03);

    // The plate is run through MaiuscoloRifilato as it is typed.
    txtTarga->onTyping = [this] { txtTargaTyping(); };
    txtCodFisc->onKeyUp = [this](int& k, QChar& c) { txtCodFiscKeyUp(k, c); };
    // The km per litre field is normalized when it loses focus.
    txtLitro->onExit = [this] { txtLitroExit(); };

    // Wires every toolbar and navigation button, and the two small owner buttons, to its handler.
    cmdNuovo->onClick = [this] { cmdNuovoClick(); };
    cmdDuplica->onClick = [this] { cmdDuplicaClick(); };
    cmdAllega->onClick = [this] { cmdAllegaClick(); };
    cmdSalva->onClick = [this] { cmdSalvaClick(); };
    cmdTrova->onClick = [this] { cmdTrovaClick(); };
    cmdAnteprima->onClick = [this] { cmdAnteprimaClick(); };
    cmdStampa->onClick = [this] { cmdStampaClick(); };
    cmdPDF->onClick = [this] { cmdPDFClick(); };
    cmdDisponibili->onClick = [this] { cmdDisponibiliClick(); };
    cmdEsporta->onClick = [this] { cmdEsportaClick(); };
    cmdGuida->onClick = [this] { cmdGuidaClick(); };
    cmdEsci->onClick = [this] { cmdEsciClick(); };
    cmdPrimo->onClick = [this] { cmdPrimoClick(); };
    cmdIndietro->onClick = [this] { cmdIndietroClick(); };
    cmdAvanti->onClick = [this] { cmdAvantiClick(); };
    cmdUltimo->onClick = [this] { cmdUltimoClick(); };
    impAutomezzo->onClick = [this] { impAutomezzoClick(); };
    btnCodFisc->onClick = [this] { btnCodFiscClick(); };
}


// Every entry of m_campi is a TComboEdit or a TEdit. Anything that is not a combo is therefore
// read as a plain edit.
QString TfrmFlotta::testoCampo(QWidget* campo) const
{
    if (auto* c = qobject_cast<TComboEdit*>(campo))
        return c->text();
    return static_cast<TEdit*>(campo)->text();
}

// For a combo, the text goes into its inner edit.
void TfrmFlotta::impostaCampo(QWidget* campo, const QString& text)
{
    TEdit* e = qobject_cast<TComboEdit*>(campo) ? qobject_cast<TComboEdit*>(campo)->edit()
                                                 : static_cast<TEdit*>(campo);
    e->setText(text);
    // A long value shows from its beginning.
    e->setCursorPosition(0);
}

// The focus change gives Qt::OtherFocusReason as its reason.
void TfrmFlotta::focalizza(QWidget* campo) { campo->setFocus(Qt::OtherFocusReason); }

// Leaves a blank new card: all fields, the sale flag and the attachment labels are emptied, and no
// combo item is selected. The position label is also cleared, so no archive number is held. The
// focus then goes to the first field.
void TfrmFlotta::pulisciScheda()
{
    for (QWidget* campo : m_campi)
        impostaCampo(campo, QString());
    chkDisponibile->setChecked(false);
    for (TLabel* l : {lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03})
        l->clear();
    for (TComboEdit* c : {txtVeicolo, txtAlimentazione, txtStato})
        c->setItemIndex(-1);
    lblPosizione->clear();
    focalizza(txtVeicolo);
}

// Each time the form is shown, it starts from a blank card.
void TfrmFlotta::FormShow() { pulisciScheda(); }

void TfrmFlotta::cmdNuovoClick() { pulisciScheda(); }

void TfrmFlotta::cmdEsciClick() { Close(); }

// Normalizes to 2 decimals with a plain number form, with "0" as the fallback text.
void TfrmFlotta::txtLitroExit()
{
    // The focus frame is already hidden by the field itself.
    // A decimal figure ("18,5") stays as written; anything else becomes 0.
    const QString t = NormalizzaNumero(txtLitro->text(), 2, FormaNumero::Semplice,
                                       RegolaVuoto::RestaVuoto, QString(), QStringLiteral("0"));
    // The text is written back only when normalization changed it, so a value that is already
    // valid is left untouched.
    if (t != txtLitro->text())
        txtLitro->setText(t);
}

// The text is reprocessed on every keystroke, so the plate is always held in its normalized form.
void TfrmFlotta::txtTargaTyping() { MaiuscoloRifilato(txtTarga); }

// The fiscal code gets the same treatment as the plate, but on key release.
void TfrmFlotta::txtCodFiscKeyUp(int&, QChar&) { MaiuscoloRifilato(txtCodFisc); }

// ---- card operations ----

QString TfrmFlotta::PercorsoArchivio() const
{
    // The archive path is the FileFlotta name appended directly to the program folder.
    return platform::env().programFolder() + QLatin1String(FileFlotta);
}

// Returns the number shown in the navigation box; it is empty after pulisciScheda.
QString TfrmFlotta::Posizione() const { return lblPosizione->text(); }

void TfrmFlotta::ImpostaPosizione(const QString& testo) { lblPosizione->setText(testo); }

// Returns the result of MostraMessaggio to the caller unchanged.
bool TfrmFlotta::Messaggio(TipoMessaggio tipo, const QString& testo) { return MostraMessaggio(tipo, testo, this); }

// Checks the four fields required before a save.
bool TfrmFlotta::ControllaScheda()
{
    struct Obbligo {
        QWidget* campo;
        const char* testo;
    };
    const Obbligo obblighi[] = {
        {txtVeicolo, "Attenzione: per salvare la scheda è necessario indicare il tipo di veicolo."},
        {txtMarca, "Attenzione: per salvare la scheda è necessario indicare la marca del veicolo."},
        {txtModello,
         "Attenzione: per salvare la scheda è necessario indicare il modello del veicolo."},
        {txtTarga, "Attenzione: per salvare la scheda è necessario indicare la targa del veicolo."},
    };
    // Checks run in table order and stop at the first failure, so only one warning is shown per
    // attempt, with the focus on that field.
    for (const Obbligo& o : obblighi) {
        // The text is trimmed first, so a field holding only spaces counts as empty.
        if (Trim(testoCampo(o.campo)).isEmpty()) {
            Avviso(QString::fromUtf8(o.testo), this);
            focalizza(o.campo);
            return false;
        }
    }
    return true;
}

// Clears only the six attachment labels and leaves every data field as it is.
void TfrmFlotta::PulisciAllegati()
{
    for (TLabel* l : {lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03})
        l->clear();
}

// Each of these passes the form as the EditoreArchivio, and the operation works through the
// overrides above: Campi, PercorsoArchivio, Posizione and the rest.
void TfrmFlotta::cmdSalvaClick() { navigazione::Salva(*this); }
void TfrmFlotta::cmdDuplicaClick() { navigazione::Duplica(*this); }
void TfrmFlotta::cmdPrimoClick() { navigazione::Primo(*this); }
void TfrmFlotta::cmdIndietroClick() { navigazione::Indietro(*this); }
void TfrmFlotta::cmdAvantiClick() { navigazione::Avanti(*this); }
void TfrmFlotta::cmdUltimoClick() { navigazione::Ultimo(*this); }
// Loads the card read by a list window, together with its number, through MostraScheda.
void TfrmFlotta::CaricaScheda(const SchedaVista& s, qint64 numero) { MostraScheda(s, numero); }

// Opens the search window under the "flotta" key.
void TfrmFlotta::cmdTrovaClick()
{
    ApriSatellite<TfrmTrovaFlotta>(this, QStringLiteral("flotta"));
}

// Opens the client search under the same "flotta" key, to import owner data into this card.
void TfrmFlotta::impAutomezzoClick()
{
    ApriSatellite<TfrmTrovaClienti>(this, QStringLiteral("flotta"));
}

// Opens the attachment window for the current card under the "flotta" key.
void TfrmFlotta::cmdAllegaClick() { ApriAllegati(this, QStringLiteral("flotta")); }

void TfrmFlotta::cmdDisponibiliClick()
{
    ApriSatellite<TfrmDisponibili>(this);
}

// Opens the archive export window of ExpFlotta.
void TfrmFlotta::cmdEsportaClick()
{
    ApriSatellite<TfrmExpFlotta>(this);
}

// Opens the fiscal code check on the current text of txtCodFisc.
void TfrmFlotta::btnCodFiscClick() { ApriControlloCodFisc(this, txtCodFisc->text()); }

void TfrmFlotta::cmdGuidaClick() { ApriGuida(this, titoloGuida(), paragrafiGuida()); }

namespace {
// Heading shared by the preview, the print and the PDF.
const QString kTitoloScheda = QStringLiteral("SCHEDA AUTOMEZZO");
}

// Builds the 24 printed rows from the controls as they currently stand; nothing is read from the
// archive.
RigheScheda TfrmFlotta::righeScheda() const
{
    // Every value is trimmed before it is placed in a row.
    auto t = [this](QWidget* campo) { return Trim(testoCampo(campo)); };
    auto riga = [](const char* titolo, const QString& valore) {
        return RigaScheda{QString::fromUtf8(titolo), valore};
    };
    // Some rows join two fields. For example, "Fiat" and "Panda" give "Fiat Panda", and empty date
    // and price give "  -  Prezzo: ".
    return {
        riga("Tipo veicolo:", t(txtVeicolo)),
        riga("Marca e modello:", t(txtMarca) + QLatin1Char(' ') + t(txtModello)),
        riga("Colore:", t(txtColore)),
        riga("Alimentazione:", t(txtAlimentazione)),
        riga("Targa:", t(txtTarga)),
        riga("Impianti e accessori:", t(txtImpianti)),
        riga("Telaio:", t(txtTelaio)),
        riga("Data immatricolazione:", t(txtImmatricolazione)),
        riga("Cilindrata:", t(txtCilindrata)),
        riga("Cavalli fiscali / kW:", t(txtCavalli)),
        riga("Data acquisto:", t(txtDataAcq) + QStringLiteral("  -  Prezzo: ") + t(txtPrezzoAcq)),
        riga("Apparato Telepass:", t(txtTelepass)),
        riga("Numero posti:", t(txtPosti)),
        riga("Tessera Viacard:", t(txtViacard)),
        riga("Km al litro:", t(txtLitro)),
        riga("Pneumatici:", t(txtPneumatici)),
        riga("Compatibilità ambientale:", t(txtAmbientale)),
        riga("Compagnia assicurazione:", t(txtCompagnia)),
        riga("Incidenti subiti:", t(txtIncidenti)),
        riga("Stato veicolo:", t(txtStato)),
        riga("Proprietario o responsabile:", t(txtConducente)),
        riga("Codice fiscale:", t(txtCodFisc)),
        riga("Telefono preferenziale:", t(txtRecapito)),
        riga("Note:", t(txtNote)),
    };
}

// Preview and print both recompute the rows on each click.
void TfrmFlotta::cmdAnteprimaClick() { SchedaRegistro::Anteprima(this, kTitoloScheda, righeScheda()); }

void TfrmFlotta::cmdStampaClick() { SchedaRegistro::Stampa(this, kTitoloScheda, righeScheda()); }

void TfrmFlotta::cmdPDFClick()
{
    // Offers "Automezzo.pdf" as the file name.
    SchedaRegistro::PDF(this, kTitoloScheda, righeScheda(), QStringLiteral("Automezzo.pdf"));
}

// Shows the start menu and hides the form rather than destroying it. The global instance keeps its
// widgets, and the next show resets them through FormShow.
void TfrmFlotta::FormClose()
{
    MostraMenuAvvio();
    Hide();
}
