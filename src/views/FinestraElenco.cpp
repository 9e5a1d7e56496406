/*
 * A list window with two modes. In Ricerca mode a criteria panel comes first, and Cerca fills the
 * list and swaps to the results panel. In ListaFlag mode the results panel is shown at once and
 * refilled on each show with the records that pass Regola. Both fills go through Scorri, which
 * opens the archive with the record size from Layout and turns each admitted record into a line
 * tagged with its record number. A double-click reloads that record by number and hands it over
 * only if its line is unchanged. m_erroreArchivio is set by Scorri and Carica and shown by their
 * callers after a failure.
 */
#include "views/FinestraElenco.h"

#include "common/Archivio.h"
#include "common/Elenco.h"
#include "common/Text.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "platform/Stile.h"
#include "views/StampaElenco.h"

#include <QEvent>
#include <QMouseEvent>

namespace {


// Labels default to 20 pixels high, 10-point Verdana.
TLabel* etichetta(QWidget* parent, const QString& testo, int x, int y, int w, int h = 20,
                  int punti = 10, bool grassetto = false)
{
    auto* l = new TLabel(testo, parent);
    l->setFont(designFont(QStringLiteral("Verdana"), punti, grassetto));
    l->setGeometry(x, y, w, h);
    return l;
}

// Every button is 150 by 36 pixels.
TButton* pulsante(QWidget* parent, const QString& testo, int x, int y)
{
    auto* b = new TButton(testo, parent);
    b->setGeometry(x, y, 150, 36);
    return b;
}

constexpr int kPannelloW = 833;
constexpr int kPannelloH = 529;
// The list width, also passed to adattaCarattere so the font is fitted to it.
constexpr int kListaW = 801;

} // namespace

FinestraElenco::FinestraElenco(Tipo tipo, QWidget* owner)
    : TForm(owner)
    , m_tipo(tipo)
{
    ImpostaFormati();
    setBorderIcons(false);
    setFixedClientSize(862, 560);
    centreOnScreen();
    setGradient(Qt::black, Qt::white);
    if (partiDifferite())
        return;

    // The panels are centred in the client area: (862 - 833) / 2 = 14 and (560 - 529) / 2 = 15.
    const int px = (862 - kPannelloW) / 2;
    const int py = (560 - kPannelloH) / 2;

    // Criteria panel.
    panAvvio = new TPanel(this);
    panAvvio->setGeometry(px, py, kPannelloW, kPannelloH);
    panAvvio->setColor(QColor(0xF4, 0xF6, 0xFA));
    lblIstruzioni01 = etichetta(panAvvio,
        QStringLiteral("Immettere nei campi prescelti una o più parole consecutive presenti nelle "
                       "schede da trovare e premere il pulsante Cerca."), 16, 10, 801, 36);
    lblIstruzioni01->setWordWrap(true);
    lblIstruzioni02 = etichetta(panAvvio,
        QStringLiteral("Lasciare in bianco tutti gli altri campi."), 16, 46, 801);
    lblIstruzioni03 = etichetta(panAvvio,
        QStringLiteral("Per ogni ricerca è possibile utilizzare uno o più campi contemporaneamente."),
        16, 66, 801);
    // Both buttons sit 52 pixels above the panel's bottom, at y 477; Cerca's left edge is 833 -
    // 166 = 667, leaving a 16-pixel right margin.
    btnAnnulla = pulsante(panAvvio, QStringLiteral("Chiudi"), 16, kPannelloH - 52);
    btnCerca = pulsante(panAvvio, QStringLiteral("Cerca"), kPannelloW - 166, kPannelloH - 52);
    lblConta = etichetta(panAvvio, QStringLiteral("0"), 200, kPannelloH - 44, 30);
    lblConta->hide();
    lblAttendere = etichetta(panAvvio, QStringLiteral("Ricerca schede in corso. Attendere..."),
                             200, kPannelloH - 44, 433, 22, 10, true);
    lblAttendere->setAlignment(Qt::AlignCenter);
    stile::ruolo(lblAttendere, stile::Attesa);
    lblAttendere->hide();

    // Results panel.
    panContainer = new TPanel(this);
    panContainer->setGeometry(px, py, kPannelloW, kPannelloH);
    panContainer->setColor(QColor(0xF4, 0xF6, 0xFA));
    lblIstruzioni04 = etichetta(panContainer,
        QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco da "
                       "cercare e premere il pulsante Trova."), 16, 10, 801, 36);
    lblIstruzioni04->setWordWrap(true);
    lblIstruzioni05 = etichetta(panContainer,
        QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, "
                       "fare di nuovo clic su Trova."), 16, 46, 801, 36);
    lblIstruzioni05->setWordWrap(true);
    txtTrova = new TEdit(panContainer);
    txtTrova->setFont(designFont(QStringLiteral("Verdana"), 12, true));
    txtTrova->setGeometry(16, 90, 635, 32);
    btnTrova = pulsante(panContainer, QStringLiteral("Trova"), kPannelloW - 166, 88);
    lstRecords = new TListBox(panContainer);
    // Sorted, so a line's position is not its record number; the record number travels as the
    // line's tag.
    lstRecords->setSorted(true);
    lstRecords->setGeometry(16, 134, kListaW, 273);
    lstRecords->setFont(designFont(QStringLiteral("Courier New"), 12));
    lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblDoppioClic = etichetta(panContainer,
        QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un doppio clic."),
        16, 414, 801, 20, 10, true);
    stile::ruolo(lblDoppioClic, stile::Evidenza);
    // btnCercaClick rewrites this text with the current prefix and count after each search.
    lblTrovate = etichetta(panContainer, m_prefissoConta + QStringLiteral("0 schede."), 16, 440,
                           801, 20, 10, true);
    lblTrovate->setVisible(tipo == Tipo::Ricerca);
    btnChiudi = pulsante(panContainer, QStringLiteral("Chiudi"), 16, kPannelloH - 52);
    btnStampa = pulsante(panContainer, QStringLiteral("Stampa"), kPannelloW - 166, kPannelloH - 52);

    lblMemory = new TLabel(this);
    lblMemory->hide();

    // Exactly one panel is visible at the start, chosen by the type.
    panAvvio->setVisible(tipo == Tipo::Ricerca);
    panContainer->setVisible(tipo == Tipo::ListaFlag);

    // The press shows the waiting label before the click handler runs. The repaint paints it at
    // once, because the search runs inside that handler.
    btnCerca->installEventFilter(this);
    btnCerca->onClick = [this] { btnCercaClick(); };
    btnAnnulla->onClick = [this] { btnAnnullaClick(); };
    btnTrova->onClick = [this] { btnTrovaClick(); };
    btnStampa->onClick = [this] { btnStampaClick(); };
    btnChiudi->onClick = [this] { btnChiudiClick(); };
    setUscita({btnAnnulla, btnChiudi});
    lstRecords->onDblClick = [this] { lstRecordsDblClick(); };
    txtTrova->onKeyDown = [this](int& k, QChar& c) { txtTrovaKeyDown(k, c); };
}

TEdit* FinestraElenco::AggiungiCriterio(const QString& didascalia)
{
    // The index is the number of criteria already added. Indices 0 to 7 fill two columns of four
    // rows, and 8 and 9 take full-width rows. For example, i = 5 gives x 430 at y 104 + 2 * 60 =
    // 224, and i = 9 gives x 16 at y 104 + 5 * 60 = 404.
    const int i = int(m_criteri.size());
    Q_ASSERT(i < 10);
    int x = 16, w = 801, y;
    if (i < 8) {
        x = (i % 2 == 0) ? 16 : 430;
        w = 387;
        y = 104 + (i / 2) * 60;
    } else {
        y = 104 + (4 + (i - 8)) * 60;
    }
    auto* lbl = etichetta(panAvvio, didascalia, x, y, w, 20, 10, true);
    // Labels are named lblCampo01 to lblCampo10.
    lbl->setObjectName(QStringLiteral("lblCampo%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    auto* edit = new TEdit(panAvvio);
    edit->setFont(designFont(QStringLiteral("Verdana"), 11));
    edit->setGeometry(x, y + 22, w, 28);
    auto* eff = new TRectangle(panAvvio);
    eff->frame(edit);
    // i is captured by value so each editor knows its own position for the Return handling.
    edit->onKeyDown = [this, i](int& k, QChar& c) { CriterioKeyDown(i, k, c); };
    m_criteri.push_back(edit);
    m_lblCampo.push_back(lbl);
    m_eff.push_back(eff);
    // The buttons follow the criteria in the tab order.
    QWidget::setTabOrder(edit, btnCerca);
    return edit;
}

QString FinestraElenco::PercorsoArchivio() const
{
    return platform::env().programFolder() + FileArchivio();
}

QString FinestraElenco::tag() const { return Trim(lblMemory->text()); }

// Lines come in displayed, sorted order, so indices match itemIndex for TrovaSuccessivo and
// printing.
QStringList FinestraElenco::righe() const
{
    QStringList r;
    r.reserve(lstRecords->count());
    for (int i = 0; i < lstRecords->count(); ++i)
        r << lstRecords->line(i);
    return r;
}

void FinestraElenco::FormShow()
{
    // The Trova memory and the selection are reset on each show; in ListaFlag mode the list is
    // also read again from the file.
    m_ricordato.clear();
    lstRecords->setItemIndex(0);
    txtTrova->clear();
    if (m_tipo == Tipo::Ricerca) {
        if (!m_criteri.empty())
            m_criteri.front()->setFocus();
    } else {
        RiempiLista();
        txtTrova->setFocus();
    }
}

void FinestraElenco::FormClose()
{
    lstRecords->clearLines();
    lblAttendere->hide();
}

bool FinestraElenco::eventFilter(QObject* o, QEvent* e)
{
    if (o == btnCerca && e->type() == QEvent::MouseButtonPress)
        btnCercaMouseDown();
    return TForm::eventFilter(o, e);
}

void FinestraElenco::btnCercaMouseDown()
{
    lblAttendere->show();
    lblAttendere->repaint();
}

// The criteria texts are collected in editor order, and campi holds each named field's index in
// the same order. When CampiCriteri is empty, the filter is given Campi(s) instead.
void FinestraElenco::btnCercaClick()
{
    QStringList criteri;
    for (TEdit* e : m_criteri)
        criteri << e->text();
    lblConta->setText(QString::number(ContaCriteri(criteri)));
    const CriteriRicerca filtro(criteri);
    const QStringList nomi = CampiCriteri();
    std::vector<int> campi;
    for (const QString& n : nomi)
        campi.push_back(Layout().indiceDi(n));
    const bool ok = Riempi([&](const SchedaVista& s) {
        return nomi.isEmpty() ? filtro.soddisfatti(Campi(s)) : filtro.soddisfatti(s, campi);
    });
    // Hidden in both outcomes. After a failure the criteria panel stays, so the search can be
    // repeated.
    lblAttendere->hide();
    if (!ok) {
        ShowMessage(m_erroreArchivio, this);
        return;
    }
    // For example, with the prefix "Il presente elenco contiene " and 12 lines this reads "Il
    // presente elenco contiene 12 schede.".
    lblTrovate->setText(m_prefissoConta + QString::number(lstRecords->count())
                        + QStringLiteral(" schede."));
    panContainer->show();
    panAvvio->hide();
    txtTrova->clear();
    txtTrova->setFocus();
}

void FinestraElenco::RiempiLista()
{
    // The lines read before a failure stay; the user is told the list is incomplete.
    if (!Riempi([this](const SchedaVista& s) { return Regola(s); }))
        ShowMessage(m_erroreArchivio, this);
}

// The lines are gathered first and added in one call, so the list is refilled in a single step.
// Lines read before a failure are kept even when false is returned.
bool FinestraElenco::Riempi(const std::function<bool(const SchedaVista&)>& ammessa)
{
    lstRecords->clearLines();
    std::vector<std::pair<QString, qint64>> righe;
    const bool ok = Scorri(ammessa, [&](const VoceElenco& v) { righe.emplace_back(v.riga, v.numero); });
    lstRecords->addLines(std::move(righe));
    lstRecords->adattaCarattere(kListaW);
    return ok;
}

void FinestraElenco::btnTrovaClick()
{
    if (lstRecords->count() == 0) {
        ShowMessage(QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."),
                    this);
        return;
    }
    // The search starts from the current selection; a negative result leaves the selection as it
    // is.
    const int i = TrovaSuccessivo(righe(), lstRecords->itemIndex(), txtTrova->text(), m_ricordato);
    if (i >= 0)
        lstRecords->setItemIndex(i);
}

void FinestraElenco::btnStampaClick()
{
    ::StampaElenco(this, m_titoloStampa, righe());
}

void FinestraElenco::lstRecordsDblClick()
{
    // Without a valid selection the window just closes.
    const int i = lstRecords->itemIndex();
    if (i >= 0 && i < lstRecords->count()) {
        // A load that did not happen is said, or the user would go on editing the old card.
        switch (Carica(lstRecords->tagOf(i), lstRecords->line(i))) {
        case EsitoCarica::Consegnata:
            break;
        case EsitoCarica::SchedaCambiata:
            ShowMessage(MessaggioSchedaCambiata(), this);
            break;
        case EsitoCarica::ErroreArchivio:
            ShowMessage(m_erroreArchivio, this);
            break;
        }
    }
    // The window closes whatever the load outcome, after any message.
    Close();
}

void FinestraElenco::btnAnnullaClick() { Close(); }

void FinestraElenco::btnChiudiClick() { Close(); }

void FinestraElenco::txtTrovaKeyDown(int& key, QChar&)
{
    if (key == vk::Return)
        btnTrova->setFocus();
}

void FinestraElenco::CriterioKeyDown(int indice, int& key, QChar&)
{
    if (key != vk::Return || m_criteri.empty())
        return;
    // The modulo wraps around, so Return in the tenth criterion (index 9) focuses the first: 10 %
    // 10 = 0.
    m_criteri[size_t(indice + 1) % m_criteri.size()]->setFocus();
}

bool FinestraElenco::Scorri(const std::function<bool(const SchedaVista&)>& ammessa,
                            const std::function<void(const VoceElenco&)>& visita)
{
    const Tracciato& t = Layout();
    Archivio a;
    // A generic message is set before opening, so a failed open still has something to show. After
    // the scan the archive's own message replaces it.
    m_erroreArchivio = MessaggioArchivio();
    if (!a.Apri(PercorsoArchivio(), t.dimensione()))
        return false;
    const bool letti = a.Scorri([&](qint64 n, const char* dati) {
        // The view is built over the record's bytes as they are read, and a line is built only for
        // admitted records.
        const SchedaVista s(t, dati);
        if (ammessa(s))
            visita(VoceElenco{n, Riga(s)});
        return true;
    });
    m_erroreArchivio = a.MessaggioErrore();
    // Closing is attempted even after a failed scan, and a failed close also makes the result
    // false.
    const bool chiuso = a.Chiudi();
    return letti && chiuso;
}

QString MessaggioSchedaCambiata()
{
    return QStringLiteral("Attenzione: la scheda selezionata è stata modificata o eliminata "
                          "dopo la compilazione dell'elenco e non è stata caricata.");
}

FinestraElenco::EsitoCarica FinestraElenco::Carica(qint64 numero, const QString& riga)
{
    return Carica(numero, riga, [this](const SchedaVista& s, qint64 n) { Consegna(s, n); });
}

FinestraElenco::EsitoCarica FinestraElenco::Carica(
    qint64 numero, const QString& riga, const std::function<void(const SchedaVista&, qint64)>& usa)
{
    const Tracciato& t = Layout();
    Archivio a;
    m_erroreArchivio = MessaggioArchivio();
    if (!a.Apri(PercorsoArchivio(), t.dimensione()))
        return EsitoCarica::ErroreArchivio;
    qint64 conta = 0;
    if (!a.Conta(&conta))
        return EsitoCarica::ErroreArchivio;
    // The file shrank since the list was filled: the record is gone.
    if (numero < 1 || numero > conta)
        return a.Chiudi() ? EsitoCarica::SchedaCambiata : EsitoCarica::ErroreArchivio;
    QByteArray dati;
    if (!a.Leggi(numero, &dati)) {
        m_erroreArchivio = a.MessaggioErrore();
        return EsitoCarica::ErroreArchivio;
    }
    const SchedaVista s(t, dati.constData());
    // A record changed since the list was filled, or outside the list's rule, is not delivered.
    const bool uguale = Trim(Riga(s)) == Trim(riga) && (m_tipo == Tipo::Ricerca || Regola(s));
    if (uguale)
        usa(s, numero);
    if (!a.Chiudi())
        return EsitoCarica::ErroreArchivio;
    // The archive is closed before the outcome is given, and a failed close overrides it with
    // ErroreArchivio.
    return uguale ? EsitoCarica::Consegnata : EsitoCarica::SchedaCambiata;
}
