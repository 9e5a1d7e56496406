/*
 * Shows the work-sheet summary. Each time the window is shown, FormShow reads the customer, plate,
 * interval and archive file from the menu form, which must already exist and hold the request. It
 * scans the archive, lists the sheets that match, sorted, and adds up their invoice totals. Trova
 * moves the selection through the listed lines, Stampa prints those lines with the interval and
 * total, and closing empties the list and hides the menu's wait notice.
 */
#include "worksheet_documents/RiepLavoro.h"

#include "common/Archivio.h"
#include "common/Elenco.h"
#include "common/Numeri.h"
#include "common/Schede.h"
#include "common/SommaImporti.h"
#include "common/Text.h"
#include "platform/Stile.h"
#include "platform/Messages.h"
#include "shell/Guida.h"
#include "views/StampaElenco.h"
#include "worksheet_documents/ElencoLavori.h"
#include "worksheet_documents/MenuRiepLavoro.h"

TfrmRiepLavoro* frmRiepLavoro = nullptr;

namespace {

// The find text of the last "Trova": it lasts for the whole run of the program.
QString ricordato;

// This caption gives way to "Totale parziale:" whenever the summary is incomplete.
const QString kCaptionTotale = QStringLiteral("Totale importi fatturati:");

// A bold 12-point Verdana caption at fixed coordinates, 22 high unless given otherwise.
TLabel* scritta(QWidget* parent, const QString& t, int x, int y, int w, int h = 22)
{
    auto* l = new TLabel(t, parent);
    l->setFont(designFont(QStringLiteral("Verdana"), 12, true));
    l->setGeometry(x, y, w, h);
    return l;
}

// Right-aligned and styled as Evidenza, for the values shown beside captions.
TLabel* evidenza(QWidget* parent, const QString& t, int x, int y, int w)
{
    TLabel* l = scritta(parent, t, x, y, w);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stile::ruolo(l, stile::Evidenza);
    return l;
}

} // namespace

TfrmRiepLavoro::TfrmRiepLavoro(QWidget* owner)
    : TForm(owner)
{
    // When the parts are deferred, the constructor returns before creating any control.
    if (partiDifferite())
        return;
    panContainer = FinestraRiepilogo(this);
    QWidget* p = panContainer;

    shpTesta = at(new TPanel(p), 0, 0, 995, 86);
    shpTesta->setColor(QColor(0xE3, 0xEC, 0xF6));
    imgLogo = at(new TImage(shpTesta), 40, 26, 60, 54);
    imgLogo->setPicture(QStringLiteral(":/img/tile_lavoro.svg"));
    imgLogo->setCursor(Qt::ArrowCursor);
    lblTipologia = scritta(p, QStringLiteral("Cliente selezionato:"), 124, 48, 168);
    titTipologia = scritta(p, QStringLiteral("- - -"), 294, 48, 640);
    stile::ruolo(titTipologia, stile::Evidenza);

    lblRigo01 = at(new TLabel(QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in "
                                             "elenco da cercare e premere il pulsante Trova."),
                              p),
                   24, 98, 900, 16);
    lblRigo02 = at(new TLabel(QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave "
                                             "di ricerca, fare di nuovo clic su Trova."),
                              p),
                   24, 114, 900, 16);
    imgGuida = at(new TImage(p), 949, 96, 19, 21);
    imgGuida->setPicture(QStringLiteral(":/img/ico_guida.svg"));
    imgGuida->setToolTip(QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    txtTrova = at(new TEdit(p), 128, 154, 716, 22);
    txtTrova->setFont(designFont(QStringLiteral("Verdana"), 12, true));
    btnTrova = at(new TButton(QStringLiteral("Trova"), p), 852, 149, 105, 30);

    // Sorted, and in a fixed-width font, with both scroll bars always visible.
    lstRecords = at(new TListBox(p), 16, 208, 961, 385);
    lstRecords->setSorted(true);
    lstRecords->setFont(designFont(QStringLiteral("Courier New"), 12));
    lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    infIntervallo = scritta(p, QStringLiteral("Intervallo selezionato:"), 22, 610, 200);
    lblIntervallo = evidenza(p, QStringLiteral("Dal gg/mm/aaaa al gg/mm/aaaa"), 224, 608, 344);
    infTotKmPercorsi = scritta(p, kCaptionTotale, 596, 610, 200);
    infTotKmPercorsi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotCosti = evidenza(p, QStringLiteral("0,00"), 800, 608, 168);
    btnStampa = at(new TButton(QStringLiteral("Stampa riepilogo"), p), 16, 642, 273, 32);
    btnEsci = at(new TButton(QStringLiteral("Esci"), p), 704, 642, 273, 32);
    // Hidden, it holds the count of filled filters set in FormShow.
    lblConta = new TLabel(QStringLiteral("0"), p);
    lblConta->hide();

    setTabOrder(txtTrova, btnTrova);
    setTabOrder(btnTrova, lstRecords);
    setTabOrder(lstRecords, btnStampa);
    setTabOrder(btnStampa, btnEsci);

    btnTrova->onClick = [this] { btnTrovaClick(); };
    btnStampa->onClick = [this] { btnStampaClick(); };
    btnEsci->onClick = [this] { btnEsciClick(); };
    imgGuida->onClick = [this] { imgGuidaClick(); };

    // Called last, after every control exists.
    FormCreate();
}

void TfrmRiepLavoro::FormCreate() { ImpostaFormati(); }


void TfrmRiepLavoro::FormShow()
{
    // The menu form is used without a null check, so it must exist whenever this window is shown.
    const TfrmMenuRiepLavoro* m = frmMenuRiepLavoro;
    const QString cliente = m->txtCliente->text();
    const QString targa = m->txtTarga->text();
    // The searches' rule: every filled filter must be part of its field, and a filter
    // of blanks takes no part (a blank in a plate must not stand in for the customer).
    const CriteriRicerca filtri({cliente, targa});
    const Tracciato& t = TSchedaLavoro::Layout();
    // The field indices, in the same order as the customer and plate filters built above.
    const std::vector<int> campiFiltro = {t.indiceDi(QStringLiteral("Cliente")), t.indiceDi(QStringLiteral("Targa"))};
    lblConta->setText(QString::number(ContaCriteri({cliente, targa})));
    titTipologia->setText(Trim(cliente).isEmpty() ? QStringLiteral("- - -") : Trim(cliente));
    // The interval is read from the menu's date labels, not from its combos.
    const QDate inizio = LeggiData(m->lblDataInizio->text());
    const QDate fine = LeggiData(m->lblDataFine->text());

    // Cleared first, so showing the window again never keeps old lines.
    lstRecords->clearLines();
    std::vector<std::pair<QString, qint64>> righe;
    SommaImporti somma;
    int totaliIllegibili = 0;
    int dateIllegibili = 0;
    Archivio a;
    const bool aperto = a.Apri(Trim(m->lblFile->text()), t.dimensione());
    // When the archive could not be opened, nothing is read and letto is false. The callback
    // returns true for every record so the scan always continues.
    const bool letto = aperto && a.Scorri([&](qint64 n, const char* dati) {
        const SchedaVista s(t, dati);
        if (!filtri.soddisfatti(s, campiFiltro))
            return true;
        // A date that cannot be read cannot be placed in the interval: left out, counted.
        const QDate data = LeggiData(s.testo(QStringLiteral("Data")));
        if (!data.isValid()) {
            ++dateIllegibili;
            return true;
        }
        // Both ends are inclusive: a sheet dated on the first or the last day is kept.
        if (data < inizio || data > fine)
            return true;
        // Each line is kept with its record number n.
        righe.emplace_back(RigaElencoLavoro(s), n);
        // An amount that is not a number counts as 0 and is counted.
        if (!somma.aggiungi(s.testo(QStringLiteral("TotFattura"))))
            ++totaliIllegibili;
        return true;
    });
    // Closed even after a failed open or read, and a failed close also marks the result as not
    // whole.
    const bool chiuso = a.Chiudi();
    const bool integro = letto && chiuso;
    // Sorted once, not line by line as the archive is read.
    lstRecords->addLines(std::move(righe));

    QString totale = FormaImporto(somma.testo(4));
    lblTotCosti->setText(totale);
    lblIntervallo->setText(QStringLiteral("Dal   ") + Trim(m->lblDataInizio->text()) + QStringLiteral("   al   ")
                           + Trim(m->lblDataFine->text()));
    // A total that leaves sheets out is never shown as the whole.
    m_completo = integro && totaliIllegibili == 0 && dateIllegibili == 0;
    infTotKmPercorsi->setText(m_completo ? kCaptionTotale : QStringLiteral("Totale parziale:"));
    txtTrova->clear();
    txtTrova->setFocus();

    // The error is shown after the list and labels are filled, so whatever was read stays visible.
    if (!integro)
        Avviso(a.MessaggioErrore(), this);
    // One warning covers both causes. For example, 2 bad totals and 1 bad date give two reasons
    // joined by "; ".
    if (totaliIllegibili > 0 || dateIllegibili > 0) {
        QStringList motivi;
        if (totaliIllegibili > 0)
            motivi << QStringLiteral("%1 con un importo totale non valido, elencate e conteggiate pari a zero")
                          .arg(totaliIllegibili);
        if (dateIllegibili > 0)
            motivi << QStringLiteral("%1 con una data di emissione non valida, escluse dal riepilogo")
                          .arg(dateIllegibili);
        Avviso(QStringLiteral("Attenzione: il totale è parziale. Schede non valide: ")
                   + motivi.join(QStringLiteral("; ")) + QStringLiteral(".\r\n\r\nAprire le schede in archivio, "
                                                                        "correggerle e salvarle."),
               this);
    }
}

void TfrmRiepLavoro::FormClose()
{
    // Emptying the list releases its lines. The wait notice is hidden only if the menu form still
    // exists.
    lstRecords->clearLines();
    if (frmMenuRiepLavoro)
        frmMenuRiepLavoro->lblAttendere->hide();
}

void TfrmRiepLavoro::btnEsciClick() { Close(); }

void TfrmRiepLavoro::btnTrovaClick()
{
    if (lstRecords->count() == 0) {
        ShowMessage(QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."), this);
        return;
    }
    QStringList righe;
    for (int i = 0; i < lstRecords->count(); ++i)
        righe << lstRecords->line(i);
    // The search starts from the current item and uses the remembered find text. A negative result
    // leaves the selection unchanged.
    const int i = TrovaSuccessivo(righe, lstRecords->itemIndex(), txtTrova->text(), ricordato);
    if (i >= 0)
        lstRecords->setItemIndex(i);
}

QStringList TfrmRiepLavoro::RigheStampa() const
{
    QStringList righe;
    for (int i = 0; i < lstRecords->count(); ++i)
        righe << lstRecords->line(i);
    // After the lines comes a separator, then the interval, then the total, labelled as partial
    // whenever m_completo is false.
    righe << QStringLiteral("- - - - - - - - - - - - - - - -");
    righe << QStringLiteral("INTERVALLO SELEZIONATO:    ") + Trim(lblIntervallo->text());
    righe << (m_completo ? QStringLiteral("TOTALE IMPORTI FATTURATI:  € ")
                         : QStringLiteral("TOTALE PARZIALE IMPORTI FATTURATI:  € "))
            + Trim(lblTotCosti->text());
    return righe;
}

void TfrmRiepLavoro::btnStampaClick()
{
    if (lstRecords->count() == 0) {
        Avviso(QStringLiteral("Operazione di stampa non applicabile: il riepilogo non contiene nessuna voce."),
               this);
        return;
    }
    // Nothing prints unless the user confirms. The title carries the customer, or "- - -" when
    // none was given.
    if (!Domanda(QStringLiteral("Si vuole stampare il presente riepilogo?"), this))
        return;
    ::StampaElenco(this, QStringLiteral("Riepilogo Schede di Lavoro - Cliente: ") + Trim(titTipologia->text()),
                   RigheStampa());
}

QString TfrmRiepLavoro::titoloGuida() { return QStringLiteral("Riepilogo Schede di Lavoro."); }

QStringList TfrmRiepLavoro::paragrafiGuida()
{
    return {QStringLiteral("Questa finestra presenta il rendiconto degli incassi ottenuti con le riparazioni "
                              "e le revisioni eseguite dall'officina in qualsiasi intervallo di tempo, filtrato "
                              "in base al nome del cliente e/o alla targa del suo automezzo."),
               QStringLiteral("Per ottenerlo premere il pulsante accanto alla dicitura \"Riepilogo Schede di "
                              "Lavoro emesse:\" nella finestra di scelta dell'anno delle Schede di Lavoro, "
                              "indicare il cognome e nome del cliente, la targa, l'inizio e la fine "
                              "dell'intervallo e premere il pulsante \"Visualizza riepilogo\"."),
               QStringLiteral("Ogni riga riporta la data di emissione della scheda, il nome del cliente, il suo "
                              "telefono preferenziale, la marca, il modello e la targa dell'automezzo e "
                              "l'importo totale della relativa fattura."),
               QStringLiteral("Lasciando in bianco i campi di ricerca si ottiene il riepilogo di tutte le "
                              "Schede di Lavoro di tutti i clienti nell'intervallo indicato; il riepilogo può "
                              "essere stampato su carta con l'apposito pulsante.")};
}

// Opens the help with this window's title and paragraphs.
void TfrmRiepLavoro::imgGuidaClick() { ApriGuida(this, titoloGuida(), paragrafiGuida()); }
