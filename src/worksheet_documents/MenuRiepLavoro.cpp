/*
 * Builds and runs the work-sheet summary request: a year, an optional customer and plate, and a
 * start and an end day and month within that year. costruisciParti creates every control in code
 * unless parts are deferred. Key and exit handlers keep each field to acceptable content and move
 * focus along a fixed chain. btnVisualizzaClick checks the year, the four combos, both dates and
 * their order, writes the dates and the year archive path into hidden labels, and only then opens
 * the summary window. Each refusal goes through Rifiuta, which hides the wait notice.
 */
#include "worksheet_documents/MenuRiepLavoro.h"

#include "common/KeyFilters.h"
#include "common/Text.h"
#include "platform/Stile.h"
#include "platform/Messages.h"
#include "registers/TrovaClienti.h"
#include "worksheet_documents/RiepLavoro.h"
#include "worksheets/MenuLavoro.h"

#include <QEvent>

Globale<TfrmMenuRiepLavoro> frmMenuRiepLavoro;

namespace {

// Lower-case month names, January first. NumeroMese compares against them, and the month combos
// show them with an initial capital.
const char* const kMesi[12] = {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno",
                               "luglio", "agosto", "settembre", "ottobre", "novembre", "dicembre"};

// Creates a bold Verdana label at the given place, always 20 high, 10 points unless stated.
TLabel* testo(QWidget* parent, const QString& t, int x, int y, int w, int punti = 10)
{
    auto* l = new TLabel(t, parent);
    l->setFont(designFont(QStringLiteral("Verdana"), punti, true));
    l->setGeometry(x, y, w, 20);
    return l;
}

// A coloured band 760 wide starting at x 180, placed behind one group of request fields.
TPanel* fascia(QWidget* parent, int y, int h)
{
    auto* p = new TPanel(parent);
    p->setGeometry(180, y, 760, h);
    p->setColor(QColor(0xE3, 0xEC, 0xF6));
    return p;
}

} // namespace

// Gives the window its caption, gradient and Verdana 10 font, sizes it to 1000 by 700 and then
// maximizes it. The centred container panel it creates is returned for the caller to fill.
TPanel* FinestraRiepilogo(TForm* f)
{
    f->setCaption(QStringLiteral(" Tarvolo - Riepilogo Schede di Lavoro"));
    f->setGradient(QColor(0x3C, 0x5A, 0x7D), QColor(0xC8, 0xD6, 0xE6));
    f->setFont(designFont(QStringLiteral("Verdana"), 10));
    f->resize(1000, 700);
    f->setWindowState(Qt::WindowMaximized);
    auto* p = at(new TPanel(f), 0, 0, 995, 692);
    stile::ruolo(p, stile::Contenitore);
    f->centraPannello(p);
    return p;
}

TfrmMenuRiepLavoro::TfrmMenuRiepLavoro(QWidget* owner)
    : TForm(owner)
{
    if (!partiDifferite())
        costruisciParti();
}

// Creates every control on panContainer, sets the tab order and hooks the handlers. FormCreate
// runs last, so the length limits are applied to edits that already exist.
void TfrmMenuRiepLavoro::costruisciParti()
{
    panContainer = FinestraRiepilogo(this);
    QWidget* p = panContainer;

    shpTitolo = at(new TPanel(p), 0, 0, 995, 150);
    shpTitolo->setColor(Qt::white);
    imgTitolo = at(new TImage(shpTitolo), 200, 45, 60, 60);
    imgTitolo->setPicture(QStringLiteral(":/img/tile_lavoro.svg"));
    imgTitolo->setCursor(Qt::ArrowCursor);
    lblTitolo = at(new TLabel(QStringLiteral("RIEPILOGO SCHEDE DI LAVORO"), shpTitolo), 280, 55, 600, 40);
    lblTitolo->setFont(designFont(QStringLiteral("Verdana"), 18, true));
    stile::ruolo(lblTitolo, stile::Titolo);

    const QFont campo = designFont(QStringLiteral("Verdana"), 12, true);
    shpRichiesta = fascia(p, 170, 150);
    lblCampo01 = testo(p, QStringLiteral("Indicare l'anno solare di interesse, il cognome e nome del cliente "
                                         "e la targa del suo automezzo."),
                       204, 184, 720);
    titAnno = testo(p, QStringLiteral("Anno:"), 220, 222, 120);
    txtAnno = at(new TEdit(p), 220, 242, 69, 24);
    titEsecutore = testo(p, QStringLiteral("Cognome e nome cliente:"), 412, 222, 253);
    txtCliente = at(new TEdit(p), 412, 242, 253, 24);
    lblCodFisc = testo(p, QStringLiteral("Targa automezzo:"), 676, 222, 197);
    txtTarga = at(new TEdit(p), 676, 242, 197, 24);
    for (TEdit* e : {txtAnno, txtCliente, txtTarga})
        e->setFont(campo);
    // Clicking this image opens the customer search with the tag "riepilogo".
    impCodTariffa = at(new TImage(p), 880, 243, 22, 22);
    impCodTariffa->setPicture(QStringLiteral(":/img/clienti_persona.svg"));
    impCodTariffa->setToolTip(QStringLiteral("Seleziona il cliente dall'archivio clienti."));
    lblCampo02 = testo(p, QStringLiteral("Per ottenere il riepilogo di tutte le Schede di Lavoro, lasciare in "
                                         "bianco i campi di testo."),
                       204, 290, 720);

    shpIntervallo = fascia(p, 390, 150);
    lblCampo03 = testo(p, QStringLiteral("Indicare l'intervallo di tempo relativo al periodo da riepilogare "
                                         "in base alla data di emissione delle Schede di Lavoro."),
                       204, 402, 720);
    lblCampo03->setWordWrap(true);
    lblCampo03->resize(720, 36);

    // Days "01" to "31", always two digits, the same form GiornoExit accepts.
    QStringList giorni;
    for (int g = 1; g <= 31; ++g)
        giorni << QStringLiteral("%1").arg(g, 2, 10, QLatin1Char('0'));
    QStringList mesi;
    // NumeroMese lower-cases before comparing, so the capitalised names shown here still match.
    for (const char* m : kMesi) {
        QString nome = QString::fromLatin1(m);
        nome[0] = nome[0].toUpper();
        mesi << nome;
    }
    // Builds one date group: a day combo, a month combo and a large label that AnnoNeiGruppi fills
    // with the year. The reference parameters receive the new controls.
    auto gruppo = [&](const QString& titolo, int x, TLabel*& titGiorno, TComboEdit*& giorno,
                      TLabel*& titMese, TComboEdit*& mese, TLabel*& anno) {
        auto* g = at(new TGroupBox(titolo, p), x, 441, 318, 86);
        stile::ruolo(g, stile::Sezione);
        titGiorno = testo(g, QStringLiteral("Giorno:"), 16, 24, 72);
        giorno = at(new TComboEdit(g), 16, 42, 72, 24);
        giorno->setItems(giorni);
        // Two characters for the day. Nine for the month, because "settembre", the longest name,
        // has 9 letters.
        giorno->events().MaxLength = 2;
        titMese = testo(g, QStringLiteral("Mese:"), 96, 24, 128);
        mese = at(new TComboEdit(g), 96, 42, 128, 24);
        mese->setItems(mesi);
        mese->events().MaxLength = 9;
        for (TComboEdit* c : {giorno, mese})
            c->setFont(campo);
        anno = at(new TLabel(QStringLiteral("ANNO"), g), 234, 38, 80, 30);
        anno->setFont(designFont(QStringLiteral("Verdana"), 18, true));
        return g;
    };
    grpDataInizio = gruppo(QStringLiteral(" Data inizio intervallo: "), 219, titGiornoInizio, txtGiornoInizio,
                           titMeseInizio, txtMeseInizio, lblAnnoInizio);
    grpDataFine = gruppo(QStringLiteral(" Data fine intervallo: "), 587, titGiornoFine, txtGiornoFine,
                         titMeseFine, txtMeseFine, lblAnnoFine);

    btnEsci = at(new TButton(QStringLiteral("Esci"), p), 28, 628, 211, 34);
    btnVisualizza = at(new TButton(QStringLiteral("Visualizza riepilogo"), p), 753, 628, 211, 34);
    // The wait notice starts hidden. It appears only on a mouse press on the button and disappears
    // on any refusal.
    lblAttendere = at(new TLabel(QStringLiteral("Caricamento riepilogo in corso. Attendere..."), p), 273, 636,
                      460, 22);
    lblAttendere->setFont(designFont(QStringLiteral("Verdana"), 12));
    stile::ruolo(lblAttendere, stile::Attesa);
    lblAttendere->hide();
    // Hidden labels hold the checked dates and the archive path. lblFile starts with placeholder
    // text until a request passes.
    for (TLabel** l : {&lblDataInizio, &lblDataFine, &lblFile}) {
        *l = new TLabel(p);
        (*l)->hide();
    }
    lblFile->setText(QStringLiteral("FilePath"));

    // Tab follows the form top to bottom, then the button, with Esci last.
    setTabOrder(txtAnno, txtCliente);
    setTabOrder(txtCliente, txtTarga);
    setTabOrder(txtTarga, txtGiornoInizio);
    setTabOrder(txtGiornoInizio, txtMeseInizio);
    setTabOrder(txtMeseInizio, txtGiornoFine);
    setTabOrder(txtGiornoFine, txtMeseFine);
    setTabOrder(txtMeseFine, btnVisualizza);
    setTabOrder(btnVisualizza, btnEsci);

    btnEsci->onClick = [this] { btnEsciClick(); };
    btnVisualizza->onClick = [this] { btnVisualizzaClick(); };
    btnVisualizza->installEventFilter(this);
    impCodTariffa->onClick = [this] { impCodTariffaClick(); };
    txtAnno->onExit = [this] { txtAnnoExit(); };
    txtAnno->onKeyUp = [this](int& k, QChar& c) { txtAnnoKeyUp(k, c); };
    txtAnno->onKeyDown = [this](int& k, QChar& c) { txtAnnoKeyDown(k, c); };
    txtCliente->onKeyDown = [this](int& k, QChar& c) { txtClienteKeyDown(k, c); };
    txtTarga->onKeyDown = [this](int& k, QChar& c) { txtTargaKeyDown(k, c); };
    txtTarga->onKeyUp = [this](int& k, QChar& c) { txtTargaKeyUp(k, c); };
    // Return in each combo moves to the next field in this chain, ending on the button, in the
    // same order as the tab order.
    const std::pair<TComboEdit*, QWidget*> catena[] = {{txtGiornoInizio, txtMeseInizio},
                                                       {txtMeseInizio, txtGiornoFine},
                                                       {txtGiornoFine, txtMeseFine},
                                                       {txtMeseFine, btnVisualizza}};
    for (const auto& [combo, prossimo] : catena) {
        combo->events().onKeyDown = [this, combo, prossimo](int& k, QChar& c) {
            ComboKeyDown(combo, prossimo, k, c);
        };
        // The index is reset to -1 whenever onCanFocus fires, so no list entry stays selected.
        combo->events().onCanFocus = [combo] { combo->setItemIndex(-1); };
    }
    // On leaving, day and month combos are emptied unless their content is recognised.
    txtGiornoInizio->events().onExit = [this] { GiornoExit(txtGiornoInizio); };
    txtGiornoFine->events().onExit = [this] { GiornoExit(txtGiornoFine); };
    txtMeseInizio->events().onExit = [this] { MeseExit(txtMeseInizio); };
    txtMeseFine->events().onExit = [this] { MeseExit(txtMeseFine); };

    FormCreate();
}

void TfrmMenuRiepLavoro::FormCreate()
{
    ImpostaFormati();
    // Four characters for the year, matching the four digits btnVisualizzaClick requires.
    txtAnno->MaxLength = 4;
    txtCliente->MaxLength = 50;
    txtTarga->MaxLength = 30;
}


bool TfrmMenuRiepLavoro::eventFilter(QObject* o, QEvent* e)
{
    // The wait notice is the mouse's: a click given with the keyboard does not show it.
    if (o == btnVisualizza && e->type() == QEvent::MouseButtonPress)
        btnVisualizzaMouseDown();
    // The event is always passed on, so a press still leads to the normal click.
    return TForm::eventFilter(o, e);
}

// Each show clears the customer, plate and all four combos but keeps the year, then copies the
// year into both group labels.
void TfrmMenuRiepLavoro::FormShow()
{
    txtCliente->clear();
    txtTarga->clear();
    for (TComboEdit* c : {txtGiornoInizio, txtMeseInizio, txtGiornoFine, txtMeseFine}) {
        c->setText(QString());
        c->setItemIndex(-1);
    }
    AnnoNeiGruppi();
    txtCliente->setFocus();
}

// Closing brings back the start menu and hides this window.
void TfrmMenuRiepLavoro::FormClose()
{
    MostraMenuAvvio();
    Hide();
}

void TfrmMenuRiepLavoro::btnEsciClick() { Close(); }

// Both groups show the trimmed year. Exit and key-up on the year keep them in step while it is
// typed.
void TfrmMenuRiepLavoro::AnnoNeiGruppi()
{
    lblAnnoInizio->setText(Trim(txtAnno->text()));
    lblAnnoFine->setText(Trim(txtAnno->text()));
}

void TfrmMenuRiepLavoro::txtAnnoExit() { AnnoNeiGruppi(); }

void TfrmMenuRiepLavoro::txtAnnoKeyUp(int&, QChar&) { AnnoNeiGruppi(); }

// Return moves on without filtering; every other key goes through FiltroCifre.
void TfrmMenuRiepLavoro::txtAnnoKeyDown(int& key, QChar& keyChar)
{
    if (key == vk::Return) {
        txtCliente->setFocus();
        return;
    }
    FiltroCifre(key, keyChar);
}

void TfrmMenuRiepLavoro::txtClienteKeyDown(int& key, QChar&)
{
    if (key == vk::Return)
        txtTarga->setFocus();
}

void TfrmMenuRiepLavoro::txtTargaKeyDown(int& key, QChar&)
{
    if (key == vk::Return)
        txtGiornoInizio->setFocus();
}

void TfrmMenuRiepLavoro::txtTargaKeyUp(int&, QChar&)
{
    // Capitals as typed, blanks kept, the caret where the user is.
    const QString t = MaiuscoloAZ(txtTarga->text());
    if (t == txtTarga->text())
        return;
    // The caret is saved before setText and put back after it.
    const int pos = txtTarga->cursorPosition();
    txtTarga->setText(t);
    txtTarga->setCursorPosition(pos);
}

void TfrmMenuRiepLavoro::impCodTariffaClick()
{
    ApriSatellite<TfrmTrovaClienti>(this, QStringLiteral("riepilogo"));
}

// Return moves focus to the next field, Back and Delete empty the combo, and the arrows pass.
// Every other key is cleared to 0 with no character, so typing cannot enter text.
void TfrmMenuRiepLavoro::ComboKeyDown(TComboEdit* combo, QWidget* prossimo, int& key, QChar& keyChar)
{
    if (key == vk::Return) {
        prossimo->setFocus();
        return;
    }
    if (key == vk::Back || key == vk::Delete) {
        combo->setText(QString());
        return;
    }
    if (key == vk::Left || key == vk::Right)
        return;
    key = 0;
    keyChar = QChar();
}

// Keeps only two-digit days 01 to 31: "7", "32" and "ab" all empty the combo. It does not check
// the month, so a day such as 31 is left for DataValida.
void TfrmMenuRiepLavoro::GiornoExit(TComboEdit* combo)
{
    const QString g = Trim(combo->text());
    // Non-digits or a length other than 2 give 0, which falls outside 1..31.
    const int n = SoloCifre(g) && g.size() == 2 ? g.toInt() : 0;
    if (n < 1 || n > 31)
        combo->setText(QString());
}

void TfrmMenuRiepLavoro::MeseExit(TComboEdit* combo)
{
    if (NumeroMese(combo->text()).isEmpty())
        combo->setText(QString());
}

// Lower-cases and trims, then compares with kMesi. Returns the month as two digits ("Marzo" gives
// "03") or empty text for anything else.
QString TfrmMenuRiepLavoro::NumeroMese(const QString& mese)
{
    const QString m = Trim(MinuscoloAZ(mese));
    for (int i = 0; i < 12; ++i)
        if (m == QLatin1String(kMesi[i]))
            return QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    return QString();
}

// Shows the wait notice and repaints it at once, before the click's checks run.
void TfrmMenuRiepLavoro::btnVisualizzaMouseDown()
{
    lblAttendere->show();
    lblAttendere->repaint();
}

// Each refusal hides the wait notice, shows either Avviso or ShowMessage, and moves focus to the
// field to correct when one is given.
void TfrmMenuRiepLavoro::Rifiuta(bool avviso, const QString& testo, QWidget* fuoco)
{
    lblAttendere->hide();
    if (avviso)
        Avviso(testo, this);
    else
        ShowMessage(testo, this);
    if (fuoco)
        fuoco->setFocus();
}

void TfrmMenuRiepLavoro::btnVisualizzaClick()
{
    // Cleared first, so a refused request leaves no dates from an earlier one.
    lblDataInizio->clear();
    lblDataFine->clear();
    // Exactly four digits: the year names the archive file as well.
    const QString anno = txtAnno->text();
    if (!TfrmMenuLavoro::AnnoValido(anno))
        return Rifiuta(true, QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."),
                       txtAnno);
    // Checked in order; the first empty combo is reported and focused, so only one message
    // appears.
    const struct {
        TComboEdit* combo;
        const char* testo;
    } richiesti[] = {
        {txtGiornoInizio, "Attenzione: indicare il giorno di inizio intervallo selezionandolo dall'elenco a cascata."},
        {txtMeseInizio, "Attenzione: indicare il mese di inizio intervallo selezionandolo dall'elenco a cascata."},
        {txtGiornoFine, "Attenzione: indicare il giorno di fine intervallo selezionandolo dall'elenco a cascata."},
        {txtMeseFine, "Attenzione: indicare il mese di fine intervallo selezionandolo dall'elenco a cascata."},
    };
    for (const auto& r : richiesti)
        if (Trim(r.combo->text()).isEmpty())
            return Rifiuta(true, QString::fromUtf8(r.testo), r.combo);

    const QString seconda = QStringLiteral("\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare ");
    // Builds "dd/mm/" plus the year from the trimmed day, the month number and the group's year
    // label: day "05", month "Marzo" and year Y give "05/03/Y". An unrecognised month gives empty
    // text.
    auto data = [](TComboEdit* giorno, TComboEdit* mese, TLabel* anno) {
        const QString m = NumeroMese(mese->text());
        return m.isEmpty() ? QString()
                           : Trim(giorno->text()) + QLatin1Char('/') + m + QLatin1Char('/') + Trim(anno->text());
    };
    lblDataInizio->setText(data(txtGiornoInizio, txtMeseInizio, lblAnnoInizio));
    if (!DataValida(lblDataInizio->text()))
        return Rifiuta(false,
                       QStringLiteral("Attenzione: la data ") + Trim(lblDataInizio->text())
                           + QStringLiteral(" di inizio intervallo non esiste.") + seconda
                           + QStringLiteral("una data valida."),
                       txtGiornoInizio);
    lblDataFine->setText(data(txtGiornoFine, txtMeseFine, lblAnnoFine));
    if (!DataValida(lblDataFine->text()))
        return Rifiuta(false,
                       QStringLiteral("Attenzione: la data ") + Trim(lblDataFine->text())
                           + QStringLiteral(" di fine intervallo non esiste.") + seconda
                           + QStringLiteral("una data valida."),
                       txtGiornoFine);
    // A start after the end is refused; equal dates pass. No field is focused, because either date
    // may be the wrong one.
    if (LeggiData(lblDataInizio->text()) > LeggiData(lblDataFine->text()))
        return Rifiuta(false,
                       QStringLiteral("Attenzione: la data di fine intervallo (") + Trim(lblDataFine->text())
                           + QStringLiteral(") non può essere anteriore a quella di inizio intervallo (")
                           + Trim(lblDataInizio->text()) + QStringLiteral(").") + seconda
                           + QStringLiteral("un intervallo di tempo valido."),
                       nullptr);

    // Reached only when every check passes. The year's archive path goes into lblFile before the
    // summary window opens.
    lblFile->setText(TfrmMenuLavoro::PercorsoAnno(anno));
    ApriSatellite<TfrmRiepLavoro>(this);
}
