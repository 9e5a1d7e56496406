/*
 * A test fixture that shows the quote editor at a fixed size and makes it the active window. It
 * offers compila() to type in one complete quote, and riga() to fill a single item row. Tests call
 * compila() before clicking a toolbar button, so every document they produce comes from the same
 * data. The editor pointer e is available only after SetUp has run.
 */
#pragma once
// The quote editor on screen with a quote typed in: issuer, customer, vehicle, rows
// 1 to 3 and row 12 (row 3 VAT-exempt), notes and VAT rate.

#include "quotes/PreventiviBrevi.h"

#include "support/Harness.h"

#include <QApplication>

namespace preventivi_test {

class EditorTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The base setup runs first; only then is the editor form taken and shown at 1280 x 740.
        e = frmPreventiviBrevi;
        e->resize(1280, 740);
        e->Show();
        tst::activate(e);
    }

    // The values are fixed, and the document tests look for them verbatim. For example, the PDF
    // must show 22,50 for row 1 and 105,00 for row 12.
    void compila()
    {
        e->txtNumFatt->setText(QStringLiteral("27"));
        e->txtData->setText(QStringLiteral("15/03/2024"));
        e->txtDitta->setText(QStringLiteral("Officina Rossi & Figli"));
        e->txtViaDitta->setText(QStringLiteral("Via Emilia 12"));
        e->txtCapDitta->setText(QStringLiteral("47921"));
        e->txtCittaDitta->setText(QStringLiteral("Rimini"));
        e->txtProvDitta->setText(QStringLiteral("RN"));
        e->txtIvaDitta->setText(QStringLiteral("01234567890"));
        e->txtCodFiscDitta->setText(QStringLiteral("RSSMRA70A01H294K"));
        e->txtLibero01->setText(QStringLiteral("Tel. 0541 123456"));
        e->txtLibero02->setText(QStringLiteral("officina@rossi.it"));
        // The customer name is padded with spaces on both sides. The PDF test looks for the name
        // without them.
        e->txtCliente->setText(QStringLiteral("  Bianchi Niccolò  "));
        e->txtViaCliente->setText(QStringLiteral("Via Roma 5"));
        e->txtCapCliente->setText(QStringLiteral("47521"));
        e->txtCittaCliente->setText(QStringLiteral("Cesena"));
        e->txtProvCliente->setText(QStringLiteral("FC"));
        e->txtCodFiscCliente->setText(QStringLiteral("BNCNCC80A01C573X"));
        e->txtRiferimenti->setText(QStringLiteral("Richiesta del 14/03 [telefono]"));
        e->txtPagamento->setText(QStringLiteral("Bonifico a 30 giorni"));
        e->txtBanca->setText(QStringLiteral("Banca di Romagna"));
        e->txtIban->setText(QStringLiteral("IT60X0542811101000000123456"));
        e->memVeicolo->setText(QStringLiteral("Autovettura"));
        e->memMarca->setText(QStringLiteral("Fiat Panda 1.2"));
        // memColore holds the text that the PDF prints after "Telaio:".
        e->memColore->setText(QStringLiteral("ZFA31200000123456"));
        e->memImmatricolazione->setText(QStringLiteral("03/04/2015"));
        e->memAlimentazione->setText(QStringLiteral("Benzina"));
        e->memTarga->setText(QStringLiteral("AB123CD"));
        // Rows 4 to 11 stay empty, so row 12 checks that gaps between rows are kept.
        riga(1, "2", "FO-1234", "Filtro olio", "12,50", "10");
        riga(2, "1", "PF-77", "Pastiglie freno anteriori", "48,00", "");
        riga(3, "1", "", "Smaltimento olio esausto", "5,00", "");
        // Row 3 is marked exempt, so its 5,00 counts as exempt rather than taxable.
        e->Voce(3).chkEs->setChecked(true);
        riga(12, "3", "LAV", "Manodopera [ore]", "35,00", "");
        e->txtPercIva->setText(QStringLiteral("22"));
        e->txtNote->setText(QStringLiteral("Validità dell'offerta 30 giorni"));
    }

    // Sets the five typed fields of row n, and leaves its amount and exempt box alone. An empty
    // text clears the field.
    void riga(int n, const char* q, const char* codice, const char* desc, const char* prezzo,
              const char* sconto)
    {
        const VocePreventivo& v = e->Voce(n);
        v.txtQuant->setText(QString::fromUtf8(q));
        v.txtCodice->setText(QString::fromUtf8(codice));
        v.txtDesc->setText(QString::fromUtf8(desc));
        v.txtPrezzo->setText(QString::fromUtf8(prezzo));
        v.txtPercSconto->setText(QString::fromUtf8(sconto));
    }

    TfrmPreventiviBrevi* e = nullptr;
};

} // namespace preventivi_test
