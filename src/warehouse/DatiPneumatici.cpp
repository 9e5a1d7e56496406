/*
 * Runs the tyre data dialog. The constructor places every control at fixed coordinates, links
 * Enter from field to field in a ring, sets the tab order, wires the two buttons, then calls
 * FormCreate to set the input lengths. FormShow clears the combo highlights and focuses the make
 * field on each showing. "Applica e chiudi" copies the trimmed texts into the open warehouse
 * editor's controls and closes the dialog. Saving is left to that editor.
 */
#include "warehouse/DatiPneumatici.h"

#include "common/Text.h"
#include "warehouse/Magazzino.h"
#include "platform/Stile.h"

// The shared instance pointer, which starts null.
TfrmDatiPneumatici* frmDatiPneumatici = nullptr;

namespace {

// Enter in `from` moves focus to `to`, and other keys pass unchanged. Setting onKeyDown replaces
// any handler `from` already had.
void chain(TEdit* from, QWidget* to)
{
    from->onKeyDown = [to](int& key, QChar&) {
        if (key == vk::Return)
            to->setFocus();
    };
}

} // namespace

TfrmDatiPneumatici::TfrmDatiPneumatici(QWidget* owner)
    : TForm(owner)
{
    setCaption(QStringLiteral(" Dati pneumatici"));
    setBorderIcons(false);
    setFixedClientSize(560, 380);
    setGradient(QColor(0xE8, 0xF0, 0xF8), Qt::white);
    setFont(designFont(QStringLiteral("Verdana"), 10));
    // When partiDifferite() is true, the constructor stops here: it creates no controls and does
    // not call FormCreate.
    if (partiDifferite())
        return;

    imgPneumatico = new TImage(this);
    imgPneumatico->setCursor(Qt::ArrowCursor);
    imgPneumatico->setGeometry(20, 20, 120, 120);
    imgPneumatico->setPicture(QStringLiteral(":/img/magazzino-pneumatico.svg"));

    const QString pictos[4] = {QStringLiteral("consumo"), QStringLiteral("aderenza"),
                               QStringLiteral("rumore"), QStringLiteral("onde")};
    // Holds the addresses of the member pointers, so the loop stores each image in its own member.
    TImage** imgs[4] = {&imgConsumo, &imgAderenza, &imgRumore, &imgOnde};
    for (int i = 0; i < 4; ++i) {
        auto* img = new TImage(this);
        img->setCursor(Qt::ArrowCursor);
        // Places the images in a 2 x 2 grid: i = 0 at (20, 160), 1 at (84, 160), 2 at (20, 220)
        // and 3 at (84, 220).
        img->setGeometry(20 + (i % 2) * 64, 160 + (i / 2) * 60, 44, 44);
        img->setPicture(QStringLiteral(":/img/magazzino-%1.svg").arg(pictos[i]));
        *imgs[i] = img;
    }

    // Every caption is placed at x 170, 110 wide and 26 high, in bold.
    auto label = [this](const QString& text, int y) {
        auto* l = new TLabel(text, this);
        l->setGeometry(170, y, 110, 26);
        l->setFont(designFont(QStringLiteral("Verdana"), 10, true));
        return l;
    };
    // Each field gets a rectangle that frames it.
    auto frame = [this](QWidget* field) {
        auto* r = new TRectangle(this);
        r->frame(field);
        return r;
    };

    lblMarca = label(QStringLiteral("Marca:"), 24);
    txtMarca = new TEdit(this);
    txtMarca->setGeometry(290, 24, 250, 26);
    effMarca = frame(txtMarca);

    lblModello = label(QStringLiteral("Modello:"), 64);
    txtModello = new TEdit(this);
    txtModello->setGeometry(290, 64, 250, 26);
    effModello = frame(txtModello);

    // The consumption and grip combos share the classes A to G.
    const QStringList classi = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F"),
                                QStringLiteral("G")};
    lblConsumo = label(QStringLiteral("Consumo:"), 114);
    txtConsumo = new TComboEdit(this);
    txtConsumo->setGeometry(290, 114, 90, 26);
    txtConsumo->setItems(classi);
    effConsumo = frame(txtConsumo);

    lblAderenza = label(QStringLiteral("Aderenza:"), 154);
    txtAderenza = new TComboEdit(this);
    txtAderenza->setGeometry(290, 154, 90, 26);
    txtAderenza->setItems(classi);
    effAderenza = frame(txtAderenza);

    lblRumore = label(QStringLiteral("Rumorosità:"), 194);
    txtRumore = new TEdit(this);
    txtRumore->setGeometry(290, 194, 90, 26);
    effRumore = frame(txtRumore);
    lblDb = new TLabel(QStringLiteral("dB"), this);
    lblDb->setGeometry(388, 194, 40, 26);
    lblDb->setFont(designFont(QStringLiteral("Verdana"), 10, true));

    lblOnde = label(QStringLiteral("Onde nere:"), 234);
    txtOnde = new TComboEdit(this);
    txtOnde->setGeometry(290, 234, 90, 26);
    txtOnde->setItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    effOnde = frame(txtOnde);

    lblIstruzioni = new TLabel(
        QStringLiteral("Inserire i dati, fare clic su Applica e chiudi e poi sul pulsante Salva per "
                       "salvare le modifiche."),
        this);
    lblIstruzioni->setWordWrap(true);
    lblIstruzioni->setGeometry(20, 282, 520, 40);
    lblIstruzioni->setFont(designFont(QStringLiteral("Verdana"), 9));
    stile::ruolo(lblIstruzioni, stile::Istruzioni);

    btnAnnulla = new TButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setGeometry(20, 332, 160, 32);
    btnApplica = new TButton(QStringLiteral("Applica e chiudi"), this);
    btnApplica->setGeometry(380, 332, 160, 32);

    // Enter goes round the six fields.
    chain(txtMarca, txtModello);
    chain(txtModello, txtConsumo);
    // The combos take part in the chain through their inner edit, whose keys the handler receives.
    // The last link back to txtMarca closes the ring.
    chain(txtConsumo->edit(), txtAderenza);
    chain(txtAderenza->edit(), txtRumore);
    chain(txtRumore, txtOnde);
    chain(txtOnde->edit(), txtMarca);
    // A combo opens with no entry highlighted; its text stays.
    txtConsumo->events().onCanFocus = [this] { txtConsumo->setItemIndex(-1); };
    txtAderenza->events().onCanFocus = [this] { txtAderenza->setItemIndex(-1); };
    txtOnde->events().onCanFocus = [this] { txtOnde->setItemIndex(-1); };

    // Tab follows the Enter order through the fields, then moves to the buttons.
    ordineTab({txtMarca, txtModello, txtConsumo, txtAderenza, txtRumore, txtOnde, btnApplica,
               btnAnnulla});

    btnApplica->onClick = [this] { btnApplicaClick(); };
    btnAnnulla->onClick = [this] { btnAnnullaClick(); };
    setUscita(btnAnnulla);

    centreOnOwner();
    // FormCreate runs last because it sets properties on controls created above.
    FormCreate();
}

void TfrmDatiPneumatici::FormCreate()
{
    ImpostaFormati();
    // Make and model take up to 250 characters, and the four tyre values up to 12 each.
    txtMarca->MaxLength = 250;
    txtModello->MaxLength = 250;
    txtConsumo->edit()->MaxLength = 12;
    txtAderenza->edit()->MaxLength = 12;
    txtRumore->MaxLength = 12;
    txtOnde->edit()->MaxLength = 12;
}

void TfrmDatiPneumatici::FormShow()
{
    centreOnOwner();
    // Runs on every showing, so a highlight left from an earlier use does not carry over.
    txtConsumo->setItemIndex(-1);
    txtAderenza->setItemIndex(-1);
    txtOnde->setItemIndex(-1);
    txtMarca->setFocus();
}

void TfrmDatiPneumatici::btnApplicaClick()
{
    // With no warehouse editor open, the dialog closes and the entries are discarded.
    if (!frmMagazzino) {
        Close();
        return;
    }
    // The texts are trimmed and written into the editor's controls. The four tyre values go into
    // its mem fields, and nothing is written to a file here.
    frmMagazzino->txtMarca->setText(Trim(txtMarca->text()));
    frmMagazzino->txtModello->setText(Trim(txtModello->text()));
    frmMagazzino->memConsumo->setText(Trim(txtConsumo->text()));
    frmMagazzino->memAderenza->setText(Trim(txtAderenza->text()));
    frmMagazzino->memRumore->setText(Trim(txtRumore->text()));
    frmMagazzino->memOnde->setText(Trim(txtOnde->text()));
    Close();
}

// Closes the dialog without copying anything into the editor.
void TfrmDatiPneumatici::btnAnnullaClick() { Close(); }
