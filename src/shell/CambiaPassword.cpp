/*
 * Builds and runs the password-change window, with three masked edits, an OK button and a close
 * button. OK stays disabled until the old, new and confirmation edits all hold non-blank text. On
 * OK the old password is checked through VerificaPassword and the new one is compared with its
 * confirmation. It is then hashed with PasswordHash and written to the ini file at
 * PercorsoPassword(). Closing clears the fields and shows the shared frmPassword again, so
 * frmPassword must exist whenever this window closes.
 */
#include "shell/CambiaPassword.h"

#include "common/IniFile.h"
#include "common/Text.h"
#include "platform/Messages.h"
#include "shell/Crypt.h"
#include "shell/Password.h"

#include <QFile>

TfrmCambiaPassword* frmCambiaPassword = nullptr;

TfrmCambiaPassword::TfrmCambiaPassword(QWidget* owner)
    : TForm(owner)
{
    setCaption(QStringLiteral(" Cambia password"));
    setBorderIcons(false);
    setGradient(QColor(0x46, 0x82, 0xB4), Qt::white);
    setFixedClientSize(460, 420);

    imgLogo = at(new TImage(this), 20, 12, 420, 90);
    imgLogo->setCursor(Qt::ArrowCursor);
    imgLogo->setPicture(QStringLiteral(":/img/logo_accesso.svg"));

    const QStringList captions = {QStringLiteral("Vecchia password:"), QStringLiteral("Nuova password:"),
                                  QStringLiteral("Conferma nuova password:")};
    TEdit** edits[] = {&txtPasswordOld, &txtPasswordNew, &txtConferma};
    TRectangle** frames[] = {&effPasswordOld, &effPasswordNew, &effConferma};
    // Rows are 80 pixels apart: labels at y 112, 192 and 272, edits 24 pixels lower at 136, 216
    // and 296. Edits and frames are stored through the pointer arrays, so one loop sets all six
    // members.
    for (int i = 0; i < 3; ++i) {
        auto* lbl = at(new TLabel(captions[i], this), 60, 112 + i * 80, 340, 22);
        lbl->setFont(designFont(QStringLiteral("Verdana"), 10, true));
        TEdit* e = at(new TEdit(this), 60, 136 + i * 80, 340, 36);
        e->setMasked(true);
        e->setFont(designFont(QStringLiteral("Verdana"), 14, true));
        *edits[i] = e;
        *frames[i] = new TRectangle(this);
        (*frames[i])->frame(e);
        // Both change and key-up re-run campiChange, so the OK button follows every edit; only
        // campiChange ever enables it.
        e->onChange = [this] { campiChange(); };
        e->onKeyUp = [this](int&, QChar&) { campiChange(); };
    }
    // Enter goes round the three fields; it never presses OK.
    txtPasswordOld->onKeyDown = [this](int& k, QChar&) { if (k == vk::Return) txtPasswordNew->setFocus(); };
    txtPasswordNew->onKeyDown = [this](int& k, QChar&) { if (k == vk::Return) txtConferma->setFocus(); };
    txtConferma->onKeyDown = [this](int& k, QChar&) { if (k == vk::Return) txtPasswordOld->setFocus(); };

    cmdOK = at(new TButton(QStringLiteral("OK"), this), 190, 358, 110, 38);
    cmdEsci = at(new TButton(QStringLiteral("Chiudi"), this), 310, 358, 110, 38);
    cmdOK->setEnabled(false);
    cmdOK->onClick = [this] { cmdOKClick(); };
    cmdEsci->onClick = [this] { cmdEsciClick(); };
    setUscita(cmdEsci);

    lblMemory = new TLabel(this);
    lblMemory->hide();
    centreOnScreen();
}

// Clearing on every show means a reopened window never holds text from an earlier use.
void TfrmCambiaPassword::FormShow()
{
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    lblMemory->clear();
    txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::campiChange()
{
    // Blank-only text counts as empty: a field holding three spaces keeps OK disabled.
    cmdOK->setEnabled(!Trim(txtPasswordOld->text()).isEmpty() && !Trim(txtPasswordNew->text()).isEmpty()
                      && !Trim(txtConferma->text()).isEmpty());
}

void TfrmCambiaPassword::cmdOKClick()
{
    static const QString changeError = QStringLiteral(
        "Attenzione: si è verificato un errore durante la procedura di modifica della password. "
        "Si consiglia di reinstallare il software.");
    // Illeggibile stops with the generic error and keeps all fields, and Errata clears only the
    // old-password field. Any other result goes on to the confirmation check.
    const EsitoPassword esito = VerificaPassword(txtPasswordOld->text());
    if (esito == EsitoPassword::Illeggibile) {
        ShowMessage(changeError, this);
        return;
    }
    if (esito == EsitoPassword::Errata) {
        ShowMessage(QStringLiteral("Attenzione: vecchia password errata."), this);
        txtPasswordOld->clear();
        txtPasswordOld->setFocus();
        return;
    }
    // Only surrounding blanks are ignored here; the hash below is taken after MaiuscoloAZ as well.
    if (Trim(txtPasswordNew->text()) != Trim(txtConferma->text())) {
        ShowMessage(QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                   "E' necessario reinserire entrambi i valori."),
                    this);
        txtPasswordNew->clear();
        txtConferma->clear();
        txtPasswordNew->setFocus();
        return;
    }
    const QString hash = PasswordHash(Trim(MaiuscoloAZ(txtPasswordNew->text())));
    const QString path = PercorsoPassword();
    // An empty hash from PasswordHash and a failed ini write both give the generic error and keep
    // the window open.
    if (hash.isEmpty()
        || !IniFile(path).WriteString(QStringLiteral("Accesso"), QStringLiteral("Valore"), hash)) {
        ShowMessage(changeError, this);
        return;
    }
    // Restricts the file to owner read and write once it holds the new hash.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ShowMessage(QStringLiteral("Modifica della password completata con successo."), this);
    Close();
}

void TfrmCambiaPassword::FormClose()
{
    // The window is only hidden: the passwords must not stay in its fields.
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    // Resets the login window's edit and label before showing it again with focus on its edit.
    frmPassword->txtPassword->clear();
    frmPassword->lblMemory->clear();
    frmPassword->Show();
    frmPassword->txtPassword->setFocus();
}
