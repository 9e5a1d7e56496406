// The fields of the work sheet through real keys: number rules and filters, the Enter
// cycle of the header, the chains of the rows, the Tab order, capitals, lists, stamps.

#include "Fixture.h"

#include <QMouseEvent>

using namespace lavoro_test;

namespace {

// Class name of a widget, used to tag failures; a null pointer prints "(none)", so a lost focus
// still gives a readable message.
QString nome(QWidget* w) { return w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("(none)"); }

// The mouse crossing a control.
void muovi(QWidget* w, QPoint p = QPoint(-1, -1))
{
    // A negative x is the default's marker: the move then lands on the centre of the control's own
    // rectangle.
    if (p.x() < 0)
        p = w->rect().center();
    // A move with no button held and matching local and global points is what a hover delivers, so
    // the control's hint handler runs as it would under the real mouse.
    QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    // sendEvent delivers at once, so the status line can be read on the very next line.
    QApplication::sendEvent(w, &e);
}

// Adds only the helper lascia to LavoroTest; the base SetUp has already opened the editor on year
// 2024.
class CampiLavoroTest : public LavoroTest {
protected:
    // Types into an empty field, then leaves it with Tab.
    QString lascia(TEdit* e, const QString& testo)
    {
        // Clearing first keeps each case free of the text the previous case left on the same
        // field.
        e->clear();
        tst::focus(e);
        // Nothing is typed for an empty case, which then checks what the exit rule does with a
        // blank field.
        if (!testo.isEmpty())
            tst::type(e, testo);
        // Tab takes the focus away, which is when the field's number rule runs, so the text read
        // back is the text after leaving.
        tst::key(e, Qt::Key_Tab);
        return e->text();
    }
};

TEST_F(CampiLavoroTest, NumberFieldsFollowTheirExitRule)
{
    // The row fields live in the details panel, which must be open before they can take the focus.
    tst::click(l->btnDettagli);
    struct Caso {
        TEdit* campo;
        QString digitato;
        QString atteso;
    };
    // Quantity and discount keep two decimals; price keeps up to four, with at least two. A comma
    // alone or two commas give 0,00, and an empty field stays empty. For example, "12,34567"
    // rounds at the fourth place to 12,3457, while "1,255" gives 1,25 and "0,005" gives 0,01.
    const Caso casi[] = {
        {l->txtQuant01, "3", "3,00"},
        {l->txtQuant01, "3,5", "3,50"},
        {l->txtQuant01, "3,25", "3,25"},
        {l->txtQuant01, "0,005", "0,01"},
        {l->txtQuant01, "1,255", "1,25"}, // the binary value lies below the half
        {l->txtQuant01, ",", "0,00"},
        {l->txtQuant01, ",5", "0,50"},
        {l->txtQuant01, "5,", "5,00"},
        {l->txtQuant01, "1,2,3", "0,00"},
        {l->txtQuant01, "", ""},
        {l->txtQuant01, "a1b.2-", "12,00"}, // only digits and ',' get in
        {l->txtQuant20, "123456", "123456,00"},
        {l->txtPrezzo01, "12,5", "12,50"},
        {l->txtPrezzo01, "12,3456", "12,3456"},
        {l->txtPrezzo01, "12,34567", "12,3457"},
        {l->txtPrezzo01, "7", "7,00"},
        {l->txtPrezzo01, "", ""},
        {l->txtPercSconto01, "10", "10,00"},
        {l->txtPercSconto01, "7,5", "7,50"},
        {l->txtPercSconto01, "2,456", "2,46"},
        {l->txtPercSconto01, ",", "0,00"},
        {l->txtPercSconto01, "1,2,3", "0,00"},
        {l->txtPercSconto01, "", ""},
    };
    // The field's class and the typed text tag each failure, since one field appears in many
    // cases.
    for (const Caso& c : casi)
        EXPECT_EQ(lascia(c.campo, c.digitato), c.atteso) << nome(c.campo).toStdString() << " " << c.digitato.toStdString();

    // Closing the panel brings back the header, where the invoice total sits.
    tst::click(l->btnChiudi);
    // Unlike the row fields, an empty total becomes 0,00 on leaving, and its decimals follow the
    // price rule: "0,12345" gives 0,1235, and in "99,99999" the rounding carries into the units,
    // giving 100,00.
    const Caso totale[] = {
        {l->txtTotFattura, "", "0,00"},
        {l->txtTotFattura, ",", "0,00"},
        {l->txtTotFattura, "1,2,3", "0,00"},
        {l->txtTotFattura, "150", "150,00"},
        {l->txtTotFattura, "99,99999", "100,00"},
        {l->txtTotFattura, "0,12345", "0,1235"},
    };
    for (const Caso& c : totale)
        EXPECT_EQ(lascia(c.campo, c.digitato), c.atteso) << c.digitato.toStdString();

    // Backspace, Delete and the arrows work in a number field.
    l->txtTotFattura->clear();
    // Trace: after "123", Left puts the caret between 2 and 3, and Backspace removes the 2.
    tst::type(l->txtTotFattura, QStringLiteral("123"));
    tst::key(l->txtTotFattura, Qt::Key_Left);
    tst::key(l->txtTotFattura, Qt::Key_Backspace);
    tst::key(l->txtTotFattura, Qt::Key_Right);
    // Right has moved the caret to the end, so Delete removes nothing and "13" is left.
    tst::key(l->txtTotFattura, Qt::Key_Delete); // nothing right of the caret
    EXPECT_EQ(l->txtTotFattura->text(), QStringLiteral("13"));
}

TEST_F(CampiLavoroTest, EnterGoesRoundTheHeaderAndBackToItsFirstField)
{
    // CampiTestata gives the header fields in Enter order, and the loop below relies on exactly 32
    // of them.
    const QList<QWidget*> ciclo = l->CampiTestata();
    ASSERT_EQ(ciclo.size(), 32);
    tst::focus(l->txtVeicolo);
    // Step i expects ciclo[i % 32], so the 32nd Enter wraps round to ciclo[0], the field the cycle
    // started from.
    for (int i = 1; i <= 32; ++i) {
        QWidget* atteso = ciclo[i % 32];
        // The key goes to whatever holds the focus now, so each step follows the editor's own move
        // and not a planned target.
        tst::key(focus(), Qt::Key_Return);
        QWidget* f = focus();
        // A combo edit holds the focus for its edit.
        if (auto* c = qobject_cast<TComboEdit*>(atteso); c && f == c->edit())
            f = c;
        ASSERT_EQ(f, atteso) << "step " << i;
        // A field reached by Enter must also be on screen, not merely able to take the focus.
        EXPECT_TRUE(f->isVisible());
    }
    EXPECT_EQ(focus(), l->txtVeicolo);
    // A few links by name.
    tst::focus(l->txtOlio);
    // Enter links differ from Tab: Tab goes from txtOlio to txtCliente and from txtPagamento to
    // txtVeicolo, while Enter goes to txtNumScheda and txtCliente.
    tst::key(l->txtOlio, Qt::Key_Return);
    EXPECT_EQ(focus(), l->txtNumScheda);
    tst::focus(l->txtPagamento);
    tst::key(l->txtPagamento, Qt::Key_Return);
    EXPECT_EQ(focus(), l->txtCliente);
    // Enter moves on without typing anything, and the total's rule runs on leaving.
    l->txtTotFattura->setText(QStringLiteral("5"));
    tst::focus(l->txtTotFattura);
    // The eff frame marks the field being edited; it must follow the focus, which 127 and 128
    // check after the move.
    EXPECT_TRUE(l->effTotFattura->isVisible());
    tst::key(l->txtTotFattura, Qt::Key_Return);
    EXPECT_EQ(focus(), l->txtDataRiconsegna);
    EXPECT_EQ(l->txtTotFattura->text(), QStringLiteral("5,00"));
    EXPECT_FALSE(l->effTotFattura->isVisible());
    EXPECT_TRUE(l->effDataRiconsegna->isVisible());
}

TEST_F(CampiLavoroTest, RowsChainInsideTheRowAndEndAtTheExemptBox)
{
    tst::click(l->btnDettagli);
    // Rows 1, 5 and 20 cover the first row, a middle row and the last.
    for (int n : {1, 5, 20}) {
        const TfrmLavoro::RigaDettaglio r = l->Riga(n);
        tst::focus(r.txtQuant);
        // chkEs appears twice because Enter on the exempt box leaves the focus there, so the row's
        // chain stops at the box.
        for (QWidget* atteso : std::initializer_list<QWidget*>{r.txtCodice, r.txtDescrizione, r.txtPrezzo,
                                                               r.txtPercSconto, r.chkEs, r.chkEs}) {
            tst::key(focus(), Qt::Key_Return);
            EXPECT_EQ(focus(), atteso) << n;
        }
        EXPECT_FALSE(r.chkEs->isChecked()); // Enter does not tick the box
    }
    // Tab, unlike Enter, leaves the box of row 5 for the quantity of row 6.
    tst::focus(l->chkEs05);
    tst::key(l->chkEs05, Qt::Key_Tab);
    EXPECT_EQ(focus(), l->txtQuant06);
    // Riga(n) maps a row number to the numbered widgets, here the code field of row 7.
    EXPECT_EQ(l->Riga(7).txtCodice, l->txtCodice07);
}

TEST_F(CampiLavoroTest, TabRunsRowByRowAndNeverReachesTheCoveredHeader)
{
    tst::click(l->btnDettagli);
    // Opening the panel puts the focus on the first quantity.
    ASSERT_EQ(focus(), l->txtQuant01);
    QList<QWidget*> attesi;
    // Each row adds five stops after its quantity, followed by the next row's quantity: 20 × 5 +
    // 19 = 119 stops.
    for (int n = 1; n <= 20; ++n) {
        const TfrmLavoro::RigaDettaglio r = l->Riga(n);
        attesi << r.txtCodice << r.txtDescrizione << r.txtPrezzo << r.txtPercSconto << r.chkEs;
        if (n < 20)
            attesi << l->Riga(n + 1).txtQuant;
    }
    // After the last box come Close, Print and then a wrap to txtQuant01; no header field lying
    // under the panel is ever reached.
    attesi << l->btnChiudi << l->btnStampa << l->txtQuant01;
    for (QWidget* atteso : attesi) {
        tst::key(focus(), Qt::Key_Tab);
        ASSERT_EQ(focus(), atteso) << nome(atteso).toStdString();
    }
    // Backwards from the first row: still inside the panel.
    for (int i = 0; i < 5; ++i) {
        // Shift+Tab five times from the first row must also stay among the panel's controls.
        tst::key(focus(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_TRUE(l->panDettagli->isAncestorOf(focus())) << i;
    }
    // Closed, the header is back: Tab from the first field follows the header order.
    tst::click(l->btnChiudi);
    // Closing the panel returns the focus to the button that opened it.
    EXPECT_EQ(focus(), l->btnDettagli);
    tst::key(l->btnDettagli, Qt::Key_Tab);
    EXPECT_EQ(focus(), l->txtFattura);
    tst::focus(l->txtPagamento);
    tst::key(l->txtPagamento, Qt::Key_Tab);
    EXPECT_EQ(focus(), l->txtVeicolo);
    tst::focus(l->txtTarga);
    tst::key(l->txtTarga, Qt::Key_Tab);
    EXPECT_EQ(focus(), l->chkGaranzia);
}

TEST_F(CampiLavoroTest, TabFollowsTheHeaderOrder)
{
    // The list ends with txtNumScheda again, so the loop also checks that Tab wraps from the last
    // field to the first.
    const QList<QWidget*> ordine = {
        l->txtNumScheda, l->txtData, l->txtPagamento, l->txtVeicolo, l->txtMarca, l->txtColore,
        l->txtImmatricolazione, l->txtAlimentazione, l->txtTarga, l->chkGaranzia, l->txtCarburante, l->txtKm,
        l->txtTagliando, l->txtOlio, l->txtCliente, l->txtCodFisc, l->txtRecapito, l->txtIndirizzoRes,
        l->txtDataAccetta, l->txtOraAccetta, l->txtLuogo, l->txtMeccanico, l->txtAnomalie, l->txtControlli,
        l->txtLavori, l->txtRicambi, l->txtRaccomandazioni, l->txtStato, l->txtAnnotazioni, l->btnDettagli,
        l->txtFattura, l->txtTotFattura, l->txtDataRiconsegna, l->txtOraRiconsegna, l->chkRiconsegnato,
        l->txtNumScheda};
    // Given text, the field shows on arrival by Tab whether Tab selects all of it.
    l->txtTagliando->setText(QStringLiteral("05/2025"));
    tst::focus(l->txtNumScheda);
    for (int i = 1; i < ordine.size(); ++i) {
        tst::key(focus(), Qt::Key_Tab);
        QWidget* f = focus();
        if (auto* c = qobject_cast<TComboEdit*>(ordine[i]); c && f == c->edit())
            f = c;
        ASSERT_EQ(f, ordine[i]) << "step " << i;
        if (ordine[i] == l->txtTagliando) {
            EXPECT_EQ(l->txtTagliando->selectedText(), QStringLiteral("05/2025"));
        }
    }
    // After the wrap to txtNumScheda, Shift+Tab must go back to the last stop of the header.
    tst::key(focus(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), l->chkRiconsegnato);
}

TEST_F(CampiLavoroTest, KeyFiltersCapitalsAndLists)
{
    tst::click(l->btnDettagli);
    // The description drops &, <, >, /, £ and è but keeps letters, digits, spaces and °.
    tst::type(l->txtDescrizione02, QStringLiteral("Olio & filtro <5W30> 1/2 £ è ° ok"));
    EXPECT_EQ(l->txtDescrizione02->text(), QStringLiteral("Olio  filtro 5W30 12   ° ok"));
    // The code field takes the same kind of characters unchanged.
    tst::type(l->txtCodice02, QStringLiteral("A/1&<è>"));
    EXPECT_EQ(l->txtCodice02->text(), QStringLiteral("A/1&<è>"));
    // The seventh digit is refused because the quantity field holds six characters, the same
    // capacity RecordGrezzo uses for kQuant.
    tst::type(l->txtQuant02, QStringLiteral("1234567"));
    EXPECT_EQ(l->txtQuant02->text(), QStringLiteral("123456")); // capacity 6
    tst::click(l->btnChiudi);

    // Plate and tax code are turned to capitals and lose every blank, inside or around the text.
    tst::type(l->txtTarga, QStringLiteral("ab 12"));
    EXPECT_EQ(l->txtTarga->text(), QStringLiteral("AB12"));
    tst::type(l->txtCodFisc, QStringLiteral(" ab12 "));
    EXPECT_EQ(l->txtCodFisc->text(), QStringLiteral("AB12"));
    tst::type(l->txtVeicolo, QStringLiteral(" auto "));
    EXPECT_EQ(l->txtVeicolo->text(), QStringLiteral(" auto ")); // other fields take text as typed

    // A list proposal fills the field; taking the focus clears only the selection.
    EXPECT_EQ(l->txtCarburante->count(), 5);
    EXPECT_EQ(l->txtCarburante->itemText(2), QStringLiteral("Metà"));
    EXPECT_EQ(l->txtLuogo->itemText(1), QStringLiteral("Su strada"));
    EXPECT_EQ(l->txtStato->itemText(3), QStringLiteral("Revisionato"));
    // setItemIndex(2) writes that item's text into the field.
    l->txtStato->setItemIndex(2);
    EXPECT_EQ(l->txtStato->text(), QStringLiteral("Riparato"));
    tst::focus(l->txtAnnotazioni);
    // The key goes to txtRaccomandazioni, whose Enter leads to txtStato; arriving resets the index
    // to -1 but keeps the text and lights the field's frame.
    tst::key(l->txtRaccomandazioni, Qt::Key_Return); // arrives from the chain
    EXPECT_EQ(l->txtStato->itemIndex(), -1);
    EXPECT_EQ(l->txtStato->text(), QStringLiteral("Riparato"));
    EXPECT_TRUE(l->effStato->isVisible());
    // Text outside the list is accepted as typed.
    tst::type(l->txtCarburante, QStringLiteral("Quasi vuoto"));
    EXPECT_EQ(l->txtCarburante->text(), QStringLiteral("Quasi vuoto"));
}

TEST_F(CampiLavoroTest, StampsWriteTodayAndTheTimeWithoutMovingTheFocus)
{
    tst::focus(l->txtMeccanico);
    // env.clock fixes the time the stamps read; 09:05:59 gives "09:05", so the seconds are
    // dropped, not rounded.
    env.clock = QDateTime(QDate(2024, 3, 5), QTime(9, 5, 59));
    tst::click(l->impOraAccetta);
    EXPECT_EQ(l->txtOraAccetta->text(), QStringLiteral("09:05"));
    tst::click(l->impDataAccetta);
    EXPECT_EQ(l->txtDataAccetta->text(), QStringLiteral("05/03/2024"));
    env.clock = QDateTime(QDate(2024, 12, 31), QTime(14, 30));
    // An old value is replaced whole, not added to.
    l->txtOraRiconsegna->setText(QStringLiteral("vecchia"));
    tst::click(l->impOraRiconsegna);
    EXPECT_EQ(l->txtOraRiconsegna->text(), QStringLiteral("14:30"));
    // Both date stamps are clicked before checking, so neither click may disturb the other field.
    tst::click(l->impDataRiconsegna);
    tst::click(l->impData);
    EXPECT_EQ(l->txtDataRiconsegna->text(), QStringLiteral("31/12/2024"));
    EXPECT_EQ(l->txtData->text(), QStringLiteral("31/12/2024"));
    // Focus stays where it was through all four stamp clicks.
    EXPECT_EQ(focus(), l->txtMeccanico);
}

TEST_F(CampiLavoroTest, HintsOnTheStatusLine)
{
    // The status line's text before any hover.
    EXPECT_EQ(l->panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    const std::pair<QWidget*, QString> casi[] = {
        {l->cmdSalva, QStringLiteral("Salva o aggiorna la Scheda di Lavoro corrente.")},
        {l->cmdRiconsegnati, QStringLiteral("Visualizza il riepilogo dei veicoli non riconsegnati ai clienti.")},
        {l->impOraAccetta, QStringLiteral("Indica l'ora corrente.")},
        {l->chkRiconsegnato, QStringLiteral("Indica che il veicolo è stato riconsegnato al cliente.")},
        {l->btnDettagli, QStringLiteral("Visualizza l'elenco dettagliato dei prodotti e servizi forniti.")},
    };
    // After each hint, a move onto the background at (2,2) must empty the line, so the next hint
    // cannot be text left over from the previous one.
    for (const auto& [w, hint] : casi) {
        muovi(w);
        EXPECT_EQ(l->panInfo->text(), hint);
        muovi(l->shpSfondo, QPoint(2, 2));
        EXPECT_TRUE(l->panInfo->text().isEmpty());
    }
    // Row controls have their own hints, shown only once the panel is open.
    tst::click(l->btnDettagli);
    muovi(l->impMag04);
    EXPECT_EQ(l->panInfo->text(), QStringLiteral("Importa i dati dell'articolo dal magazzino."));
    muovi(l->chkEs04);
    EXPECT_EQ(l->panInfo->text(), QStringLiteral("Contrassegna come articolo esente da IVA."));
}

} // namespace
