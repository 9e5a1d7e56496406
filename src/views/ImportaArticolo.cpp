/*
 * A variant of the article search window that imports a chosen article into a row of the calling
 * document instead of loading it on double-click. The constructor shrinks the list and adds an
 * article panel: code, description, stock, quantity to unload, plus hidden cost, value and
 * position labels. It also adds two import buttons and rewires the list so every selection change
 * reloads the panel through FinestraElenco::Carica. Both import buttons need a selected line and
 * resolve the caller tag to a document row with RigaDelChiamante. btnAggiornaClick validates the
 * quantity and lowers the stock through Scarica. btnNonAggiornareClick only re-reads the record
 * and copies it into the row.
 */
#include "views/ImportaArticolo.h"

#include "common/Elenco.h"
#include "common/KeyFilters.h"
#include "common/Numeri.h"
#include "common/Schede.h"
#include "common/Text.h"
#include "platform/Stile.h"
#include "platform/Messages.h"

namespace {


TLabel* didascalia(QWidget* parent, const QString& testo, int x, int y, int w)
{
    auto* l = new TLabel(testo, parent);
    l->setFont(designFont(QStringLiteral("Verdana"), 10, true));
    l->setGeometry(x, y, w, 22);
    return l;
}

TLabel* valore(QWidget* parent, int x, int y, int w)
{
    auto* l = new TLabel(parent);
    l->setFont(designFont(QStringLiteral("Verdana"), 10, true));
    l->setGeometry(x, y, w, 22);
    stile::ruolo(l, stile::Evidenza);
    return l;
}

// The two sentences are joined by the same "\n\r\n\r" break used in the other warnings.
QString testoAvviso(const char* primo, const char* secondo)
{
    return QString::fromUtf8(primo) + QStringLiteral("\n\r\n\r") + QString::fromUtf8(secondo);
}

QString quantitaNonValida()
{
    return testoAvviso("Attenzione: la quantità da scaricare non è un numero valido.",
                       "Indicare la quantità in cifre, con la virgola per i decimali.");
}

} // namespace

ImportaArticolo::ImportaArticolo(QWidget* owner)
    : CercaArticoli(owner)
{
    setCaption(QStringLiteral(" Importa articoli da magazzino"));
    if (partiDifferite())
        return;

    // The results panel makes room for the article and the imports under the list.
    QWidget* p = panContainer;
    lstRecords->setGeometry(16, 134, 801, 196);
    lblDoppioClic->setText(QStringLiteral("Richiamare i dati di una scheda selezionandola con un clic."));
    lblDoppioClic->setGeometry(16, 334, 801, 20);
    lblTrovate->setGeometry(16, 354, 801, 20);

    titCodice = didascalia(p, QStringLiteral("Codice articolo:"), 16, 382, 180);
    lblCodice = valore(p, 200, 382, 455);
    titDescrizione = didascalia(p, QStringLiteral("Descrizione:"), 16, 404, 180);
    lblDescrizione = valore(p, 200, 404, 455);
    titGiacenza = didascalia(p, QStringLiteral("Giacenza attuale:"), 16, 426, 180);
    lblGiacenza = valore(p, 200, 426, 150);
    titQuant = didascalia(p, QStringLiteral("Quantità da scaricare:"), 360, 426, 190);
    txtQuant = new TEdit(p);
    txtQuant->setFont(designFont(QStringLiteral("Verdana"), 10, true));
    txtQuant->setGeometry(554, 424, 90, 26);
    txtQuant->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtQuant->setText(QStringLiteral("0"));
    txtQuant->MaxLength = 6;
    effQuant = new TRectangle(p);
    effQuant->frame(txtQuant);
    // Cost, value and position stay hidden, with "0" as their empty value; MostraArticolo fills
    // them, and a done unloading updates the value.
    for (TLabel* l : {lblCosto = new TLabel(QStringLiteral("0"), p),
                      lblValore = new TLabel(QStringLiteral("0"), p),
                      lblPosizione = new TLabel(QStringLiteral("0"), p)})
        l->hide();

    btnAggiorna = new TButton(QStringLiteral("Importa articolo e aggiorna giacenza"), p);
    btnNonAggiornare = new TButton(QStringLiteral("Importa articolo senza aggiornare giacenza"), p);
    // Closing keeps its corner, the imports take the rest of the bottom row and
    // printing moves up beside the article.
    btnChiudi->setGeometry(16, 477, 150, 36);
    btnAggiorna->setGeometry(176, 477, 310, 36);
    btnNonAggiornare->setGeometry(496, 477, 321, 36);
    btnStampa->setGeometry(667, 382, 150, 36);

    QWidget::setTabOrder(txtTrova, btnTrova);
    QWidget::setTabOrder(btnTrova, lstRecords);
    QWidget::setTabOrder(lstRecords, txtQuant);
    QWidget::setTabOrder(txtQuant, btnAggiorna);
    QWidget::setTabOrder(btnAggiorna, btnNonAggiornare);
    QWidget::setTabOrder(btnNonAggiornare, btnStampa);
    QWidget::setTabOrder(btnStampa, btnChiudi);

    // The panel follows the selection however it moves: click, arrow keys, "Trova".
    lstRecords->onDblClick = nullptr;
    // onClick is kept beside currentRowChanged because clicking the row already selected changes
    // no row; a click that does change the row runs both, reloading the record twice.
    lstRecords->onClick = [this] { lstRecordsClick(); };
    connect(lstRecords, &QListWidget::currentRowChanged, this, [this] { lstRecordsClick(); });
    btnAggiorna->onClick = [this] { btnAggiornaClick(); };
    btnNonAggiornare->onClick = [this] { btnNonAggiornareClick(); };
    txtQuant->onExit = [this] { txtQuantExit(); };
    txtQuant->onKeyDown = [this](int& k, QChar& c) { txtQuantKeyDown(k, c); };
}

QString ImportaArticolo::RigaImporta(const SchedaVista& s)
{
    // The line has fixed widths (code 30, description 45, price 15), and the stock comes last,
    // unpadded. Because the stock is part of the line, a stock change after the list was filled
    // makes the rebuilt line differ, so loading or unloading reports the card as changed.
    return RigaElenco({Colonna(s.testo(QStringLiteral("Codice")), 30), Letterale(QStringLiteral("  ")),
                       Colonna(s.testo(QStringLiteral("Descrizione")), 45),
                       Letterale(QStringLiteral("  Prezzo: ")), Colonna(s.testo(QStringLiteral("Prezzo")), 15),
                       Letterale(QStringLiteral("  Giacenza: ")),
                       UltimaColonna(s.testo(QStringLiteral("Giacenza")))});
}

QString ImportaArticolo::Riga(const SchedaVista& s) const { return RigaImporta(s); }

// The tag must be the prefix followed by exactly two digits naming a row from 1 to righe; any
// other tag gives 0. For example, with prefix "R" and 10 rows: "R07" gives 7, while "R7", "R11"
// and "R00" give 0.
int ImportaArticolo::NumeroRiga(const QString& tag, const QString& prefisso, int righe)
{
    if (tag.size() != prefisso.size() + 2 || !tag.startsWith(prefisso))
        return 0;
    const QString cifre = tag.mid(prefisso.size());
    if (!SoloCifre(cifre))
        return 0;
    const int n = cifre.toInt();
    return n >= 1 && n <= righe ? n : 0;
}

ImportaArticolo::Articolo ImportaArticolo::ArticoloDi(const SchedaVista& s)
{
    return {s.testo(QStringLiteral("Codice")), s.testo(QStringLiteral("Descrizione")),
            s.testo(QStringLiteral("Prezzo"))};
}

void ImportaArticolo::MostraArticolo(const SchedaVista* s, qint64 numero)
{
    // No article (none selected, or its card changed): the panel shows nothing rather
    // than another article's data.
    lblCodice->setText(s ? s->testo(QStringLiteral("Codice")) : QString());
    lblDescrizione->setText(s ? s->testo(QStringLiteral("Descrizione")) : QString());
    lblGiacenza->setText(s ? s->testo(QStringLiteral("Giacenza")) : QString());
    lblCosto->setText(s ? s->testo(QStringLiteral("Costo")) : QStringLiteral("0"));
    lblValore->setText(s ? s->testo(QStringLiteral("Valore")) : QStringLiteral("0"));
    lblPosizione->setText(s ? QString::number(numero) : QStringLiteral("0"));
}

void ImportaArticolo::lstRecordsClick()
{
    // An index outside the list, as when nothing is selected, blanks the panel.
    const int i = lstRecords->itemIndex();
    if (i < 0 || i >= lstRecords->count()) {
        MostraArticolo(nullptr, 0);
        return;
    }
    // The record is re-read by its number and checked against the shown line; only a delivered
    // record fills the panel. A changed card or an archive error blanks it with no message here.
    const EsitoCarica esito = FinestraElenco::Carica(
        lstRecords->tagOf(i), lstRecords->line(i),
        [this](const SchedaVista& s, qint64 n) { MostraArticolo(&s, n); });
    if (esito != EsitoCarica::Consegnata)
        MostraArticolo(nullptr, 0);
}

void ImportaArticolo::Imposta(TEdit* e, const QString& valore, int larghezza)
{
    // A width of zero or less copies the whole value. Otherwise the text is cut; for example,
    // width 10 turns "ABCDEFGHIJKL" into "ABCDEFGHIJ".
    e->setText(larghezza > 0 ? Left(valore, larghezza) : valore);
}

void ImportaArticolo::ConsegnaRiga(const RigaDocumento& riga, const Articolo& a)
{
    Imposta(riga.codice, a.codice, riga.larghezzaCodice);
    Imposta(riga.descrizione, a.descrizione, riga.larghezzaDescrizione);
    Imposta(riga.prezzo, a.prezzo, riga.larghezzaPrezzo);
}

int ImportaArticolo::RigaScelta()
{
    const int i = lstRecords->itemIndex();
    // Returns the selected index, or warns and returns -1 so the caller does nothing.
    if (i >= 0 && i < lstRecords->count())
        return i;
    Avviso(QStringLiteral("Attenzione: selezionare un articolo dall'elenco prima di premere il "
                          "pulsante di importazione."),
           this);
    return -1;
}

void ImportaArticolo::btnAggiornaClick()
{
    const int i = RigaScelta();
    if (i < 0)
        return;
    // A tag naming no row: the stock is not lowered for an article that goes nowhere.
    const RigaDocumento riga = RigaDelChiamante(tag());
    // An invalid row closes the window with no message.
    if (!riga.valida()) {
        Close();
        return;
    }
    double quantita = 0;
    // A quantity that does not parse warns and leaves the window open; zero passes, so the import
    // goes through without lowering the stock.
    if (!LeggiNumero(Trim(txtQuant->text()), &quantita)) {
        Avviso(quantitaNonValida(), this);
        return;
    }
    if (quantita < 0) {
        Avviso(testoAvviso("Attenzione: la quantità da scaricare non può essere negativa.",
                           "Indicare una quantità pari o superiore a zero."),
               this);
        return;
    }

    // The trimmed chosen line is the test Scarica applies to the record it re-reads. The article
    // is captured from that same reading, so the data delivered is that of the card whose stock
    // was lowered.
    const QString scelta = Trim(lstRecords->line(i));
    Articolo articolo;
    const ScaricoGiacenza r = Scarica(lstRecords->tagOf(i), quantita, [&](const SchedaVista& s) {
        if (Trim(Riga(s)) != scelta)
            return false;
        articolo = ArticoloDi(s);
        return true;
    });
    using Esito = ScaricoGiacenza::Esito;
    switch (r.esito) {
    // The new stock and value are shown, then the article goes into the document row and the
    // window closes.
    case Esito::Fatto:
        lblGiacenza->setText(r.giacenza);
        lblValore->setText(r.valore);
        ConsegnaRiga(riga, articolo);
        Close();
        return;
    // These three outcomes warn and return without closing, so the user can change the quantity or
    // import without updating the stock.
    case Esito::OltreGiacenza:
        Avviso(testoAvviso("Attenzione: la quantità da scaricare non può essere superiore alla "
                           "giacenza in magazzino.",
                           "Indicare una quantità inferiore oppure utilizzare il pulsante per importare "
                           "l'articolo senza aggiornare la giacenza."),
               this);
        return;
    case Esito::QuantitaNonValida:
        Avviso(quantitaNonValida(), this);
        return;
    case Esito::GiacenzaNonValida:
        Avviso(testoAvviso("Attenzione: la giacenza registrata per questo articolo non è un numero "
                           "valido e non può essere aggiornata.",
                           "Correggere la giacenza nella scheda del magazzino oppure utilizzare il "
                           "pulsante per importare l'articolo senza aggiornare la giacenza."),
               this);
        return;
    // A changed card or an archive failure is reported, and the window then closes with nothing
    // delivered.
    case Esito::SchedaCambiata:
        ShowMessage(MessaggioSchedaCambiata(), this);
        break;
    case Esito::ErroreArchivio:
        // An unloading failure with no text of its own falls back to the generic archive message.
        ShowMessage(r.messaggio.isEmpty() ? MessaggioArchivio() : r.messaggio, this);
        break;
    }
    Close();
}

void ImportaArticolo::btnNonAggiornareClick()
{
    const int i = RigaScelta();
    if (i < 0)
        return;
    const RigaDocumento riga = RigaDelChiamante(tag());
    // With a valid row, the article is copied only if the re-read line still matches; otherwise
    // the change or the archive error is shown. The window closes in every case once a line was
    // selected.
    if (riga.valida()) {
        const EsitoCarica esito = FinestraElenco::Carica(
            lstRecords->tagOf(i), lstRecords->line(i),
            [&](const SchedaVista& s, qint64) { ConsegnaRiga(riga, ArticoloDi(s)); });
        if (esito == EsitoCarica::SchedaCambiata)
            ShowMessage(MessaggioSchedaCambiata(), this);
        else if (esito == EsitoCarica::ErroreArchivio)
            ShowMessage(ErroreArchivio(), this);
    }
    Close();
}

void ImportaArticolo::txtQuantExit()
{
    // Uses the same normalizing helper as the numbering field, but with 4 instead of 0, the simple
    // number form, and an empty field left empty.
    txtQuant->setText(NormalizzaNumero(txtQuant->text(), 4, FormaNumero::Semplice,
                                       RegolaVuoto::RestaVuoto, QString(), QStringLiteral("0")));
}

void ImportaArticolo::txtQuantKeyDown(int& key, QChar& keyChar)
{
    // Return jumps to the button that lowers the stock; every other key goes through the numeric
    // filter.
    if (key == vk::Return) {
        btnAggiorna->setFocus();
        return;
    }
    FiltroNumerico(key, keyChar);
}
