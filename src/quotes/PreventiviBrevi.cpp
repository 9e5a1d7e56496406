/*
 * Runs the quote editor: issuer, customer and quote data, thirty line items on six pages of five,
 * the totals and the foot, with commands to create, calculate, save, browse and open the quote's
 * other windows. costruisciParti builds every control, wires the keyboard and change rules, and
 * binds each record field in m_campi, which loads a record into the controls and fills one from
 * them. The numerici list adds the length rule the save checks. Impl::calcola fills blank figures,
 * works out each row's amount, then sums the amounts as shown into the totals. Edits to figures
 * empty the row's amount and the totals, while the scrive counter silences those handlers as the
 * editor writes its own fields. The issuer block is read from "Numerazione.ini" on show and
 * written back on close only when it differs, and dittaDaScheda keeps a browsed quote's issuer
 * from becoming the stored one.
 */
#include "quotes/PreventiviBrevi.h"

#include "quote_documents/AnteprimaPrev_PB.h"
#include "quote_documents/Crea_PDF_Prev_PB.h"
#include "quote_documents/DatiVeicolo_PB.h"
#include "quote_documents/Logo.h"
#include "quote_documents/Numerazione_PB.h"
#include "quote_documents/StampaPrev_PB.h"

#include "common/Decimale.h"
#include "common/FileSicuro.h"
#include "common/IniFile.h"
#include "common/KeyFilters.h"
#include "common/Numeri.h"
#include "common/Schede.h"
#include "common/Text.h"
#include "platform/Stile.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "quote_documents/ExpPreventivi_PB.h"
#include "quote_documents/ImportaMagazzino_PB.h"
#include "quote_documents/Sospesi_PB.h"
#include "quote_documents/TrovaPreventivi_PB.h"
#include "registers/TrovaClienti.h"
#include "shell/CodFisc.h"
#include "shell/Guida.h"
#include "shell/PartitaIVA.h"

#include <QApplication>
#include <QDir>
#include <QResizeEvent>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// The single editor instance that the lists, pickers and document windows reach; they test it
// before delivering a record or a row.
Globale<TfrmPreventiviBrevi> frmPreventiviBrevi;

namespace {

// The window fits a 1024 x 768 screen with the window maximised.
constexpr int kDesignW = 1016;
// The container's design size. The status line adds kInfoH below it, and the constructor sizes the
// window as these plus 8 each way.
constexpr int kDesignH = 662;
constexpr int kInfoH = 26;

// Section of "Numerazione.ini" holding the thirteen issuer values, one key each, as chiaviDitta
// lists them.
const char* const kSezioneDitta = "Ditta Emittente";
// Section whose "Inizio" key gives the first quote number read by cmdNuovoClick.
const char* const kSezioneNumerazione = "Numerazione Preventivi Brevi";

// Two-digit row suffix of the record fields: nn(3) is "03" and nn(30) is "30", so row 3's quantity
// is stored as "Quant03".
QString nn(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A hidden label only carries a record value that has no visible control, such as the six vehicle
// values and the numbering start.
TLabel* nascosta(QWidget* parent)
{
    auto* l = new TLabel(parent);
    l->hide();
    return l;
}

// The paragraphs of the help page opened by cmdGuidaClick, in display order.
QStringList testiGuida()
{
    return {
        QStringLiteral("La funzione Preventivi permette di compilare e stampare preventivi fino a trenta "
                       "voci su un solo foglio A4. Gli articoli possono essere importati dal magazzino "
                       "autoricambi, scaricandone la giacenza se lo si desidera. I dati della Ditta "
                       "emittente vengono salvati automaticamente alla chiusura della finestra."),
        QStringLiteral("I preventivi informano il cliente dei costi prima che un lavoro venga ordinato e "
                       "hanno una numerazione progressiva propria, gestita dal programma. I dati dei "
                       "prodotti possono essere importati dal magazzino, con o senza aggiornamento della "
                       "giacenza, e i dati del cliente dall'archivio anagrafico."),
        QStringLiteral("Come per le schede di lavoro, sui preventivi può comparire un logo personalizzato "
                       "e si può scegliere il numero da cui parte la numerazione automatica. I totali e "
                       "l'IVA all'aliquota indicata sono calcolati automaticamente; gli importi sono in "
                       "euro con un massimo di quattro decimali e il totale è arrotondato al centesimo."),
        QStringLiteral("Per archiviare un nuovo preventivo premere Nuovo, compilare i campi e premere "
                       "Salva; per aggiornarne uno, visualizzarlo, modificarlo e premere Salva. La parte "
                       "del cliente può essere importata dall'archivio anagrafico; i dati della Ditta "
                       "emittente restano memorizzati quando si esce dalla finestra."),
        QStringLiteral("Il numero da cui parte la numerazione dei preventivi si imposta con l'apposito "
                       "pulsante, nella finestra che si apre."),
        QStringLiteral("Una casella contrassegna i preventivi in sospeso (ad esempio ancora da consegnare "
                       "o con prezzi che possono cambiare); il pulsante con la mano e la moneta elenca "
                       "tutti i preventivi in sospeso in archivio. I dati del veicolo del cliente si "
                       "inseriscono con il pulsante Dati veicolo."),
        QStringLiteral("Il pulsante Trova cerca i preventivi con uno o più filtri di ricerca, ad esempio "
                       "tutti i preventivi di una data o tutti quelli che riportano determinati articoli."),
        QStringLiteral("I dati dei preventivi possono essere esportati in un file di Excel."),
    };
}

// One number field of the record: its control, its field and how a warning names it.
struct CampoNumerico {
    std::function<QString()> testo; // of the edit or label
    QString campo; // record field
    // The longest text the record field takes; a longer value passes the save only when its
    // FormaBreve fits.
    int capacita;
    QString nome; // "Prezzo della riga 3"
    QWidget* fuoco; // where the focus goes when the field is wrong
    // Also picks the page to show: fuocoSu turns row 7 into page 2 before focusing.
    int riga; // 0 for the totals row
};

} // namespace

// ---------------------------------------------------------------------------------

struct TfrmPreventiviBrevi::Impl {
    // Impl keeps the editor's private state and reaches the form's controls through f. It is
    // created in the constructor's initializer list, so it exists before any control or handler
    // does.
    TfrmPreventiviBrevi& f;
    explicit Impl(TfrmPreventiviBrevi& form) : f(form) {}

    // The issuer block as the settings file holds it: read when the window was shown,
    // or last written there. Closing writes only a block that differs from it.
    QStringList dittaSalvata;
    // The block on screen was put there by a load and not edited since.
    bool dittaDaScheda = false;
    // Meanwhile, the user's own block as it was before that load: a quote browsed to never
    // becomes the settings, but what was typed for a new quote is not lost.
    QStringList dittaUtente;
    // While the editor writes its own fields, their change handlers stay quiet.
    int scrive = 0;
    // Filled once in costruisciParti with four fields per row, rows 1 to 30, then the six totals
    // fields. ControllaScheda stops at the first one in that order that is too long, and Compila
    // shortens each.
    std::vector<CampoNumerico> numerici;

    // Scoped guard on scrive. It is a counter rather than a flag, so when guarded writes nest the
    // handlers stay quiet until the outermost guard ends.
    struct Scrittura {
        int& n;
        explicit Scrittura(int& c) : n(c) { ++n; }
        ~Scrittura() { --n; }
    };

    // The thirteen issuer controls with their keys, in the order they are stored.
    std::vector<std::pair<const char*, TEdit*>> chiaviDitta() const;
    void mostraDitta(const QStringList& valori);
    QStringList dittaSulloSchermo() const;
    // The block that closing stores, trimmed as it is written.
    QStringList dittaDaSalvare() const;

    // The totals are emptied, not set to zero: an empty total is how the screen shows that the
    // figures must be calculated again.
    void svuotaTotali()
    {
        for (TLabel* l : {f.txtTotImponibile, f.txtTotImposta, f.txtTotIva, f.txtTotEsente, f.txtTotFattura})
            l->clear();
    }
    // A change to row n's figures: the amount and the totals no longer hold.
    void rigaCambiata(int n)
    {
        // The row's amount label is emptied so calcola works it out again from quantity, price and
        // discount.
        f.Voce(n).txtImporto->clear();
        svuotaTotali();
    }
    // The row's field given the focus, its page shown first.
    void fuocoSu(QWidget* w, int riga)
    {
        // Row r sits on page (r - 1) / 5 + 1: row 5 on page 1, row 6 on page 2, row 30 on page 6.
        // Row 0, the totals, leaves the page as it is.
        if (riga > 0)
            f.MostraPagina((riga - 1) / 5 + 1);
        if (w)
            w->setFocus();
    }
    bool calcola();
    bool fallisce(const QString& nome, QWidget* fuoco, int riga);
};

// This order is the index into every issuer list: dittaSalvata, dittaUtente, what FormShow reads
// and what FormClose writes all match position by position. Payment, bank, IBAN and the VAT rate
// belong to the block although they sit on other panels.
std::vector<std::pair<const char*, TEdit*>> TfrmPreventiviBrevi::Impl::chiaviDitta() const
{
    return {{"Nome", f.txtDitta},
            {"Indirizzo", f.txtViaDitta},
            {"CAP", f.txtCapDitta},
            {"Comune", f.txtCittaDitta},
            {"Provincia", f.txtProvDitta->edit()},
            {"Partita IVA", f.txtIvaDitta},
            {"Codice Fiscale", f.txtCodFiscDitta},
            {"Campo Libero 1", f.txtLibero01},
            {"Campo Libero 2", f.txtLibero02},
            {"Pagamento", f.txtPagamento},
            {"Banca Appoggio", f.txtBanca},
            {"Iban", f.txtIban},
            {"Aliquota Iva", f.txtPercIva}};
}

void TfrmPreventiviBrevi::Impl::mostraDitta(const QStringList& v)
{
    Scrittura s(scrive);
    int i = 0;
    // QStringList::value gives an empty string past the end, so a shorter list blanks the
    // remaining controls. The write guard keeps the VAT rate's change handler from clearing the
    // totals.
    for (const auto& [chiave, campo] : chiaviDitta())
        campo->setText(v.value(i++));
}

QStringList TfrmPreventiviBrevi::Impl::dittaSulloSchermo() const
{
    QStringList v;
    for (const auto& [chiave, campo] : chiaviDitta())
        v << campo->text();
    return v;
}

QStringList TfrmPreventiviBrevi::Impl::dittaDaSalvare() const
{
    // While the screen shows a loaded quote's issuer, the block saved before that load is the one
    // to store; otherwise the screen's block is.
    QStringList v = dittaDaScheda ? dittaUtente : dittaSulloSchermo();
    for (QString& t : v)
        t = Trim(t);
    return v;
}

bool TfrmPreventiviBrevi::Impl::fallisce(const QString& nome, QWidget* fuoco, int riga)
{
    // The totals are cleared so no half-calculated figures stay on screen. Returning false lets
    // every caller end with return fallisce(...).
    svuotaTotali();
    Avviso(QStringLiteral("Attenzione: il campo %1 non contiene un numero valido.\r\n\r\n"
                          "Correggere il campo per calcolare i totali del preventivo.")
               .arg(nome),
           &f);
    fuocoSu(fuoco, riga);
    return false;
}

bool TfrmPreventiviBrevi::Impl::calcola()
{
    // The guard keeps the values written below, blank fills and amounts, from reaching
    // rigaCambiata, which would empty the amounts just set.
    Scrittura s(scrive);
    for (int n = 1; n <= 30; ++n) {
        const VocePreventivo& v = f.Voce(n);
        QString q = Trim(v.txtQuant->text());
        QString p = Trim(v.txtPrezzo->text());
        // A row with neither quantity nor price is skipped and its amount label is left as it
        // stands, so an amount stored without figures still enters the sums below.
        if (q.isEmpty() && p.isEmpty())
            continue;
        // A row with only one of the two gets quantity 1 or price 0,00, written back so the screen
        // shows what was used: price 12 alone gives quantity 1.
        if (q.isEmpty()) {
            q = QStringLiteral("1");
            v.txtQuant->setText(q);
        }
        if (p.isEmpty()) {
            p = QStringLiteral("0,00");
            v.txtPrezzo->setText(p);
        }
        const QString riga = QStringLiteral(" della riga %1").arg(n);
        // The checks run quantity, price, discount in that order. The first failing row stops the
        // whole calculation, with its page shown and the focus on its field.
        const std::optional<Decimale> quantita = Decimale::Leggi(q);
        if (!quantita)
            return fallisce(QStringLiteral("Quantità") + riga, v.txtQuant, n);
        const std::optional<Decimale> prezzo = Decimale::Leggi(p);
        if (!prezzo)
            return fallisce(QStringLiteral("Prezzo") + riga, v.txtPrezzo, n);
        const QString sc = Trim(v.txtPercSconto->text());
        // An empty discount is taken as a default Decimale instead of being parsed, so it never
        // counts as an error.
        const std::optional<Decimale> sconto = sc.isEmpty() ? Decimale() : Decimale::Leggi(sc);
        if (!sconto)
            return fallisce(QStringLiteral("% Sconto") + riga, v.txtPercSconto, n);
        std::optional<Decimale> importo;
        // The amount is the gross less the gross times the discount passed through diviso10(2).
        // Each step gives an empty optional on failure, and any failure is reported on the row's
        // price.
        if (const auto lordo = quantita->per(*prezzo))
            if (const auto s1 = lordo->per(*sconto))
                if (const auto scontato = s1->diviso10(2))
                    importo = lordo->meno(*scontato);
        if (!importo)
            return fallisce(QStringLiteral("Prezzo") + riga, v.txtPrezzo, n);
        v.txtImporto->setText(importo->Testo(2, 4));
    }

    // The totals are the sums of the figures as shown.
    Decimale imponibile, esente;
    for (int n = 1; n <= 30; ++n) {
        const VocePreventivo& v = f.Voce(n);
        const QString t = Trim(v.txtImporto->text());
        if (t.isEmpty())
            continue;
        const std::optional<Decimale> importo = Decimale::Leggi(t);
        Decimale& somma = v.chkEs->isChecked() ? esente : imponibile;
        // An unreadable amount and a failed sum are one error, shown on the row's quantity because
        // the amount is a label that cannot take the focus.
        const std::optional<Decimale> nuova = importo ? somma.piu(*importo) : std::nullopt;
        if (!nuova)
            return fallisce(QStringLiteral("Importo tot. della riga %1").arg(n), v.txtQuant, n);
        somma = *nuova;
    }
    // A blank VAT rate becomes "0" on screen, so the totals then carry no tax.
    if (Trim(f.txtPercIva->text()).isEmpty())
        f.txtPercIva->setText(QStringLiteral("0"));
    const std::optional<Decimale> aliquota = Decimale::Leggi(f.txtPercIva->text());
    if (!aliquota)
        return fallisce(QStringLiteral("IVA"), f.txtPercIva, 0);
    // Both sums are rounded first, so the tax is computed on the rounded taxable amount and the
    // shown figures add up: TotIva is taxable plus tax, and the total is TotIva plus exempt.
    const Decimale totImponibile = imponibile.Arrotonda(2);
    const Decimale totEsente = esente.Arrotonda(2);
    std::optional<Decimale> totImposta;
    if (const auto x = totImponibile.per(*aliquota))
        if (const auto y = x->diviso10(2))
            totImposta = y->Arrotonda(2);
    const auto totIva = totImposta ? totImponibile.piu(*totImposta) : std::nullopt;
    const auto totale = totIva ? totIva->piu(totEsente) : std::nullopt;
    if (!totale)
        return fallisce(QStringLiteral("IVA"), f.txtPercIva, 0);
    // The five totals are written only after all of them are worked out, so a failure never leaves
    // old and new totals side by side.
    f.txtTotImponibile->setText(totImponibile.Testo(2, 2));
    f.txtTotImposta->setText(totImposta->Testo(2, 2));
    f.txtTotIva->setText(totIva->Testo(2, 2));
    f.txtTotEsente->setText(totEsente.Testo(2, 2));
    f.txtTotFattura->setText(totale->Testo(2, 2));
    return true;
}

// ---------------------------------------------------------------------------------

TfrmPreventiviBrevi::TfrmPreventiviBrevi(QWidget* owner)
    : TForm(owner)
    , d(std::make_unique<Impl>(*this))
{
    setCaption(QStringLiteral(" Tarvolo - Archivio Preventivi"));
    setGradient(QColor(0x3C, 0x5A, 0x7D), QColor(0xC8, 0xD6, 0xE6));
    setFont(designFont(QStringLiteral("Verdana"), 9));
    // Client size is the design area plus the status line, with 8 more each way; costruisciParti
    // then maximises the window.
    resize(kDesignW + 8, kDesignH + kInfoH + 8);

    // When partiDifferite() is true no control is built and FormCreate is not reached from here.
    if (!partiDifferite())
        costruisciParti();
}

void TfrmPreventiviBrevi::costruisciParti()
{
    setWindowState(Qt::WindowMaximized);
    const QFont fontEtichetta = designFont(QStringLiteral("Verdana"), 8);
    const QFont fontCampo = designFont(QStringLiteral("Verdana"), 9, true);
    const QFont fontTitolo = designFont(QStringLiteral("Verdana"), 9, true);

    panContainer = new TPanel(this);
    panContainer->setGeometry(0, 0, kDesignW, kDesignH);
    centraPannello(panContainer, kInfoH);

    // Small builders for the repeated controls. Each sets geometry, font and style role in one
    // place, so the panels below read as coordinates.
    auto pannello = [&](QWidget* parent, int x, int y, int w, int h) {
        auto* p = new TPanel(parent);
        p->setGeometry(x, y, w, h);
        stile::ruolo(p, stile::Sezione);
        return p;
    };
    auto titolo = [&](QWidget* parent, const QString& text, int x, int y, int w) {
        auto* l = new TLabel(text, parent);
        l->setFont(fontTitolo);
        l->setGeometry(x, y, w, 18);
        stile::ruolo(l, stile::Titolo);
        return l;
    };
    auto etichetta = [&](QWidget* parent, const QString& text, int x, int y, int w,
                         Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        auto* l = new TLabel(text, parent);
        l->setFont(fontEtichetta);
        l->setGeometry(x, y, w, 16);
        l->setAlignment(a);
        return l;
    };
    auto campo = [&](QWidget* parent, int x, int y, int w) {
        auto* e = new TEdit(parent);
        e->setFont(fontCampo);
        e->setGeometry(x, y, w, 22);
        return e;
    };
    auto provincia = [&](QWidget* parent, int x, int y, int w) {
        auto* c = new TComboEdit(parent);
        c->setFont(fontCampo);
        c->setGeometry(x, y, w, 22);
        c->setItems(SigleProvince());
        return c;
    };
    auto cornice = [](QWidget* field) {
        auto* r = new TRectangle(field->parentWidget());
        r->frame(field);
        return r;
    };
    auto immagine = [&](QWidget* parent, const char* file, int x, int y, int w, int h) {
        auto* img = new TImage(parent);
        img->setGeometry(x, y, w, h);
        // Pictures come from the program's resources as ":/img/<name>.svg".
        img->setPicture(QStringLiteral(":/img/%1.svg").arg(QLatin1String(file)));
        return img;
    };

    // Toolbar
    panStrumenti = pannello(panContainer, 0, 0, kDesignW, 58);
    stile::ruolo(panStrumenti, stile::Colonna);
    struct Strumento {
        TImage** target;
        const char* file;
    };
    const Strumento prima[] = {
        {&cmdNuovo, "preventivi_nuovo"},         {&cmdSalva, "preventivi_salva"},
        {&cmdTrova, "preventivi_trova"},         {&cmdSospese, "preventivi_sospesi"},
        {&cmdAnteprima, "preventivi_anteprima"}, {&cmdStampa, "preventivi_stampa"},
        {&cmdPDF, "preventivi_pdf"},
    };
    // Toolbar buttons are 60 wide and 62 apart from x = 6. After the seven, x is 440; the record
    // navigator starts at 446 and is 176 wide. The next four start at 634, and the title fills
    // from 882 to 12 short of the right edge.
    int x = 6;
    for (const Strumento& s : prima) {
        *s.target = immagine(panStrumenti, s.file, x, 4, 60, 50);
        x += 62;
    }
    shpRecord = new TPanel(panStrumenti);
    shpRecord->setGeometry(x + 6, 8, 176, 42);
    stile::ruolo(shpRecord, stile::Colonna);
    cmdPrimo = immagine(shpRecord, "pulsante_primo", 4, 5, 28, 32);
    cmdIndietro = immagine(shpRecord, "pulsante_indietro", 34, 5, 28, 32);
    lblPosizione = new TLabel(shpRecord);
    lblPosizione->setGeometry(64, 5, 48, 32);
    lblPosizione->setAlignment(Qt::AlignCenter);
    lblPosizione->setFont(designFont(QStringLiteral("Verdana"), 10, true));
    stile::ruolo(lblPosizione, stile::Titolo);
    cmdAvanti = immagine(shpRecord, "pulsante_avanti", 114, 5, 28, 32);
    cmdUltimo = immagine(shpRecord, "pulsante_ultimo", 144, 5, 28, 32);
    x += 6 + 176 + 12;
    const Strumento dopo[] = {
        {&cmdNumerazione, "preventivi_numerazione"},
        {&cmdEsporta, "preventivi_esporta"},
        {&cmdGuida, "preventivi_guida"},
        {&cmdEsci, "preventivi_esci"},
    };
    for (const Strumento& s : dopo) {
        *s.target = immagine(panStrumenti, s.file, x, 4, 60, 50);
        x += 62;
    }
    auto* titoloFinestra = new TLabel(QStringLiteral("PREVENTIVI"), panStrumenti);
    titoloFinestra->setFont(designFont(QStringLiteral("Verdana"), 14, true));
    stile::ruolo(titoloFinestra, stile::Titolo);
    titoloFinestra->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    titoloFinestra->setGeometry(x, 8, kDesignW - x - 12, 42);

    // Address, VAT number and fiscal code: the same block for issuer and customer.
    auto indirizzo = [&](QWidget* p, TEdit*& via, TEdit*& cap, TEdit*& citta, TComboEdit*& prov, TEdit*& iva,
                         TImage*& btnIva, TEdit*& codFisc, TImage*& btnCodFisc) {
        etichetta(p, QStringLiteral("Via e numero civico:"), 8, 66, 200);
        via = campo(p, 8, 82, 320);
        etichetta(p, QStringLiteral("CAP:"), 8, 108, 60);
        cap = campo(p, 8, 124, 64);
        etichetta(p, QStringLiteral("Città:"), 80, 108, 160);
        citta = campo(p, 80, 124, 180);
        etichetta(p, QStringLiteral("Prov."), 268, 108, 60);
        prov = provincia(p, 268, 124, 60);
        etichetta(p, QStringLiteral("Partita IVA:"), 8, 150, 140);
        iva = campo(p, 8, 166, 112);
        btnIva = immagine(p, "clienti_verifica", 123, 163, 26, 28);
        etichetta(p, QStringLiteral("Codice fiscale:"), 154, 150, 140);
        codFisc = campo(p, 154, 166, 145);
        btnCodFisc = immagine(p, "clienti_verifica", 302, 163, 26, 28);
    };

    // Issuer
    panDitta = pannello(panContainer, 0, 64, 336, 262);
    QWidget* p = panDitta;
    titolo(p, QStringLiteral("Ditta emittente"), 8, 4, 200);
    etichetta(p, QStringLiteral("Ditta emittente:"), 8, 24, 200);
    txtDitta = campo(p, 8, 40, 256);
    btnLogo = immagine(p, "preventivi_logo", 272, 36, 26, 28);
    btnCancDitta = immagine(p, "preventivi_cancella", 302, 36, 26, 28);
    indirizzo(p, txtViaDitta, txtCapDitta, txtCittaDitta, txtProvDitta, txtIvaDitta, btnIvaDitta, txtCodFiscDitta,
              btnCodFiscDitta);
    etichetta(p, QStringLiteral("Campo libero 1:"), 8, 193, 100);
    txtLibero01 = campo(p, 112, 190, 216);
    etichetta(p, QStringLiteral("Campo libero 2:"), 8, 223, 100);
    txtLibero02 = campo(p, 112, 220, 216);

    // Customer
    panCliente = pannello(panContainer, 342, 64, 336, 262);
    p = panCliente;
    titolo(p, QStringLiteral("Cliente"), 8, 4, 200);
    etichetta(p, QStringLiteral("Cognome e nome o ragione sociale cliente:"), 8, 24, 290);
    txtCliente = campo(p, 8, 40, 290);
    impCliente = immagine(p, "clienti_persona", 302, 36, 26, 28);
    indirizzo(p, txtViaCliente, txtCapCliente, txtCittaCliente, txtProvCliente, txtIvaCliente, btnIvaCliente, txtCodFiscCliente,
              btnCodFiscCliente);
    etichetta(p, QStringLiteral("Riferimenti:"), 8, 192, 140);
    txtRiferimenti = campo(p, 8, 208, 320);
    // The vehicle data live in six hidden labels. This button opens the dialog that edits them,
    // and m_campi stores them with the record.
    cmdDatiComputer = new TButton(QStringLiteral("Dati veicolo"), p);
    cmdDatiComputer->setGeometry(208, 234, 120, 24);
    memVeicolo = nascosta(p);
    memMarca = nascosta(p);
    memColore = nascosta(p);
    memImmatricolazione = nascosta(p);
    memAlimentazione = nascosta(p);
    memTarga = nascosta(p);

    // Quote data
    panNumFattura = pannello(panContainer, 684, 64, 332, 262);
    p = panNumFattura;
    titolo(p, QStringLiteral("Dati del preventivo"), 8, 4, 200);
    etichetta(p, QStringLiteral("Preventivo n."), 8, 24, 140);
    txtNumFatt = campo(p, 8, 40, 140);
    etichetta(p, QStringLiteral("Data emissione:"), 160, 24, 140);
    txtData = campo(p, 160, 40, 130);
    impOggi = immagine(p, "preventivi_oggi", 296, 36, 26, 28);
    etichetta(p, QStringLiteral("Pagamento:"), 8, 66, 200);
    txtPagamento = campo(p, 8, 82, 314);
    etichetta(p, QStringLiteral("Banca d'appoggio:"), 8, 108, 200);
    txtBanca = campo(p, 8, 124, 314);
    etichetta(p, QStringLiteral("IBAN:"), 8, 150, 200);
    txtIban = campo(p, 8, 166, 314);

    // Line items: six pages of five rows in one place.
    panRighe = pannello(panContainer, 0, 332, kDesignW, 222);
    struct Colonna {
        const char* titolo;
        int x;
        int w;
    };
    // Columns of every page: marker, quantity, code, description, price, discount, amount, exempt
    // box and picker. An empty title gets no header label.
    const Colonna col[] = {{"", 6, 30},          {"Quant.", 42, 54},    {"Codice articolo:", 102, 150},
                           {"Descrizione:", 258, 392}, {"Prezzo:", 656, 96}, {"% Sc.", 758, 54},
                           {"Importo tot.", 818, 110}, {"Es.", 936, 26},  {"", 968, 28}};
    TPanel** pagine[] = {&grpPage01, &grpPage02, &grpPage03, &grpPage04, &grpPage05, &grpPage06};
    TImage** indietro[] = {&imgIndietro_A, &imgIndietro_B, &imgIndietro_C,
                           &imgIndietro_D, &imgIndietro_E, &imgIndietro_F};
    TImage** avanti[] = {&imgAvanti_A, &imgAvanti_B, &imgAvanti_C, &imgAvanti_D, &imgAvanti_E, &imgAvanti_F};
    // Six pages share one rectangle and only the first is visible. Page 1's back arrow and page
    // 6's forward arrow use the "_off" pictures.
    for (int k = 0; k < 6; ++k) {
        auto* pg = new TPanel(panRighe);
        pg->setGeometry(2, 2, kDesignW - 4, 218);
        *pagine[k] = pg;
        const bool primaPagina = k == 0;
        const bool ultimaPagina = k == 5;
        *indietro[k] = immagine(pg, primaPagina ? "preventivi_pagina_indietro_off" : "preventivi_pagina_indietro",
                                6, 2, 28, 26);
        *avanti[k] = immagine(pg, ultimaPagina ? "preventivi_pagina_avanti_off" : "preventivi_pagina_avanti",
                              kDesignW - 4 - 34, 2, 28, 26);
        // k counts from 0 here: k = 2 gives "da 11 a 15 (pagina 3 di 6)".
        auto* banda = new TLabel(QStringLiteral("Voci del preventivo: da %1 a %2 (pagina %3 di 6)")
                                     .arg(5 * k + 1)
                                     .arg(5 * k + 5)
                                     .arg(k + 1),
                                 pg);
        banda->setFont(fontTitolo);
        banda->setAlignment(Qt::AlignCenter);
        banda->setGeometry(40, 2, kDesignW - 4 - 80, 26);
        stile::ruolo(banda, stile::Stato);
        for (const Colonna& c : col)
            if (*c.titolo)
                etichetta(pg, QString::fromUtf8(c.titolo), c.x, 32, c.w);
        if (!primaPagina)
            pg->hide();
    }

    // Row n goes to page index (n - 1) / 5 at height 52 + ((n - 1) % 5) * 33: row 7 is the second
    // line of the second page, y = 85.
    for (int n = 1; n <= 30; ++n) {
        VocePreventivo& v = m_voci[n - 1];
        v.numero = n;
        v.pagina = *pagine[(n - 1) / 5];
        const int y = 52 + ((n - 1) % 5) * 33;
        v.lblNum = etichetta(v.pagina, QStringLiteral("%1.").arg(n), col[0].x, y + 3, col[0].w,
                             Qt::AlignRight | Qt::AlignVCenter);
        v.lblNum->setFont(fontCampo);
        v.txtQuant = campo(v.pagina, col[1].x, y, col[1].w);
        v.txtQuant->setAlignment(Qt::AlignCenter);
        v.txtCodice = campo(v.pagina, col[2].x, y, col[2].w);
        v.txtDesc = campo(v.pagina, col[3].x, y, col[3].w);
        v.txtPrezzo = campo(v.pagina, col[4].x, y, col[4].w);
        v.txtPrezzo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v.txtPercSconto = campo(v.pagina, col[5].x, y, col[5].w);
        v.txtPercSconto->setAlignment(Qt::AlignCenter);
        // The amount is a label, so only calcola or a load sets its text; the starting "0,00" is
        // cleared by PulisciScheda.
        v.txtImporto = new TLabel(QStringLiteral("0,00"), v.pagina);
        v.txtImporto->setGeometry(col[6].x, y, col[6].w, 22);
        v.txtImporto->setFont(fontCampo);
        v.txtImporto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v.txtImporto->setIndent(4);
        stile::ruolo(v.txtImporto, stile::Sezione);
        v.chkEs = new TCheckBox(QString(), v.pagina);
        v.chkEs->setGeometry(col[7].x + 4, y + 1, 22, 20);
        v.impMag = immagine(v.pagina, "preventivi_magazzino", col[8].x, y - 2, 26, 26);
        // Each row edit gets a frame from cornice, kept in the row for the numbered members below.
        v.effQuant = cornice(v.txtQuant);
        v.effCodice = cornice(v.txtCodice);
        v.effDesc = cornice(v.txtDesc);
        v.effPrezzo = cornice(v.txtPrezzo);
        v.effPercSconto = cornice(v.txtPercSconto);
    }

    // Totals
    panTotali = pannello(panContainer, 0, 560, kDesignW, 56);
    p = panTotali;
    etichetta(p, QStringLiteral("IVA:"), 8, 6, 60);
    txtPercIva = campo(p, 8, 24, 70);
    txtPercIva->setAlignment(Qt::AlignCenter);
    auto* perc = new TLabel(QStringLiteral("%"), p);
    perc->setFont(fontCampo);
    perc->setGeometry(82, 24, 16, 22);
    auto totale = [&](const QString& caption, int x, int w) {
        etichetta(p, caption, x, 6, w, Qt::AlignRight | Qt::AlignVCenter);
        auto* l = new TLabel(QStringLiteral("0,00"), p);
        l->setGeometry(x, 24, w, 22);
        l->setFont(fontCampo);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setIndent(4);
        stile::ruolo(l, stile::Sezione);
        return l;
    };
    txtTotImponibile = totale(QStringLiteral("Tot. imponibile:"), 106, 130);
    txtTotImposta = totale(QStringLiteral("Tot. imposta:"), 242, 120);
    txtTotIva = totale(QStringLiteral("Tot. IVA inclusa:"), 368, 130);
    txtTotEsente = totale(QStringLiteral("Tot. esente:"), 504, 120);
    txtTotFattura = totale(QStringLiteral("TOTALE PREVENTIVO:"), 630, 160);
    txtTotFattura->setFont(designFont(QStringLiteral("Verdana"), 10, true));
    cmdCalcola = new TButton(QStringLiteral("Calcola"), p);
    cmdCalcola->setGeometry(806, 20, 110, 30);

    // Foot
    panNote = pannello(panContainer, 0, 622, kDesignW, 40);
    p = panNote;
    etichetta(p, QStringLiteral("NOTE:"), 8, 11, 44);
    txtNote = campo(p, 56, 9, 800);
    chkSaldata = new TCheckBox(QStringLiteral("In sospeso"), p);
    chkSaldata->setFont(fontCampo);
    chkSaldata->setGeometry(874, 9, 130, 22);

    // The status line sits outside the container; resizeEvent keeps it at the window's bottom
    // across the full width.
    panInfo = new TLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), this);
    stile::ruolo(panInfo, stile::Stato);
    setStatusLine(panInfo);

    // Hidden holder of the numbering start, which cmdNuovoClick reads into it.
    lblInizio = nascosta(this);
    // Focus holder: cmdSalvaClick and apriDocumento move the focus to it, so the field being
    // edited is left first.
    btnFocus = new TFocusHolder(this);

    effDitta = cornice(txtDitta);
    effViaDitta = cornice(txtViaDitta);
    effCapDitta = cornice(txtCapDitta);
    effCittaDitta = cornice(txtCittaDitta);
    effProvDitta = cornice(txtProvDitta);
    effIvaDitta = cornice(txtIvaDitta);
    effCodFiscDitta = cornice(txtCodFiscDitta);
    effLibero01 = cornice(txtLibero01);
    effLibero02 = cornice(txtLibero02);
    effCliente = cornice(txtCliente);
    effViaCliente = cornice(txtViaCliente);
    effCapCliente = cornice(txtCapCliente);
    effCittaCliente = cornice(txtCittaCliente);
    effProvCliente = cornice(txtProvCliente);
    effIvaCliente = cornice(txtIvaCliente);
    effCodFiscCliente = cornice(txtCodFiscCliente);
    effRiferimenti = cornice(txtRiferimenti);
    effNumFatt = cornice(txtNumFatt);
    effData = cornice(txtData);
    effPagamento = cornice(txtPagamento);
    effBanca = cornice(txtBanca);
    effIban = cornice(txtIban);
    effPercIva = cornice(txtPercIva);
    effNote = cornice(txtNote);

    // The named members of the rows.
#define TV_LEGA_VOCE(NN)                                                                           \
    {                                                                                              \
        const VocePreventivo& v = m_voci[(1##NN - 100) - 1];                                       \
        lblNum##NN = v.lblNum;                                                                     \
        txtQuant##NN = v.txtQuant;                                                                 \
        effQuant##NN = v.effQuant;                                                                 \
        txtCodice##NN = v.txtCodice;                                                               \
        effCodice##NN = v.effCodice;                                                               \
        txtDesc##NN = v.txtDesc;                                                                   \
        effDesc##NN = v.effDesc;                                                                   \
        txtPrezzo##NN = v.txtPrezzo;                                                               \
        effPrezzo##NN = v.effPrezzo;                                                               \
        txtPercSconto##NN = v.txtPercSconto;                                                       \
        effPercSconto##NN = v.effPercSconto;                                                       \
        txtImporto##NN = v.txtImporto;                                                             \
        chkEs##NN = v.chkEs;                                                                       \
        impMag##NN = v.impMag;                                                                     \
    }
    // Each TV_LEGA_VOCE copies a row's controls into its numbered members. 1##NN - 100 turns the
    // token 09 into 109 - 100 = 9, since 09 alone is not a valid octal literal.
    TV_LEGA_VOCE(01) TV_LEGA_VOCE(02) TV_LEGA_VOCE(03) TV_LEGA_VOCE(04) TV_LEGA_VOCE(05)
    TV_LEGA_VOCE(06) TV_LEGA_VOCE(07) TV_LEGA_VOCE(08) TV_LEGA_VOCE(09) TV_LEGA_VOCE(10)
    TV_LEGA_VOCE(11) TV_LEGA_VOCE(12) TV_LEGA_VOCE(13) TV_LEGA_VOCE(14) TV_LEGA_VOCE(15)
    TV_LEGA_VOCE(16) TV_LEGA_VOCE(17) TV_LEGA_VOCE(18) TV_LEGA_VOCE(19) TV_LEGA_VOCE(20)
    TV_LEGA_VOCE(21) TV_LEGA_VOCE(22) TV_LEGA_VOCE(23) TV_LEGA_VOCE(24) TV_LEGA_VOCE(25)
    TV_LEGA_VOCE(26) TV_LEGA_VOCE(27) TV_LEGA_VOCE(28) TV_LEGA_VOCE(29) TV_LEGA_VOCE(30)
#undef TV_LEGA_VOCE

    // ----- Header fields: one closed Enter cycle of 23 fields.
    QWidget* const catena[] = {txtNumFatt,  txtData,        txtPagamento,    txtBanca,      txtIban,
                               txtNote,     txtDitta,       txtViaDitta,     txtCapDitta,   txtCittaDitta,
                               txtProvDitta, txtIvaDitta,   txtCodFiscDitta, txtLibero01,   txtLibero02,
                               txtCliente,  txtViaCliente,  txtCapCliente,   txtCittaCliente, txtProvCliente,
                               txtIvaCliente, txtCodFiscCliente, txtRiferimenti};
    // Enter moves to the next of the 23 fields and wraps: from txtRiferimenti, index 22, (22 + 1)
    // % 23 leads back to txtNumFatt.
    const int nCatena = int(std::size(catena));
    // A province combo takes its key handler on its inner edit.
    auto editDi = [](QWidget* w) -> TEdit* {
        if (auto* c = qobject_cast<TComboEdit*>(w))
            return c->edit();
        return static_cast<TEdit*>(w);
    };
    for (int i = 0; i < nCatena; ++i) {
        TEdit* e = editDi(catena[i]);
        QWidget* next = catena[(i + 1) % nCatena];
        // Only the two VAT number fields filter to digits. Return is handled before the filter, so
        // it still moves on.
        const bool cifre = catena[i] == txtIvaDitta || catena[i] == txtIvaCliente;
        // Assigning onKeyDown replaces any earlier handler of these edits.
        e->onKeyDown = [next, cifre](int& key, QChar& ch) {
            if (key == vk::Return) {
                next->setFocus();
                return;
            }
            if (cifre)
                FiltroCifre(key, ch);
        };
    }
    // These five are uppercased and trimmed as they are typed.
    for (TEdit* e : {txtIban, txtCodFiscDitta, txtCodFiscCliente, txtProvDitta->edit(), txtProvCliente->edit()})
        e->onTyping = [e] { MaiuscoloRifilato(e); };
    // Leaving the customer's province keeps only MaiuscoloAZ of the trimmed text, written back
    // only when it differs.
    txtProvCliente->events().onExit = [this] {
        TEdit* e = txtProvCliente->edit();
        const QString t = MaiuscoloAZ(Trim(e->text()));
        if (t != e->text())
            e->setText(t);
    };
    for (TComboEdit* c : {txtProvDitta, txtProvCliente})
        c->events().onCanFocus = [c] { c->setItemIndex(-1); };

    // Any edit of the issuer block makes it the user's again.
    for (const auto& [chiave, e] : d->chiaviDitta()) {
        Handler prima = e->onTyping;
        e->onTyping = [this, prima] {
            d->dittaDaScheda = false;
            if (prima)
                prima();
        };
    }
    // Picking a province from the list is not typing, so the combo's activation ends dittaDaScheda
    // as well.
    connect(txtProvDitta, &QComboBox::activated, this, [this] { d->dittaDaScheda = false; });

    // ----- Rows
    const RegolaNumero regolaQuantita{4, FormaNumero::Semplice, RegolaVuoto::ComeDigitato, QString(), QString()};
    const RegolaNumero regolaPrezzo{4, FormaNumero::Importo, RegolaVuoto::RestaVuoto, QString(),
                                    QStringLiteral("0,00")};
    // Leaving a number field rewrites it through NormalizzaEsatto. Under the write guard the
    // rewrite does not count as a change, so the row's amount stays.
    auto uscita = [this](TEdit* e, RegolaNumero r) {
        e->onExit = [this, e, r] {
            const QString t = NormalizzaEsatto(e->text(), r);
            if (t != e->text()) {
                Impl::Scrittura s(d->scrive);
                e->setText(t);
            }
        };
    };
    for (int n = 1; n <= 30; ++n) {
        const VocePreventivo& v = m_voci[n - 1];
        auto numerico = [this, n](TEdit* e, QWidget* next) {
            // Any key in a number field, Return included, empties the row's amount and the totals
            // first. Return then moves quantity to code, price to discount, and discount to the
            // Es. box.
            e->onKeyDown = [this, n, next](int& key, QChar& ch) {
                d->rigaCambiata(n);
                if (key == vk::Return) {
                    next->setFocus();
                    return;
                }
                FiltroNumerico(key, ch);
            };
            // Pasted, cut or delivered by a picker: the figures changed all the same.
            e->onChange = [this, n] {
                if (!d->scrive)
                    d->rigaCambiata(n);
            };
        };
        numerico(v.txtQuant, v.txtCodice);
        numerico(v.txtPrezzo, v.txtPercSconto);
        numerico(v.txtPercSconto, v.chkEs);
        uscita(v.txtQuant, regolaQuantita);
        uscita(v.txtPrezzo, regolaPrezzo);
        uscita(v.txtPercSconto, regolaQuantita);
        TEdit* desc = v.txtDesc;
        TEdit* prezzo = v.txtPrezzo;
        // The code has no filter; Return goes on to the description.
        v.txtCodice->onKeyDown = [desc](int& key, QChar&) {
            if (key == vk::Return)
                desc->setFocus();
        };
        // Return moves from the description to the price; other keys pass through
        // FiltroDescrizione.
        v.txtDesc->onKeyDown = [prezzo](int& key, QChar& ch) {
            if (key == vk::Return) {
                prezzo->setFocus();
                return;
            }
            FiltroDescrizione(key, ch);
        };
        connect(v.chkEs, &QCheckBox::toggled, this, [this, n] {
            if (d->scrive)
                return;
            // A stored amount with no figures to work it out from again is kept; it
            // only moves between the taxable and the exempt sum.
            const VocePreventivo& r = Voce(n);
            // calcola skips a row with neither quantity nor price, so its amount would not be
            // rebuilt; for such a row only the totals are cleared.
            if (Trim(r.txtQuant->text()).isEmpty() && Trim(r.txtPrezzo->text()).isEmpty())
                d->svuotaTotali();
            else
                d->rigaCambiata(n);
        });
        v.chkEs->hint = QStringLiteral("Contrassegna come articolo esente da IVA.");
        v.impMag->hint = QStringLiteral("Importa i dati dell'articolo dal magazzino.");
        v.impMag->onClick = [this, n] { impMagClick(n); };
    }
    // As in the rows: any key clears the totals, Return moves to the notes, and the rest is
    // filtered as a number.
    txtPercIva->onKeyDown = [this](int& key, QChar& ch) {
        d->svuotaTotali();
        if (key == vk::Return) {
            txtNote->setFocus();
            return;
        }
        FiltroNumerico(key, ch);
    };
    // A rate changed without a key press clears the totals too, unless the editor is writing.
    txtPercIva->onChange = [this] {
        if (!d->scrive)
            d->svuotaTotali();
    };
    uscita(txtPercIva, regolaQuantita);

    // ----- Pages
    for (int k = 1; k <= 6; ++k) {
        TImage* indietroK = *indietro[k - 1];
        TImage* avantiK = *avanti[k - 1];
        if (k > 1) {
            indietroK->onClick = [this, k] {
                MostraPagina(k - 1);
                Voce(5 * (k - 2) + 1).txtQuant->setFocus();
            };
            indietroK->hint = QStringLiteral("Visualizza i cinque articoli precedenti.");
        } else {
            // The first page's back arrow and the last page's forward arrow get no click handler
            // and keep the plain cursor.
            indietroK->setCursor(Qt::ArrowCursor);
        }
        if (k < 6) {
            avantiK->onClick = [this, k] {
                MostraPagina(k + 1);
                Voce(5 * k + 1).txtQuant->setFocus();
            };
            avantiK->hint = QStringLiteral("Visualizza i prossimi cinque articoli.");
        } else {
            avantiK->setCursor(Qt::ArrowCursor);
        }
    }

    // ----- Tab order: issuer, customer, quote data, the rows, totals, foot.
    std::vector<QWidget*> tab = {txtDitta,      txtViaDitta,     txtCapDitta,    txtCittaDitta,
                                 txtProvDitta,  txtIvaDitta,     txtCodFiscDitta, txtLibero01,
                                 txtLibero02,   txtCliente,      txtViaCliente,  txtCapCliente,
                                 txtCittaCliente, txtProvCliente, txtIvaCliente, txtCodFiscCliente,
                                 txtRiferimenti, cmdDatiComputer, txtNumFatt,    txtData,
                                 txtPagamento,  txtBanca,        txtIban};
    for (const VocePreventivo& v : m_voci)
        for (QWidget* w : {(QWidget*)v.txtQuant, (QWidget*)v.txtCodice, (QWidget*)v.txtDesc,
                           (QWidget*)v.txtPrezzo, (QWidget*)v.txtPercSconto, (QWidget*)v.chkEs})
            tab.push_back(w);
    for (QWidget* w : {(QWidget*)txtPercIva, (QWidget*)cmdCalcola, (QWidget*)txtNote, (QWidget*)chkSaldata})
        tab.push_back(w);
    // Tab order is chained pairwise, from each control to the next.
    for (size_t i = 1; i < tab.size(); ++i)
        setTabOrder(tab[i - 1], tab[i]);

    // ----- Commands
    cmdNuovo->onClick = [this] { cmdNuovoClick(); };
    cmdSalva->onClick = [this] { cmdSalvaClick(); };
    cmdCalcola->onClick = [this] { cmdCalcolaClick(); };
    cmdPrimo->onClick = [this] { cmdPrimoClick(); };
    cmdIndietro->onClick = [this] { cmdIndietroClick(); };
    cmdAvanti->onClick = [this] { cmdAvantiClick(); };
    cmdUltimo->onClick = [this] { cmdUltimoClick(); };
    cmdTrova->onClick = [this] { cmdTrovaClick(); };
    cmdSospese->onClick = [this] { cmdSospeseClick(); };
    cmdAnteprima->onClick = [this] { cmdAnteprimaClick(); };
    cmdStampa->onClick = [this] { cmdStampaClick(); };
    cmdPDF->onClick = [this] { cmdPDFClick(); };
    cmdNumerazione->onClick = [this] { cmdNumerazioneClick(); };
    cmdEsporta->onClick = [this] { cmdEsportaClick(); };
    cmdGuida->onClick = [this] { cmdGuidaClick(); };
    cmdEsci->onClick = [this] { cmdEsciClick(); };
    cmdDatiComputer->onClick = [this] { cmdDatiComputerClick(); };
    btnLogo->onClick = [this] { btnLogoClick(); };
    btnCancDitta->onClick = [this] { btnCancDittaClick(); };
    btnIvaDitta->onClick = [this] { btnIvaDittaClick(); };
    btnCodFiscDitta->onClick = [this] { btnCodFiscDittaClick(); };
    btnIvaCliente->onClick = [this] { btnIvaClienteClick(); };
    btnCodFiscCliente->onClick = [this] { btnCodFiscClienteClick(); };
    btnFocus->onClick = [this] { btnFocusClick(); };
    impCliente->onClick = [this] { impClienteClick(); };
    impOggi->onClick = [this] { impOggiClick(); };

    // ----- Status hints
    cmdNuovo->hint = QStringLiteral("Predispone la schermata per l'emissione di un nuovo preventivo.");
    cmdSalva->hint = QStringLiteral("Salva o aggiorna il preventivo corrente.");
    cmdTrova->hint = QStringLiteral("Trova un preventivo in archivio.");
    cmdSospese->hint = QStringLiteral("Visualizza il riepilogo dei preventivi in sospeso.");
    cmdAnteprima->hint = QStringLiteral("Visualizza l'anteprima di stampa del preventivo corrente.");
    cmdStampa->hint = QStringLiteral("Stampa il preventivo corrente.");
    cmdPDF->hint = QStringLiteral("Esporta il preventivo corrente in formato PDF.");
    cmdPrimo->hint = QStringLiteral("Visualizza il primo preventivo in archivio.");
    cmdIndietro->hint = QStringLiteral("Visualizza il preventivo precedente in archivio.");
    cmdAvanti->hint = QStringLiteral("Visualizza il preventivo successivo in archivio.");
    cmdUltimo->hint = QStringLiteral("Visualizza l'ultimo preventivo in archivio.");
    cmdNumerazione->hint = QStringLiteral("Imposta il numero iniziale per la numerazione dei preventivi.");
    cmdEsporta->hint = QStringLiteral("Esporta i preventivi in archivio in un file di Microsoft Excel.");
    cmdGuida->hint = QStringLiteral("Visualizza la pagina della guida sensibile al contesto.");
    cmdEsci->hint = QStringLiteral("Esci da questa schermata di lavoro.");
    cmdCalcola->hint = QStringLiteral("Effettua il calcolo dei totali.");
    cmdDatiComputer->hint = QStringLiteral("Apri la finestra per l'inserimento dei dati del veicolo.");
    btnLogo->hint = QStringLiteral("Carica il logo della Ditta emittente.");
    btnCancDitta->hint = QStringLiteral("Cancella i dati della Ditta emittente.");
    btnIvaDitta->hint = btnIvaCliente->hint = QStringLiteral("Controlla il numero di partita IVA.");
    btnCodFiscDitta->hint = btnCodFiscCliente->hint = QStringLiteral("Controlla il codice fiscale.");
    impCliente->hint = QStringLiteral("Importa i dati del cliente e del veicolo dall'archivio anagrafico.");
    impOggi->hint = QStringLiteral("Inserisci la data corrente.");
    chkSaldata->hint = QStringLiteral("Contrassegna come preventivo in sospeso.");

    // ----- The load and store list: every field of the record.
    m_campi = std::make_unique<ElencoCampi>(TSchedaPreventivo::Layout());
    ElencoCampi& c = *m_campi;
    c.testo(QStringLiteral("NumFatt"), txtNumFatt)
        .testo(QStringLiteral("Data"), txtData)
        .testo(QStringLiteral("Ditta"), txtDitta)
        .testo(QStringLiteral("ViaDitta"), txtViaDitta)
        .testo(QStringLiteral("CapDitta"), txtCapDitta)
        .testo(QStringLiteral("CittaDitta"), txtCittaDitta)
        .testo(QStringLiteral("ProvDitta"), txtProvDitta)
        .testo(QStringLiteral("IvaDitta"), txtIvaDitta)
        .testo(QStringLiteral("CodFiscDitta"), txtCodFiscDitta)
        .testo(QStringLiteral("Libero01"), txtLibero01)
        .testo(QStringLiteral("Libero02"), txtLibero02)
        .testo(QStringLiteral("Cliente"), txtCliente)
        .testo(QStringLiteral("ViaCliente"), txtViaCliente)
        .testo(QStringLiteral("CapCliente"), txtCapCliente)
        .testo(QStringLiteral("CittaCliente"), txtCittaCliente)
        .testo(QStringLiteral("ProvCliente"), txtProvCliente)
        .testo(QStringLiteral("IvaCliente"), txtIvaCliente)
        .testo(QStringLiteral("CodFiscCliente"), txtCodFiscCliente)
        .testo(QStringLiteral("Riferimenti"), txtRiferimenti)
        .testo(QStringLiteral("Pagamento"), txtPagamento)
        .testo(QStringLiteral("Banca"), txtBanca)
        .testo(QStringLiteral("Iban"), txtIban)
        .testo(QStringLiteral("Veicolo"), memVeicolo)
        .testo(QStringLiteral("Marca"), memMarca)
        .testo(QStringLiteral("Colore"), memColore)
        .testo(QStringLiteral("Immatricolazione"), memImmatricolazione)
        .testo(QStringLiteral("Alimentazione"), memAlimentazione)
        .testo(QStringLiteral("Targa"), memTarga);
    // Row fields carry the two-digit suffix, "Quant01" to "Es30"; Es is stored as a flag.
    for (const VocePreventivo& v : m_voci) {
        const QString k = nn(v.numero);
        c.testo(QStringLiteral("Quant") + k, v.txtQuant)
            .testo(QStringLiteral("Codice") + k, v.txtCodice)
            .testo(QStringLiteral("Desc") + k, v.txtDesc)
            .testo(QStringLiteral("Prezzo") + k, v.txtPrezzo)
            .testo(QStringLiteral("PercSconto") + k, v.txtPercSconto)
            .testo(QStringLiteral("Importo") + k, v.txtImporto)
            .flag(QStringLiteral("Es") + k, v.chkEs);
    }
    c.testo(QStringLiteral("TotImponibile"), txtTotImponibile)
        .testo(QStringLiteral("PercIva"), txtPercIva)
        .testo(QStringLiteral("TotImposta"), txtTotImposta)
        .testo(QStringLiteral("TotIva"), txtTotIva)
        .testo(QStringLiteral("TotEsente"), txtTotEsente)
        .testo(QStringLiteral("TotFattura"), txtTotFattura)
        .testo(QStringLiteral("Note"), txtNote)
        .flag(QStringLiteral("Saldata"), chkSaldata);

    // The number fields of the record, for the length rule of the save.
    auto numerico = [this](std::function<QString()> t, const QString& campo, int cap, const QString& nome,
                           QWidget* fuoco, int riga) {
        // Capacities: 6 for quantity and discount, 10 for price, amount, VAT rate and totals,
        // matching the MaxLength that FormCreate gives the edits.
        d->numerici.push_back({std::move(t), campo, cap, nome, fuoco, riga});
    };
    for (const VocePreventivo& v : m_voci) {
        const QString k = nn(v.numero);
        const QString riga = QStringLiteral(" della riga %1").arg(v.numero);
        TEdit* q = v.txtQuant;
        TEdit* pr = v.txtPrezzo;
        TEdit* sc = v.txtPercSconto;
        TLabel* im = v.txtImporto;
        numerico([q] { return q->text(); }, QStringLiteral("Quant") + k, 6, QStringLiteral("Quantità") + riga, q, v.numero);
        numerico([pr] { return pr->text(); }, QStringLiteral("Prezzo") + k, 10, QStringLiteral("Prezzo") + riga, pr, v.numero);
        numerico([sc] { return sc->text(); }, QStringLiteral("PercSconto") + k, 6, QStringLiteral("% Sconto") + riga, sc, v.numero);
        // The amount label cannot take the focus, so its warning goes to the row's quantity.
        numerico([im] { return im->text(); }, QStringLiteral("Importo") + k, 10, QStringLiteral("Importo tot.") + riga, q, v.numero);
    }
    auto tot = [&](TLabel* l, const char* campo, const QString& nome) {
        // The totals are labels too, so their warnings focus the VAT rate; row 0 leaves the page
        // alone.
        numerico([l] { return l->text(); }, QString::fromLatin1(campo), 10, nome, txtPercIva, 0);
    };
    tot(txtTotImponibile, "TotImponibile", QStringLiteral("Tot. imponibile"));
    numerico([this] { return txtPercIva->text(); }, QStringLiteral("PercIva"), 10, QStringLiteral("IVA"), txtPercIva, 0);
    tot(txtTotImposta, "TotImposta", QStringLiteral("Tot. imposta"));
    tot(txtTotIva, "TotIva", QStringLiteral("Tot. IVA inclusa"));
    tot(txtTotEsente, "TotEsente", QStringLiteral("Tot. esente"));
    tot(txtTotFattura, "TotFattura", QStringLiteral("TOTALE PREVENTIVO"));

    // Length limits are set last, once every edit exists.
    FormCreate();
}

TfrmPreventiviBrevi::~TfrmPreventiviBrevi() = default;

// The limits match the record fields. The amount and totals labels get none, and the save's length
// rule covers them.
void TfrmPreventiviBrevi::FormCreate()
{
    ImpostaFormati();
    txtNumFatt->MaxLength = 30;
    txtData->MaxLength = 20;
    for (TEdit* e : {txtDitta, txtViaDitta, txtCittaDitta, txtLibero01, txtLibero02, txtCliente, txtViaCliente,
                     txtCittaCliente, txtRiferimenti, txtPagamento, txtBanca, txtIban})
        e->MaxLength = 50;
    for (TEdit* e : {txtCapDitta, txtCapCliente})
        e->MaxLength = 12;
    for (TEdit* e : {txtProvDitta->edit(), txtProvCliente->edit()})
        e->MaxLength = 2;
    for (TEdit* e : {txtIvaDitta, txtCodFiscDitta, txtIvaCliente, txtCodFiscCliente})
        e->MaxLength = 30;
    for (const VocePreventivo& v : m_voci) {
        v.txtQuant->MaxLength = 6;
        v.txtCodice->MaxLength = 20;
        v.txtDesc->MaxLength = 55;
        v.txtPrezzo->MaxLength = 10;
        v.txtPercSconto->MaxLength = 6;
    }
    txtPercIva->MaxLength = 10;
    txtNote->MaxLength = 250;
}

void TfrmPreventiviBrevi::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    // The status line follows the window's bottom edge, kInfoH high across the full width.
    panInfo->setGeometry(0, height() - kInfoH, width(), kInfoH);
}

QString TfrmPreventiviBrevi::FileNumerazione() { return QStringLiteral("Numerazione.ini"); }

TPanel* TfrmPreventiviBrevi::Pagina(int k) const
{
    TPanel* const pagine[] = {grpPage01, grpPage02, grpPage03, grpPage04, grpPage05, grpPage06};
    // Out-of-range pages are clamped: Pagina(0) is page 1, Pagina(9) is page 6.
    return pagine[std::clamp(k, 1, 6) - 1];
}

void TfrmPreventiviBrevi::MostraPagina(int k)
{
    // The page to show first, so the focus never falls into a hidden page in between.
    Pagina(k)->show();
    for (int i = 1; i <= 6; ++i)
        if (i != k)
            Pagina(i)->hide();
}

// ---------------------------------------------------------------------------------
// Showing and closing: the issuer block lives in "Numerazione.ini".

void TfrmPreventiviBrevi::FormShow()
{
    // Every issuer key is read with an empty default. The values become both the screen's block
    // and dittaSalvata, so closing at once writes nothing.
    QStringList chiavi;
    for (const auto& [chiave, campo] : d->chiaviDitta())
        chiavi << QString::fromLatin1(chiave);
    const QStringList valori = IniFile(platform::env().programFolder() + FileNumerazione())
                                   .ReadStrings(QString::fromLatin1(kSezioneDitta), chiavi, QString());
    d->dittaSalvata = valori;
    d->mostraDitta(valori);
    d->dittaDaScheda = false;
    // PulisciScheda clears the quote but not the issuer block just shown.
    PulisciScheda();
}

void TfrmPreventiviBrevi::FormClose()
{
    // The file is written only when the block to store differs from what it holds, and a
    // successful write becomes the new reference.
    const QStringList blocco = d->dittaDaSalvare();
    if (blocco != d->dittaSalvata) {
        const QString percorso = platform::env().programFolder() + FileNumerazione();
        QList<QPair<QString, QString>> valori;
        int i = 0;
        for (const auto& [chiave, campo] : d->chiaviDitta())
            valori.append({QString::fromLatin1(chiave), blocco.value(i++)});
        if (IniFile(percorso).WriteStrings(QString::fromLatin1(kSezioneDitta), valori)) {
            d->dittaSalvata = blocco;
        } else if (!DomandaDistruttiva(
                       QStringLiteral("Attenzione: non è stato possibile salvare i dati della Ditta emittente "
                                      "nel file %1.\r\n\r\n%2\r\n\r\n"
                                      "Chiudere comunque senza salvare i dati della Ditta?")
                           .arg(QDir::toNativeSeparators(percorso),
                                MotivoNonFileOrdinario(percorso, TestoPrivilegiScrittura())),
                       this)) {
            // "Sì" loses the typed block, so Esc does not: the block stays on screen, to be
            // closed again once the file can be written.
            annullaChiusura();
            return;
        }
    }
    // The window is hidden, not destroyed, and the start menu is shown again.
    MostraMenuAvvio();
    Hide();
}

// ---------------------------------------------------------------------------------
// Clearing, new, calculation and save.

void TfrmPreventiviBrevi::PulisciScheda()
{
    // Clearing runs under the write guard, so no change handler fires. The issuer block, with
    // payment, bank, IBAN and VAT rate, stays for the next quote.
    Impl::Scrittura s(d->scrive);
    for (TEdit* e : {txtNumFatt, txtData, txtCliente, txtViaCliente, txtCapCliente, txtCittaCliente})
        e->clear();
    txtProvCliente->setText(QString());
    for (TEdit* e : {txtIvaCliente, txtCodFiscCliente, txtRiferimenti, txtNote})
        e->clear();
    for (TLabel* l : {memVeicolo, memMarca, memColore, memImmatricolazione, memAlimentazione, memTarga})
        l->clear();
    for (const VocePreventivo& v : m_voci) {
        for (TEdit* e : {v.txtQuant, v.txtCodice, v.txtDesc, v.txtPrezzo, v.txtPercSconto})
            e->clear();
        v.txtImporto->clear();
        v.chkEs->setChecked(false);
    }
    d->svuotaTotali();
    MostraPagina(1);
    chkSaldata->setChecked(false);
    // Both province combos lose their selected list item as well as their text.
    txtProvDitta->setItemIndex(-1);
    txtProvCliente->setItemIndex(-1);
    lblPosizione->clear();
    // Any number proposed by an earlier Nuovo is dropped.
    proposta.reset();
    txtCliente->setFocus();
}

void TfrmPreventiviBrevi::cmdNuovoClick()
{
    // The start comes from section kSezioneNumerazione, key "Inizio", and a blank start means 1.
    // Only digits are accepted, at most nine: "0012" gives 12, while "12a" or ten digits pass 0
    // and are reported after clearing.
    const IniFile ini(platform::env().programFolder() + FileNumerazione());
    lblInizio->setText(ini.ReadString(QString::fromLatin1(kSezioneNumerazione), QStringLiteral("Inizio"), QString()));
    if (Trim(lblInizio->text()).isEmpty())
        lblInizio->setText(QStringLiteral("1"));
    const QString inizio = Trim(lblInizio->text());
    const bool inizioValido = SoloCifre(inizio) && inizio.size() <= 9;
    // The archive is opened (created when missing) even with a start that is no number,
    // which is told after the quote on screen is cleared.
    std::optional<Proposta> p = navigazione::Proponi(*this, inizioValido ? inizio.toLongLong() : 0);
    // When Proponi gives nothing, the quote on screen is left untouched.
    if (!p)
        return;
    // After browsing, a new quote is headed by the user's own block again.
    if (d->dittaDaScheda) {
        d->mostraDitta(d->dittaUtente);
        d->dittaDaScheda = false;
    }
    PulisciScheda();
    if (!inizioValido) {
        Errore(MessaggioArchivio(), this);
        return;
    }
    // The proposed number and today's date head the new quote, and the proposal is handed to
    // NumeroProposto.
    txtNumFatt->setText(QString::number(p->numero));
    NumeroProposto(std::move(*p));
    txtData->setText(DateToStr(platform::env().now().date()));
    txtCliente->setFocus();
}

void TfrmPreventiviBrevi::ApplicaUscitaCampo()
{
    // Runs the exit handler of this window's focused edit without moving the focus, so a number
    // being typed is normalised before it is calculated. Focus in another window is ignored.
    QWidget* w = QApplication::focusWidget();
    if (!w || w->window() != this)
        return;
    TEdit* e = qobject_cast<TEdit*>(w);
    if (auto* c = qobject_cast<TComboEdit*>(w))
        e = c->edit();
    if (e && e->onExit)
        e->onExit();
}

bool TfrmPreventiviBrevi::CalcolaTotali()
{
    ApplicaUscitaCampo();
    return d->calcola();
}

void TfrmPreventiviBrevi::cmdCalcolaClick() { CalcolaTotali(); }

void TfrmPreventiviBrevi::cmdSalvaClick()
{
    // The focus holder takes the focus first, so the field being edited is left before the
    // calculation reads it.
    btnFocus->prendiFuoco();
    // A quote whose totals cannot be worked out is never stored.
    if (!CalcolaTotali())
        return;
    // Only a calculation that succeeded reaches the save.
    navigazione::Salva(*this);
}

bool TfrmPreventiviBrevi::ControllaScheda()
{
    struct Controllo {
        bool ok;
        const char* testo;
        QWidget* fuoco;
    };
    // The checks run in this order and only the first failure is told: customer, number, date
    // present, date valid.
    const Controllo controlli[] = {
        {!Trim(txtCliente->text()).isEmpty(),
         "Attenzione: per salvare la scheda è necessario indicare il nome o la ragione sociale del cliente.",
         txtCliente},
        {!Trim(txtNumFatt->text()).isEmpty(),
         "Attenzione: per salvare la scheda è necessario indicare il numero del preventivo.", txtNumFatt},
        {!Trim(txtData->text()).isEmpty(),
         "Attenzione: per salvare la scheda è necessario indicare la data del preventivo.", txtData},
        {DataValida(txtData->text()),
         "Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare la scheda è necessario indicare "
         "una data valida nel formato gg/mm/anno.",
         txtData},
    };
    for (const Controllo& c : controlli) {
        if (!c.ok) {
            Avviso(QString::fromUtf8(c.testo), this);
            c.fuoco->setFocus();
            return false;
        }
    }
    // A number too long for its field is stored in a shorter form of the same value,
    // never cut into another number.
    for (const CampoNumerico& c : d->numerici) {
        // A trimmed value within its capacity passes as it is. A longer one passes only when it
        // reads as a number whose FormaBreve fits: an 11-character price needs a FormaBreve of 10
        // or fewer.
        const QString t = Trim(c.testo());
        if (t.size() <= c.capacita)
            continue;
        const std::optional<Decimale> v = Decimale::Leggi(t);
        if (v && v->FormaBreve().size() <= c.capacita)
            continue;
        Avviso(QStringLiteral("Attenzione: il campo %1 contiene un valore troppo lungo per essere "
                              "salvato.\r\n\r\nCorreggere il campo prima di salvare la scheda.")
                   .arg(c.nome),
               this);
        d->fuocoSu(c.fuoco, c.riga);
        return false;
    }
    return true;
}

void TfrmPreventiviBrevi::Compila(Scheda& s)
{
    // m_campi fills the record first. Any number longer than its field is then overwritten with
    // its FormaBreve, which ControllaScheda already found to fit.
    m_campi->Compila(s);
    for (const CampoNumerico& c : d->numerici) {
        const QString t = Trim(c.testo());
        if (t.size() > c.capacita)
            if (const std::optional<Decimale> v = Decimale::Leggi(t))
                s.imposta(c.campo, v->FormaBreve());
    }
}

// The focus holder's click trims the quote number on screen.
void TfrmPreventiviBrevi::btnFocusClick() { txtNumFatt->setText(Trim(txtNumFatt->text())); }

// ---------------------------------------------------------------------------------
// Loading and navigation.

void TfrmPreventiviBrevi::Carica(const SchedaVista& s)
{
    Impl::Scrittura w(d->scrive);
    // Only the first load after the user's own block saves it, so browsing further keeps that same
    // block in dittaUtente.
    if (!d->dittaDaScheda)
        d->dittaUtente = d->dittaSulloSchermo();
    m_campi->Carica(s);
    // The loaded issuer now stands on screen; the next Nuovo, or any typing in the block, gives it
    // back to the user.
    d->dittaDaScheda = true;
}

// Entry point for the lists and the search: MostraScheda shows the record with its archive number.
void TfrmPreventiviBrevi::CaricaScheda(const SchedaVista& s, qint64 numero) { MostraScheda(s, numero); }

void TfrmPreventiviBrevi::cmdPrimoClick() { navigazione::Primo(*this); }
void TfrmPreventiviBrevi::cmdIndietroClick() { navigazione::Indietro(*this); }
void TfrmPreventiviBrevi::cmdAvantiClick() { navigazione::Avanti(*this); }
void TfrmPreventiviBrevi::cmdUltimoClick() { navigazione::Ultimo(*this); }

QString TfrmPreventiviBrevi::PercorsoArchivio() const
{
    // The archive sits in the program folder, as the numbering file does.
    return platform::env().programFolder() + QString::fromLatin1(FilePreventivi);
}
QString TfrmPreventiviBrevi::Posizione() const { return lblPosizione->text(); }
void TfrmPreventiviBrevi::ImpostaPosizione(const QString& testo) { lblPosizione->setText(testo); }
QString TfrmPreventiviBrevi::NumeroScheda() const { return txtNumFatt->text(); }
void TfrmPreventiviBrevi::ImpostaNumeroScheda(const QString& numero) { txtNumFatt->setText(numero); }
bool TfrmPreventiviBrevi::Messaggio(TipoMessaggio tipo, const QString& testo) { return MostraMessaggio(tipo, testo, this); }

// ---------------------------------------------------------------------------------
// Header tools.

void TfrmPreventiviBrevi::btnCancDittaClick()
{
    // Only name, address, codes and free fields are cleared; payment, bank, IBAN and VAT rate
    // stay, and the block counts as the user's again.
    for (TEdit* e : {txtDitta, txtViaDitta, txtCapDitta, txtCittaDitta})
        e->clear();
    txtProvDitta->setText(QString());
    for (TEdit* e : {txtIvaDitta, txtCodFiscDitta, txtLibero01, txtLibero02})
        e->clear();
    d->dittaDaScheda = false;
    txtDitta->setFocus();
}

namespace {
void apriPartitaIva(QWidget* owner, const QString& testo)
{
    // The dialog is pre-filled with the trimmed number, shown modally and deleted afterwards.
    auto* dlg = new TfrmPartitaIva(owner);
    dlg->txtPartitaIva->setText(testo);
    dlg->ShowModal();
    delete dlg;
}
} // namespace

void TfrmPreventiviBrevi::btnIvaDittaClick() { apriPartitaIva(this, Trim(txtIvaDitta->text())); }
void TfrmPreventiviBrevi::btnIvaClienteClick() { apriPartitaIva(this, Trim(txtIvaCliente->text())); }
// The fiscal code is passed as typed, untrimmed.
void TfrmPreventiviBrevi::btnCodFiscDittaClick() { ApriControlloCodFisc(this, txtCodFiscDitta->text()); }
void TfrmPreventiviBrevi::btnCodFiscClienteClick() { ApriControlloCodFisc(this, txtCodFiscCliente->text()); }

// The customer search is tagged "preventivi_pb" so it delivers to this editor.
void TfrmPreventiviBrevi::impClienteClick() { ApriSatellite<TfrmTrovaClienti>(this, QStringLiteral("preventivi_pb")); }

void TfrmPreventiviBrevi::impOggiClick() { txtData->setText(DateToStr(platform::env().now().date())); }

QString TfrmPreventiviBrevi::titoloGuida() { return QStringLiteral("Emissione di preventivi."); }
QStringList TfrmPreventiviBrevi::paragrafiGuida() { return testiGuida(); }

void TfrmPreventiviBrevi::cmdGuidaClick() { ApriGuida(this, titoloGuida(), paragrafiGuida()); }

void TfrmPreventiviBrevi::cmdEsciClick() { Close(); }

// ---------------------------------------------------------------------------------
// Launchers of the quote's documents, lists and dialogs. Each window joins here when it
// is built: a fresh instance owned by the editor, tag and pre-fill as noted, shown
// modally and freed (ApriSatellite).

// TfrmTrovaPreventivi_PB, tag "preventivi_pb".
void TfrmPreventiviBrevi::cmdTrovaClick() { ApriSatellite<TfrmTrovaPreventivi_PB>(this, QStringLiteral("preventivi_pb")); }

// TfrmSospesi_PB, no tag.
void TfrmPreventiviBrevi::cmdSospeseClick() { ApriSatellite<TfrmSospesi_PB>(this); }

// The document windows read the fields as they stand: the field being edited is left
// first and has the focus again when the window closes.
template <typename Documento>
void TfrmPreventiviBrevi::apriDocumento()
{
    // QPointer becomes null if that field is destroyed while the window is open, so
    // restituisciFuoco is never given a dangling pointer.
    const QPointer<QWidget> campo = focusWidget();
    btnFocus->prendiFuoco();
    ApriSatellite<Documento>(this);
    btnFocus->restituisciFuoco(campo);
}

// TfrmAnteprimaPrev_PB, no tag.
void TfrmPreventiviBrevi::cmdAnteprimaClick() { apriDocumento<TfrmAnteprimaPrev_PB>(); }

// TfrmStampaPrev_PB, no tag.
void TfrmPreventiviBrevi::cmdStampaClick() { apriDocumento<TfrmStampaPrev_PB>(); }

// TfrmCrea_PDF_Prev_PB, no tag.
void TfrmPreventiviBrevi::cmdPDFClick() { apriDocumento<TfrmCrea_PDF_Prev_PB>(); }

// TfrmNumerazione_PB, tag "preventivi_pb", caption " Impostazione inizio numerazione preventivi".
void TfrmPreventiviBrevi::cmdNumerazioneClick()
{
    // The local d here is the dialog, and it hides the editor's Impl member for the rest of the
    // function.
    TfrmNumerazione_PB* d = new TfrmNumerazione_PB(this);
    d->lblMemory->setText(QStringLiteral("preventivi_pb"));
    d->setCaption(QStringLiteral(" Impostazione inizio numerazione preventivi"));
    d->ShowModal();
    delete d;
}

// TfrmExpPreventivi_PB, no tag.
void TfrmPreventiviBrevi::cmdEsportaClick() { ApriSatellite<TfrmExpPreventivi_PB>(this); }

// TfrmDatiVeicolo_PB, tag "preventivi_pb", its six edits from the trimmed mem* labels.
void TfrmPreventiviBrevi::cmdDatiComputerClick()
{
    // The local d is the vehicle dialog; its six edits are pre-filled from the hidden labels
    // before it is shown.
    TfrmDatiVeicolo_PB* d = new TfrmDatiVeicolo_PB(this);
    d->lblMemory->setText(QStringLiteral("preventivi_pb"));
    d->txtVeicolo->setText(Trim(memVeicolo->text()));
    d->txtMarca->setText(Trim(memMarca->text()));
    d->txtColore->setText(Trim(memColore->text()));
    d->txtImmatricolazione->setText(Trim(memImmatricolazione->text()));
    d->txtAlimentazione->setText(Trim(memAlimentazione->text()));
    d->txtTarga->setText(Trim(memTarga->text()));
    d->ShowModal();
    delete d;
}

// TfrmLogo, no tag.
void TfrmPreventiviBrevi::btnLogoClick() { ApriSatellite<TfrmLogo>(this); }

// TfrmImportaMagazzino_PB, tag "pre_art_NN", txtQuant from the row's trimmed quantity
// when not empty.
void TfrmPreventiviBrevi::impMagClick(int n)
{
    auto* d = new TfrmImportaMagazzino_PB(this);
    // Row 3 gives the tag "pre_art_03", which the picker turns back into the row number to deliver
    // into.
    d->lblMemory->setText(QStringLiteral("pre_art_%1").arg(n, 2, 10, QLatin1Char('0')));
    const QString quantita = Trim(Voce(n).txtQuant->text());
    // A blank quantity leaves the picker's own quantity as it is.
    if (!quantita.isEmpty())
        d->txtQuant->setText(quantita);
    d->ShowModal();
    delete d;
}
