/*
 * A dialog for the six vehicle data of a quote. It has six edit boxes in two captioned columns,
 * Enter cycles among them and the plate is turned to capitals as it is typed. Applica e chiudi
 * copies the trimmed texts into the mem fields of the global quote editor. The copy happens only
 * when the hidden lblMemory label holds "preventivi_pb" and the editor exists, so the caller must
 * set that label first. Otherwise both buttons just close the window.
 */
#include "quote_documents/DatiVeicolo_PB.h"

#include "common/Text.h"
#include "platform/Stile.h"
#include "quotes/PreventiviBrevi.h"

TfrmDatiVeicolo_PB* frmDatiVeicolo_PB = nullptr;

TfrmDatiVeicolo_PB::TfrmDatiVeicolo_PB(QWidget* owner)
    : TForm(owner)
{
    setCaption(QStringLiteral(" Dati veicolo"));
    setBorderIcons(false);
    setFixedClientSize(640, 330);
    setGradient(QColor(0xE8, 0xF0, 0xF8), Qt::white);
    setFont(designFont(QStringLiteral("Verdana"), 10));
    // When partiDifferite() is true the constructor returns here, before any control is created
    // and before FormCreate runs.
    if (partiDifferite())
        return;

    // Holds the caller's tag. btnApplicaClick compares it, trimmed, with "preventivi_pb" to decide
    // whether to write back.
    lblMemory = new TLabel(QStringLiteral("lblMemory"), this);
    lblMemory->hide();

    lblIstruzioni = new TLabel(
        QStringLiteral("Inserire i dati, fare clic su Applica e chiudi e poi sul pulsante Salva per "
                       "salvare le modifiche."),
        this);
    lblIstruzioni->setWordWrap(true);
    lblIstruzioni->setGeometry(20, 14, 600, 40);
    lblIstruzioni->setFont(designFont(QStringLiteral("Verdana"), 9));
    stile::ruolo(lblIstruzioni, stile::Istruzioni);

    imgVeicolo = new TImage(this);
    imgVeicolo->setCursor(Qt::ArrowCursor);
    imgVeicolo->setGeometry(20, 70, 90, 90);
    imgVeicolo->setPicture(QStringLiteral(":/img/clienti_auto.svg"));

    // Two columns of three: caption above each field.
    auto campo = [this](const QString& didascalia, int colonna, int riga, TLabel*& lbl,
                        TRectangle*& eff) {
        // Columns are 250 apart and rows 66 apart. For example, the plate (column 1, row 2) has
        // its caption at (390, 196) and its edit box at (390, 220).
        const int x = 140 + colonna * 250;
        const int y = 64 + riga * 66;
        lbl = new TLabel(didascalia, this);
        lbl->setGeometry(x, y, 230, 22);
        lbl->setFont(designFont(QStringLiteral("Verdana"), 10, true));
        auto* e = new TEdit(this);
        e->setGeometry(x, y + 24, 230, 26);
        eff = new TRectangle(this);
        // The rectangle frames the edit box and goes back to the caller through the eff reference,
        // together with the caption through lbl.
        eff->frame(e);
        return e;
    };
    txtVeicolo = campo(QStringLiteral("Tipo veicolo:"), 0, 0, lblVeicolo, effVeicolo);
    txtMarca = campo(QStringLiteral("Marca e modello:"), 1, 0, lblMarca, effMarca);
    txtColore = campo(QStringLiteral("Telaio:"), 0, 1, lblColore, effColore);
    txtImmatricolazione =
        campo(QStringLiteral("Data immatricolazione:"), 1, 1, lblImmatricolazione, effImmatricolazione);
    txtAlimentazione = campo(QStringLiteral("Alimentazione:"), 0, 2, lblAlimentazione, effAlimentazione);
    txtTarga = campo(QStringLiteral("Targa:"), 1, 2, lblTarga, effTarga);

    btnAnnulla = new TButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setGeometry(140, 276, 220, 34);
    btnApplica = new TButton(QStringLiteral("Applica e chiudi"), this);
    btnApplica->setGeometry(390, 276, 230, 34);
    for (TButton* b : {btnAnnulla, btnApplica})
        b->setCursor(Qt::PointingHandCursor);

    // Enter goes round the six fields, never to a button.
    TEdit* const catena[] = {txtVeicolo, txtMarca, txtColore, txtImmatricolazione, txtAlimentazione,
                             txtTarga};
    for (int i = 0; i < 6; ++i) {
        // (i + 1) % 6 wraps the last field, Targa, back to Tipo veicolo, so Enter cycles through
        // the six fields only.
        TEdit* prossimo = catena[(i + 1) % 6];
        catena[i]->onKeyDown = [prossimo](int& key, QChar&) {
            if (key == vk::Return)
                prossimo->setFocus();
        };
        // Only the five links between consecutive fields are set in the loop. Tab then continues
        // from Targa to Applica and on to Annulla.
        if (i < 5)
            setTabOrder(catena[i], catena[i + 1]);
    }
    setTabOrder(txtTarga, btnApplica);
    setTabOrder(btnApplica, btnAnnulla);

    txtTarga->onTyping = [this] { txtTargaTyping(); };
    btnApplica->onClick = [this] { btnApplicaClick(); };
    btnAnnulla->onClick = [this] { btnAnnullaClick(); };
    setUscita(btnAnnulla);

    centreOnOwner();
    // Runs last because it sets MaxLength on fields that must already exist.
    FormCreate();
}

void TfrmDatiVeicolo_PB::FormCreate()
{
    ImpostaFormati();
    // Fifty characters for most fields, thirty for the registration date and the plate.
    txtVeicolo->MaxLength = 50;
    txtMarca->MaxLength = 50;
    txtColore->MaxLength = 50;
    txtImmatricolazione->MaxLength = 30;
    txtAlimentazione->MaxLength = 50;
    txtTarga->MaxLength = 30;
}

void TfrmDatiVeicolo_PB::FormShow()
{
    centreOnOwner();
    txtVeicolo->setFocus();
    // The window becomes active only after this: the selection is made here.
    txtVeicolo->selectAll();
}

// Capitals while typing, blanks kept (they go when the value is applied).
void TfrmDatiVeicolo_PB::txtTargaTyping()
{
    // When capitalising changes nothing the text is left alone, so ordinary keystrokes don't reset
    // the text or the caret.
    const QString t = MaiuscoloAZ(txtTarga->text());
    if (t == txtTarga->text())
        return;
    // The caret position is saved before setText and restored after it, so it stays where the user
    // was typing.
    const int pos = txtTarga->cursorPosition();
    txtTarga->setText(t);
    txtTarga->setCursorPosition(pos);
}

void TfrmDatiVeicolo_PB::btnApplicaClick()
{
    // Values are trimmed at both ends. Only the editor's mem fields change here; nothing is
    // written to the archive.
    if (Trim(lblMemory->text()) == QLatin1String("preventivi_pb") && frmPreventiviBrevi) {
        frmPreventiviBrevi->memVeicolo->setText(Trim(txtVeicolo->text()));
        frmPreventiviBrevi->memMarca->setText(Trim(txtMarca->text()));
        frmPreventiviBrevi->memColore->setText(Trim(txtColore->text()));
        frmPreventiviBrevi->memImmatricolazione->setText(Trim(txtImmatricolazione->text()));
        frmPreventiviBrevi->memAlimentazione->setText(Trim(txtAlimentazione->text()));
        frmPreventiviBrevi->memTarga->setText(Trim(txtTarga->text()));
    }
    // Closes in both cases, so without the tag the entered data is discarded.
    Close();
}

void TfrmDatiVeicolo_PB::btnAnnullaClick() { Close(); }
