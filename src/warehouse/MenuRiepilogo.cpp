/*
 * Builds the inventory menu window, which has a category edit, a Visualizza button that opens the
 * inventory list as a satellite window, and help and exit images. The list window reads this
 * form's category edit when it is shown and hides this form's waiting label when it closes, so the
 * two forms share those two controls. Pressing the button shows the waiting label before the click
 * opens the list. Closing the menu returns to the start menu. The help paragraphs are defined here
 * and used by both windows.
 */
#include "warehouse/MenuRiepilogo.h"

#include "common/Text.h"
#include "shell/Guida.h"
#include "warehouse/Riepilogo.h"
#include "platform/Stile.h"

Globale<TfrmMenuRiepilogo> frmMenuRiepilogo;

// Builds the four help paragraphs on each call; the menu and the inventory list both pass them to
// ApriGuida, so editing them changes both help windows.
QStringList GuidaInventario()
{
    return {
        QStringLiteral("Per ottenere l'inventario della merce premere il pulsante Inventario Merce "
                       "della schermata iniziale, indicare una tipologia di articoli nell'apposito "
                       "campo e premere il pulsante Visualizza. Senza indicare alcuna tipologia si "
                       "ottiene l'inventario di tutti gli articoli in magazzino."),
        QStringLiteral("La finestra dell'inventario elenca per ogni articolo il codice, la marca e il "
                       "modello, il costo, la giacenza e il valore, calcolato moltiplicando il costo "
                       "per la giacenza; in calce è riportato il valore totale del capitale in "
                       "magazzino."),
        QStringLiteral("Per questo motivo è importante compilare con cura il campo Tipologia della "
                       "scheda articolo: gli inventari parziali raggruppano gli articoli che riportano "
                       "lo stesso testo in questo campo."),
        QStringLiteral("Il pulsante Stampa inventario stampa l'elenco visualizzato, con il valore "
                       "totale in calce."),
    };
}

// The constructor only sets caption, gradient, font and size, and builds the controls here only
// when parts are not deferred; otherwise costruisciParti must run before any handler touches the
// control pointers.
TfrmMenuRiepilogo::TfrmMenuRiepilogo(QWidget* owner)
    : TForm(owner)
{
    setCaption(QStringLiteral(" Tarvolo - Inventario Merce"));
    setGradient(QColor(0x3C, 0x5A, 0x7D), QColor(0xC8, 0xD6, 0xE6));
    setFont(designFont(QStringLiteral("Verdana"), 10));
    resize(1000, 640);

    if (!partiDifferite())
        costruisciParti();
}

void TfrmMenuRiepilogo::costruisciParti()
{
    setWindowState(Qt::WindowMaximized);
    // A fixed 760x400 panel centred by centraPannello; every geometry below is relative to this
    // panel, not to the window.
    panContainer = new TPanel(this);
    panContainer->setGeometry(0, 0, 760, 400);
    centraPannello(panContainer);
    panContainer->setColor(QColor(0xF7, 0xF9, 0xFC));
    panContainer->setFrameShape(QFrame::StyledPanel);

    imgDecoro = new TImage(panContainer);
    imgDecoro->setCursor(Qt::ArrowCursor);
    imgDecoro->setGeometry(24, 20, 48, 48);
    imgDecoro->setPicture(QStringLiteral(":/img/magazzino-sottoscorta.svg"));
    lblTitolo = new TLabel(QStringLiteral("INVENTARIO MERCE"), panContainer);
    lblTitolo->setGeometry(88, 24, 420, 40);
    lblTitolo->setFont(designFont(QStringLiteral("Verdana"), 18, true));
    stile::ruolo(lblTitolo, stile::Titolo);

    imgGuida = new TImage(panContainer);
    imgGuida->setGeometry(640, 22, 44, 44);
    imgGuida->setPicture(QStringLiteral(":/img/ico_guida.svg"));
    imgGuida->hint = QStringLiteral("Visualizza la pagina della guida sensibile al contesto.");
    imgEsci = new TImage(panContainer);
    imgEsci->setGeometry(694, 22, 44, 44);
    imgEsci->setPicture(QStringLiteral(":/img/ico_esci.svg"));
    imgEsci->hint = QStringLiteral("Esci da questa schermata di lavoro.");

    lblIstruzioni01 = new TLabel(
        QStringLiteral("Indicare una tipologia di articoli e premere il pulsante Visualizza."), panContainer);
    lblIstruzioni01->setGeometry(40, 96, 680, 24);
    lblIstruzioni02 = new TLabel(
        QStringLiteral("Per ottenere l'inventario di tutti gli articoli in magazzino, premere il pulsante "
                       "Visualizza senza indicare alcuna tipologia."),
        panContainer);
    lblIstruzioni02->setWordWrap(true);
    lblIstruzioni02->setGeometry(40, 124, 680, 44);

    lblTipologia = new TLabel(QStringLiteral("Tipologia:"), panContainer);
    lblTipologia->setGeometry(40, 200, 100, 30);
    lblTipologia->setFont(designFont(QStringLiteral("Verdana"), 11, true));
    txtTipologia = new TEdit(panContainer);
    txtTipologia->setGeometry(150, 200, 570, 30);
    txtTipologia->setFont(designFont(QStringLiteral("Verdana"), 11, true));
    effTipologia = new TRectangle(panContainer);
    effTipologia->frame(txtTipologia);

    btnVisualizza = new TButton(QStringLiteral("Visualizza"), panContainer);
    btnVisualizza->setGeometry(560, 260, 160, 36);
    lblAttendere = new TLabel(QStringLiteral("Caricamento inventario in corso. Attendere..."), panContainer);
    lblAttendere->setGeometry(40, 330, 680, 28);
    lblAttendere->setFont(designFont(QStringLiteral("Verdana"), 11, true));
    stile::ruolo(lblAttendere, stile::Attesa);
    // Starts hidden: the button press shows it and the inventory list's FormClose hides it again.
    lblAttendere->hide();

    // pressed fires on mouse down, before onClick fires on release, so the waiting label is shown
    // before ApriSatellite starts loading the list.
    connect(btnVisualizza, &QPushButton::pressed, this, [this] { btnVisualizzaMouseDown(); });
    btnVisualizza->onClick = [this] { btnVisualizzaClick(); };
    imgEsci->onClick = [this] { imgEsciClick(); };
    imgGuida->onClick = [this] { imgGuidaClick(); };

    // FormCreate runs last because it needs every control to exist.
    FormCreate();
}

void TfrmMenuRiepilogo::FormCreate() { ImpostaFormati(); }


void TfrmMenuRiepilogo::FormShow()
{
    // Clearing on every show means the next list shows all articles unless a category is typed
    // again.
    txtTipologia->clear();
    txtTipologia->setFocus();
}

void TfrmMenuRiepilogo::FormClose()
{
    // Shows the start menu and then hides this form, so the same instance is reused the next time
    // the menu opens.
    MostraMenuAvvio();
    Hide();
}

void TfrmMenuRiepilogo::btnVisualizzaMouseDown() { lblAttendere->show(); }

void TfrmMenuRiepilogo::btnVisualizzaClick()
{
    // No filter is passed: the list reads txtTipologia from this form in its own FormShow.
    ApriSatellite<TfrmRiepilogo>(this);
}

void TfrmMenuRiepilogo::imgEsciClick() { Close(); }

void TfrmMenuRiepilogo::imgGuidaClick()
{
    ApriGuida(this, QStringLiteral("Visualizzazione inventario merce."), GuidaInventario());
}
