/*
 * Small modal dialog that recomputes a stock level from three boxes: the current stock, a quantity
 * and a read-only total. calcolaTotale combines the first two through TotaleGiacenza, with a sign
 * taken from the text of lblAggiunta. The caller must set that label and the starting values
 * before ShowModal. Applica recomputes and, on success, copies the total into the stock box of the
 * global frmMagazzino before closing. Key handlers let through only the keys FiltroCifre allows
 * and move focus on Enter. Leaving an input rewrites it through NumeroIntero.
 */
#include "warehouse/Giacenza.h"

#include "common/KeyFilters.h"
#include "common/Text.h"
#include "platform/Stile.h"
#include "platform/Messages.h"
#include "warehouse/CalcoliMagazzino.h"
#include "warehouse/Magazzino.h"

TfrmGiacenza* frmGiacenza = nullptr;

TfrmGiacenza::TfrmGiacenza(QWidget* owner)
    : TForm(owner)
{
    setCaption(QStringLiteral(" Aggiornamento giacenza"));
    setBorderIcons(false);
    setFixedClientSize(420, 210);
    setGradient(QColor(0xE8, 0xF0, 0xF8), Qt::white);
    setFont(designFont(QStringLiteral("Verdana"), 10));
    // The controls are built only when partiDifferite() is false; otherwise the constructor ends
    // here.
    if (partiDifferite())
        return;

    const QFont bold = designFont(QStringLiteral("Verdana"), 11, true);
    auto caption = [this](const QString& text, int y) {
        auto* l = new TLabel(text, this);
        l->setGeometry(20, y, 220, 28);
        l->setFont(designFont(QStringLiteral("Verdana"), 10, true));
        return l;
    };
    // Every number box is right-aligned in the bold font and starts at "0", so calcolaTotale meets
    // a blank box only if the user empties one.
    auto number = [&](int y) {
        auto* e = new TEdit(this);
        e->setGeometry(250, y, 150, 28);
        e->setFont(bold);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setText(QStringLiteral("0"));
        return e;
    };

    lblGiacenza = caption(QStringLiteral("Giacenza attuale:"), 20);
    txtGiacenza = number(20);
    lblAggiunta = caption(QStringLiteral("Quantità da aggiungere:"), 60);
    txtAggiunta = number(60);
    btnTotale = new TButton(QStringLiteral("Calcola totale"), this);
    btnTotale->setGeometry(20, 104, 220, 30);
    txtTotale = number(104);
    // Read-only, so calcolaTotale is the only code here that writes the total.
    txtTotale->setReadOnly(true);
    stile::ruolo(txtTotale, stile::Evidenza);

    btnChiudi = new TButton(QStringLiteral("Annulla"), this);
    btnChiudi->setGeometry(20, 160, 160, 32);
    btnAggiorna = new TButton(QStringLiteral("Applica e chiudi"), this);
    btnAggiorna->setGeometry(240, 160, 160, 32);

    // Tab runs stock, quantity, Calcola totale, total, Applica, Annulla.
    setTabOrder(txtGiacenza, txtAggiunta);
    setTabOrder(txtAggiunta, btnTotale);
    setTabOrder(btnTotale, txtTotale);
    setTabOrder(txtTotale, btnAggiorna);
    setTabOrder(btnAggiorna, btnChiudi);

    btnTotale->onClick = [this] { btnTotaleClick(); };
    btnAggiorna->onClick = [this] { btnAggiornaClick(); };
    btnChiudi->onClick = [this] { btnChiudiClick(); };
    setUscita(btnChiudi);
    txtGiacenza->onExit = [this] { txtGiacenzaExit(); };
    txtAggiunta->onExit = [this] { txtAggiuntaExit(); };
    txtGiacenza->onKeyDown = [this](int& k, QChar& c) { txtGiacenzaKeyDown(k, c); };
    txtAggiunta->onKeyDown = [this](int& k, QChar& c) { txtAggiuntaKeyDown(k, c); };

    centreOnScreen();
}

// Fills any blank box with "0", then asks TotaleGiacenza for the stock combined with the quantity
// under the sign chosen below. An empty optional means a text did not convert: all three boxes are
// reset to "0" and false is returned.
bool TfrmGiacenza::calcolaTotale()
{
    for (TEdit* e : {txtGiacenza, txtAggiunta, txtTotale})
        if (Trim(e->text()).isEmpty())
            e->setText(QStringLiteral("0"));
    const QString label = Trim(lblAggiunta->text());
    // The sign is read back from the label the caller set: "Quantità da sottrarre:" gives -1 and
    // "Quantità da aggiungere:" gives +1. Any other text gives 0; the total box then keeps its
    // previous text, while the call still returns true.
    int mode = 0;
    if (label == QStringLiteral("Quantità da aggiungere:"))
        mode = +1;
    else if (label == QStringLiteral("Quantità da sottrarre:"))
        mode = -1;
    const std::optional<QString> total = TotaleGiacenza(txtGiacenza->text(), txtAggiunta->text(), mode);
    if (!total) {
        txtGiacenza->setText(QStringLiteral("0"));
        txtAggiunta->setText(QStringLiteral("0"));
        txtTotale->setText(QStringLiteral("0"));
        return false;
    }
    if (mode != 0)
        txtTotale->setText(*total);
    return true;
}

void TfrmGiacenza::btnTotaleClick() { calcolaTotale(); }

void TfrmGiacenza::btnAggiornaClick()
{
    // A text that did not convert would reach the editor as a stock of 0: the user is
    // told and sees the zeroed fields before anything is applied.
    if (!calcolaTotale()) {
        Avviso(QStringLiteral("Attenzione: la giacenza o la quantità non contiene un numero valido ed è "
                              "stata azzerata.\r\n\r\nControllare i valori prima di applicarli."),
               this);
        return;
    }
    // The trimmed total is copied as text into the stock box of the global frmMagazzino, and only
    // when that form exists. The dialog closes either way.
    if (frmMagazzino)
        frmMagazzino->txtGiacenza->setText(Trim(txtTotale->text()));
    Close();
}

void TfrmGiacenza::btnChiudiClick() { Close(); }

// Leaving either input replaces its text with what NumeroIntero returns for it.
void TfrmGiacenza::txtGiacenzaExit() { txtGiacenza->setText(NumeroIntero(txtGiacenza->text())); }
void TfrmGiacenza::txtAggiuntaExit() { txtAggiunta->setText(NumeroIntero(txtAggiunta->text())); }

// Key handling shared by both inputs. Enter moves focus to next and returns. Backspace, Delete and
// the left and right arrows return without filtering or the length check. Every other key goes to
// FiltroCifre with key and keyChar by reference. For example, a box already holding 16 characters
// is cleared on the next such key.
void TfrmGiacenza::numberKey(TEdit* field, QWidget* next, int& key, QChar& keyChar)
{
    if (key == vk::Return) {
        next->setFocus();
        return;
    }
    if (key == vk::Back || key == vk::Delete || key == vk::Left || key == vk::Right)
        return;
    FiltroCifre(key, keyChar);
    // 15 is the width of the stock field: an over-long text starts again.
    if (!Trim(field->text()).isEmpty() && field->text().size() > 15)
        field->clear();
}

void TfrmGiacenza::txtGiacenzaKeyDown(int& key, QChar& keyChar)
{
    // Enter here goes to the quantity box, and from the quantity to the Calcola totale button.
    numberKey(txtGiacenza, txtAggiunta, key, keyChar);
}

void TfrmGiacenza::txtAggiuntaKeyDown(int& key, QChar& keyChar)
{
    numberKey(txtAggiunta, btnTotale, key, keyChar);
}
