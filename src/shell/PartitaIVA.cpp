/*
 * A dialog that checks an eleven-digit VAT number. Its controls come from
 * ImpaginaFinestraControllo, and only digits reach the field, through FiltroCifre. On the check
 * button the typed text goes through MaiuscoloAZ and then ControllaPartitaIva, and each of the
 * three outcomes leads to its own message. A wrong length keeps the dialog open for another try. A
 * valid or wrong number shows its message and then closes the dialog.
 */
#include "shell/PartitaIVA.h"

#include "common/Controlli.h"
#include "common/KeyFilters.h"
#include "common/Text.h"
#include "platform/Messages.h"
#include "shell/FinestraControllo.h"

TfrmPartitaIva* frmPartitaIva = nullptr;

TfrmPartitaIva::TfrmPartitaIva(QWidget* owner)
    : TForm(owner)
{
    const auto c = ImpaginaFinestraControllo(
        this, QStringLiteral(" Controllo partita IVA"), QColor(0x46, 0x82, 0xB4),
        QStringLiteral(":/img/controllo_partitaiva.svg"),
        QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di controllo."));
    imgLogo = c.imgLogo;
    lblTitolo = c.lblTitolo;
    txtPartitaIva = c.txtCodice;
    btnControlla = c.btnControlla;
    btnChiudi = c.btnChiudi;

    ImpostaFormati();
    // Eleven is the length ControllaPartitaIva's length message asks for, so the field cannot take
    // more.
    txtPartitaIva->MaxLength = 11;

    txtPartitaIva->onKeyDown = [this](int& k, QChar& ch) { txtPartitaIvaKeyDown(k, ch); };
    btnControlla->onClick = [this] { btnControllaClick(); };
    btnChiudi->onClick = [this] { btnChiudiClick(); };
}

void TfrmPartitaIva::FormShow() { txtPartitaIva->setFocus(); }

void TfrmPartitaIva::txtPartitaIvaKeyDown(int& key, QChar& keyChar)
{
    // Return only moves focus to the check button, so a second Return or click is needed to run
    // the check.
    if (key == vk::Return) {
        btnControlla->setFocus();
        return;
    }
    FiltroCifre(key, keyChar);
}

void TfrmPartitaIva::btnControllaClick()
{
    // The characters at positions 8 to 10 pick the office; for "12345678901", mid(7, 3) gives
    // "890".
    const QString p = MaiuscoloAZ(txtPartitaIva->text());
    switch (ControllaPartitaIva(p)) {
    case EsitoControllo::LunghezzaErrata:
        Avviso(QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."), this);
        txtPartitaIva->setFocus();
        // Return without Close leaves the dialog open with the field focused for correction.
        return;
    case EsitoControllo::Valido: {
        QString testo = QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.");
        // Keys without a row name no office: the verdict alone is shown.
        const QString ufficio = UfficioIva(p.mid(7, 3));
        if (!ufficio.isEmpty())
            testo += QStringLiteral("\r\n\r\nE' stato rilasciato dall'Ufficio IVA del Comune di ") + ufficio
                + QLatin1Char('.');
        Informazione(testo, this);
        break;
    }
    case EsitoControllo::Errato:
        Avviso(QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
                              "Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha "
                              "rilasciato."),
               this);
        break;
    }
    Close();
}

void TfrmPartitaIva::btnChiudiClick() { Close(); }
