/*
 * The customer register editor: it builds a fixed-size form of five field sections, a button
 * column, a navigation strip and a status line, and binds each control to a named record field
 * through an ElencoCampi. Save, duplicate and the four navigation moves pass the whole form to the
 * navigazione helpers. The form answers them through its archive path, position label, message and
 * record-check methods. Construction can be deferred, and costruisciParti must run before any
 * control pointer is used. Print, preview and PDF share the row list from RigheCard, while search,
 * recontact, export, vehicle import and attachments open as satellite windows of this form.
 */
#include "registers/Clienti.h"

#include "common/Archivio.h"
#include "common/KeyFilters.h"
#include "common/Schede.h"
#include "common/Text.h"
#include "platform/Environment.h"
#include "platform/Form.h"
#include "platform/Messages.h"
#include "platform/Stile.h"
#include "registers/ExpClienti.h"
#include "registers/Ricontatta.h"
#include "registers/TrovaClienti.h"
#include "shell/AllegaCartella.h"
#include "shell/Carta.h"
#include "shell/CodFisc.h"
#include "shell/Guida.h"
#include "shell/Iban.h"
#include "shell/OpenURL.h"
#include "shell/PartitaIVA.h"

#include <QResizeEvent>

#include <algorithm>

#include "registers/TrovaFlotta.h"

// The single global editor instance that the satellite windows and the attachment registration
// refer to.
Globale<TfrmClienti> frmClienti;
// Runs during static initialisation and registers frmClienti under the key "clienti" with
// RegistraAllegati; the bool exists only so that the call has somewhere to go.
static const bool allegati = RegistraAllegati("clienti", frmClienti);

namespace {

// Design size of the content panel. The window's minimum size equals it and the initial size adds
// 20 pixels each way (1015 × 712) before the window is maximised.
constexpr int kContenutoW = 995;
constexpr int kContenutoH = 692;

} // namespace

// The form has no owner. Its controls are built here unless partiDifferite() reports deferred
// construction, in which case costruisciParti must be called before the form is used.
TfrmClienti::TfrmClienti()
    : TForm(nullptr)
{
    setCaption(QStringLiteral(" Tarvolo - Anagrafica Clienti"));

    if (!partiDifferite())
        costruisciParti();
}

// The order matters: costruisci creates every control, and the length limits and the field list
// both dereference those pointers, so they must come after it.
void TfrmClienti::costruisciParti()
{
    costruisci();
    ImpostaFormati();
    // Maximum lengths: the record fields' capacities (typing only).
    const std::pair<TEdit*, int> limiti[] = {
        {txtCognome, 50}, {txtNome, 50}, {txtDitta, 50}, {txtSesso, 1}, {txtRecapito, 50},
        {txtIndirizzoRes, 50}, {txtProvRes->edit(), 2}, {txtComuneRes, 50}, {txtCapRes, 5},
        {txtDataNasc, 30}, {txtComuneNasc, 50}, {txtProvNasc->edit(), 2}, {txtTelCasa, 30},
        {txtTelUff, 30}, {txtTelCel, 30}, {txtPec, 60}, {txtEmail, 50}, {txtCodFisc, 16},
        {txtCarta, 30}, {txtScadeCarta, 30}, {txtPartitaIva, 11}, {txtIban, 27},
        {txtVeicolo, 50}, {txtMarca, 50}, {txtColore, 50}, {txtImmatricolazione, 30},
        {txtAlimentazione, 50}, {txtTarga, 30}, {txtQuestioni, 250}, {txtNote, 250},
        {txtCodiceDest, 7}};
    // The province combos are limited through their inner edit, since MaxLength belongs to TEdit;
    // their limit of 2 matches a two-letter province code.
    for (const auto& [e, n] : limiti)
        e->MaxLength = n;

    // Each string is the record field its control is stored under. testo binds text and flag binds
    // the check box. The six hidden labels are bound too, so the attachment names and descriptions
    // travel with the record although nothing shows them.
    m_campi = std::make_unique<ElencoCampi>(TSchedaCliente::Layout());
    (*m_campi)
        .testo(QStringLiteral("Cognome"), txtCognome)
        .testo(QStringLiteral("Nome"), txtNome)
        .testo(QStringLiteral("Ditta"), txtDitta)
        .testo(QStringLiteral("Sesso"), txtSesso)
        .testo(QStringLiteral("Recapito"), txtRecapito)
        .testo(QStringLiteral("IndirizzoRes"), txtIndirizzoRes)
        .testo(QStringLiteral("ProvRes"), txtProvRes)
        .testo(QStringLiteral("ComuneRes"), txtComuneRes)
        .testo(QStringLiteral("CapRes"), txtCapRes)
        .testo(QStringLiteral("DataNasc"), txtDataNasc)
        .testo(QStringLiteral("ComuneNasc"), txtComuneNasc)
        .testo(QStringLiteral("ProvNasc"), txtProvNasc)
        .testo(QStringLiteral("TelCasa"), txtTelCasa)
        .testo(QStringLiteral("TelUff"), txtTelUff)
        .testo(QStringLiteral("TelCel"), txtTelCel)
        .testo(QStringLiteral("Pec"), txtPec)
        .testo(QStringLiteral("Email"), txtEmail)
        .testo(QStringLiteral("CodFisc"), txtCodFisc)
        .testo(QStringLiteral("Carta"), txtCarta)
        .testo(QStringLiteral("ScadeCarta"), txtScadeCarta)
        .testo(QStringLiteral("PartitaIva"), txtPartitaIva)
        .testo(QStringLiteral("Iban"), txtIban)
        .testo(QStringLiteral("Veicolo"), txtVeicolo)
        .testo(QStringLiteral("Marca"), txtMarca)
        .testo(QStringLiteral("Colore"), txtColore)
        .testo(QStringLiteral("Immatricolazione"), txtImmatricolazione)
        .testo(QStringLiteral("Alimentazione"), txtAlimentazione)
        .testo(QStringLiteral("Targa"), txtTarga)
        .testo(QStringLiteral("Questioni"), txtQuestioni)
        .testo(QStringLiteral("Note"), txtNote)
        .testo(QStringLiteral("CodiceDest"), txtCodiceDest)
        .flag(QStringLiteral("Ricontatta"), chkRicontatta)
        .testo(QStringLiteral("File01"), lblFile01)
        .testo(QStringLiteral("File02"), lblFile02)
        .testo(QStringLiteral("File03"), lblFile03)
        .testo(QStringLiteral("Desc01"), lblDesc01)
        .testo(QStringLiteral("Desc02"), lblDesc02)
        .testo(QStringLiteral("Desc03"), lblDesc03);
}

TfrmClienti::~TfrmClienti() = default;

// Every control is placed in absolute pixels inside panContenuto, which is centred in the
// maximised window. The coordinates below assume the 995 × 692 design size.
void TfrmClienti::costruisci()
{
    setGradient(QColor(0x1E, 0x3C, 0x78), QColor(0xDC, 0xE6, 0xF5));
    setMinimumSize(kContenutoW, kContenutoH);
    resize(kContenutoW + 20, kContenutoH + 20);
    setWindowState(Qt::WindowMaximized);

    panContenuto = new TPanel(this);
    panContenuto->resize(kContenutoW, kContenutoH);
    centraPannello(panContenuto);
    stile::ruolo(panContenuto, stile::Contenitore);

    const QFont fCampo = designFont(QStringLiteral("Verdana"), 10);

    // Builds a 790-wide section box at x = 10 with a 48 × 48 picture at (10, 22). This is why
    // every section's fields start at x0 = 70, clear of the picture's right edge at 58.
    auto sezione = [&](const QString& titolo, const QString& figura, int y, int h) {
        auto* g = new TGroupBox(titolo, panContenuto);
        g->setGeometry(10, y, 790, h);
        stile::ruolo(g, stile::Sezione);
        auto* img = new TImage(g);
        img->setCursor(Qt::ArrowCursor);
        img->setGeometry(10, 22, 48, 48);
        img->setPicture(QStringLiteral(":/img/") + figura);
        return g;
    };
    // Caption 16 high, then the edit 17 pixels lower and 26 high, so one label-plus-edit row needs
    // 43 pixels. That is why rows are placed 44 apart (y = 18, 62, 106). Only the edit is
    // returned; the caption and the TRectangle frame stay owned by the parent.
    auto campo = [&](QWidget* parent, const QString& didascalia, int x, int y, int w) {
        auto* l = new TLabel(didascalia, parent);
        stile::ruolo(l, stile::Didascalia);
        l->setGeometry(x, y, w + 40, 16);
        auto* e = new TEdit(parent);
        e->setFont(fCampo);
        e->setGeometry(x, y + 17, w, 26);
        auto* eff = new TRectangle(parent);
        eff->frame(e);
        return e;
    };
    // Same layout as campo, but the control offers the province list with 12 visible items, and
    // the caption is exactly w wide rather than w + 40.
    auto combo = [&](QWidget* parent, const QString& didascalia, int x, int y, int w) {
        auto* l = new TLabel(didascalia, parent);
        stile::ruolo(l, stile::Didascalia);
        l->setGeometry(x, y, w, 16);
        auto* c = new TComboEdit(parent);
        c->setFont(fCampo);
        c->setGeometry(x, y + 17, w, 26);
        c->setItems(SigleProvince());
        c->setMaxVisibleItems(12);
        auto* eff = new TRectangle(parent);
        eff->frame(c);
        return c;
    };
    // A 26 × 26 clickable picture, the same height as an edit, so it lines up beside a field whose
    // edit sits at the row's y + 17.
    auto icona = [&](QWidget* parent, const QString& figura, int x, int y, const QString& hint) {
        auto* i = new TImage(parent);
        i->setGeometry(x, y, 26, 26);
        i->setPicture(QStringLiteral(":/img/") + figura);
        i->hint = hint;
        return i;
    };

    // 1: personal data and residence.
    grpAnagrafica = sezione(QStringLiteral("Dati anagrafici"), QStringLiteral("clienti_persona.svg"), 4, 158);
    {
        // With three rows this section needs 158 pixels; the other sections have two rows and 112.
        // Each section starts 4 pixels below the previous one: 4, 166, 282, 398 and 514, the last
        // ending at 626.
        QWidget* g = grpAnagrafica;
        const int x0 = 70;
        // Three 230-wide columns 10 apart end at x0 + 710 = 780, inside the 790-wide box. The
        // province combos at x0 + 650, 60 wide, end at the same edge.
        txtCognome = campo(g, QStringLiteral("Cognome:"), x0, 18, 230);
        txtNome = campo(g, QStringLiteral("Nome:"), x0 + 240, 18, 230);
        txtDitta = campo(g, QStringLiteral("Denominazione Ditta:"), x0 + 480, 18, 230);
        txtSesso = campo(g, QStringLiteral("Sesso:"), x0, 62, 50);
        txtRecapito = campo(g, QStringLiteral("Telefono preferenziale:"), x0 + 60, 62, 200);
        txtIndirizzoRes = campo(g, QStringLiteral("Residente in Via / Piazza e numero civico:"), x0 + 270, 62, 370);
        txtProvRes = combo(g, QStringLiteral("Prov."), x0 + 650, 62, 60);
        txtComuneRes = campo(g, QStringLiteral("Comune di residenza:"), x0, 106, 200);
        txtCapRes = campo(g, QStringLiteral("CAP:"), x0 + 210, 106, 70);
        txtDataNasc = campo(g, QStringLiteral("Data di nascita:"), x0 + 290, 106, 120);
        txtComuneNasc = campo(g, QStringLiteral("Comune di nascita:"), x0 + 420, 106, 220);
        txtProvNasc = combo(g, QStringLiteral("Prov."), x0 + 650, 106, 60);
    }
    // 2: phones and mail.
    grpContatti = sezione(QStringLiteral("Recapiti"), QStringLiteral("clienti_telefono.svg"), 166, 112);
    {
        QWidget* g = grpContatti;
        const int x0 = 70;
        txtTelCasa = campo(g, QStringLiteral("Tel. casa:"), x0, 18, 230);
        txtTelUff = campo(g, QStringLiteral("Tel. ufficio:"), x0 + 240, 18, 230);
        txtTelCel = campo(g, QStringLiteral("Tel. cellulare:"), x0 + 480, 18, 230);
        txtPec = campo(g, QStringLiteral("Indirizzo PEC:"), x0, 62, 300);
        // Decorative picture with an arrow cursor and no click handler, placed between the PEC and
        // e-mail fields.
        auto* busta = new TImage(g);
        busta->setCursor(Qt::ArrowCursor);
        busta->setGeometry(x0 + 312, 80, 26, 26);
        busta->setPicture(QStringLiteral(":/img/clienti_busta.svg"));
        // The e-mail edit ends at x0 + 674 and the send icon starts 10 pixels later at x0 + 684,
        // at y 79 to align with the second row's edits.
        txtEmail = campo(g, QStringLiteral("E-mail:"), x0 + 346, 62, 328);
        btnEmail = icona(g, QStringLiteral("clienti_invia.svg"), x0 + 684, 79,
                         QStringLiteral("Invia una e-mail all'indirizzo indicato."));
    }
    // 3: fiscal and payment codes.
    grpCodici = sezione(QStringLiteral("Codici fiscali e di pagamento"), QStringLiteral("clienti_codici.svg"), 282, 112);
    {
        QWidget* g = grpCodici;
        const int x0 = 70;
        txtCodFisc = campo(g, QStringLiteral("Codice fiscale:"), x0, 18, 200);
        // y = 35 is the first row's edit top (18 + 17), so each check icon sits beside its field.
        btnCodFisc = icona(g, QStringLiteral("clienti_verifica.svg"), x0 + 206, 35,
                           QStringLiteral("Controlla il codice fiscale."));
        txtCarta = campo(g, QStringLiteral("Carta di credito n."), x0 + 244, 18, 250);
        btnCarta = icona(g, QStringLiteral("clienti_verifica.svg"), x0 + 500, 35,
                         QStringLiteral("Controlla il numero di carta di credito."));
        txtScadeCarta = campo(g, QStringLiteral("Scadenza:"), x0 + 538, 18, 172);
        txtPartitaIva = campo(g, QStringLiteral("Partita IVA:"), x0, 62, 200);
        btnPartitaIva = icona(g, QStringLiteral("clienti_verifica.svg"), x0 + 206, 79,
                              QStringLiteral("Controlla il numero di partita IVA."));
        txtIban = campo(g, QStringLiteral("IBAN:"), x0 + 244, 62, 330);
        btnIban = icona(g, QStringLiteral("clienti_verifica.svg"), x0 + 580, 79,
                        QStringLiteral("Controlla l'IBAN."));
    }
    // 4: the customer's vehicle.
    grpVeicolo = sezione(QStringLiteral("Automezzo"), QStringLiteral("clienti_auto.svg"), 398, 112);
    {
        QWidget* g = grpVeicolo;
        const int x0 = 70;
        txtVeicolo = campo(g, QStringLiteral("Tipo veicolo:"), x0, 18, 230);
        txtMarca = campo(g, QStringLiteral("Marca e modello:"), x0 + 240, 18, 230);
        // This edit is captioned "Telaio:" and RigheCard prints it after "Telaio:", but it is
        // stored under the record field "Colore".
        txtColore = campo(g, QStringLiteral("Telaio:"), x0 + 480, 18, 230);
        txtImmatricolazione = campo(g, QStringLiteral("Data immatricolazione:"), x0, 62, 230);
        txtAlimentazione = campo(g, QStringLiteral("Alimentazione:"), x0 + 240, 62, 230);
        txtTarga = campo(g, QStringLiteral("Targa:"), x0 + 480, 62, 194);
        impAutomezzo = icona(g, QStringLiteral("clienti_importa.svg"), x0 + 684, 79,
                             QStringLiteral("Importa i dati dal parco automezzi."));
    }
    // 5: pending issues and notes.
    grpNote = sezione(QStringLiteral("Annotazioni"), QStringLiteral("clienti_note.svg"), 514, 112);
    {
        QWidget* g = grpNote;
        const int x0 = 70;
        txtQuestioni = campo(g, QStringLiteral("Questioni in sospeso:"), x0, 18, 530);
        chkRicontatta = new TCheckBox(QStringLiteral("Da ricontattare"), g);
        // The check box sits in the first row's right-hand space, beside the pending-issues field.
        chkRicontatta->setGeometry(x0 + 545, 37, 165, 24);
        chkRicontatta->hint = QStringLiteral("Annota che il cliente è da ricontattare per questioni in sospeso.");
        txtNote = campo(g, QStringLiteral("Note:"), x0, 62, 530);
        txtCodiceDest = campo(g, QStringLiteral("Codice Destinatario:"), x0 + 545, 62, 165);
    }

    // The button column.
    auto* colonna = new TPanel(panContenuto);
    // Column to the right of the 790-wide sections. Twelve 44-high buttons spaced 50 apart from y
    // = 6 put the last at 556, ending at 600 inside the 612-high panel.
    colonna->setGeometry(812, 6, 175, 612);
    stile::ruolo(colonna, stile::Colonna);
    // A table entry: the member pointer to fill, the picture name and the hint. Holding TImage**
    // lets one loop create each button and store it in its member.
    struct Pulsante {
        TImage** p;
        const char* figura;
        const char* hint;
    };
    const Pulsante pulsanti[] = {
        {&cmdNuovo, "nuovo", "Prepara la schermata per la registrazione di una nuova scheda."},
        {&cmdDuplica, "duplica", "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
        {&cmdFile, "allega", "Allega file alla scheda corrente."},
        {&cmdSalva, "salva", "Salva la scheda corrente in archivio."},
        {&cmdTrova, "trova", "Trova una scheda in archivio."},
        {&cmdAnteprima, "anteprima", "Visualizza l'anteprima di stampa."},
        {&cmdStampa, "stampa", "Stampa la scheda corrente."},
        {&cmdPDF, "pdf", "Esporta la scheda in formato PDF."},
        {&cmdRicontatta, "ricontatta", "Visualizza l'elenco dei clienti da ricontattare."},
        {&cmdEsporta, "esporta", "Esporta le schede in archivio in un file di Microsoft Excel."},
        {&cmdGuida, "guida", "Visualizza la pagina della guida sensibile al contesto."},
        {&cmdEsci, "esci", "Esci da questa schermata di lavoro."},
    };
    int y = 6;
    for (const Pulsante& b : pulsanti) {
        auto* i = new TImage(colonna);
        i->setGeometry(8, y, 159, 44);
        stile::pulsanteBarra(i, b.figura);
        // The hints are char literals, converted as UTF-8.
        i->hint = QString::fromUtf8(b.hint);
        *b.p = i;
        y += 50;
    }

    // Navigation strip.
    auto* strip = new TPanel(panContenuto);
    // Strip below the column (6 + 612 = 618, plus a 10-pixel gap), 56 high.
    strip->setGeometry(812, 628, 175, 56);
    stile::ruolo(strip, stile::Colonna);
    const Pulsante frecce[] = {
        {&cmdPrimo, "primo", "Visualizza la prima scheda in archivio."},
        {&cmdIndietro, "indietro", "Visualizza la scheda precedente in archivio."},
        {&cmdAvanti, "avanti", "Visualizza la scheda successiva in archivio."},
        {&cmdUltimo, "ultimo", "Visualizza l'ultima scheda in archivio."},
    };
    // Two arrows on each side of the 40-wide position label at 68..108: the arrows span 4..32 and
    // 38..66 on the left and 109..137 and 143..171 on the right.
    const int xs[] = {4, 38, 109, 143};
    for (int k = 0; k < 4; ++k) {
        auto* i = new TImage(strip);
        i->setGeometry(xs[k], 12, 28, 32);
        stile::pulsanteBarra(i, frecce[k].figura);
        i->hint = QString::fromUtf8(frecce[k].hint);
        *frecce[k].p = i;
    }
    lblPosizione = new TLabel(strip);
    lblPosizione->setGeometry(68, 12, 40, 32);
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setFont(designFont(QStringLiteral("Verdana"), 10, true));
    stile::ruolo(lblPosizione, stile::Titolo);

    // Status line.
    panInfo = new TLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), panContenuto);
    panInfo->setGeometry(10, 648, 790, 30);
    stile::ruolo(panInfo, stile::Stato);
    // Registers panInfo as the form's status line.
    setStatusLine(panInfo);

    // Hidden labels.
    TLabel** nascoste[] = {&lblFile01, &lblFile02, &lblFile03, &lblDesc01, &lblDesc02, &lblDesc03};
    // Attachment file names and descriptions: created hidden and never placed, but bound to
    // File01..Desc03 so that they are saved and loaded with the record.
    for (TLabel** l : nascoste) {
        *l = new TLabel(panContenuto);
        (*l)->hide();
    }

    // Field behaviour: the Enter chain, key filters and the case rules.
    TEdit* catena[] = {txtCognome, txtNome, txtDitta, txtSesso, txtRecapito, txtIndirizzoRes,
                       txtProvRes->edit(), txtComuneRes, txtCapRes, txtDataNasc, txtComuneNasc,
                       txtProvNasc->edit(), txtTelCasa, txtTelUff, txtTelCel, txtPec, txtEmail,
                       txtCodFisc, txtCarta, txtScadeCarta, txtPartitaIva, txtIban, txtVeicolo,
                       txtMarca, txtColore, txtImmatricolazione, txtAlimentazione, txtTarga,
                       txtQuestioni, txtNote, txtCodiceDest};
    // Gradi, Descrizione and Cifre select FiltroDescrizioneGradi, FiltroDescrizione and
    // FiltroCifre respectively; Nessuno lets every key through.
    enum Filtro { Nessuno, Gradi, Descrizione, Cifre };
    // Parallel to catena by index, and both hold 31 entries. For example, entry 9 (txtCapRes), 19
    // (txtCarta) and 21 (txtPartitaIva) get Cifre, and entry 31 (txtCodiceDest) gets Descrizione.
    // A field added to one array needs an entry at the same index in the other, or filtri[i] reads
    // past its end.
    const Filtro filtri[] = {Gradi, Gradi, Gradi, Nessuno, Gradi, Gradi, Gradi, Gradi, Cifre,
                             Nessuno, Nessuno, Nessuno, Nessuno, Nessuno, Nessuno, Gradi, Nessuno,
                             Gradi, Cifre, Nessuno, Cifre, Gradi, Nessuno, Gradi, Gradi, Nessuno,
                             Nessuno, Gradi, Nessuno, Nessuno, Descrizione};
    const int n = int(std::size(catena));
    for (int i = 0; i < n; ++i) {
        TEdit* e = catena[i];
        // Enter moves to the next field, wrapping with (i + 1) % n, so Enter in txtCodiceDest (i =
        // 30) returns to txtCognome.
        TEdit* dopo = catena[(i + 1) % n];
        QWidget* bersaglio = dopo;
        // The focus goes to the province combo itself rather than its inner edit.
        if (dopo == txtProvRes->edit())
            bersaglio = txtProvRes;
        else if (dopo == txtProvNasc->edit())
            bersaglio = txtProvNasc;
        const Filtro f = filtri[i];
        e->onKeyDown = [this, bersaglio, f](int& key, QChar& ch) {
            // Enter is handled before the filter and returns early, so no filter ever sees it.
            if (key == vk::Return) {
                bersaglio->setFocus();
                return;
            }
            switch (f) {
            case Gradi: FiltroDescrizioneGradi(key, ch); break;
            case Descrizione: FiltroDescrizione(key, ch); break;
            case Cifre: FiltroCifre(key, ch); break;
            case Nessuno: break;
            }
        };
    }
    // The province combos are listed through their inner edits, so both typed text and text set
    // from the list pass through MaiuscoloRifilato.
    for (TEdit* e : {txtProvRes->edit(), txtCapRes, txtProvNasc->edit(), txtPec, txtCodFisc,
                     txtIban, txtTarga, txtCodiceDest})
        e->onChange = [e] { MaiuscoloRifilato(e); };
    for (TComboEdit* c : {txtProvRes, txtProvNasc}) {
        // Leaving a combo applies the same rule to its inner edit.
        c->events().onExit = [c] { MaiuscoloRifilato(c->edit()); };
        // Resets the selection to none whenever the combo can take the focus.
        c->events().onCanFocus = [c] { c->setItemIndex(-1); };
    }
    // Runs MaiuscoloAZ after each key and writes back only when the result differs, so a key that
    // changes nothing leaves the text and the cursor alone.
    txtSesso->onKeyUp = [this](int&, QChar&) {
        const QString t = MaiuscoloAZ(txtSesso->text());
        if (t != txtSesso->text())
            txtSesso->setText(t);
    };
    // Trims after every key release.
    txtEmail->onKeyUp = [this](int&, QChar&) {
        if (Trim(txtEmail->text()) != txtEmail->text())
            txtEmail->setText(Trim(txtEmail->text()));
    };
    // Trims again on exit, covering changes made without a key release.
    txtEmail->onExit = [this] {
        if (Trim(txtEmail->text()) != txtEmail->text())
            txtEmail->setText(Trim(txtEmail->text()));
    };
    // The check box sits between the pending issues and the notes when tabbing.
    QWidget::setTabOrder(txtQuestioni, chkRicontatta);
    QWidget::setTabOrder(chkRicontatta, txtNote);

    // Each picture forwards its click to the member handler of the same name; a picture has no
    // action of its own.
    cmdNuovo->onClick = [this] { cmdNuovoClick(); };
    cmdDuplica->onClick = [this] { cmdDuplicaClick(); };
    cmdFile->onClick = [this] { cmdFileClick(); };
    cmdSalva->onClick = [this] { cmdSalvaClick(); };
    cmdTrova->onClick = [this] { cmdTrovaClick(); };
    cmdAnteprima->onClick = [this] { cmdAnteprimaClick(); };
    cmdStampa->onClick = [this] { cmdStampaClick(); };
    cmdPDF->onClick = [this] { cmdPDFClick(); };
    cmdRicontatta->onClick = [this] { cmdRicontattaClick(); };
    cmdEsporta->onClick = [this] { cmdEsportaClick(); };
    cmdGuida->onClick = [this] { cmdGuidaClick(); };
    cmdEsci->onClick = [this] { cmdEsciClick(); };
    cmdPrimo->onClick = [this] { cmdPrimoClick(); };
    cmdIndietro->onClick = [this] { cmdIndietroClick(); };
    cmdAvanti->onClick = [this] { cmdAvantiClick(); };
    cmdUltimo->onClick = [this] { cmdUltimoClick(); };
    btnEmail->onClick = [this] { btnEmailClick(); };
    btnCodFisc->onClick = [this] { btnCodFiscClick(); };
    btnPartitaIva->onClick = [this] { btnPartitaIvaClick(); };
    btnCarta->onClick = [this] { btnCartaClick(); };
    btnIban->onClick = [this] { btnIbanClick(); };
    impAutomezzo->onClick = [this] { impAutomezzoClick(); };
}


// findChildren reaches every TEdit under the form, including the province combos' inner edits. The
// hidden attachment labels and the position label are cleared as well, then the focus returns to
// the first field.
void TfrmClienti::Pulisci()
{
    for (QLineEdit* e : findChildren<TEdit*>())
        e->clear();
    chkRicontatta->setChecked(false);
    for (TLabel* l : {lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03, lblPosizione})
        l->clear();
    txtCognome->setFocus();
}

// Every show starts from an empty form.
void TfrmClienti::FormShow()
{
    Pulisci();
}

// The start menu comes back and the form is only hidden, so the global instance and its controls
// remain for the next show.
void TfrmClienti::FormClose()
{
    MostraMenuAvvio();
    Hide();
}

// Besides clearing the text, this sets both combos' selection to none.
void TfrmClienti::cmdNuovoClick()
{
    Pulisci();
    txtProvRes->setItemIndex(-1);
    txtProvNasc->setItemIndex(-1);
}

// Requires a surname and then a name, both trimmed, so blanks alone fail. Only the first missing
// one is reported: it gets an Avviso and the focus, and the result is false.
bool TfrmClienti::ControllaScheda()
{
    if (Trim(txtCognome->text()).isEmpty()) {
        Avviso(QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il cognome del cliente."), this);
        txtCognome->setFocus();
        return false;
    }
    if (Trim(txtNome->text()).isEmpty()) {
        Avviso(QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del cliente."), this);
        txtNome->setFocus();
        return false;
    }
    return true;
}

// Each handler passes the whole form to the matching navigazione function.
void TfrmClienti::cmdSalvaClick() { navigazione::Salva(*this); }
void TfrmClienti::cmdDuplicaClick() { navigazione::Duplica(*this); }
void TfrmClienti::cmdPrimoClick() { navigazione::Primo(*this); }
void TfrmClienti::cmdIndietroClick() { navigazione::Indietro(*this); }
void TfrmClienti::cmdAvantiClick() { navigazione::Avanti(*this); }
void TfrmClienti::cmdUltimoClick() { navigazione::Ultimo(*this); }

// FileClienti is a Latin-1 string appended directly to the program folder.
QString TfrmClienti::PercorsoArchivio() const
{
    return platform::env().programFolder() + QString::fromLatin1(FileClienti);
}

// The current position is kept only as the text of lblPosizione.
QString TfrmClienti::Posizione() const { return lblPosizione->text(); }
void TfrmClienti::ImpostaPosizione(const QString& testo) { lblPosizione->setText(testo); }

// Returns whatever MostraMessaggio returns for this message type.
bool TfrmClienti::Messaggio(TipoMessaggio tipo, const QString& testo) { return MostraMessaggio(tipo, testo, this); }

// Clears only the six attachment labels; unlike Pulisci, it leaves the fields and the position
// label alone.
void TfrmClienti::PulisciAllegati()
{
    for (TLabel* l : {lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03})
        l->clear();
}

void TfrmClienti::FocusPrimoCampo() { txtCognome->setFocus(); }

// Forwards the record and its number to MostraScheda.
void TfrmClienti::CaricaScheda(const SchedaVista& s, qint64 numero) { MostraScheda(s, numero); }

// The rows follow a print order that differs from the form order, and every value is trimmed. Some
// rows combine fields: surname "X" and name "Y" give "X Y". Empty fields still produce their row
// with separators, so an empty card prints "N.   -  Scadenza: ". The check box and the attachments
// are not printed.
RigheScheda TfrmClienti::RigheCard() const
{
    auto t = [](const QLineEdit* e) { return Trim(e->text()); };
    auto tc = [](const TComboEdit* c) { return Trim(c->text()); };
    return {
        {QStringLiteral("Cognome e nome:"), t(txtCognome) + QLatin1Char(' ') + t(txtNome)},
        {QStringLiteral("Data di nascita:"), t(txtDataNasc)},
        {QStringLiteral("Comune di nascita:"), t(txtComuneNasc) + QLatin1Char(' ') + tc(txtProvNasc)},
        {QStringLiteral("Codice Destinatario:"), t(txtCodiceDest)},
        {QStringLiteral("Telefono preferenziale:"), t(txtRecapito)},
        {QStringLiteral("Indirizzo di residenza:"), t(txtIndirizzoRes)},
        {QStringLiteral("Comune di residenza:"), t(txtComuneRes) + QLatin1Char(' ') + tc(txtProvRes)},
        {QStringLiteral("Denominazione Ditta:"), t(txtDitta)},
        {QStringLiteral("Tel. casa:"), t(txtTelCasa)},
        {QStringLiteral("Tel. ufficio:"), t(txtTelUff)},
        {QStringLiteral("Tel. cellulare:"), t(txtTelCel)},
        {QStringLiteral("Indirizzo PEC:"), t(txtPec)},
        {QStringLiteral("E-mail:"), t(txtEmail)},
        {QStringLiteral("Codice fiscale:"), t(txtCodFisc)},
        {QStringLiteral("Partita IVA:"), t(txtPartitaIva)},
        {QStringLiteral("Carta di credito:"),
         QStringLiteral("N. ") + t(txtCarta) + QStringLiteral("  -  Scadenza: ") + t(txtScadeCarta)},
        {QStringLiteral("IBAN:"), t(txtIban)},
        {QStringLiteral("Tipo veicolo:"), t(txtVeicolo)},
        {QStringLiteral("Marca e modello:"), t(txtMarca)},
        {QStringLiteral("Targa:"), t(txtTarga)},
        {QStringLiteral("Data immatricolazione:"),
         t(txtImmatricolazione) + QStringLiteral("  -  Telaio: ") + t(txtColore)},
        {QStringLiteral("Alimentazione:"), t(txtAlimentazione)},
        {QStringLiteral("Questioni in sospeso:"), t(txtQuestioni)},
        {QStringLiteral("Note:"), t(txtNote)},
    };
}

namespace {
// Title shared by print, preview and PDF.
const QString kTitoloCard = QStringLiteral("SCHEDA ANAGRAFICA CLIENTE");
}

void TfrmClienti::cmdStampaClick() { SchedaRegistro::Stampa(this, kTitoloCard, RigheCard()); }
void TfrmClienti::cmdAnteprimaClick() { SchedaRegistro::Anteprima(this, kTitoloCard, RigheCard()); }
void TfrmClienti::cmdPDFClick()
{
    // "Cliente.pdf" is passed as the PDF file name.
    SchedaRegistro::PDF(this, kTitoloCard, RigheCard(), QStringLiteral("Cliente.pdf"));
}

void TfrmClienti::btnEmailClick()
{
    // Builds a mailto link from the trimmed address and wraps it in double quotes before passing
    // it to TMisc::Open; an empty address is passed as well.
    TMisc::Open(QLatin1Char('"') + mailtoLink(Trim(txtEmail->text())) + QLatin1Char('"'));
}

void TfrmClienti::cmdTrovaClick()
{
    // Opens the search window as a satellite of this form with the key "clienti".
    ApriSatellite<TfrmTrovaClienti>(this, QStringLiteral("clienti"));
}

void TfrmClienti::cmdRicontattaClick()
{
    ApriSatellite<TfrmRicontatta>(this);
}

void TfrmClienti::cmdEsportaClick()
{
    ApriSatellite<TfrmExpClienti>(this);
}

void TfrmClienti::cmdEsciClick() { Close(); }

void TfrmClienti::impAutomezzoClick()
{
    // The fleet search window is opened with the same "clienti" key as the customer search.
    ApriSatellite<TfrmTrovaFlotta>(this, QStringLiteral("clienti"));
}

void TfrmClienti::cmdFileClick() { ApriAllegati(this, QStringLiteral("clienti")); }

// Passes the fiscal code exactly as typed, while the other three checks pass trimmed text.
void TfrmClienti::btnCodFiscClick() { ApriControlloCodFisc(this, txtCodFisc->text()); }

void TfrmClienti::btnPartitaIvaClick()
{
    // Created with this form as parent and filled with the trimmed number. ShowModal blocks until
    // the dialog closes, then the dialog is deleted; nothing is copied back into the form.
    auto* d = new TfrmPartitaIva(this);
    d->txtPartitaIva->setText(Trim(txtPartitaIva->text()));
    d->ShowModal();
    delete d;
}

void TfrmClienti::btnCartaClick()
{
    // Same pattern as the VAT-number check, for the credit card number.
    auto* d = new TfrmCarta(this);
    d->txtNumero->setText(Trim(txtCarta->text()));
    d->ShowModal();
    delete d;
}

void TfrmClienti::btnIbanClick()
{
    // Same pattern again, for the IBAN.
    auto* d = new TfrmIban(this);
    d->txtIban->setText(Trim(txtIban->text()));
    d->ShowModal();
    delete d;
}

// Title of the help window opened by cmdGuidaClick.
QString TfrmClienti::titoloGuida() { return QStringLiteral("Applicazione Anagrafica Clienti."); }

// Paragraphs of the help window, in display order.
QStringList TfrmClienti::paragrafiGuida()
{
    return {
        QStringLiteral("L'applicazione Anagrafica Clienti velocizza la compilazione delle schede di lavoro e "
                       "dei preventivi, che possono importarne i dati dei clienti, e funge da rubrica completa "
                       "con invio di e-mail e controllo di codice fiscale, partita IVA, numero di carta di "
                       "credito e IBAN."),
        QStringLiteral("Per ogni cliente si possono registrare i dati anagrafici, il Codice Destinatario "
                       "assegnato dal Sistema di Interscambio per la fatturazione elettronica, i numeri di "
                       "telefono, gli indirizzi e-mail e PEC e il telefono preferenziale."),
        QStringLiteral("La scheda contiene anche i dati dell'automezzo del cliente (tipo, marca e modello, "
                       "telaio, data di immatricolazione, alimentazione e targa) e il campo libero \"Note\"."),
        QStringLiteral("Per inserire una nuova scheda premere Nuovo, compilare i campi e premere Salva. Per "
                       "modificarne una, visualizzarla con le frecce di navigazione o con la ricerca, "
                       "apportare le modifiche e premere Salva."),
        QStringLiteral("Nel campo \"Questioni in sospeso\" si annotano le questioni aperte con il cliente; "
                       "spuntando la casella Da ricontattare la scheda compare nell'elenco aperto dal pulsante "
                       "Da ricontattare."),
        QStringLiteral("Il pulsante Duplica serve per i clienti con più automezzi: visualizzare la scheda "
                       "archiviata, premere Duplica, inserire i dati del nuovo automezzo e premere Salva."),
        QStringLiteral("La ricerca può usare uno o più filtri contemporaneamente, ad esempio per trovare tutti i "
                       "clienti con un certo tipo di veicolo, residenti nello stesso comune o con determinate "
                       "questioni in sospeso."),
        QStringLiteral("A ogni scheda si possono allegare fino a tre file di qualsiasi tipo (ad esempio la "
                       "scansione di un documento d'identità), ciascuno con una descrizione, da aprire con il "
                       "pulsante Apri."),
        QStringLiteral("I pulsanti di controllo verificano codice fiscale, partita IVA (indicando anche "
                       "l'ufficio provinciale che l'ha rilasciata), carta di credito e IBAN; il pulsante "
                       "e-mail avvia il programma di posta del computer con il destinatario già compilato."),
        QStringLiteral("Ogni scheda può essere stampata o salvata in formato PDF, e l'intero archivio può "
                       "essere esportato in un file di Microsoft Excel."),
    };
}

// Opens the help window with the title and paragraphs defined above.
void TfrmClienti::cmdGuidaClick() { ApriGuida(this, titoloGuida(), paragrafiGuida()); }
