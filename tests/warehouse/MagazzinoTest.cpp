// The warehouse editor driven through its controls: save, browse, duplicate, the
// computations, the field rules, the VAT list, the web search and the card PDF.

#include "support/Harness.h"

#include "Fixture.h"
#include "report/PdfTools.h"
#include "shell/AllegaCartella.h"
#include "app/Avvio.h"
#include "shell/Guida.h"
#include "warehouse/DatiPneumatici.h"
#include "warehouse/Giacenza.h"
#include "warehouse/Magazzino.h"

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTest>

using namespace magazzino_test;
using platform::MsgKind;

namespace {

// Each test starts from the shared warehouse editor sized and shown as the active window, so focus
// moves and key presses sent by the tests reach its controls.
class MagazzinoTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m = frmMagazzino;
        m->resize(1220, 660);
        m->Show();
        tst::activate(m);
    }
    // The archive is read back as raw bytes, so tests can measure its length in whole 4805-byte
    // records and read single fields with campo.
    QByteArray archivio() const { return readFile(QStringLiteral("Magazzino.pro")); }
    // Fills every field of the card with one realistic article; later assertions rely on these
    // values, e.g. price 12,50 at 22,00 percent and cost 6,80 times stock 12.
    void compila()
    {
        m->txtCodice->setText(QStringLiteral("FO-1234"));
        m->txtTipologia->setText(QStringLiteral("Filtri olio"));
        m->txtMarca->setText(QStringLiteral("Bosch"));
        m->txtModello->setText(QStringLiteral("F 026 407 209"));
        m->txtDescrizione->setText(QStringLiteral("Filtro olio a cartuccia per motori diesel 1.6"));
        m->txtAccessori->setText(QStringLiteral("Guarnizione O-ring"));
        m->txtFornitore->setText(QStringLiteral("Ricambi Rossi & C. S.r.l."));
        m->txtRecapiti->setText(QStringLiteral("0541 123456"));
        m->txtData->setText(QStringLiteral("12/03/2024"));
        m->txtDocumento->setText(QStringLiteral("Fattura n. 245 del 12/03/2024"));
        m->txtOrdine->setText(QStringLiteral("Telefono, consegna in 24 ore"));
        m->txtGiacenza->setText(QStringLiteral("12"));
        m->txtSottoscorta->setText(QStringLiteral("3"));
        m->txtCosto->setText(QStringLiteral("6,80"));
        m->txtPrezzo->setText(QStringLiteral("12,50"));
        m->txtPercIva->setText(QStringLiteral("22,00"));
        m->txtCollocazione->setText(QStringLiteral("Scaffale B, ripiano 3"));
        m->txtNote->setText(QStringLiteral("Più venduto in officina"));
    }
    // Keeps only the warning-kind messages the environment recorded, in the order they were shown.
    std::vector<ScriptedEnvironment::Message> avvisi() const
    {
        std::vector<ScriptedEnvironment::Message> out;
        for (const auto& msg : env.messages)
            if (msg.kind == MsgKind::Warning)
                out.push_back(msg);
        return out;
    }
    TfrmMagazzino* m = nullptr;
};

TEST_F(MagazzinoTest, OpeningReadsTheRatesAndClearsTheCard)
{
    // Verifica returns a list of problems found in the form's field set; it must be empty, and the
    // joined list is printed if it is not.
    EXPECT_TRUE(m->Campi().Verifica().isEmpty()) << m->Campi().Verifica().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(m->caption(), QStringLiteral(" Tarvolo - Magazzino Autoricambi"));
    // With no rates file, the VAT combo holds three built-in rates in this order.
    EXPECT_EQ(m->txtPercIva->count(), 3);
    EXPECT_EQ(m->txtPercIva->itemText(0), QStringLiteral("22,00"));
    EXPECT_EQ(m->txtPercIva->itemText(1), QStringLiteral("10,00"));
    EXPECT_EQ(m->txtPercIva->itemText(2), QStringLiteral("5,00"));
    EXPECT_EQ(m->txtGiacenza->text(), QStringLiteral("0"));
    EXPECT_EQ(m->txtCosto->text(), QStringLiteral("0,00"));
    EXPECT_EQ(m->txtPercIva->text(), QString());
    EXPECT_EQ(m->panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));

    // The rates file pads the first rate with spaces and gives 0,00 and 0 for the other two;
    // hiding and showing the form reads the file again.
    writeFile(QStringLiteral("Fatturazione_Elettronica_B2B.ini"),
              QByteArray("[Aliquote IVA]\r\nAliquota 1= 21,00 \r\nAliquota 2=0,00\r\nAliquota 3=0\r\n"));
    m->Hide();
    m->Show();
    // The padded rate arrives trimmed, the 0,00 entry leaves the built-in 10,00 in place while the
    // plain 0 is taken as it is, and memIva01 mirrors the first rate.
    EXPECT_EQ(m->txtPercIva->itemText(0), QStringLiteral("21,00"));
    EXPECT_EQ(m->txtPercIva->itemText(1), QStringLiteral("10,00"));
    EXPECT_EQ(m->txtPercIva->itemText(2), QStringLiteral("0"));
    EXPECT_EQ(m->memIva01->text(), QStringLiteral("21,00"));
}

TEST_F(MagazzinoTest, SaveAppendsThenOverwritesWithComputedFields)
{
    // Four placeholder records already exist, so the first save of an unnumbered card must append
    // as record 5.
    scrivi(path(QStringLiteral("Magazzino.pro")),
           {articolo({{"Codice", "A"}}), articolo({{"Codice", "B"}}), articolo({{"Codice", "C"}}),
            articolo({{"Codice", "D"}})});
    compila();
    m->memConsumo->setText(QStringLiteral("B"));
    // No position is shown yet, so this save inserts; the position label then takes the new record
    // number.
    tst::click(m->cmdSalva);
    EXPECT_EQ(env.lastMessage(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    EXPECT_EQ(m->lblPosizione->text(), QStringLiteral("5"));
    QByteArray file = archivio();
    // Records have a fixed length of 4805 bytes, so five records make exactly 5 * 4805 bytes.
    ASSERT_EQ(file.size(), 5 * 4805);
    EXPECT_EQ(campo(file, 5, "Codice"), QStringLiteral("FO-1234"));
    // The saved record also holds derived fields: 12,50 * 1,22 = 15,25 with VAT, and 6,80 * 12 =
    // 81,60 as stock value.
    EXPECT_EQ(campo(file, 5, "Prezzo_con_Iva"), QStringLiteral("15,25"));
    EXPECT_EQ(campo(file, 5, "Valore"), QStringLiteral("81,60"));
    EXPECT_EQ(campo(file, 5, "Consumo"), QStringLiteral("B"));
    EXPECT_EQ(campo(file, 5, "Note"), QStringLiteral("Più venduto in officina"));

    // With a position shown, the next save overwrites record 5 in place and the file length stays
    // the same.
    m->txtGiacenza->setText(QStringLiteral("7,5")); // as a picker's rewrite leaves it
    m->txtPercIva->setText(QString());
    tst::click(m->cmdSalva);
    EXPECT_EQ(env.lastMessage(),
              QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    file = archivio();
    EXPECT_EQ(file.size(), 5 * 4805);
    // Stock 7,5 is stored rounded to 8, the empty rate as 0, the gross price equals the net 12,50,
    // and the value uses the rounded stock: 6,80 * 8 = 54,40.
    EXPECT_EQ(campo(file, 5, "Giacenza"), QStringLiteral("8"));
    EXPECT_EQ(campo(file, 5, "PercIva"), QStringLiteral("0"));
    EXPECT_EQ(campo(file, 5, "Prezzo_con_Iva"), QStringLiteral("12,50"));
    EXPECT_EQ(campo(file, 5, "Valore"), QStringLiteral("54,40"));

    // Two cards with the same code are both stored.
    tst::click(m->cmdNuovo);
    m->txtCodice->setText(QStringLiteral("FO-1234"));
    // An empty stock is stored as 0; no check for a duplicate code stops the save.
    m->txtGiacenza->clear();
    tst::click(m->cmdSalva);
    EXPECT_EQ(m->lblPosizione->text(), QStringLiteral("6"));
    EXPECT_EQ(campo(archivio(), 6, "Giacenza"), QStringLiteral("0"));
}

TEST_F(MagazzinoTest, SaveRefusesWithoutCodeAndWithNumbersThatDoNotConvert)
{
    tst::click(m->cmdSalva);
    EXPECT_EQ(env.lastMessage(),
              QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il codice articolo."));
    // The refusal puts the focus back on the code field.
    EXPECT_EQ(QApplication::focusWidget(), m->txtCodice);

    struct Caso {
        TEdit* field;
        const char* nome;
    };
    // Each numeric field is broken in turn; the VAT combo is reached through its line edit.
    const Caso casi[] = {{m->txtGiacenza, "Giacenza"}, {m->txtSottoscorta, "Avviso sottoscorta"},
                         {m->txtCosto, "Costo"},       {m->txtPrezzo, "Prezzo"},
                         {m->txtPercIva->edit(), "Perc. IVA"}, {m->txtPrezzo_con_Iva, "Prezzo con IVA"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        tst::click(m->cmdNuovo);
        compila();
        // The text 1,2,3 cannot be read as one number.
        c.field->setText(QStringLiteral("1,2,3"));
        env.messages.clear();
        tst::click(m->cmdSalva);
        // Exactly one warning naming the field, with nothing written to the archive, the bad text
        // left for the user to correct, stock not rounded to 12 from another field, and no record
        // number assigned.
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
        EXPECT_EQ(env.messages[0].text,
                  QStringLiteral("Attenzione: il campo %1 non contiene un numero valido.\r\n\r\n"
                                 "Correggere il campo prima di salvare la scheda.")
                      .arg(QString::fromUtf8(c.nome)));
        EXPECT_TRUE(archivio().isEmpty());
        EXPECT_EQ(c.field->text(), QStringLiteral("1,2,3"));
        EXPECT_EQ(m->txtGiacenza->text(), c.field == m->txtGiacenza ? QStringLiteral("1,2,3") : QStringLiteral("12"));
        EXPECT_TRUE(m->lblPosizione->text().isEmpty());
    }
}

TEST_F(MagazzinoTest, StockLoweredBelowZeroIsStoredAsItIs)
{
    compila();
    m->txtGiacenza->setText(QStringLiteral("10"));
    // drive scripts the next modal form opened; here it must be the stock dialog in subtract mode,
    // showing the current stock as both the start and the total.
    env.drive([](TForm* f) {
        auto* d = qobject_cast<TfrmGiacenza*>(f);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->lblAggiunta->text(), QStringLiteral("Quantità da sottrarre:"));
        EXPECT_EQ(d->txtGiacenza->text(), QStringLiteral("10"));
        EXPECT_EQ(d->txtTotale->text(), QStringLiteral("10"));
        d->txtAggiunta->clear();
        tst::type(d->txtAggiunta, QStringLiteral("12"));
        tst::click(d->btnAggiorna);
    });
    tst::click(m->btnSottrai);
    // Subtracting 12 from 10 is applied without a floor, giving -2.
    EXPECT_EQ(m->txtGiacenza->text(), QStringLiteral("-2"));
    tst::click(m->cmdSalva);
    EXPECT_EQ(campo(archivio(), 1, "Giacenza"), QStringLiteral("-2"));
    // The value follows the negative stock: 6,80 * -2 = -13,60.
    EXPECT_EQ(campo(archivio(), 1, "Valore"), QStringLiteral("-13,60"));
}

TEST_F(MagazzinoTest, CalcolaScorporaAndValue)
{
    m->txtPrezzo->setText(QStringLiteral("10,99"));
    m->txtPercIva->setText(QStringLiteral("22"));
    // Calcola adds VAT to the net price: 10,99 * 1,22 = 13,4078, shown as 13,41; the rate text is
    // left as typed.
    tst::click(m->btnCalcola);
    EXPECT_EQ(m->txtPrezzo_con_Iva->text(), QStringLiteral("13,41"));
    EXPECT_EQ(m->txtPercIva->text(), QStringLiteral("22"));

    m->txtPercIva->setText(QString());
    m->txtPrezzo->setText(QStringLiteral("100"));
    // An empty rate counts as 0, is written back as 0, and the gross price equals the net,
    // formatted with two decimals.
    tst::click(m->btnCalcola);
    EXPECT_EQ(m->txtPercIva->text(), QStringLiteral("0"));
    EXPECT_EQ(m->txtPrezzo_con_Iva->text(), QStringLiteral("100,00"));

    m->txtPrezzo_con_Iva->setText(QStringLiteral("122"));
    m->txtPercIva->setText(QStringLiteral("22,00"));
    // Scorpora goes the other way: 122 / 1,22 = 100,00; the rate is rewritten as 22 while the
    // gross field keeps 122 as typed.
    tst::click(m->btnScorpora);
    EXPECT_EQ(m->txtPrezzo->text(), QStringLiteral("100,00"));
    EXPECT_EQ(m->txtPercIva->text(), QStringLiteral("22"));
    EXPECT_EQ(m->txtPrezzo_con_Iva->text(), QStringLiteral("122"));

    m->txtPrezzo->setText(QStringLiteral("1,2,3"));
    // A price that is not a number stops Calcola with a warning, resets price and rate to 0,00 and
    // 0, and moves the focus to the gross price field.
    tst::click(m->btnCalcola);
    EXPECT_EQ(env.lastMessage(),
              QStringLiteral("Attenzione: valori non validi.\r\n\r\nInserire correttamente il prezzo e "
                             "l'aliquota IVA prima di premere il pulsante Calcola."));
    EXPECT_EQ(m->txtPrezzo->text(), QStringLiteral("0,00"));
    EXPECT_EQ(m->txtPercIva->text(), QStringLiteral("0"));
    EXPECT_EQ(QApplication::focusWidget(), m->txtPrezzo_con_Iva);

    m->txtCosto->setText(QStringLiteral("2,5"));
    m->txtGiacenza->setText(QStringLiteral("3"));
    // Calcola valore multiplies cost by stock: 2,5 * 3 = 7,50.
    tst::click(m->btnValore);
    EXPECT_EQ(m->txtValore->text(), QStringLiteral("7,50"));
}

TEST_F(MagazzinoTest, ValueWithABadTextResetsOnlyThatField)
{
    struct Caso {
        const char* costo;
        const char* giacenza;
        const char* costoDopo;
        const char* giacenzaDopo;
        const char* riga;
    };
    // Each case gives the bad input, the text expected after the click, and the phrase the warning
    // uses to name the wrong field or fields.
    const Caso casi[] = {
        {"1,2,3", "14", "0,00", "14", "il costo"},
        {"2,50", "1a", "2,50", "0", "la giacenza"},
        {"x", "y", "0,00", "0", "il costo e la giacenza"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.riga);
        // The focus starts on the notes field, so neither checked field has the focus when the
        // button is clicked.
        tst::focus(m->txtNote);
        m->txtCosto->setText(QString::fromUtf8(c.costo));
        m->txtGiacenza->setText(QString::fromUtf8(c.giacenza));
        m->txtValore->setText(QStringLiteral("99,00"));
        env.messages.clear();
        tst::click(m->btnValore);
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
        EXPECT_EQ(env.messages[0].text,
                  QStringLiteral("Attenzione: valori non validi.\r\n\r\nInserire correttamente %1 prima "
                                 "di premere il pulsante Calcola valore.")
                      .arg(QString::fromUtf8(c.riga)));
        // Only the field that failed is reset, cost to 0,00 and stock to 0; a readable field keeps
        // its text and the value always becomes 0,00.
        EXPECT_EQ(m->txtCosto->text(), QString::fromUtf8(c.costoDopo));
        EXPECT_EQ(m->txtGiacenza->text(), QString::fromUtf8(c.giacenzaDopo));
        EXPECT_EQ(m->txtValore->text(), QStringLiteral("0,00"));
    }
}

TEST_F(MagazzinoTest, FieldRulesOnExitAndEnterChain)
{
    struct Caso {
        QWidget* field; // what takes the focus (the VAT combo forwards to its edit)
        QLineEdit* edit;
        const char* typed;
        const char* after;
    };
    // Each case types into one field, then moves the focus away so its exit rule runs; after is
    // the text expected once the field is left.
    const Caso casi[] = {
        {m->txtCosto, m->txtCosto, "12,34567", "12,3457"},
        {m->txtCosto, m->txtCosto, "", "0,00"},
        {m->txtPrezzo, m->txtPrezzo, "7,5", "7,50"},
        {m->txtPercIva, m->txtPercIva->edit(), "", ""},
        {m->txtPercIva, m->txtPercIva->edit(), "4", "4,00"},
        {m->txtPercIva, m->txtPercIva->edit(), "2a.2", "22,00"},
        {m->txtPrezzo_con_Iva, m->txtPrezzo_con_Iva, ",5", "0,50"},
        {m->txtSottoscorta, m->txtSottoscorta, "", "0"},
        {m->txtGiacenza, m->txtGiacenza, "12.a-3", "123"}, // only digits get in
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.typed);
        c.edit->clear();
        tst::focus(c.field);
        tst::type(c.field, QString::fromUtf8(c.typed));
        tst::focus(m->txtNote);
        EXPECT_EQ(c.edit->text(), QString::fromUtf8(c.after));
    }
    // setText goes round the keyboard filter; on leaving the field the decimal stock 7,5 is
    // rounded to 8.
    m->txtGiacenza->setText(QStringLiteral("7,5"));
    tst::focus(m->txtGiacenza);
    tst::focus(m->txtNote);
    EXPECT_EQ(m->txtGiacenza->text(), QStringLiteral("8"));

    // Enter walks the chain; the VAT combo enters with no entry highlighted.
    tst::focus(m->txtCodice);
    // Return moves the focus down this list, field by field, and from the notes field wraps to the
    // code field.
    const QWidget* expected[] = {m->txtTipologia, m->txtMarca, m->txtModello, m->txtDescrizione,
                                 m->txtAccessori, m->txtFornitore, m->txtRecapiti, m->txtData,
                                 m->txtDocumento, m->txtOrdine, m->txtGiacenza, m->txtSottoscorta,
                                 m->txtCosto, m->txtValore, m->txtPrezzo, m->txtPercIva,
                                 m->txtPrezzo_con_Iva, m->txtCollocazione, m->txtNote, m->txtCodice};
    // An entry is selected first, so the check below shows that entering the combo with Return
    // clears the selection.
    m->txtPercIva->setItemIndex(1);
    for (const QWidget* w : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w);
        if (w == m->txtPercIva) {
            EXPECT_EQ(m->txtPercIva->itemIndex(), -1);
        }
    }
    // The description field refuses the characters °, è, & and / as they are typed, keeping the
    // rest.
    tst::type(m->txtDescrizione, QStringLiteral("Cerchio 15°è&/ok"));
    EXPECT_EQ(m->txtDescrizione->text(), QStringLiteral("Cerchio 15ok"));
}

TEST_F(MagazzinoTest, BrowseDuplicateAndNew)
{
    // Browsing an empty archive gives a message, and the archive file exists afterwards.
    tst::click(m->cmdPrimo);
    EXPECT_EQ(env.lastMessage(), QStringLiteral("L'archivio non contiene nessuna scheda."));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Magazzino.pro"))));

    scrivi(path(QStringLiteral("Magazzino.pro")),
           {articolo({{"Codice", "A-1"}, {"Giacenza", "7,5"}}),
            articolo({{"Codice", "B-2"}, {"Marca", "Pirelli"}, {"Rumore", "71"}, {"File01", "fattura.pdf"},
                      {"Desc01", "Fattura"}, {"Cartella", "Pneumatici"}}),
            articolo({{"Codice", "C-3"}, {"PercIva", "10,00"}})});
    // With no record shown, Avanti loads record 1; a stored stock of 7,5 is shown as stored,
    // without the rounding applied on save.
    tst::click(m->cmdAvanti);
    EXPECT_EQ(m->txtCodice->text(), QStringLiteral("A-1"));
    EXPECT_EQ(m->txtGiacenza->text(), QStringLiteral("7,5"));
    tst::click(m->cmdAvanti);
    EXPECT_EQ(m->lblPosizione->text(), QStringLiteral("2"));
    // Loading also fills the tyre data, the first attachment and the folder label from the record.
    EXPECT_EQ(m->memRumore->text(), QStringLiteral("71"));
    EXPECT_EQ(m->lblFile01->text(), QStringLiteral("fattura.pdf"));
    EXPECT_EQ(m->lblCartella->text(), QStringLiteral("Pneumatici"));
    tst::click(m->cmdUltimo);
    EXPECT_EQ(m->txtPercIva->text(), QStringLiteral("10,00"));
    // Avanti on the last record stays on record 3; Indietro then goes back to 2.
    tst::click(m->cmdAvanti);
    EXPECT_EQ(m->lblPosizione->text(), QStringLiteral("3"));
    tst::click(m->cmdIndietro);
    EXPECT_EQ(m->lblPosizione->text(), QStringLiteral("2"));

    const QByteArray prima = archivio();
    // Duplicating keeps the card's contents but drops its record number, its attachment and its
    // folder, so the next save appends a new record.
    tst::click(m->cmdDuplica);
    EXPECT_EQ(env.lastMessage(),
              QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                             "Al termine premere Salva per inserire la scheda in archivio."));
    EXPECT_TRUE(m->lblPosizione->text().isEmpty());
    EXPECT_TRUE(m->lblFile01->text().isEmpty());
    EXPECT_TRUE(m->lblCartella->text().isEmpty());
    EXPECT_EQ(m->memRumore->text(), QStringLiteral("71"));
    EXPECT_EQ(m->txtMarca->text(), QStringLiteral("Pirelli"));
    tst::click(m->cmdSalva);
    EXPECT_EQ(m->lblPosizione->text(), QStringLiteral("4"));
    const QByteArray dopo = archivio();
    // The append leaves the first three records byte for byte as they were.
    EXPECT_EQ(dopo.left(3 * 4805), prima);
    EXPECT_EQ(campo(dopo, 4, "Marca"), QStringLiteral("Pirelli"));
    EXPECT_TRUE(campo(dopo, 4, "Cartella").isEmpty());

    tst::click(m->cmdNuovo);
    // A new card has no record number, so duplicating it is refused.
    tst::click(m->cmdDuplica);
    EXPECT_EQ(env.lastMessage(),
              QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che "
                             "questa è stata inserita in archivio."));
}

TEST_F(MagazzinoTest, StockAndTyreDialogsWriteOnlyTheEditor)
{
    m->txtGiacenza->clear();
    // The stock dialog shows an empty stock as 0; Totale only computes the total inside the
    // dialog, and Chiudi closes it without applying.
    env.drive([](TForm* f) {
        auto* d = qobject_cast<TfrmGiacenza*>(f);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->txtGiacenza->text(), QStringLiteral("0"));
        EXPECT_EQ(d->txtAggiunta->text(), QStringLiteral("0"));
        EXPECT_EQ(d->txtTotale->text(), QStringLiteral("0"));
        d->txtAggiunta->setText(QStringLiteral("5"));
        tst::click(d->btnTotale);
        tst::click(d->btnChiudi);
    });
    tst::click(m->btnAggiungi);
    // After the dialog is closed without applying, the editor's stock reads 0, not the computed 5.
    EXPECT_EQ(m->txtGiacenza->text(), QStringLiteral("0"));

    m->txtMarca->setText(QStringLiteral(" Michelin "));
    m->memOnde->setText(QStringLiteral("2"));
    // The tyre dialog gets the brand trimmed and the wave count as text with no combo entry
    // selected; Return on the last field wraps the focus to the brand.
    env.drive([](TForm* f) {
        auto* d = qobject_cast<TfrmDatiPneumatici*>(f);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->txtMarca->text(), QStringLiteral("Michelin"));
        EXPECT_EQ(d->txtOnde->text(), QStringLiteral("2"));
        EXPECT_EQ(d->txtOnde->itemIndex(), -1);
        tst::type(d->txtModello, QStringLiteral("Primacy 4 205/55 R16"));
        tst::type(d->txtConsumo, QStringLiteral("AB"));
        tst::type(d->txtRumore, QStringLiteral("69"));
        tst::key(d->txtOnde, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d->txtMarca);
        tst::click(d->btnApplica);
    });
    // Applica copies model, consumption, noise and waves back into the editor only.
    tst::click(m->btnPneumatici);
    EXPECT_EQ(m->txtModello->text(), QStringLiteral("Primacy 4 205/55 R16"));
    EXPECT_EQ(m->memConsumo->text(), QStringLiteral("AB"));
    EXPECT_EQ(m->memRumore->text(), QStringLiteral("69"));
    EXPECT_EQ(m->memOnde->text(), QStringLiteral("2"));
    tst::click(m->cmdNuovo);
    // Neither dialog wrote the archive, and a new card clears the tyre fields.
    EXPECT_TRUE(archivio().isEmpty());
    EXPECT_TRUE(m->memConsumo->text().isEmpty());
}

TEST_F(MagazzinoTest, StockThatIsNotANumberIsNeverAppliedAsZero)
{
    const QString nonValida = QStringLiteral("Attenzione: il campo Giacenza non contiene un numero valido.\r\n\r\n"
                                             "Correggere il campo prima di aggiornare la giacenza.");
    const QString azzerata = QStringLiteral("Attenzione: la giacenza o la quantità non contiene un numero valido "
                                            "ed è stata azzerata.\r\n\r\nControllare i valori prima di applicarli.");
    struct Caso {
        const char* nome;
        const char* giacenza; // in the editor
        const char* aggiunta; // put into the dialog; nullptr: the dialog must not open
        const char* messaggio;
    };
    // Each case gives the stock left in the editor, the quantity pasted into the dialog, or
    // nullptr when the dialog must not open, and the warning expected.
    const Caso casi[] = {
        {"scheda con giacenza illeggibile", "pochi", nullptr, "non valida"},
        {"quantità incollata", "7", "abc", "azzerata"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        env.messages.clear();
        env.modalShown.clear();
        m->txtGiacenza->setText(QString::fromUtf8(c.giacenza));
        bool aperta = false;
        // setText pastes a quantity past the digit filter; Aggiorna then warns, shows the total as
        // 0 and leaves the dialog open.
        if (c.aggiunta) {
            env.drive([&](TForm* f) {
                auto* d = qobject_cast<TfrmGiacenza*>(f);
                ASSERT_TRUE(d);
                aperta = true;
                d->txtAggiunta->setText(QString::fromUtf8(c.aggiunta));
                tst::click(d->btnAggiorna);
                EXPECT_TRUE(d->isVisible()) << "nothing applied, the dialog stays";
                EXPECT_EQ(d->txtTotale->text(), QStringLiteral("0"));
            });
        }
        // An unreadable stock in the editor stops the dialog before it is shown; in both cases the
        // editor's stock keeps its text and exactly one warning is recorded.
        tst::click(m->btnAggiungi);
        EXPECT_EQ(aperta, c.aggiunta != nullptr);
        if (!c.aggiunta) {
            EXPECT_TRUE(env.modalShown.empty());
        }
        EXPECT_EQ(m->txtGiacenza->text(), QString::fromUtf8(c.giacenza));
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
        EXPECT_EQ(env.messages[0].text, c.aggiunta ? azzerata : nonValida);
    }
}

TEST_F(MagazzinoTest, WebSearchEncodesMakeAndModelAsQueryText)
{
    // A brand made only of spaces counts as empty: a warning, focus on the brand, and no page
    // opened.
    m->txtMarca->setText(QStringLiteral("   "));
    tst::click(m->cmdWeb);
    EXPECT_EQ(env.lastMessage(),
              QStringLiteral("Attenzione: per poter effettuare una ricerca sul Web è necessario compilare "
                             "il campo relativo alla marca dell'articolo."));
    EXPECT_EQ(QApplication::focusWidget(), m->txtMarca);
    EXPECT_TRUE(env.opened.empty());

    m->txtMarca->setText(QStringLiteral(" Brembo "));
    // The model holds characters that would otherwise start a new parameter or a fragment in the
    // address.
    m->txtModello->setText(QStringLiteral("P 85/020 &x=1#frammento"));
    tst::click(m->cmdWeb);
    ASSERT_EQ(env.opened.size(), 1u);
    const QUrl url = env.opened[0];
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    EXPECT_EQ(url.host(), QStringLiteral("www.google.com"));
    EXPECT_EQ(url.path(), QStringLiteral("/search"));
    EXPECT_TRUE(url.fragment().isEmpty());
    // Brand, trimmed, and model are joined by one space into the single q parameter, with space,
    // /, &, = and # all percent-encoded.
    EXPECT_EQ(url.query(QUrl::FullyEncoded),
              QStringLiteral("q=Brembo%20P%2085%2F020%20%26x%3D1%23frammento"));

    m->txtModello->clear();
    tst::click(m->cmdWeb);
    // With an empty model the joining space is still sent after the brand.
    EXPECT_EQ(env.opened.back().query(QUrl::FullyEncoded), QStringLiteral("q=Brembo%20"));
}

TEST_F(MagazzinoTest, CardPdfIsWrittenFromTheScreen)
{
    compila();
    m->memRumore->setText(QStringLiteral("71"));
    // The scripted No answers the question asked after the export, so the PDF is written but not
    // opened.
    env.answer(platform::MsgAnswer::No);
    tst::click(m->cmdPDF);
    const QString pdf = path(QStringLiteral("Articolo.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(env.lastMessage(),
              QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\n"
                             "Si vuole aprire il file?"));
    EXPECT_TRUE(env.opened.empty());
    // The file must pass the PDF checker and its extracted text must carry the card fields,
    // including the noise value from the tyre data and the printing time.
    EXPECT_EQ(pdftools::check(pdf).exitCode, 0);
    const QString text = pdftools::flat(pdftools::text(pdf));
    for (const char* s : {"SCHEDA ARTICOLO", "Codice articolo: FO-1234", "Preavviso sottoscorta: 3",
                          "Rumorosità pneumatici: 71", "Fornitore: Ricambi Rossi & C. S.r.l.",
                          "Stampa eseguita in data 15/03/2024 alle ore 10:30:45"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();

    // The second export replaces Articolo.pdf and opens it through the environment by its
    // local-file URL.
    tst::click(m->cmdPDF); // a second export overwrites and opens
    ASSERT_EQ(env.opened.size(), 1u);
    EXPECT_EQ(env.opened[0], QUrl::fromLocalFile(pdf));

    // Printing hands exactly one file to the environment's printer.
    tst::click(m->cmdStampa);
    EXPECT_EQ(env.printedFiles.size(), 1u);
}

TEST_F(MagazzinoTest, AttachmentsAndHelp)
{
    m->lblFile01->setText(QStringLiteral("garanzia.pdf"));
    m->lblDesc01->setText(QStringLiteral("Garanzia"));
    // The attachment dialog is told which editor opened it and gets the card's current attachment;
    // descriptions edited there come back on Applica.
    env.drive([](TForm* f) {
        auto* d = qobject_cast<TfrmAllegaCartella*>(f);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->lblMemory->text(), QStringLiteral("magazzino"));
        EXPECT_EQ(d->txtFile01->text(), QStringLiteral("garanzia.pdf"));
        d->txtDesc01->setText(QStringLiteral("Garanzia 24 mesi"));
        d->txtDesc02->setText(QStringLiteral("Scheda tecnica"));
        tst::click(d->btnApplica);
    });
    tst::click(m->cmdFile);
    EXPECT_EQ(m->lblDesc01->text(), QStringLiteral("Garanzia 24 mesi"));
    EXPECT_EQ(m->lblDesc02->text(), QStringLiteral("Scheda tecnica"));

    // The help dialog's title and body belong to this editor; modalShown records the class name of
    // each modal form shown.
    env.drive([](TForm* f) {
        auto* g = qobject_cast<TfrmGuida*>(f);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->lblTitolo->text(), QStringLiteral("Applicazione Magazzino Autoricambi."));
        const QString body = g->txtGuida->text();
        EXPECT_TRUE(body.startsWith(QStringLiteral("L'applicazione Magazzino Autoricambi")));
        EXPECT_TRUE(body.contains(QStringLiteral("Cerca sul Web apre il motore di ricerca Google")));
        EXPECT_TRUE(body.trimmed().endsWith(QStringLiteral("formato XLS.")));
    });
    tst::click(m->cmdGuida);
    EXPECT_EQ(env.modalShown.back(), QStringLiteral("TfrmGuida"));
}

TEST_F(MagazzinoTest, Screens)
{
    // The window is set back to its normal state so resize takes effect before the screenshots.
    m->setWindowState(Qt::WindowNoState);
    m->resize(1240, 680);
    compila();
    m->txtPercIva->setText(QStringLiteral("22,00"));
    tst::click(m->btnCalcola);
    tst::click(m->btnValore);
    // A four-digit record number checks that the position label has room for it.
    m->lblPosizione->setText(QStringLiteral("1284"));
    tst::focus(m->txtDescrizione);
    tst::shot(m, QStringLiteral("magazzino"));
    tst::nienteTagliato(m, "magazzino");

    m->memConsumo->setText(QStringLiteral("B"));
    m->memOnde->setText(QStringLiteral("2"));
    env.drive([](TForm* f) {
        auto* d = qobject_cast<TfrmDatiPneumatici*>(f);
        d->txtRumore->setText(QStringLiteral("71"));
        tst::focus(d->txtConsumo);
        tst::shot(d, QStringLiteral("dati-pneumatici"));
        tst::nienteTagliato(d, "dati pneumatici");
    });
    tst::click(m->btnPneumatici);
    env.drive([](TForm* f) {
        auto* d = qobject_cast<TfrmGiacenza*>(f);
        d->txtAggiunta->setText(QStringLiteral("4"));
        tst::click(d->btnTotale);
        tst::shot(d, QStringLiteral("giacenza"));
        tst::nienteTagliato(d, "giacenza");
    });
    tst::click(m->btnSottrai);
    // The two dialogs opened in this order, each scripted by drive and checked for clipped
    // content.
    EXPECT_EQ(env.modalShown, (std::vector<QString>{"TfrmDatiPneumatici", "TfrmGiacenza"}));
}

// Maximised on a 1024 x 768 screen the client area is about 1024 x 738: every
// control must be reachable and no caption cut or covered.
TEST_F(MagazzinoTest, FitsA1024By768Screen)
{
    m->setWindowState(Qt::WindowNoState);
    m->resize(1024, 738);
    compila();
    tst::focus(m->txtCodice);
    tst::shot(m, QStringLiteral("magazzino-1024"));

    // The usable area is the form above the status panel; every visible control except the section
    // frames must lie within it.
    const QRect area(0, 0, m->width(), m->height() - m->panInfo->height());
    for (QWidget* w : m->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(m) || qobject_cast<TRectangle*>(w))
            continue;
        const QRect r(w->mapTo(m, QPoint(0, 0)), w->size());
        if (w != m->panInfo) {
            EXPECT_TRUE(area.contains(r)) << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
        // A single-line label's text must fit its content width, or part of the caption would not
        // show.
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty()) {
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
                << l->text().toStdString();
        }
    }
    // Controls side by side in one section never cover each other.
    for (QWidget* s : {(QWidget*)m->shpSezione01, (QWidget*)m->shpSezione02, (QWidget*)m->shpSezione03,
                       (QWidget*)m->shpSezione04}) {
        QList<QWidget*> parts;
        for (QWidget* w : s->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(m) && !qobject_cast<TRectangle*>(w))
                parts << w;
        for (int i = 0; i < parts.size(); ++i)
            for (int j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry()))
                    << parts[i]->metaObject()->className() << " / " << parts[j]->metaObject()->className()
                    << " at " << parts[i]->x() << "," << parts[i]->y() << " and " << parts[j]->x() << ","
                    << parts[j]->y();
    }
}

TEST_F(MagazzinoTest, StartMenuTileHintsAndClosing)
{
    m->Hide();
    frmAvvio->Show();
    // Clicking the warehouse tile on the start form shows the editor and hides the start form.
    tst::click(frmAvvio->imgMagazzino);
    EXPECT_TRUE(m->isVisible());
    EXPECT_FALSE(frmAvvio->isVisible());

    // A mouse move with no buttons is sent straight to the widget, as the hint handlers expect.
    auto move = [](QWidget* w) {
        const QPointF at(5, 5);
        QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    move(m->cmdSalva);
    EXPECT_EQ(m->panInfo->text(), QStringLiteral("Salva la scheda corrente in archivio."));
    move(m->btnScorpora);
    EXPECT_EQ(m->panInfo->text(),
              QStringLiteral("Scorpora il prezzo lordo dell'articolo corrente calcolando l'imponibile in "
                             "base all'aliquota IVA indicata."));
    // Moving over a section frame, which has no hint, empties the status panel.
    move(m->shpSezione02);
    EXPECT_EQ(m->panInfo->text(), QString());

    // Esci hides the editor and brings the start form back.
    tst::click(m->cmdEsci);
    EXPECT_FALSE(m->isVisible());
    EXPECT_TRUE(frmAvvio->isVisible());
}

} // namespace
