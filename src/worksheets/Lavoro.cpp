/*
 * Work-sheet editor window. It lays out a toolbar, a header field area and a 20-row line-items
 * panel that sits over the header and starts hidden. It wires the Enter and Tab chains, number
 * rules, buttons and hints, and it maps every control to a record field through ElencoCampi.
 * Browsing, saving and numbering go through the navigazione functions, which are given this form;
 * the form supplies loading, filling, checks, the record position and the sheet number. Toolbar
 * buttons open satellite windows for search, printing, preview, PDF, export, customer import and
 * numbering, and most of them hide the line-items panel first.
 */
#include "worksheets/Lavoro.h"

#include "common/IniFile.h"
#include "common/KeyFilters.h"
#include "common/Numeri.h"
#include "common/Schede.h"
#include "common/Text.h"
#include "platform/Stile.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "registers/TrovaClienti.h"
#include "shell/AllegaCartella.h"
#include "shell/CodFisc.h"
#include "shell/Guida.h"
#include "worksheet_documents/NumerazioneDoc.h"

// The satellites of the sheet join here as they are built, one marked line each.
// -- TfrmTrovaLavoro
#include "worksheet_documents/TrovaLavoro.h"
// -- TfrmDaRiconsegnare
#include "worksheet_documents/DaRiconsegnare.h"
// -- TfrmExpLavoro
#include "worksheet_documents/ExpLavoro.h"
// -- TfrmStampaLav
#include "worksheet_documents/StampaLav.h"
// -- TfrmAnteprimaLav
#include "worksheet_documents/AnteprimaLav.h"
// -- TfrmCrea_PDF_Lav
#include "worksheet_documents/Crea_PDF_Lav.h"
// -- TfrmStampaDet
#include "worksheet_documents/StampaDet.h"
// -- TfrmImportaMagazzinoDoc
#include "worksheet_documents/ImportaMagazzinoDoc.h"
// --

#include <QApplication>
#include <QEvent>
#include <QResizeEvent>

#include <algorithm>
#include <limits>

Globale<TfrmLavoro> frmLavoro;
// RegistraAllegati runs during static initialisation with the "lavoro" key and the global form;
// the flag only exists to force that call.
[[maybe_unused]] static const bool allegati = RegistraAllegati("lavoro", frmLavoro);

namespace {

// The sheet fits a 1024 x 768 screen with the window maximised.
constexpr int kDesignW = 1000;
// With kDesignW, these are the design size of the panel. The constructor sizes the window to 1020
// x 658, that is 1000 + 20 by 612 + 26 + 20.
constexpr int kDesignH = 612;
// The field area starts at this y, and each toolbar group is kBarraH - 8 = 50 pixels high.
constexpr int kBarraH = 58; // toolbar
// resizeEvent keeps a status line of this height along the bottom edge of the window.
constexpr int kInfoH = 26; // status line


// Members of the 20 rows, by column.
#define TV_RIGHE(M, col)                                                                                     \
    {                                                                                                        \
        &TfrmLavoro::col##01, &TfrmLavoro::col##02, &TfrmLavoro::col##03, &TfrmLavoro::col##04,              \
            &TfrmLavoro::col##05, &TfrmLavoro::col##06, &TfrmLavoro::col##07, &TfrmLavoro::col##08,          \
            &TfrmLavoro::col##09, &TfrmLavoro::col##10, &TfrmLavoro::col##11, &TfrmLavoro::col##12,          \
            &TfrmLavoro::col##13, &TfrmLavoro::col##14, &TfrmLavoro::col##15, &TfrmLavoro::col##16,          \
            &TfrmLavoro::col##17, &TfrmLavoro::col##18, &TfrmLavoro::col##19, &TfrmLavoro::col##20           \
    }
// Each table holds pointers to members, so this->*kQuant[i] reaches row i + 1's quantity edit.
// Riga and costruisciDettagli index all eight tables with the same i, so every table must list
// rows 01 to 20 in order.
TLabel* TfrmLavoro::* const kNum[20] = TV_RIGHE(TLabel, lblNum);
TEdit* TfrmLavoro::* const kQuant[20] = TV_RIGHE(TEdit, txtQuant);
TEdit* TfrmLavoro::* const kCodice[20] = TV_RIGHE(TEdit, txtCodice);
TEdit* TfrmLavoro::* const kDescrizione[20] = TV_RIGHE(TEdit, txtDescrizione);
TEdit* TfrmLavoro::* const kPrezzo[20] = TV_RIGHE(TEdit, txtPrezzo);
TEdit* TfrmLavoro::* const kPercSconto[20] = TV_RIGHE(TEdit, txtPercSconto);
TCheckBox* TfrmLavoro::* const kEs[20] = TV_RIGHE(TCheckBox, chkEs);
TImage* TfrmLavoro::* const kMag[20] = TV_RIGHE(TImage, impMag);
#undef TV_RIGHE

// Pads the number to two digits: 7 gives "07". This suffix builds the field names, such as
// Quant07, and the picker tag lav_art_07. A number with three digits is kept whole.
QString dueCifre(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A header field's edit: a combo edit keeps its text, length and keys in its own edit.
TEdit* editDi(QWidget* campo)
{
    if (auto* c = qobject_cast<TComboEdit*>(campo))
        return c->edit();
    // Every widget that is not a combo must be a TEdit, because this cast is static and unchecked.
    return static_cast<TEdit*>(campo);
}

// Creates a label that is never shown and only holds text. The archive path, year, numbering start
// and attachment names and descriptions are kept in such labels.
TLabel* nascosta(QWidget* parent)
{
    auto* l = new TLabel(parent);
    l->hide();
    return l;
}

// The numbering start as a whole number (optional sign, digits); nothing for any
// other text or a value out of range.
std::optional<qint64> InteroInizio(const QString& testo)
{
    QString t = Trim(testo);
    bool negativo = false;
    if (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'))) {
        negativo = t.startsWith(QLatin1Char('-'));
        t = t.mid(1);
    }
    // Text that is empty after the sign, rejected by SoloCifre, or longer than 10 characters gives
    // nothing. The 10-character cap keeps the value below 10^10, well inside qint64.
    if (t.isEmpty() || !SoloCifre(t) || t.size() > 10)
        return std::nullopt;
    const qint64 v = negativo ? -t.toLongLong() : t.toLongLong();
    // Only values that fit in qint32 pass. For example, "3000000000" has 10 digits but exceeds
    // 2147483647 and gives nothing, while "-5" gives -5 and "+" alone gives nothing.
    if (v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min())
        return std::nullopt;
    return v;
}

// Shows or hides the header behind the line-items panel with it, so that Tab and
// Shift+Tab never reach a field the user cannot see.
class CoperturaDettagli : public QObject {
public:
    // The filter is a child of the panel, so it is deleted with the panel. The covered widget must
    // live at least as long as the panel.
    CoperturaDettagli(QWidget* pannello, QWidget* coperto)
        : QObject(pannello), m_coperto(coperto)
    {
        pannello->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A window hiding or showing as a whole changes nothing: only the panel's own state counts.
        if (e->type() == QEvent::Show || e->type() == QEvent::Hide) {
            auto* pannello = static_cast<QWidget*>(o);
            // isVisibleTo(parent) looks only at the panel's own shown state and its ancestors up
            // to the parent. The covered header is therefore hidden exactly while the panel is set
            // to show, whether or not the window is on screen.
            m_coperto->setVisible(!pannello->isVisibleTo(pannello->parentWidget()));
        }
        // The event is passed on to the base handler and is not consumed, so the panel still
        // handles its own show and hide.
        return QObject::eventFilter(o, e);
    }

private:
    QWidget* m_coperto;
};

} // namespace

// The help paragraphs that cmdGuidaClick passes to ApriGuida, one string per paragraph, in display
// order.
QStringList GuidaSchedeLavoro()
{
    return {
        QStringLiteral(
            "L'applicazione Schede di Lavoro consente di emettere la scheda di accettazione dei "
            "veicoli in officina, da stampare e consegnare al cliente su richiesta, e di registrare "
            "ogni intervento tecnico eseguito: i dati del veicolo (targa, marca e modello, telaio, "
            "data di immatricolazione, alimentazione, livello del carburante, chilometri percorsi, "
            "scadenza del tagliando, livelli dell'olio, garanzia), i dati del cliente, la data e "
            "l'ora di accettazione, il luogo dell'intervento (ad esempio in sede o su strada), il "
            "meccanico esecutore, le anomalie segnalate dal cliente, i controlli effettuati, i "
            "lavori eseguiti, i ricambi e i materiali utilizzati, le raccomandazioni per il "
            "cliente, la data e l'ora di riconsegna del veicolo."),
        QStringLiteral(
            "La funzione \"Riepilogo Schede di Lavoro Emesse\" riporta, per un intervallo di tempo, "
            "le schede emesse per ciascun cliente o veicolo con il totale degli importi incassati."),
        QStringLiteral(
            "Nella scheda si registrano anche lo stato dei lavori (riparato o revisionato, non "
            "riparabile, pronto per la riconsegna), il numero, la data e l'importo della ricevuta "
            "o fattura emessa; una sezione apposita accoglie l'elenco dettagliato dei prodotti e "
            "dei servizi forniti, che può essere stampato."),
        QStringLiteral(
            "La casella Riconsegnato indica che il veicolo è stato riconsegnato al cliente; con un "
            "clic si ottiene l'elenco dei veicoli non ancora riconsegnati."),
        QStringLiteral(
            "Per archiviare una scheda premere Nuovo, compilare i campi e premere Salva. Per "
            "aggiornare una scheda, richiamarla con la ricerca o scorrendo l'archivio con le "
            "frecce, apportare le modifiche e premere Salva."),
        QStringLiteral(
            "Il pulsante Nuovo numera la scheda contando le schede già presenti in archivio, "
            "partendo da 1 per un archivio vuoto; se una scheda salvata porta già quel numero, "
            "propone il primo numero successivo che nessuna scheda porta. Un numero iniziale più "
            "alto si imposta con l'apposito pulsante di numerazione."),
        QStringLiteral(
            "I dati del cliente e del veicolo possono essere importati dall'archivio dei clienti; "
            "il pulsante Stampa stampa la scheda, che può anche essere visualizzata in anteprima o "
            "esportata in formato PDF; la scheda con l'elenco dettagliato dei prodotti e dei "
            "servizi si stampa con il pulsante Stampa della schermata che mostra l'elenco."),
        QStringLiteral(
            "La ricerca combina più criteri contemporaneamente (ad esempio i lavori di un "
            "meccanico in un giorno o in un mese, di un cliente, su un veicolo); a ogni scheda si "
            "possono allegare file di qualsiasi tipo."),
        QStringLiteral(
            "Il pulsante Esporta scrive tutte le schede in archivio in un foglio di calcolo in "
            "formato XLS, che può essere aperto da qualsiasi programma in grado di leggere questo "
            "formato, come Microsoft Excel, Open Office o Libre Office."),
    };
}

// Sets up only the window itself: caption, gradient, font and a size of design plus margins.
// costruisciParti builds the controls, and the constructor skips that step when partiDifferite()
// is true.
TfrmLavoro::TfrmLavoro()
    : TForm(nullptr)
{
    setCaption(QStringLiteral(" Tarvolo - Archivio Schede di Lavoro"));
    setGradient(QColor(0x3C, 0x5A, 0x7D), QColor(0xC8, 0xD6, 0xE6));
    setFont(designFont(QStringLiteral("Verdana"), 10));
    resize(kDesignW + 20, kDesignH + kInfoH + 20);

    if (!partiDifferite())
        costruisciParti();
}

// The order matters. collega uses widgets that costruisci and costruisciDettagli create, and
// FormCreate then sets their maximum lengths. Calling collega earlier would reach unset members.
void TfrmLavoro::costruisciParti()
{
    setWindowState(Qt::WindowMaximized);
    costruisci();
    costruisciDettagli();
    collega();
    FormCreate();
}

TfrmLavoro::~TfrmLavoro() = default;

// Creates every header control at fixed design coordinates. The outer panel is passed to
// centraPannello with kInfoH so that room is left for the status line.
void TfrmLavoro::costruisci()
{
    panContainer = new TPanel(this);
    panContainer->setGeometry(0, 0, kDesignW, kDesignH);
    centraPannello(panContainer, kInfoH);
    shpContainer = new TPanel(panContainer);
    shpContainer->setGeometry(0, 0, kDesignW, kDesignH);
    stile::ruolo(shpContainer, stile::Contenitore);

    // ---- Toolbar ----
    struct Gruppo {
        TPanel** pannello;
        std::vector<std::pair<TImage**, const char*>> immagini;
    };
    // A {nullptr, nullptr} entry reserves the record-position label between Indietro and Avanti.
    // Only shpRecord has such an entry, so lblPosizione is created exactly once.
    const Gruppo gruppi[] = {
        {&shpNuovo, {{&cmdNuovo, "nuovo"}, {&cmdSalva, "salva"}, {&cmdTrova, "trova"}, {&cmdImporta, "importa"}}},
        {&shpStampa, {{&cmdAnteprima, "anteprima"}, {&cmdStampa, "stampa"}, {&cmdPDF, "pdf"}}},
        {&shpAllega, {{&cmdAllega, "allega"}, {&cmdRiconsegnati, "riconsegnati"}}},
        {&shpRecord, {{&cmdPrimo, "primo"}, {&cmdIndietro, "indietro"}, {nullptr, nullptr},
                      {&cmdAvanti, "avanti"}, {&cmdUltimo, "ultimo"}}},
        {&shpNumerazione, {{&cmdNumerazione, "numerazione"}, {&cmdEsporta, "esporta"}}},
        {&shpInfo, {{&cmdGuida, "guida"}}},
        {&shpEsci, {{&cmdEsci, "esci"}}},
    };
    constexpr int kBottone = 50;
    constexpr int kPosizione = 50;
    int x = 6;
    // A group's width is 2 plus, for each entry, its 50-pixel slot and 2 pixels of gap. For
    // example, shpStampa with three buttons is 2 + 3 x 52 = 158 pixels wide, and the next group
    // starts 6 pixels after it.
    for (const Gruppo& g : gruppi) {
        int w = 2;
        for (const auto& im : g.immagini)
            w += (im.first ? kBottone : kPosizione) + 2;
        auto* p = new TPanel(shpContainer);
        p->setGeometry(x, 4, w, kBarraH - 8);
        stile::ruolo(p, stile::Colonna);
        *g.pannello = p;
        int xi = 2;
        for (const auto& im : g.immagini) {
            if (!im.first) {
                lblPosizione = new TLabel(p);
                lblPosizione->setGeometry(xi, 4, kPosizione, kBarraH - 16);
                lblPosizione->setAlignment(Qt::AlignCenter);
                lblPosizione->setFont(designFont(QStringLiteral("Verdana"), 11, true));
                stile::ruolo(lblPosizione, stile::Titolo);
                xi += kPosizione + 2;
                continue;
            }
            auto* img = new TImage(p);
            img->setGeometry(xi, 2, kBottone, kBarraH - 12);
            // The icon resource is the entry's name after lavoro_, for example
            // :/img/lavoro_salva.svg.
            img->setPicture(QStringLiteral(":/img/lavoro_%1.svg").arg(QLatin1String(im.second)));
            *im.first = img;
            xi += kBottone + 2;
        }
        x += w + 6;
    }
    // The exit button sits at the right end.
    shpEsci->move(kDesignW - 6 - shpEsci->width(), shpEsci->y());
    // After the exit group moves to the right end, shpInfo is placed 6 pixels to its left. The
    // other groups keep their places from the loop.
    shpInfo->move(shpEsci->x() - 6 - shpInfo->width(), shpInfo->y());

    // ---- Field area ----
    shpSfondo = new TPanel(shpContainer);
    // The field area fills the panel under the toolbar and is 612 - 58 = 554 pixels high. The
    // line-items panel later copies this geometry.
    shpSfondo->setGeometry(0, kBarraH, kDesignW, kDesignH - kBarraH);

    const QFont fontDidascalia = designFont(QStringLiteral("Verdana"), 9);
    const QFont fontCampo = designFont(QStringLiteral("Verdana"), 10, true);
    auto didascalia = [&](QWidget* parent, const QString& testo, int x0, int y0, int w) {
        auto* l = new TLabel(testo, parent);
        l->setFont(fontDidascalia);
        l->setGeometry(x0, y0, w, 16);
        return l;
    };
    // A field with its caption above it.
    auto campo = [&](QWidget* parent, const QString& testo, int x0, int y0, int w, int wDid = 0) {
        // wDid lets a caption be wider than its edit, and 0 means the edit's width. The edit sits
        // 18 pixels under its caption and is 24 pixels high, so one field takes 42 of the 46
        // pixels in kRiga.
        didascalia(parent, testo, x0, y0, wDid > 0 ? wDid : w);
        auto* e = new TEdit(parent);
        e->setFont(fontCampo);
        e->setGeometry(x0, y0 + 18, w, 24);
        return e;
    };
    // Same layout as campo, but it makes a TComboEdit with a fixed list of items, which the user
    // can still overtype.
    auto combo = [&](QWidget* parent, const QString& testo, int x0, int y0, int w, const QStringList& voci) {
        didascalia(parent, testo, x0, y0, w);
        auto* c = new TComboEdit(parent);
        c->setFont(fontCampo);
        c->setGeometry(x0, y0 + 18, w, 24);
        c->setItems(voci);
        return c;
    };
    // The stamp icon sits 4 pixels to the right of its edit and is 24 x 24. For example, the
    // intake date edit spans x 10 to 120, so its icon spans 124 to 148, and the time field starts
    // at 210.
    auto timbro = [&](QWidget* parent, TEdit* e, const char* figura) {
        auto* img = new TImage(parent);
        img->setGeometry(e->x() + e->width() + 4, e->y(), 24, 24);
        img->setPicture(QStringLiteral(":/img/lavoro_%1.svg").arg(QLatin1String(figura)));
        return img;
    };
    auto sezione = [&](const QString& titolo, int x0, int y0, int w, int h) {
        auto* g = new TGroupBox(titolo, shpSfondo);
        g->setGeometry(x0, y0, w, h);
        stile::ruolo(g, stile::Sezione);
        return g;
    };
    auto riquadro = [&](int x0, int y0, int w, int h) {
        auto* p = new TPanel(shpSfondo);
        p->setGeometry(x0, y0, w, h);
        stile::ruolo(p, stile::Sezione);
        return p;
    };

    // Two columns, each 488 pixels wide, at x 8 and x 504. The right column ends at 992, which is
    // 8 pixels inside the 1000-pixel panel.
    constexpr int kColSx = 8;
    constexpr int kColDx = 504;
    constexpr int kColW = 488;
    constexpr int kRiga = 46;
    constexpr int kTesta = 20; // first row of a group box, under its title

    // Vehicle
    shpSezione01 = sezione(QStringLiteral("Veicolo"), kColSx, 6, kColW, kTesta + 4 * kRiga + 8);
    QWidget* s = shpSezione01;
    int y = kTesta;
    txtVeicolo = campo(s, QStringLiteral("Tipo veicolo:"), 10, y, 200);
    txtMarca = campo(s, QStringLiteral("Marca e modello:"), 220, y, 258);
    y += kRiga;
    txtColore = campo(s, QStringLiteral("Telaio:"), 10, y, 200);
    txtImmatricolazione = campo(s, QStringLiteral("Data immatricolazione:"), 220, y, 122, 140);
    txtAlimentazione = campo(s, QStringLiteral("Alimentazione:"), 362, y, 116);
    y += kRiga;
    txtTarga = campo(s, QStringLiteral("Targa:"), 10, y, 120);
    chkGaranzia = new TCheckBox(QStringLiteral("Garanzia"), s);
    chkGaranzia->setFont(fontCampo);
    chkGaranzia->setGeometry(138, y + 18, 96, 24);
    txtCarburante = combo(s, QStringLiteral("Livello carburante:"), 242, y, 126,
                          {QStringLiteral("Riserva"), QStringLiteral("1/4"), QStringLiteral("Metà"),
                           QStringLiteral("3/4"), QStringLiteral("Pieno")});
    txtKm = campo(s, QStringLiteral("Km percorsi:"), 378, y, 100);
    y += kRiga;
    txtTagliando = campo(s, QStringLiteral("Scadenza tagliando:"), 10, y, 150);
    txtOlio = campo(s, QStringLiteral("Livelli olio:"), 170, y, 308);

    // Customer
    const int yCliente = shpSezione01->y() + shpSezione01->height() + 6;
    shpSezione02 = sezione(QStringLiteral("Cliente"), kColSx, yCliente, kColW, kTesta + 2 * kRiga + 8);
    s = shpSezione02;
    y = kTesta;
    txtCliente = campo(s, QStringLiteral("Cognome e nome cliente:"), 10, y, 270);
    txtCodFisc = campo(s, QStringLiteral("Codice fiscale:"), 290, y, 156);
    btnCodFisc = new TImage(s);
    btnCodFisc->setGeometry(450, y + 18, 28, 24);
    btnCodFisc->setPicture(QStringLiteral(":/img/lavoro_codfisc.svg"));
    y += kRiga;
    txtRecapito = campo(s, QStringLiteral("Telefono preferenziale:"), 10, y, 160);
    txtIndirizzoRes = campo(s, QStringLiteral("Indirizzo e città di residenza:"), 180, y, 298);

    // Intake and work
    const int yLavori = shpSezione02->y() + shpSezione02->height() + 6;
    // This box starts at 224 + 120 + 6 = 350 and ends at 470. The right-hand descriptions box is
    // sized so that it ends at the same line.
    shpSezione03 = sezione(QStringLiteral("Accettazione e intervento"), kColSx, yLavori, kColW,
                           kTesta + 2 * kRiga + 8);
    s = shpSezione03;
    y = kTesta;
    txtDataAccetta = campo(s, QStringLiteral("Data accettazione veicolo:"), 10, y, 110, 190);
    impDataAccetta = timbro(s, txtDataAccetta, "data");
    txtOraAccetta = campo(s, QStringLiteral("Ora:"), 210, y, 62);
    impOraAccetta = timbro(s, txtOraAccetta, "ora");
    txtLuogo = combo(s, QStringLiteral("Luogo intervento:"), 312, y, 166,
                     {QStringLiteral("Sede officina"), QStringLiteral("Su strada")});
    y += kRiga;
    txtMeccanico = campo(s, QStringLiteral("Meccanico esecutore:"), 10, y, 250);
    txtStato = combo(s, QStringLiteral("Stato dei lavori:"), 270, y, 208,
                     {QStringLiteral("Non pronto"), QStringLiteral("Non riparabile"),
                      QStringLiteral("Riparato"), QStringLiteral("Revisionato")});

    // Sheet number (top right)
    panNumFattura = riquadro(kColDx, 16, kColW, kRiga + 12);
    shpNumFattura = panNumFattura;
    s = panNumFattura;
    y = 4;
    txtNumScheda = campo(s, QStringLiteral("Scheda di Lavoro n."), 10, y, 120, 130);
    txtData = campo(s, QStringLiteral("Data emissione:"), 140, y, 110);
    impData = timbro(s, txtData, "data");
    txtPagamento = campo(s, QStringLiteral("Modalità di pagamento:"), 288, y, 190);

    // Work descriptions (right column, part of the intake and work block)
    auto* descrizioni = riquadro(kColDx, panNumFattura->y() + panNumFattura->height() + 10, kColW,
                                 yLavori + shpSezione03->height() - (panNumFattura->y() + panNumFattura->height() + 10));
    s = descrizioni;
    y = 4;
    // The six descriptions share the column's height with the line-items button.
    const int passo = (descrizioni->height() - 4 - 46) / 6;
    txtAnomalie = campo(s, QStringLiteral("Anomalie segnalate dal cliente:"), 10, y, 468);
    y += passo;
    txtControlli = campo(s, QStringLiteral("Controlli effettuati:"), 10, y, 468);
    y += passo;
    txtLavori = campo(s, QStringLiteral("Lavori eseguiti:"), 10, y, 468);
    y += passo;
    txtRicambi = campo(s, QStringLiteral("Ricambi e materiali utilizzati:"), 10, y, 468);
    y += passo;
    txtRaccomandazioni = campo(s, QStringLiteral("Raccomandazioni per il cliente:"), 10, y, 468);
    y += passo;
    txtAnnotazioni = campo(s, QStringLiteral("Annotazioni:"), 10, y, 468);
    // The button goes 40 pixels above the bottom edge, at y 346, and is 30 pixels high, so it ends
    // 10 pixels inside the box.
    y = descrizioni->height() - 40;
    btnDettagli = new TButton(QStringLiteral("Elenco prodotti e servizi forniti"), s);
    btnDettagli->setGeometry(10, y, 468, 30);

    // Closing row
    const int yChiusura = shpSfondo->height() - (kRiga + 12) - 10;
    bkgRiconsegnati = riquadro(kColSx, yChiusura, kDesignW - 2 * kColSx, kRiga + 12);
    shpRiconsegnati = bkgRiconsegnati;
    s = bkgRiconsegnati;
    y = 4;
    txtFattura = campo(s, QStringLiteral("Numero e data ricevuta o fattura:"), 10, y, 300);
    txtTotFattura = campo(s, QStringLiteral("Importo totale:"), 322, y, 120);
    txtTotFattura->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtDataRiconsegna = campo(s, QStringLiteral("Data riconsegna veicolo:"), 456, y, 110, 170);
    impDataRiconsegna = timbro(s, txtDataRiconsegna, "data");
    txtOraRiconsegna = campo(s, QStringLiteral("Ora:"), 636, y, 62);
    impOraRiconsegna = timbro(s, txtOraRiconsegna, "ora");
    chkRiconsegnato = new TCheckBox(QStringLiteral("Riconsegnato"), s);
    chkRiconsegnato->setFont(fontCampo);
    chkRiconsegnato->setGeometry(750, y + 18, 200, 24);

    for (TEdit* e : {txtNumScheda, txtData, txtDataAccetta, txtOraAccetta, txtDataRiconsegna,
                     txtOraRiconsegna})
        e->setAlignment(Qt::AlignCenter);

    // Each frame is created in the field's own parent, so it shares the field's coordinates. Only
    // text fields get a frame; the checkboxes get none.
    auto cornice = [](QWidget* campo) {
        auto* r = new TRectangle(campo->parentWidget());
        r->frame(campo);
        return r;
    };
    effVeicolo = cornice(txtVeicolo);
    effMarca = cornice(txtMarca);
    effColore = cornice(txtColore);
    effImmatricolazione = cornice(txtImmatricolazione);
    effAlimentazione = cornice(txtAlimentazione);
    effTarga = cornice(txtTarga);
    effCarburante = cornice(txtCarburante);
    effKm = cornice(txtKm);
    effTagliando = cornice(txtTagliando);
    effOlio = cornice(txtOlio);
    effNumScheda = cornice(txtNumScheda);
    effData = cornice(txtData);
    effPagamento = cornice(txtPagamento);
    effCliente = cornice(txtCliente);
    effCodFisc = cornice(txtCodFisc);
    effRecapito = cornice(txtRecapito);
    effIndirizzoRes = cornice(txtIndirizzoRes);
    effDataAccetta = cornice(txtDataAccetta);
    effOraAccetta = cornice(txtOraAccetta);
    effLuogo = cornice(txtLuogo);
    effMeccanico = cornice(txtMeccanico);
    effAnomalie = cornice(txtAnomalie);
    effControlli = cornice(txtControlli);
    effLavori = cornice(txtLavori);
    effRicambi = cornice(txtRicambi);
    effRaccomandazioni = cornice(txtRaccomandazioni);
    effStato = cornice(txtStato);
    effAnnotazioni = cornice(txtAnnotazioni);
    effFattura = cornice(txtFattura);
    effTotFattura = cornice(txtTotFattura);
    effDataRiconsegna = cornice(txtDataRiconsegna);
    effOraRiconsegna = cornice(txtOraRiconsegna);

    // Status line and hidden controls
    panInfo = new TLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), this);
    stile::ruolo(panInfo, stile::Stato);
    setStatusLine(panInfo);

    // LasciaCampo moves focus to this holder, so the field being edited loses focus before a save
    // or a document window. apriDocumento also uses the holder to give focus back afterwards.
    btnFocus = new TFocusHolder(this);
    lblFile = nascosta(this);
    lblAnno = nascosta(this);
    lblInizio = nascosta(this);
    // This default of "1" is overwritten by cmdNuovoClick with the saved start, and cmdNuovoClick
    // falls back to "1" again when that start is blank.
    lblInizio->setText(QStringLiteral("1"));
    lblFile01 = nascosta(this);
    lblFile02 = nascosta(this);
    lblFile03 = nascosta(this);
    lblDesc01 = nascosta(this);
    lblDesc02 = nascosta(this);
    lblDesc03 = nascosta(this);
}

void TfrmLavoro::costruisciDettagli()
{
    // Lies exactly over the field area, above it.
    panDettagli = new TPanel(shpContainer);
    // The panel has the same parent and geometry as the field area and is created after it, so it
    // stacks above it. It is hidden at the end of this method.
    panDettagli->setGeometry(shpSfondo->geometry());
    bkgDettagli = new TPanel(panDettagli);
    bkgDettagli->setGeometry(6, 4, panDettagli->width() - 12, panDettagli->height() - 8);
    stile::ruolo(bkgDettagli, stile::Sezione);

    titDettagli = new TImage(bkgDettagli);
    titDettagli->setCursor(Qt::ArrowCursor);
    titDettagli->setGeometry(8, 4, 560, 34);
    titDettagli->setPicture(QStringLiteral(":/img/lavoro_dettagli.svg"));
    btnChiudi = new TButton(QStringLiteral("Chiudi"), bkgDettagli);
    // Both buttons are 104 pixels wide and aligned to the right. The inner panel is 988 pixels
    // wide, so Chiudi sits at 764 and Stampa at 874, ending at 978.
    btnChiudi->setGeometry(bkgDettagli->width() - 224, 6, 104, 30);
    btnStampa = new TButton(QStringLiteral("Stampa"), bkgDettagli);
    btnStampa->setGeometry(bkgDettagli->width() - 114, 6, 104, 30);

    // Columns: number, quantity, code, description, price, discount, exempt, import.
    struct Colonna {
        int x;
        int w;
    };
    // The columns run from 8 to 962 inside the 988-pixel inner panel. The stock-import icon column
    // has no heading.
    const Colonna cNum{8, 30}, cQuant{42, 70}, cCodice{118, 176}, cDescrizione{300, 410},
        cPrezzo{716, 108}, cSconto{830, 64}, cEs{900, 30}, cMag{936, 26};
    const QFont fontTitolo = designFont(QStringLiteral("Verdana"), 9, true);
    auto titolo = [&](const QString& testo, const Colonna& c, Qt::Alignment a) {
        auto* l = new TLabel(testo, bkgDettagli);
        l->setFont(fontTitolo);
        l->setGeometry(c.x, 42, c.w, 18);
        l->setAlignment(a | Qt::AlignVCenter);
        stile::ruolo(l, stile::Titolo);
        return l;
    };
    lblQuant = titolo(QStringLiteral("Quant."), cQuant, Qt::AlignHCenter);
    lblCodice = titolo(QStringLiteral("Codice articolo:"), cCodice, Qt::AlignLeft);
    lblDescrizione = titolo(QStringLiteral("Descrizione:"), cDescrizione, Qt::AlignLeft);
    lblPrezzo = titolo(QStringLiteral("Prezzo unitario:"), cPrezzo, Qt::AlignRight);
    lblPercSconto = titolo(QStringLiteral("% Sc."), cSconto, Qt::AlignHCenter);
    lblEs = titolo(QStringLiteral("Es."), cEs, Qt::AlignHCenter);

    const QFont fontRiga = designFont(QStringLiteral("Verdana"), 10);
    for (int i = 0; i < NumeroRighe; ++i) {
        // Rows are 24 pixels apart from y 62. Row 20 starts at 62 + 19 x 24 = 518 and ends at 540,
        // inside the inner panel's height of 554 - 8 = 546.
        const int y = 62 + i * 24;
        auto edit = [&](const Colonna& c, Qt::Alignment a) {
            auto* e = new TEdit(bkgDettagli);
            e->setFont(fontRiga);
            e->setGeometry(c.x, y, c.w, 22);
            e->setAlignment(a | Qt::AlignVCenter);
            return e;
        };
        auto* num = new TLabel(QStringLiteral("%1.").arg(i + 1), bkgDettagli);
        num->setFont(fontRiga);
        num->setGeometry(cNum.x, y, cNum.w, 22);
        num->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Each new control is stored through the member-pointer tables, so row i + 1's controls
        // land in the members named with that number, such as txtQuant07 for i = 6.
        this->*kNum[i] = num;
        this->*kQuant[i] = edit(cQuant, Qt::AlignHCenter);
        this->*kCodice[i] = edit(cCodice, Qt::AlignLeft);
        this->*kDescrizione[i] = edit(cDescrizione, Qt::AlignLeft);
        this->*kPrezzo[i] = edit(cPrezzo, Qt::AlignRight);
        this->*kPercSconto[i] = edit(cSconto, Qt::AlignHCenter);
        auto* es = new TCheckBox(QString(), bkgDettagli);
        es->setGeometry(cEs.x + 7, y, 22, 22);
        this->*kEs[i] = es;
        auto* mag = new TImage(bkgDettagli);
        mag->setGeometry(cMag.x, y, cMag.w, 22);
        mag->setPicture(QStringLiteral(":/img/lavoro_magazzino.svg"));
        this->*kMag[i] = mag;
    }
    // The panel is hidden before the filter is installed, so that hide is not seen and the field
    // area stays visible until the panel is first shown.
    panDettagli->hide();
    new CoperturaDettagli(panDettagli, shpSfondo);
}

// Returns row n's eight controls, with n counted from 1. The assertion catches a bad n in debug
// builds; in other builds n is clamped, so 0 gives row 1 and 25 gives row 20.
TfrmLavoro::RigaDettaglio TfrmLavoro::Riga(int n) const
{
    Q_ASSERT(n >= 1 && n <= NumeroRighe);
    const int i = std::clamp(n, 1, NumeroRighe) - 1;
    return {this->*kNum[i],         this->*kQuant[i],       this->*kCodice[i], this->*kDescrizione[i],
            this->*kPrezzo[i],      this->*kPercSconto[i],  this->*kEs[i],     this->*kMag[i]};
}

// Lists the 32 header text fields in the order the Enter key visits them; the checkboxes are not
// included. PulisciScheda clears every entry, and editDi turns each into an edit, so each must be
// a TComboEdit or a TEdit.
QList<QWidget*> TfrmLavoro::CampiTestata() const
{
    return {txtVeicolo,     txtMarca,       txtColore,       txtImmatricolazione, txtAlimentazione,
            txtTarga,       txtCarburante,  txtKm,           txtTagliando,        txtOlio,
            txtNumScheda,   txtData,        txtPagamento,    txtCliente,          txtCodFisc,
            txtRecapito,    txtIndirizzoRes, txtDataAccetta, txtOraAccetta,       txtLuogo,
            txtMeccanico,   txtAnomalie,    txtControlli,    txtLavori,           txtRicambi,
            txtRaccomandazioni, txtStato,   txtAnnotazioni,  txtFattura,          txtTotFattura,
            txtDataRiconsegna, txtOraRiconsegna};
}

void TfrmLavoro::collega()
{
    // ---- Header: the Enter cycle, the total's filter and rule, capitals, combos ----
    const QList<QWidget*> ciclo = CampiTestata();
    for (int i = 0; i < ciclo.size(); ++i) {
        TEdit* campo = editDi(ciclo[i]);
        // Enter moves to the next field in this list and wraps around, so from txtOraRiconsegna,
        // the last field, it goes back to txtVeicolo.
        QWidget* prossimo = ciclo[(i + 1) % ciclo.size()];
        // Only the total gets the numeric key filter. Every other key in the other header fields
        // passes through unchanged.
        const bool numerico = campo == txtTotFattura;
        campo->onKeyDown = [prossimo, numerico](int& key, QChar& ch) {
            if (key == vk::Return) {
                prossimo->setFocus();
                return;
            }
            if (numerico)
                FiltroNumerico(key, ch);
        };
    }
    // On leaving the total, its text is rewritten by NormalizzaNumero with RegolaVuoto::DaValore
    // and "0,00" as both text arguments. The row fields instead use RestaVuoto and pass an empty
    // text.
    txtTotFattura->onExit = [this] {
        txtTotFattura->setText(NormalizzaNumero(txtTotFattura->text(), 4, FormaNumero::Importo,
                                                RegolaVuoto::DaValore, QStringLiteral("0,00"),
                                                QStringLiteral("0,00")));
    };
    // The plate and the tax code are put into capitals and trimmed on each keystroke.
    txtTarga->onTyping = [this] { MaiuscoloRifilato(txtTarga); };
    txtCodFisc->onTyping = [this] { MaiuscoloRifilato(txtCodFisc); };
    // When a combo takes focus, its selection index is reset to -1, just as PulisciScheda does.
    for (TComboEdit* c : {txtCarburante, txtLuogo, txtStato})
        c->events().onCanFocus = [c] { c->setItemIndex(-1); };

    // ---- Rows: the Enter chain inside a row, filters, number rules ----
    auto regola = [](TEdit* e, int decimali) {
        // Shared by the quantity, price and discount fields. On leaving, each field's text is
        // rewritten by NormalizzaNumero with that field's decimals argument (2 for quantity and
        // discount, 4 for price) under RegolaVuoto::RestaVuoto.
        e->onExit = [e, decimali] {
            e->setText(NormalizzaNumero(e->text(), decimali, FormaNumero::Importo, RegolaVuoto::RestaVuoto,
                                        QString(), QStringLiteral("0,00")));
        };
    };
    for (int n = 1; n <= NumeroRighe; ++n) {
        const RigaDettaglio r = Riga(n);
        // Builds a key handler in which Enter jumps to the given widget and any other key goes
        // through the filter, if there is one. The chain stops at the exempt checkbox, so Enter
        // never moves from one row to the next.
        auto catena = [](QWidget* prossimo, void (*filtro)(int&, QChar&)) {
            return [prossimo, filtro](int& key, QChar& ch) {
                if (key == vk::Return) {
                    prossimo->setFocus();
                    return;
                }
                if (filtro)
                    filtro(key, ch);
            };
        };
        r.txtQuant->onKeyDown = catena(r.txtCodice, FiltroNumerico);
        r.txtCodice->onKeyDown = catena(r.txtDescrizione, nullptr);
        r.txtDescrizione->onKeyDown = catena(r.txtPrezzo, FiltroDescrizione);
        r.txtPrezzo->onKeyDown = catena(r.txtPercSconto, FiltroNumerico);
        r.txtPercSconto->onKeyDown = catena(r.chkEs, FiltroNumerico);
        regola(r.txtQuant, 2);
        regola(r.txtPrezzo, 4);
        regola(r.txtPercSconto, 2);
        r.chkEs->hint = QStringLiteral("Contrassegna come articolo esente da IVA.");
        r.impMag->hint = QStringLiteral("Importa i dati dell'articolo dal magazzino.");
        // n is captured by value, so each row's icon opens the picker for its own row.
        r.impMag->onClick = [this, n] { impMagClick(n); };
    }

    // ---- Tab order: header, then the panel row by row ----
    QList<QWidget*> tab = {txtNumScheda, txtData, txtPagamento, txtVeicolo, txtMarca, txtColore,
                           txtImmatricolazione, txtAlimentazione, txtTarga, chkGaranzia, txtCarburante,
                           txtKm, txtTagliando, txtOlio, txtCliente, txtCodFisc, txtRecapito,
                           txtIndirizzoRes, txtDataAccetta, txtOraAccetta, txtLuogo, txtMeccanico,
                           txtAnomalie, txtControlli, txtLavori, txtRicambi, txtRaccomandazioni,
                           txtStato, txtAnnotazioni, btnDettagli, txtFattura, txtTotFattura,
                           txtDataRiconsegna, txtOraRiconsegna, chkRiconsegnato};
    // The Tab order differs from the Enter cycle. It starts with the number, date and payment,
    // includes the checkboxes and btnDettagli, and then runs through the 20 rows, six controls
    // each, and on to Chiudi and Stampa.
    for (int n = 1; n <= NumeroRighe; ++n) {
        const RigaDettaglio r = Riga(n);
        tab << r.txtQuant << r.txtCodice << r.txtDescrizione << r.txtPrezzo << r.txtPercSconto << r.chkEs;
    }
    tab << btnChiudi << btnStampa;
    // The order is set pairwise along the list of 35 + 120 + 2 = 157 widgets, which makes 156
    // calls.
    for (int i = 1; i < tab.size(); ++i)
        setTabOrder(tab[i - 1], tab[i]);

    // ---- Buttons ----
    cmdNuovo->onClick = [this] { cmdNuovoClick(); };
    cmdSalva->onClick = [this] { cmdSalvaClick(); };
    cmdTrova->onClick = [this] { cmdTrovaClick(); };
    cmdImporta->onClick = [this] { cmdImportaClick(); };
    cmdAnteprima->onClick = [this] { cmdAnteprimaClick(); };
    cmdStampa->onClick = [this] { cmdStampaClick(); };
    cmdPDF->onClick = [this] { cmdPDFClick(); };
    cmdAllega->onClick = [this] { cmdAllegaClick(); };
    cmdRiconsegnati->onClick = [this] { cmdRiconsegnatiClick(); };
    cmdPrimo->onClick = [this] { cmdPrimoClick(); };
    cmdIndietro->onClick = [this] { cmdIndietroClick(); };
    cmdAvanti->onClick = [this] { cmdAvantiClick(); };
    cmdUltimo->onClick = [this] { cmdUltimoClick(); };
    cmdNumerazione->onClick = [this] { cmdNumerazioneClick(); };
    cmdEsporta->onClick = [this] { cmdEsportaClick(); };
    cmdGuida->onClick = [this] { cmdGuidaClick(); };
    cmdEsci->onClick = [this] { cmdEsciClick(); };
    btnFocus->onClick = [this] { btnFocusClick(); };
    btnCodFisc->onClick = [this] { btnCodFiscClick(); };
    btnDettagli->onClick = [this] { btnDettagliClick(); };
    btnChiudi->onClick = [this] { btnChiudiClick(); };
    btnStampa->onClick = [this] { btnStampaClick(); };
    impData->onClick = [this] { impDataClick(); };
    impDataAccetta->onClick = [this] { impDataAccettaClick(); };
    impDataRiconsegna->onClick = [this] { impDataRiconsegnaClick(); };
    impOraAccetta->onClick = [this] { impOraAccettaClick(); };
    impOraRiconsegna->onClick = [this] { impOraRiconsegnaClick(); };

    // ---- Status hints ----
    cmdNuovo->hint = QStringLiteral("Predispone la schermata per l'emissione di una nuova Scheda di Lavoro.");
    cmdSalva->hint = QStringLiteral("Salva o aggiorna la Scheda di Lavoro corrente.");
    cmdPrimo->hint = QStringLiteral("Visualizza la prima Scheda di Lavoro in archivio.");
    cmdIndietro->hint = QStringLiteral("Visualizza la Scheda di Lavoro precedente in archivio.");
    cmdAvanti->hint = QStringLiteral("Visualizza la Scheda di Lavoro successiva in archivio.");
    cmdUltimo->hint = QStringLiteral("Visualizza l'ultima Scheda di Lavoro in archivio.");
    cmdTrova->hint = QStringLiteral("Trova una Scheda di Lavoro in archivio.");
    cmdImporta->hint = QStringLiteral("Importa i dati del cliente e del veicolo dall'archivio anagrafico dei clienti.");
    cmdAnteprima->hint = QStringLiteral("Visualizza l'anteprima di stampa della Scheda di Lavoro corrente.");
    cmdStampa->hint = QStringLiteral("Stampa la Scheda di Lavoro corrente.");
    cmdPDF->hint = QStringLiteral("Esporta la Scheda di Lavoro corrente in formato PDF.");
    cmdAllega->hint = QStringLiteral("Allega file alla Scheda di Lavoro corrente.");
    cmdRiconsegnati->hint = QStringLiteral("Visualizza il riepilogo dei veicoli non riconsegnati ai clienti.");
    cmdNumerazione->hint = QStringLiteral("Imposta il numero iniziale per la numerazione delle Schede di Lavoro.");
    cmdEsporta->hint = QStringLiteral("Esporta le Schede di Lavoro in archivio in un file di Microsoft Excel.");
    cmdGuida->hint = QStringLiteral("Visualizza la pagina della guida sensibile al contesto.");
    cmdEsci->hint = QStringLiteral("Esci da questa schermata di lavoro.");
    btnCodFisc->hint = QStringLiteral("Controlla il codice fiscale.");
    chkGaranzia->hint = QStringLiteral("Indica che il veicolo è in garanzia.");
    chkRiconsegnato->hint = QStringLiteral("Indica che il veicolo è stato riconsegnato al cliente.");
    for (TImage* i : {impData, impDataAccetta, impDataRiconsegna})
        i->hint = QStringLiteral("Inserisci la data corrente.");
    for (TImage* i : {impOraAccetta, impOraRiconsegna})
        i->hint = QStringLiteral("Indica l'ora corrente.");
    btnDettagli->hint = QStringLiteral("Visualizza l'elenco dettagliato dei prodotti e servizi forniti.");
    btnChiudi->hint = QStringLiteral("Chiudi la schermata dei prodotti e servizi forniti.");
    btnStampa->hint = QStringLiteral("Stampa la Scheda di Lavoro con l'elenco dettagliato dei prodotti e servizi forniti.");

    // ---- Load and store list: all 160 fields of the record ----
    m_campi = std::make_unique<ElencoCampi>(TSchedaLavoro::Layout());
    const std::pair<const char*, QWidget*> testata[] = {
        {"NumScheda", txtNumScheda}, {"Data", txtData}, {"Pagamento", txtPagamento},
        {"Veicolo", txtVeicolo}, {"Marca", txtMarca}, {"Colore", txtColore},
        {"Immatricolazione", txtImmatricolazione}, {"Alimentazione", txtAlimentazione},
        {"Targa", txtTarga}, {"Carburante", txtCarburante}, {"Km", txtKm},
        {"Tagliando", txtTagliando}, {"Olio", txtOlio}, {"Cliente", txtCliente},
        {"CodFisc", txtCodFisc}, {"Recapito", txtRecapito}, {"IndirizzoRes", txtIndirizzoRes},
        {"DataAccetta", txtDataAccetta}, {"OraAccetta", txtOraAccetta}, {"Luogo", txtLuogo},
        {"Meccanico", txtMeccanico}, {"Anomalie", txtAnomalie}, {"Controlli", txtControlli},
        {"Lavori", txtLavori}, {"Ricambi", txtRicambi}, {"Raccomandazioni", txtRaccomandazioni},
        {"Stato", txtStato}, {"Annotazioni", txtAnnotazioni}, {"Fattura", txtFattura},
        {"TotFattura", txtTotFattura}, {"DataRiconsegna", txtDataRiconsegna},
        {"OraRiconsegna", txtOraRiconsegna}};
    // Combo fields are registered through their inner edit, obtained with editDi.
    for (const auto& [nome, w] : testata)
        m_campi->testo(QString::fromLatin1(nome), editDi(w));
    m_campi->flag(QStringLiteral("Garanzia"), chkGaranzia).flag(QStringLiteral("Riconsegnato"), chkRiconsegnato);
    for (int n = 1; n <= NumeroRighe; ++n) {
        const RigaDettaglio r = Riga(n);
        // Row n's field names end in two digits: row 3 gives Quant03, Codice03, Descrizione03,
        // Prezzo03, PercSconto03 and Es03.
        const QString nn = dueCifre(n);
        m_campi->testo(QStringLiteral("Quant") + nn, r.txtQuant)
            .testo(QStringLiteral("Codice") + nn, r.txtCodice)
            .testo(QStringLiteral("Descrizione") + nn, r.txtDescrizione)
            .testo(QStringLiteral("Prezzo") + nn, r.txtPrezzo)
            .testo(QStringLiteral("PercSconto") + nn, r.txtPercSconto)
            .flag(QStringLiteral("Es") + nn, r.chkEs);
    }
    // Attachment names and descriptions are kept in hidden labels, so they are loaded and saved
    // with the sheet without being shown.
    m_campi->testo(QStringLiteral("File01"), lblFile01)
        .testo(QStringLiteral("File02"), lblFile02)
        .testo(QStringLiteral("File03"), lblFile03)
        .testo(QStringLiteral("Desc01"), lblDesc01)
        .testo(QStringLiteral("Desc02"), lblDesc02)
        .testo(QStringLiteral("Desc03"), lblDesc03);
}

void TfrmLavoro::FormCreate()
{
    ImpostaFormati();
    // Maximum lengths: the record fields' capacities (typing only).
    const std::pair<QWidget*, int> limiti[] = {
        {txtOraAccetta, 5}, {txtOraRiconsegna, 5}, {txtTotFattura, 10}, {txtCodFisc, 16},
        {txtData, 20}, {txtDataAccetta, 20}, {txtDataRiconsegna, 20},
        {txtNumScheda, 30}, {txtImmatricolazione, 30}, {txtTarga, 30}, {txtKm, 30}, {txtTagliando, 30},
        {txtPagamento, 50}, {txtVeicolo, 50}, {txtMarca, 50}, {txtColore, 50}, {txtAlimentazione, 50},
        {txtCarburante, 50}, {txtCliente, 50}, {txtRecapito, 50}, {txtLuogo, 50}, {txtMeccanico, 50},
        {txtStato, 50}, {txtFattura, 50}, {txtOlio, 120}, {txtIndirizzoRes, 120},
        {txtAnomalie, 250}, {txtControlli, 250}, {txtLavori, 250}, {txtRicambi, 250},
        {txtRaccomandazioni, 250}, {txtAnnotazioni, 250}};
    // For combos, the limit is set on the inner edit obtained with editDi.
    for (const auto& [w, n] : limiti)
        editDi(w)->MaxLength = n;
    // Row limits: quantity 6, code 20, description 55, price 10 and discount 6 characters.
    for (int n = 1; n <= NumeroRighe; ++n) {
        const RigaDettaglio r = Riga(n);
        r.txtQuant->MaxLength = 6;
        r.txtCodice->MaxLength = 20;
        r.txtDescrizione->MaxLength = 55;
        r.txtPrezzo->MaxLength = 10;
        r.txtPercSconto->MaxLength = 6;
    }
}

void TfrmLavoro::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    // The base handler runs first. The status line is then stretched to the full window width,
    // kInfoH high, along the bottom edge.
    panInfo->setGeometry(0, height() - kInfoH, width(), kInfoH);
}

// ---- Life cycle ----

void TfrmLavoro::FormShow() { PulisciScheda(); }

void TfrmLavoro::FormClose()
{
    // Closing shows the start menu and hides this form instead of destroying it.
    MostraMenuAvvio();
    Hide();
}

void TfrmLavoro::cmdEsciClick() { Close(); }

void TfrmLavoro::nascondiDettagli() { panDettagli->hide(); }

// Moves focus to the focus holder, so the field being edited loses focus before a save or before a
// document window opens.
void TfrmLavoro::LasciaCampo() { btnFocus->prendiFuoco(); }

void TfrmLavoro::PulisciScheda()
{
    nascondiDettagli();
    for (QWidget* w : CampiTestata()) {
        // Combos are emptied with setText, and every other header field is treated as a TEdit.
        if (auto* c = qobject_cast<TComboEdit*>(w))
            c->setText(QString());
        else
            static_cast<TEdit*>(w)->clear();
    }
    // The total is never left empty. It gets "0,00", the same text that ControllaScheda puts in an
    // empty total.
    txtTotFattura->setText(QStringLiteral("0,00"));
    for (int n = 1; n <= NumeroRighe; ++n) {
        const RigaDettaglio r = Riga(n);
        for (TEdit* e : {r.txtQuant, r.txtCodice, r.txtDescrizione, r.txtPrezzo, r.txtPercSconto})
            e->clear();
        r.chkEs->setChecked(false);
    }
    for (TLabel* l : {lblFile01, lblFile02, lblFile03, lblDesc01, lblDesc02, lblDesc03})
        l->clear();
    chkGaranzia->setChecked(false);
    chkRiconsegnato->setChecked(false);
    for (TComboEdit* c : {txtCarburante, txtLuogo, txtStato})
        c->setItemIndex(-1);
    lblPosizione->clear();
    // The number offered by the last New is dropped together with the sheet.
    proposta.reset();
    txtVeicolo->setFocus();
}

void TfrmLavoro::cmdNuovoClick()
{
    // The numbering dialog owns where the start is kept.
    const IniFile ini(TfrmNumerazioneDoc::PercorsoImpostazioni());
    // The saved start is read with an empty default, and a blank value becomes "1".
    lblInizio->setText(ini.ReadString(TfrmNumerazioneDoc::Sezione(), TfrmNumerazioneDoc::Chiave(), QString()));
    if (Trim(lblInizio->text()).isEmpty())
        lblInizio->setText(QStringLiteral("1"));
    // The start and the count are checked before the sheet on screen is cleared: a
    // failed New leaves it as it was.
    const std::optional<qint64> inizio = InteroInizio(lblInizio->text());
    // For example, a saved start of "abc" or "5000000000" stops New with the archive message and
    // leaves the sheet on screen unchanged.
    if (!inizio) {
        Errore(MessaggioArchivio(), this);
        return;
    }
    // navigazione::Proponi chooses the number from the start. When it returns nothing, New ends
    // and the sheet is left as it was.
    std::optional<Proposta> p = navigazione::Proponi(*this, *inizio);
    if (!p)
        return;
    // A proposed number above 2147483647 is refused, in the same way as a bad start.
    if (p->numero > std::numeric_limits<qint32>::max()) {
        Errore(MessaggioArchivio(), this);
        return;
    }
    // Only now is the sheet cleared. NumeroProposto has to follow PulisciScheda, because clearing
    // resets the proposal.
    PulisciScheda();
    txtNumScheda->setText(QString::number(p->numero));
    NumeroProposto(std::move(*p));
    txtData->setText(DateToStr(platform::env().now().date()));
    txtVeicolo->setFocus();
}

bool TfrmLavoro::ControllaScheda()
{
    struct Controllo {
        bool fallito;
        QWidget* campo;
        const char* testo;
    };
    // All conditions are evaluated when the array is built, including DataValida on an empty date,
    // but only the first failure in list order is acted on. For example, when both the brand and
    // the plate are empty, only the brand warning is shown.
    const Controllo controlli[] = {
        {Trim(txtMarca->text()).isEmpty(), txtMarca,
         "Attenzione: per salvare la scheda è necessario indicare la marca e il modello del veicolo."},
        {Trim(txtTarga->text()).isEmpty(), txtTarga,
         "Attenzione: per salvare la scheda è necessario indicare il numero di targa del veicolo."},
        {Trim(txtCliente->text()).isEmpty(), txtCliente,
         "Attenzione: per salvare la scheda è necessario indicare il nome o la ragione sociale del cliente."},
        {Trim(txtNumScheda->text()).isEmpty(), txtNumScheda,
         "Attenzione: per salvare la scheda è necessario indicare il numero della Scheda di Lavoro."},
        {Trim(txtData->text()).isEmpty(), txtData,
         "Attenzione: per salvare la scheda è necessario indicare la data della Scheda di Lavoro."},
        {!DataValida(txtData->text()), txtData,
         "Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare la scheda è necessario "
         "indicare una data valida nel formato gg/mm/anno."},
    };
    for (const Controllo& c : controlli) {
        if (!c.fallito)
            continue;
        Avviso(QString::fromUtf8(c.testo), this);
        // The line-items panel is hidden so that the header field about to receive focus can be
        // seen.
        nascondiDettagli();
        c.campo->setFocus();
        return false;
    }
    // On success, an empty or blank total becomes "0,00" before saving goes on.
    if (Trim(txtTotFattura->text()).isEmpty())
        txtTotFattura->setText(QStringLiteral("0,00"));
    return true;
}

void TfrmLavoro::cmdSalvaClick()
{
    // Focus leaves the edited field before navigazione::Salva, so the field's exit rule, such as
    // the total's normalisation, has already run.
    LasciaCampo();
    navigazione::Salva(*this);
}

// The focus holder's click trims the first row's item code.
void TfrmLavoro::btnFocusClick() { txtCodice01->setText(Trim(txtCodice01->text())); }

void TfrmLavoro::cmdPrimoClick() { navigazione::Primo(*this); }
void TfrmLavoro::cmdIndietroClick() { navigazione::Indietro(*this); }
void TfrmLavoro::cmdAvantiClick() { navigazione::Avanti(*this); }
void TfrmLavoro::cmdUltimoClick() { navigazione::Ultimo(*this); }

// Copies every registered record field into its control through m_campi. CompilaScheda does the
// reverse.
void TfrmLavoro::CaricaScheda(const SchedaVista& s) { m_campi->Carica(s); }

void TfrmLavoro::CompilaScheda(Scheda& s) { m_campi->Compila(s); }

// With a record number, loading goes through MostraScheda instead of the field list alone.
void TfrmLavoro::CaricaScheda(const SchedaVista& s, qint64 numero) { MostraScheda(s, numero); }

// The archive path is kept, trimmed, in the hidden lblFile label.
QString TfrmLavoro::PercorsoArchivio() const { return Trim(lblFile->text()); }

// The record-position text shown between the back and forward buttons.
QString TfrmLavoro::Posizione() const { return lblPosizione->text(); }
QString TfrmLavoro::NumeroScheda() const { return txtNumScheda->text(); }
void TfrmLavoro::ImpostaNumeroScheda(const QString& numero) { txtNumScheda->setText(numero); }

void TfrmLavoro::ImpostaPosizione(const QString& testo) { lblPosizione->setText(testo); }

bool TfrmLavoro::Messaggio(TipoMessaggio tipo, const QString& testo) { return MostraMessaggio(tipo, testo, this); }

// ---- Line items ----

void TfrmLavoro::btnDettagliClick()
{
    // show() triggers CoperturaDettagli, which hides the field area, and raise() keeps the panel
    // on top. Focus then goes to row 1's quantity.
    panDettagli->show();
    panDettagli->raise();
    txtQuant01->setFocus();
}

void TfrmLavoro::btnChiudiClick()
{
    // Hiding the panel makes the field area visible again through CoperturaDettagli, and focus
    // returns to the button that opened the panel.
    nascondiDettagli();
    btnDettagli->setFocus();
}

template <typename Documento>
void TfrmLavoro::apriDocumento(bool nascondiPannello)
{
    // Taken before the panel hides: a line field hidden with it keeps no focus.
    const QPointer<QWidget> campo = focusWidget();
    if (nascondiPannello)
        nascondiDettagli();
    LasciaCampo();
    // The document window opens only after focus has moved to the holder, so the edited field's
    // exit rule has already rewritten its text. Focus is then given back to the widget taken
    // earlier.
    ApriSatellite<Documento>(this);
    btnFocus->restituisciFuoco(campo);
}

// The detail print is started from the panel itself, so the panel stays open.
void TfrmLavoro::btnStampaClick() { apriDocumento<TfrmStampaDet>(false); }

void TfrmLavoro::impMagClick(int riga)
{
    const RigaDettaglio r = Riga(riga);
    // The tag names the row, for example lav_art_07 for row 7.
    const QString tag = QStringLiteral("lav_art_") + dueCifre(riga);
    const QString quantita = Trim(r.txtQuant->text());
    // -- TfrmImportaMagazzinoDoc: the picker for this row.
    auto* d = new TfrmImportaMagazzinoDoc(this);
    d->lblMemory->setText(tag);
    // The row's quantity is passed on only when it is not blank.
    if (!quantita.isEmpty())
        d->txtQuant->setText(quantita);
    // The picker is modal and is deleted once it closes.
    d->ShowModal();
    delete d;
}

// ---- Header tools and launchers ----

void TfrmLavoro::impDataClick() { txtData->setText(DateToStr(platform::env().now().date())); }
// Each stamp writes today's date or the current time, as given by platform::env(), into its field.
void TfrmLavoro::impDataAccettaClick() { txtDataAccetta->setText(DateToStr(platform::env().now().date())); }
void TfrmLavoro::impDataRiconsegnaClick() { txtDataRiconsegna->setText(DateToStr(platform::env().now().date())); }
void TfrmLavoro::impOraAccettaClick() { txtOraAccetta->setText(OraMinuti(platform::env().now().time())); }
void TfrmLavoro::impOraRiconsegnaClick() { txtOraRiconsegna->setText(OraMinuti(platform::env().now().time())); }

void TfrmLavoro::btnCodFiscClick() { ApriControlloCodFisc(this, txtCodFisc->text()); }

// The help window gets its title and the paragraphs from GuidaSchedeLavoro.
void TfrmLavoro::cmdGuidaClick() { ApriGuida(this, QStringLiteral("Emissione Schede di Lavoro."), GuidaSchedeLavoro()); }

void TfrmLavoro::cmdAllegaClick() { ApriAllegati(this, QStringLiteral("lavoro")); }

void TfrmLavoro::cmdImportaClick()
{
    nascondiDettagli();
    // The customer search is opened with "lavoro" so that it knows the work-sheet editor is its
    // caller.
    ApriSatellite<TfrmTrovaClienti>(this, QStringLiteral("lavoro"));
}

void TfrmLavoro::cmdNumerazioneClick()
{
    nascondiDettagli();
    // The numbering start saved by this modal dialog is what cmdNuovoClick reads back from
    // TfrmNumerazioneDoc's settings file.
    auto* d = new TfrmNumerazioneDoc(this);
    d->lblMemory->setText(QStringLiteral("lavoro"));
    d->setCaption(QStringLiteral(" Impostazione inizio numerazione Schede di Lavoro"));
    d->ShowModal();
    delete d;
}

void TfrmLavoro::cmdTrovaClick()
{
    nascondiDettagli();
    // The "lavoro" argument matches the tag that TfrmTrovaLavoro::Consegna requires before it
    // loads a chosen sheet into this form.
    ApriSatellite<TfrmTrovaLavoro>(this, QStringLiteral("lavoro"));
}

void TfrmLavoro::cmdRiconsegnatiClick()
{
    nascondiDettagli();
    // Opens the list of vehicles that have not been handed back, with the line-items panel hidden
    // first.
    ApriSatellite<TfrmDaRiconsegnare>(this);
}

void TfrmLavoro::cmdEsportaClick()
{
    nascondiDettagli();
    // Opens the spreadsheet export of the archive, with the line-items panel hidden first.
    ApriSatellite<TfrmExpLavoro>(this);
}

// Preview, print and PDF all hide the line-items panel first, unlike the detail print.
void TfrmLavoro::cmdAnteprimaClick() { apriDocumento<TfrmAnteprimaLav>(true); }

void TfrmLavoro::cmdStampaClick() { apriDocumento<TfrmStampaLav>(true); }

void TfrmLavoro::cmdPDFClick() { apriDocumento<TfrmCrea_PDF_Lav>(true); }
