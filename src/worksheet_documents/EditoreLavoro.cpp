/*
 * Links the work-sheet documents and lists to the global editor frmLavoro. The year path and sheet
 * loading are passed on to it, and DatiDaEditore copies its fields into a DatiScheda. Each
 * function does nothing, or returns empty data, when frmLavoro is null.
 */
#include "worksheet_documents/EditoreLavoro.h"

#include "common/Text.h"
#include "worksheet_documents/ModelloLavoro.h"
#include "worksheets/Lavoro.h"

QString PercorsoAnnoLavoro() { return frmLavoro ? frmLavoro->PercorsoArchivio() : QString(); }

void CaricaSchedaLavoro(const SchedaVista& s, qint64 numero)
{
    if (frmLavoro)
        frmLavoro->CaricaScheda(s, numero);
}

// Collects the editor's current state, not the stored sheet, so unsaved edits are included.
DatiScheda DatiDaEditore()
{
    DatiScheda d;
    // With no editor the returned data keeps its default-constructed texts and flags.
    if (!frmLavoro)
        return d;
    const TfrmLavoro& f = *frmLavoro;
    // Each text is trimmed and stored under the editor widget's own name, so a key is exactly the
    // field's name.
    auto metti = [&](const char* nome, const QString& testo) {
        d.testi.insert(QString::fromLatin1(nome), Trim(testo));
    };
    metti("txtNumScheda", f.txtNumScheda->text());
    metti("txtData", f.txtData->text());
    metti("txtPagamento", f.txtPagamento->text());
    metti("txtFattura", f.txtFattura->text());
    metti("txtTotFattura", f.txtTotFattura->text());
    metti("txtCliente", f.txtCliente->text());
    metti("txtCodFisc", f.txtCodFisc->text());
    metti("txtRecapito", f.txtRecapito->text());
    metti("txtIndirizzoRes", f.txtIndirizzoRes->text());
    metti("txtVeicolo", f.txtVeicolo->text());
    metti("txtMarca", f.txtMarca->text());
    metti("txtColore", f.txtColore->text());
    metti("txtImmatricolazione", f.txtImmatricolazione->text());
    metti("txtAlimentazione", f.txtAlimentazione->text());
    metti("txtTarga", f.txtTarga->text());
    metti("txtKm", f.txtKm->text());
    metti("txtTagliando", f.txtTagliando->text());
    metti("txtOlio", f.txtOlio->text());
    metti("txtDataAccetta", f.txtDataAccetta->text());
    metti("txtOraAccetta", f.txtOraAccetta->text());
    metti("txtDataRiconsegna", f.txtDataRiconsegna->text());
    metti("txtOraRiconsegna", f.txtOraRiconsegna->text());
    metti("txtMeccanico", f.txtMeccanico->text());
    metti("txtAnomalie", f.txtAnomalie->text());
    metti("txtControlli", f.txtControlli->text());
    metti("txtLavori", f.txtLavori->text());
    metti("txtRicambi", f.txtRicambi->text());
    metti("txtRaccomandazioni", f.txtRaccomandazioni->text());
    metti("txtAnnotazioni", f.txtAnnotazioni->text());
    // The combo edits as they read, picked from the list or typed.
    metti("txtCarburante", f.txtCarburante->text());
    metti("txtLuogo", f.txtLuogo->text());
    metti("txtStato", f.txtStato->text());
    // The two flags come from the check boxes' state rather than from any text.
    d.garanzia = f.chkGaranzia->isChecked();
    d.riconsegnato = f.chkRiconsegnato->isChecked();
    // Line items are keyed with a two-digit suffix from 1 to NumeroRighe: item 3 gives
    // "txtQuant03", "txtCodice03", "txtDescrizione03", "txtPrezzo03" and "txtPercSconto03".
    for (int n = 1; n <= TfrmLavoro::NumeroRighe; ++n) {
        const TfrmLavoro::RigaDettaglio r = f.Riga(n);
        const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        d.testi.insert(QStringLiteral("txtQuant") + nn, Trim(r.txtQuant->text()));
        d.testi.insert(QStringLiteral("txtCodice") + nn, Trim(r.txtCodice->text()));
        d.testi.insert(QStringLiteral("txtDescrizione") + nn, Trim(r.txtDescrizione->text()));
        d.testi.insert(QStringLiteral("txtPrezzo") + nn, Trim(r.txtPrezzo->text()));
        d.testi.insert(QStringLiteral("txtPercSconto") + nn, Trim(r.txtPercSconto->text()));
    }
    return d;
}
