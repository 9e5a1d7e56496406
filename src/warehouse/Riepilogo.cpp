/*
 * Shows the inventory list. On every show it scans the warehouse archive record by record and
 * keeps the records whose Tipologia contains the menu's filter text. Both sides are passed through
 * MinuscoloAZ before comparing. It adds one line per kept record and sums the records' Valore
 * fields into the total. Records whose value does not parse are counted in m_illeggibili and left
 * out of the total. A failed read keeps the lines read so far but marks the list as incomplete.
 * Trova steps through the shown lines with TrovaSuccessivo, Stampa prints them with the total
 * appended, and closing empties the list and hides the menu's waiting label.
 */
#include "warehouse/Riepilogo.h"

#include "common/Archivio.h"
#include "common/Elenco.h"
#include "common/Numeri.h"
#include "common/Schede.h"
#include "common/Text.h"
#include "platform/Messages.h"
#include "platform/Stile.h"
#include "views/StampaElenco.h"
#include "shell/Guida.h"
#include "warehouse/Articolo.h"
#include "warehouse/CalcoliMagazzino.h"
#include "warehouse/MenuRiepilogo.h"

TfrmRiepilogo* frmRiepilogo = nullptr;

namespace {
// The list's width on a 1024-pixel-wide screen: whole lines show there.
constexpr int kListaA1024 = 1024 - 40 - 40;
}

TfrmRiepilogo::TfrmRiepilogo(QWidget* owner)
    : TForm(owner)
{
    setCaption(QStringLiteral(" Tarvolo - Inventario Merce"));
    setGradient(QColor(0x3C, 0x5A, 0x7D), QColor(0xC8, 0xD6, 0xE6));
    setFont(designFont(QStringLiteral("Verdana"), 10));
    resize(1100, 700);
    // With deferred parts the constructor returns before any control exists, yet resizeEvent,
    // FormShow and every handler below use these controls.
    if (partiDifferite())
        return;
    setWindowState(Qt::WindowMaximized);

    panContainer = new TPanel(this);
    panContainer->setGeometry(0, 0, 1060, 640);
    panContainer->setColor(QColor(0xF7, 0xF9, 0xFC));
    panContainer->setFrameShape(QFrame::StyledPanel);
    QWidget* p = panContainer;

    lblTipologia = new TLabel(QStringLiteral("Tipologia selezionata:"), p);
    lblTipologia->setGeometry(20, 16, 200, 28);
    lblTipologia->setFont(designFont(QStringLiteral("Verdana"), 11, true));
    titTipologia = new TLabel(QStringLiteral("Tutti gli articoli in magazzino."), p);
    titTipologia->setGeometry(224, 16, 700, 28);
    titTipologia->setFont(designFont(QStringLiteral("Verdana"), 11, true));
    stile::ruolo(titTipologia, stile::Evidenza);
    imgGuida = new TImage(p);
    imgGuida->setGeometry(1000, 10, 40, 40);
    imgGuida->setPicture(QStringLiteral(":/img/ico_guida.svg"));

    lblIstruzioni01 = new TLabel(
        QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco da cercare "
                       "e premere il pulsante Trova."),
        p);
    lblIstruzioni01->setGeometry(20, 56, 1020, 22);
    lblIstruzioni02 = new TLabel(
        QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare "
                       "di nuovo clic su Trova."),
        p);
    lblIstruzioni02->setGeometry(20, 78, 1020, 22);

    txtTrova = new TEdit(p);
    txtTrova->setGeometry(20, 106, 860, 30);
    txtTrova->setFont(designFont(QStringLiteral("Verdana"), 12, true));
    btnTrova = new TButton(QStringLiteral("Trova"), p);
    btnTrova->setGeometry(890, 105, 150, 32);

    lstRecords = new TListBox(p);
    // The list keeps its lines sorted by text, so display order follows the line text rather than
    // the archive order in which FormShow adds them.
    lstRecords->setSorted(true);
    lstRecords->setGeometry(20, 148, 1020, 400);
    lstRecords->setFont(designFont(QStringLiteral("Courier New"), 12));
    lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    infValore = new TLabel(QStringLiteral("Valore totale:"), p);
    infValore->setGeometry(600, 556, 170, 30);
    infValore->setFont(designFont(QStringLiteral("Verdana"), 12, true));
    infValore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotale = new TLabel(QStringLiteral("0,00"), p);
    lblTotale->setGeometry(780, 556, 260, 30);
    lblTotale->setFont(designFont(QStringLiteral("Verdana"), 12, true));
    lblTotale->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stile::ruolo(lblTotale, stile::Evidenza);

    btnEsci = new TButton(QStringLiteral("Esci"), p);
    btnEsci->setGeometry(20, 596, 160, 34);
    btnStampa = new TButton(QStringLiteral("Stampa inventario"), p);
    btnStampa->setGeometry(860, 596, 180, 34);

    // Parented to the form rather than the panel so resizeEvent can pin it to the bottom edge of
    // the window.
    panInfo = new TLabel(QStringLiteral("Il presente inventario contiene 0 articoli."), this);
    stile::ruolo(panInfo, stile::Stato);

    btnEsci->onClick = [this] { btnEsciClick(); };
    btnTrova->onClick = [this] { btnTrovaClick(); };
    btnStampa->onClick = [this] { btnStampaClick(); };
    imgGuida->onClick = [this] { imgGuidaClick(); };

    FormCreate();
}

void TfrmRiepilogo::FormCreate() { ImpostaFormati(); }

void TfrmRiepilogo::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    // The list takes whatever room the window has; the rest keeps its place around it.
    const int infoH = 26;
    panInfo->setGeometry(0, height() - infoH, width(), infoH);
    // The panel width is clamped to 700..1400. Below a 740-pixel window it stays 700 wide, and
    // max(0, …) pins it to x = 0.
    const int w = std::max(700, std::min(1400, width() - 40));
    const int h = std::max(460, height() - infoH - 40);
    panContainer->setGeometry(std::max(0, (width() - w) / 2), 20, w, h);
    const int inner = w - 40;
    titTipologia->setGeometry(224, 16, inner - 264, 28);
    imgGuida->move(w - 60, 10);
    lblIstruzioni01->setGeometry(20, 56, inner, 22);
    lblIstruzioni02->setGeometry(20, 78, inner, 22);
    txtTrova->setGeometry(20, 106, inner - 170, 30);
    btnTrova->move(w - 170, 105);
    lstRecords->setGeometry(20, 148, inner, h - 148 - 96);
    infValore->move(w - 460, h - 86);
    lblTotale->move(w - 280, h - 86);
    btnEsci->move(20, h - 46);
    btnStampa->move(w - 200, h - 46);
}

void TfrmRiepilogo::FormShow()
{
    // The form is reused between shows, so the search memory, the total and the unreadable counter
    // are reset before reading.
    m_ricordato.clear();
    lstRecords->setItemIndex(0);
    txtTrova->clear();
    lblTotale->setText(QStringLiteral("0,00"));
    m_illeggibili = 0;

    const QString filtro = frmMenuRiepilogo->txtTipologia->text();
    // A blank or all-space filter selects every record; otherwise the heading shows the trimmed
    // filter.
    const bool tutti = Trim(filtro).isEmpty();
    titTipologia->setText(tutti ? QStringLiteral("Tutti gli articoli in magazzino.") : Trim(filtro));
    const QString cerca = MinuscoloAZ(filtro);

    lstRecords->clearLines();
    const Tracciato& t = TSchedaArticolo::Layout();
    double totale = 0;
    std::vector<std::pair<QString, qint64>> righe;
    Archivio a;
    // Scorri runs only if Apri succeeds, and letto is false if either call fails. The callback
    // returns true for every record, including skipped ones, so the scan goes on to the end.
    const bool letto = a.Apri(PercorsoMagazzino(), t.dimensione())
        && a.Scorri([&](qint64 n, const char* dati) {
               const SchedaVista s(t, dati);
               if (!tutti) {
                   const QString tipologia = s.testo(QStringLiteral("Tipologia"));
                   // With a filter, records with an empty Tipologia are always left out, even
                   // though the filter is not empty.
                   if (tipologia.isEmpty() || !MinuscoloAZ(tipologia).contains(cerca))
                       return true;
               }
               // Each kept line is paired with its record number n before the whole set is handed
               // to the list.
               righe.emplace_back(RigaInventario(s), n);
               double valore = 0;
               // A Valore that LeggiNumero cannot parse adds nothing to the total and is counted
               // instead, so the warning below can report it.
               if (LeggiNumero(s.testo(QStringLiteral("Valore")), &valore))
                   totale += valore;
               else
                   ++m_illeggibili;
               return true;
           });
    // The archive is closed on success and on failure alike, before the lines are shown.
    a.Chiudi();
    lstRecords->addLines(std::move(righe));

    lstRecords->adattaCarattere(kListaA1024);
    // Selects the first line, or no line (-1) when nothing matched.
    lstRecords->setItemIndex(lstRecords->count() > 0 ? 0 : -1);
    lblTotale->setText(TestoTotale(totale));
    panInfo->setText(QStringLiteral("Il presente inventario contiene %1 articoli.").arg(lstRecords->count()));
    txtTrova->setFocus();

    // A partial list or a total that leaves records out is never shown as complete.
    if (!letto) {
        // The count here is the number of records read before the failure; the archive supplies
        // the error text shown next.
        panInfo->setText(QStringLiteral("Attenzione: inventario incompleto. L'elenco contiene soltanto "
                                        "%1 articoli letti prima dell'errore.")
                             .arg(lstRecords->count()));
        Avviso(a.MessaggioErrore(), this);
    }
    // Singular and plural get separate messages; with zero unreadable values no warning appears.
    if (m_illeggibili == 1)
        Avviso(QStringLiteral("Attenzione: 1 scheda in elenco ha un valore non valido, considerato pari "
                              "a zero: il valore totale non comprende questa scheda.\r\n\r\nAprire la "
                              "scheda nel magazzino e salvarla per ricalcolarne il valore."),
               this);
    else if (m_illeggibili > 1)
        Avviso(QStringLiteral("Attenzione: %1 schede in elenco hanno un valore non valido, considerato "
                              "pari a zero: il valore totale non comprende queste schede.\r\n\r\n"
                              "Aprire le schede nel magazzino e salvarle per ricalcolarne il valore.")
                   .arg(m_illeggibili),
               this);
}

void TfrmRiepilogo::FormClose()
{
    // Frees the lines and hides the menu's waiting label, which was shown when Visualizza was
    // pressed.
    lstRecords->clearLines();
    frmMenuRiepilogo->lblAttendere->hide();
}

void TfrmRiepilogo::btnEsciClick() { Close(); }

void TfrmRiepilogo::btnTrovaClick()
{
    // Searching an empty list only shows a notice.
    if (lstRecords->count() == 0) {
        Informazione(QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."), this);
        return;
    }
    QStringList righe;
    for (int i = 0; i < lstRecords->count(); ++i)
        righe << lstRecords->line(i);
    // The search receives the current selection, the typed text and m_ricordato, which FormShow
    // clears. A negative result leaves the selection where it is.
    const int i = TrovaSuccessivo(righe, lstRecords->itemIndex(), txtTrova->text(), m_ricordato);
    if (i >= 0)
        lstRecords->setItemIndex(i);
}

QStringList TfrmRiepilogo::RigheStampa() const
{
    QStringList righe;
    for (int i = 0; i < lstRecords->count(); ++i)
        righe << lstRecords->line(i);
    righe << QStringLiteral("--------------------------");
    // The total is taken from the label text, so the printout matches what is on screen.
    righe << QStringLiteral("VALORE TOTALE: ") + Trim(lblTotale->text());
    return righe;
}

void TfrmRiepilogo::btnStampaClick()
{
    ::StampaElenco(this, QStringLiteral("Inventario merce - Tipologia: ") + Trim(titTipologia->text()),
                   RigheStampa());
}

void TfrmRiepilogo::imgGuidaClick()
{
    // The same title and paragraphs as the menu's help.
    ApriGuida(this, QStringLiteral("Visualizzazione inventario merce."), GuidaInventario());
}
