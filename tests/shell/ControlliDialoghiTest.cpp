/*
 * Tests the four check dialogs for fiscal code, VAT number, card number and IBAN, mostly through
 * one template helper. For each case the helper shows a new dialog under a fixed owner, fills the
 * code field, presses Controlla and checks the single message, its kind and whether the dialog
 * stays open. Further tests cover the typing filters, Enter moving focus to Controlla, closing
 * without a check, and ApriControlloCodFisc choosing a dialog from the field's content. The last
 * fixture uses the application's dialog globals to check their captions.
 */
#include "shell/Carta.h"
#include "shell/CodFisc.h"
#include "shell/Iban.h"
#include "shell/PartitaIVA.h"

#include "support/Harness.h"

#include <QApplication>

using platform::MsgKind;

namespace {

// The expected texts are compared exactly, including the doubled \r\n; the ones holding %1 or %2
// are filled in with arg for each case.
const QString kCfLunghezza =
    QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.");
const QString kCfValido = QStringLiteral("Il codice fiscale digitato è VALIDO.");
const QString kCfErrato = QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO.");
const QString kIvaLunghezza =
    QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.");
const QString kIvaValida = QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.");
const QString kIvaUfficio =
    QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                   "E' stato rilasciato dall'Ufficio IVA del Comune di %1.");
const QString kIvaErrata =
    QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
                   "Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.");
const QString kCartaVuota = QStringLiteral(
    "Attenzione: immettere il numero di carta di credito prima di premere il pulsante di controllo.");
const QString kCartaErrata =
    QStringLiteral("Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
                   "Non è quindi possibile fornire informazioni relative al tipo di carta di credito.");
const QString kCartaValida = QStringLiteral(
    "Il numero di carta di credito %1 risulta valido.\r\n\r\nLa carta di credito è del tipo %2.");
const QString kIbanLunghezza =
    QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici.");
const QString kIbanValido = QStringLiteral("L'IBAN digitato è VALIDO.");
const QString kIbanErrato = QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!");

// One case: the code to type and the one message it must produce.
struct Verdetto {
    QString testo;      // put into the code field
    MsgKind tipo;
    QString messaggio;
    // In the tables, only length or empty-field messages have this set; every other verdict closes
    // the dialog.
    bool restaAperta;   // the length and empty-field messages keep the dialog open
};

class ControlliDialoghi : public EnvTest {
protected:
    void SetUp() override
    {
        EnvTest::SetUp();
        owner = new TForm();
    }
    void TearDown() override
    {
        delete owner;
        EnvTest::TearDown();
    }

    // Shows a fresh dialog, writes the code, presses "Controlla" and checks the one message.
    template <class Dialog>
    void verifica(TEdit* Dialog::*campo, const std::vector<Verdetto>& casi)
    {
        for (const Verdetto& v : casi) {
            SCOPED_TRACE(v.testo.toStdString());
            env.messages.clear();
            // A new dialog for each case, so no text or visibility carries over from the case
            // before.
            auto* d = new Dialog(owner);
            (d->*campo)->setText(v.testo);
            tst::activate(d);
            tst::click(d->btnControlla);
            // Exactly one message per press, whatever the verdict.
            ASSERT_EQ(env.messages.size(), 1u);
            EXPECT_EQ(env.messages[0].kind, v.tipo);
            EXPECT_EQ(env.messages[0].text, v.messaggio);
            EXPECT_EQ(d->isVisible(), v.restaAperta);
            // A dialog kept open puts the focus back on the code field for a new try.
            if (v.restaAperta) {
                EXPECT_EQ(QApplication::focusWidget(), d->*campo);
            }
            // Deleting each dialog keeps the owner from gathering children across cases.
            delete d;
        }
    }

    TForm* owner = nullptr;
};

} // namespace

TEST_F(ControlliDialoghi, CodiceFiscale)
{
    // Lowercase passes as valid; a wrong last character, a non-ASCII letter or an inner blank is
    // judged wrong, while 15, 17 or no characters give the length message.
    verifica(&TfrmCodFisc::txtCodFisc, {
        {QStringLiteral("RSSMRA85T10A562S"), MsgKind::Information, kCfValido, false},
        {QStringLiteral("rssmra85t10a562s"), MsgKind::Information, kCfValido, false},
        {QStringLiteral("XXXXXX99Z99Z999R"), MsgKind::Information, kCfValido, false},
        {QStringLiteral("RSSMRA85T10A562T"), MsgKind::Warning, kCfErrato, false},
        {QStringLiteral("RSSMRÀ85T10A562S"), MsgKind::Warning, kCfErrato, false},
        {QStringLiteral("RSSMRA85T1 A562S"), MsgKind::Warning, kCfErrato, false},
        {QStringLiteral("RSSMRA85T10A562"), MsgKind::Warning, kCfLunghezza, true},
        {QStringLiteral("RSSMRA85T10A562SX"), MsgKind::Warning, kCfLunghezza, true},
        {QString(), MsgKind::Warning, kCfLunghezza, true},
    });
}

TEST_F(ControlliDialoghi, PartitaIva)
{
    // Some valid numbers also name the office that issued them, others are valid with no office; a
    // wrong check digit or a letter at full length is judged wrong, not short.
    verifica(&TfrmPartitaIva::txtPartitaIva, {
        {QStringLiteral("12345670587"), MsgKind::Information, kIvaUfficio.arg(QStringLiteral("Roma 1")), false},
        {QStringLiteral("01234561205"), MsgKind::Information, kIvaUfficio.arg(QStringLiteral("Bologna 2")), false},
        {QStringLiteral("00000000000"), MsgKind::Information, kIvaValida, false},
        {QStringLiteral("12345671031"), MsgKind::Information, kIvaValida, false},
        {QStringLiteral("12345670588"), MsgKind::Warning, kIvaErrata, false},
        {QStringLiteral("1234567058X"), MsgKind::Warning, kIvaErrata, false},
        {QStringLiteral("1234567058"), MsgKind::Warning, kIvaLunghezza, true},
        {QString(), MsgKind::Warning, kIvaLunghezza, true},
    });
}

TEST_F(ControlliDialoghi, CartaDiCredito)
{
    // Twenty-five digits, more than the twenty the check reads.
    const QString lunga = QStringLiteral("4111111111111111111512345");
    // A valid number whose type is not recognised is still valid, with "non determinato" as its
    // type; blanks around the number are trimmed, and a field of only blanks counts as empty.
    verifica(&TfrmCarta::txtNumero, {
        {QStringLiteral("4111111111111111"), MsgKind::Information,
         kCartaValida.arg(QStringLiteral("4111111111111111"), QStringLiteral("Visa")), false},
        {QStringLiteral("378282246310005"), MsgKind::Information,
         kCartaValida.arg(QStringLiteral("378282246310005"), QStringLiteral("American Express")), false},
        {QStringLiteral("3530111333300000"), MsgKind::Information,
         kCartaValida.arg(QStringLiteral("3530111333300000"), QStringLiteral("JCB")), false},
        {QStringLiteral("3200000000000002"), MsgKind::Information,
         kCartaValida.arg(QStringLiteral("3200000000000002"), QStringLiteral("non determinato")), false},
        // Judged on the first 20 digits, shown whole.
        {lunga, MsgKind::Information, kCartaValida.arg(lunga, QStringLiteral("Visa")), false},
        {QStringLiteral(" 4111111111111111 "), MsgKind::Information,
         kCartaValida.arg(QStringLiteral("4111111111111111"), QStringLiteral("Visa")), false},
        {QStringLiteral("4111111111111112"), MsgKind::Warning, kCartaErrata, false},
        {QStringLiteral("2221000000000009"), MsgKind::Warning, kCartaErrata, false},
        {QStringLiteral("0"), MsgKind::Warning, kCartaErrata, false},
        {QStringLiteral("abc"), MsgKind::Warning, kCartaErrata, false},
        {QStringLiteral("   "), MsgKind::Warning, kCartaVuota, true},
        {QString(), MsgKind::Warning, kCartaVuota, true},
    });
}

TEST_F(ControlliDialoghi, Iban)
{
    // Length is counted on the 27 characters as typed, so a code with a blank or a dash inside is
    // judged by the check itself, not by the length message.
    verifica(&TfrmIban::txtIban, {
        {QStringLiteral("IT60X0542811101000000123456"), MsgKind::Information, kIbanValido, false},
        {QStringLiteral("it60x0542811101000000123456"), MsgKind::Information, kIbanValido, false},
        {QStringLiteral("IS14 0159260076545510730339"), MsgKind::Information, kIbanValido, false},
        {QStringLiteral("IT61X0542811101000000123456"), MsgKind::Warning, kIbanErrato, false},
        {QStringLiteral("IT60X05428111010 0000012345"), MsgKind::Warning, kIbanErrato, false},
        {QStringLiteral("IT60X054281110-000000123456"), MsgKind::Warning, kIbanErrato, false},
        {QStringLiteral("IT60X054281110100000012345"), MsgKind::Warning, kIbanLunghezza, true},
        {QStringLiteral("IT60X05428111010000001234567"), MsgKind::Warning, kIbanLunghezza, true},
    });
}

// Typing: capitals and trimming where asked, digits only where filtered, Enter
// moving to "Controlla" without pressing it, the maximum lengths.
TEST_F(ControlliDialoghi, DigitazioneEInvio)
{
    auto* cf = new TfrmCodFisc(owner);
    tst::activate(cf);
    EXPECT_EQ(QApplication::focusWidget(), cf->txtCodFisc);
    // Blanks are dropped and letters made capitals as they are typed; the three digits past 16
    // characters are refused.
    tst::type(cf->txtCodFisc, QStringLiteral(" rss mra85t10a562s999"));
    // A blank typed at the end vanishes at once; the length stops at 16.
    EXPECT_EQ(cf->txtCodFisc->text(), QStringLiteral("RSSMRA85T10A562S"));
    // Enter only moves the focus, so no message appears.
    tst::key(cf->txtCodFisc, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), cf->btnControlla);
    EXPECT_TRUE(env.messages.empty());
    tst::shot(cf, "controllo_codice_fiscale");
    delete cf;

    auto* iva = new TfrmPartitaIva(owner);
    tst::activate(iva);
    // Letters, dashes and blanks are filtered out, leaving the 11 digits.
    tst::type(iva->txtPartitaIva, QStringLiteral("12a3-4567058 7123"));
    EXPECT_EQ(iva->txtPartitaIva->text(), QStringLiteral("12345670587"));
    tst::key(iva->txtPartitaIva, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), iva->btnControlla);
    tst::shot(iva, "controllo_partita_iva");
    delete iva;

    auto* carta = new TfrmCarta(owner);
    tst::activate(carta);
    tst::type(carta->txtNumero, QStringLiteral("4111 1111x1111-1111"));
    EXPECT_EQ(carta->txtNumero->text(), QStringLiteral("4111111111111111"));
    // Twenty more digits after the first 16 stop at 30 characters, so 14 of them are taken.
    tst::type(carta->txtNumero, QStringLiteral("12345678901234567890"));
    EXPECT_EQ(carta->txtNumero->text().size(), 30);
    tst::key(carta->txtNumero, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), carta->btnControlla);
    tst::shot(carta, "controllo_carta");
    delete carta;

    auto* iban = new TfrmIban(owner);
    tst::activate(iban);
    // The leading blank is trimmed, letters made capitals, and input stops at 27 characters.
    tst::type(iban->txtIban, QStringLiteral(" it60x0542811101000000123456789"));
    EXPECT_EQ(iban->txtIban->text(), QStringLiteral("IT60X0542811101000000123456"));
    tst::key(iban->txtIban, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), iban->btnControlla);
    EXPECT_TRUE(env.messages.empty());
    tst::shot(iban, "controllo_iban");
    delete iban;
}

// Chiudi closes the dialog without running the check.
TEST_F(ControlliDialoghi, ChiudiNonControlla)
{
    auto* d = new TfrmIban(owner);
    d->txtIban->setText(QStringLiteral("IT60X0542811101000000123456"));
    tst::activate(d);
    tst::click(d->btnChiudi);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(env.messages.empty());
    delete d;
}

// The editors' fiscal-code button: an all-digit code is a VAT number.
TEST_F(ControlliDialoghi, PulsanteCodiceFiscaleSceglieIlDialogo)
{
    struct Caso {
        QString campo;
        const char* dialogo;
        QString codice;
    };
    // A trimmed all-digit field of any length opens the VAT dialog; a digit field with an inner
    // blank, or only blanks, opens the fiscal-code dialog, with blanks-only arriving empty.
    const std::vector<Caso> casi = {
        {QStringLiteral(" 12345670587 "), "TfrmPartitaIva", QStringLiteral("12345670587")},
        {QStringLiteral("123"), "TfrmPartitaIva", QStringLiteral("123")},
        {QStringLiteral("RSSMRA85T10A562S"), "TfrmCodFisc", QStringLiteral("RSSMRA85T10A562S")},
        {QStringLiteral("1234567058 7"), "TfrmCodFisc", QStringLiteral("1234567058 7")},
        {QStringLiteral("   "), "TfrmCodFisc", QString()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.campo.toStdString());
        QString visto;
        QWidget* proprietario = nullptr;
        env.drive([&](TForm* f) {
            // The dialog is parented to the widget passed to ApriControlloCodFisc.
            proprietario = f->parentWidget();
            if (auto* iva = qobject_cast<TfrmPartitaIva*>(f))
                visto = iva->txtPartitaIva->text();
            else if (auto* cf = qobject_cast<TfrmCodFisc*>(f))
                visto = cf->txtCodFisc->text();
        });
        ApriControlloCodFisc(owner, c.campo);
        // The harness records each modal dialog by class name, and the last one is the dialog just
        // chosen.
        ASSERT_FALSE(env.modalShown.empty());
        EXPECT_EQ(env.modalShown.back(), QString::fromLatin1(c.dialogo));
        EXPECT_EQ(visto, c.codice);
        EXPECT_EQ(proprietario, owner);
    }
}

#include "shell/AllegaCartella.h"

namespace {
// Uses AppTest so the application's global dialog instances exist.
class TabellaFinestre : public AppTest {};
} // namespace

TEST_F(TabellaFinestre, LeFinestreDiControlloEsistonoConLeLoroDidascalie)
{
    ASSERT_NE(frmCarta, nullptr);
    ASSERT_NE(frmCodFisc, nullptr);
    ASSERT_NE(frmIban, nullptr);
    ASSERT_NE(frmPartitaIva, nullptr);
    ASSERT_NE(frmAllegaCartella, nullptr);
    // Every caption starts with a blank.
    EXPECT_EQ(frmCarta->caption(), QStringLiteral(" Controllo carta di credito"));
    EXPECT_EQ(frmCodFisc->caption(), QStringLiteral(" Controllo codice fiscale"));
    EXPECT_EQ(frmIban->caption(), QStringLiteral(" Controllo IBAN"));
    EXPECT_EQ(frmPartitaIva->caption(), QStringLiteral(" Controllo partita IVA"));
    EXPECT_EQ(frmAllegaCartella->caption(), QStringLiteral(" Allega file"));
    // Dialogs closed only by their own buttons.
    EXPECT_FALSE(frmCodFisc->borderIcons());
    EXPECT_FALSE(frmAllegaCartella->borderIcons());
}
