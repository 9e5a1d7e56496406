/*
 * The access window and the password check behind it. VerificaPassword reads the stored value
 * afresh from the password file in the program folder on every attempt. It then compares that
 * value with the typed text, trimmed and capitalised, and gives one of three outcomes. The OK
 * button is usable only while the field holds something other than blanks. A right password clears
 * the field, shows the start menu and hides this window. Esci closes the window and ends the
 * program. Change password hides this window behind frmCambiaPassword.
 */
#include "shell/Password.h"

#include "common/IniFile.h"
#include "common/Text.h"
#include "platform/Environment.h"
#include "platform/Form.h"
#include "platform/Messages.h"
#include "shell/CambiaPassword.h"
#include "shell/Crypt.h"

#include <QFile>
#include <QFileInfo>

TfrmPassword* frmPassword = nullptr;

QString PercorsoPassword() { return platform::env().programFolder() + QStringLiteral("unins000.dll"); }

namespace {
// Reads the stored value; false when the file exists but cannot be read.
bool LeggiPasswordMemorizzata(QString* valore)
{
    const QString path = PercorsoPassword();
    // A missing file is not an error here: the read goes ahead and true is returned.
    if (QFile::exists(path)) {
        // An existing path that is not a regular file, such as a folder, counts as unreadable.
        if (!QFileInfo(path).isFile())
            return false;
        // This open is only a probe for read access; the QFile closes when it leaves scope, before
        // IniFile reads the path.
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly))
            return false;
    }
    *valore = IniFile(path).ReadString(QStringLiteral("Accesso"), QStringLiteral("Valore"), QString());
    return true;
}
} // namespace

EsitoPassword VerificaPassword(const QString& digitata)
{
    QString stored;
    if (!LeggiPasswordMemorizzata(&stored))
        return EsitoPassword::Illeggibile;
    const QString typed = Trim(MaiuscoloAZ(digitata));
    bool unreadable = false;
    // A blank entry never matches, and PasswordMatches is then not called, so unreadable stays
    // false and the outcome is Errata.
    const bool match = !typed.isEmpty() && PasswordMatches(Trim(stored), typed, &unreadable);
    // An unreadable stored value overrides a mismatch, so the reinstall message is shown rather
    // than "password errata".
    if (unreadable)
        return EsitoPassword::Illeggibile;
    return match ? EsitoPassword::Giusta : EsitoPassword::Errata;
}

TfrmPassword::TfrmPassword(QWidget* owner)
    : TForm(owner)
{
    setCaption(QStringLiteral(" Tarvolo - Autenticazione"));
    setBorderIcons(false);
    setGradient(QColor(0x46, 0x82, 0xB4), Qt::white);
    setFixedClientSize(460, 300);

    imgLogo = at(new TImage(this), 20, 12, 420, 90);
    imgLogo->setCursor(Qt::ArrowCursor);
    imgLogo->setPicture(QStringLiteral(":/img/logo_accesso.svg"));
    lblRigo05 = at(new TLabel(QStringLiteral("Immetti la password e premi OK."), this), 40, 116, 380, 24);
    lblRigo05->setFont(designFont(QStringLiteral("Verdana"), 11, true));
    lblRigo05->setAlignment(Qt::AlignCenter);

    txtPassword = at(new TEdit(this), 60, 150, 340, 36);
    txtPassword->setMasked(true);
    txtPassword->setFont(designFont(QStringLiteral("Verdana"), 14, true));
    effPassword = new TRectangle(this);
    effPassword->frame(txtPassword);

    cmdOK = at(new TButton(QStringLiteral("OK"), this), 40, 226, 110, 38);
    btnCambiaPassword = at(new TButton(QStringLiteral("Cambia password"), this), 160, 226, 150, 38);
    cmdEsci = at(new TButton(QStringLiteral("Esci"), this), 320, 226, 100, 38);
    // Disabled until txtPasswordChange sees non-blank text.
    cmdOK->setEnabled(false);

    lblMemory = new TLabel(this);
    lblMemory->hide();

    txtPassword->onChange = [this] { txtPasswordChange(); };
    // Key-up recomputes the enabled state as well as change.
    txtPassword->onKeyUp = [this](int&, QChar&) { txtPasswordChange(); };
    txtPassword->onKeyDown = [this](int& k, QChar& c) { txtPasswordKeyDown(k, c); };
    cmdOK->onClick = [this] { cmdOKClick(); };
    cmdEsci->onClick = [this] { cmdEsciClick(); };
    setUscita(cmdEsci);
    btnCambiaPassword->onClick = [this] { btnCambiaPasswordClick(); };

    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, btnCambiaPassword);
    setTabOrder(btnCambiaPassword, cmdEsci);
    centreOnScreen();
}

void TfrmPassword::FormShow() { txtPassword->setFocus(); }

void TfrmPassword::txtPasswordChange() { cmdOK->setEnabled(!Trim(txtPassword->text()).isEmpty()); }

void TfrmPassword::txtPasswordKeyDown(int& key, QChar&)
{
    // Return on a blank field does nothing, in line with the disabled OK button.
    if (key == vk::Return && !Trim(txtPassword->text()).isEmpty())
        cmdOKClick();
}

void TfrmPassword::cmdOKClick()
{
    static const QString readError = QStringLiteral(
        "Attenzione: si è verificato un errore durante la procedura di lettura della password. "
        "Si consiglia di reinstallare il software.");
    const EsitoPassword esito = VerificaPassword(txtPassword->text());
    if (esito == EsitoPassword::Illeggibile) {
        ShowMessage(readError, this);
        return;
    }
    if (esito == EsitoPassword::Errata) {
        ShowMessage(QStringLiteral("Attenzione: password errata."), this);
        txtPassword->clear();
        txtPassword->setFocus();
        return;
    }
    // Cleared before hiding, so the password is not left in the field when the window returns.
    txtPassword->clear();
    MostraMenuAvvio();
    Hide();
}

void TfrmPassword::cmdEsciClick()
{
    Close();
    // Closing the window is followed by ending the program through the environment.
    platform::env().terminate();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    frmCambiaPassword->Show();
    Hide();
}
