/*
 * Drives the fleet editor form through its controls and checks what it shows, what it reports and
 * what lands in the archive file. Each test starts from `SetUp`, which shows the form normal-sized
 * at 1000×700 and makes it active, with an empty archive at first. `scriviArchivio` and `veicolo`
 * prepare raw records before a test clicks, and `leggiArchivio` splits the file back into records
 * afterwards. Messages from the form collect in `env.messages`; tests that count them clear the
 * list before the click they check.
 */
#include "support/Harness.h"

#include "common/Archivio.h"
#include "common/Schede.h"
#include "registers/Flotta.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QAbstractItemView>
#include <QMouseEvent>
#include <QTest>

using platform::MsgKind;

namespace {

// Expected after the first save of a card that has no position yet, as
// `SaveAppendsThenUpdatesTheSameCard` shows.
const QString kInserita = QStringLiteral("La scheda corrente è stata inserita in archivio.");
// Expected when the card on screen already has a position and Save overwrites it.
const QString kModificata =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
// Shown by the navigation buttons when the archive holds no record.
const QString kVuoto = QStringLiteral("L'archivio non contiene nessuna scheda.");

// A stored vehicle card built field by field.
QByteArray veicolo(const QString& marca, const QString& modello, const QString& targa,
                   const QString& disponibile = QStringLiteral("No"))
{
    // Only these five fields are set; every other field keeps what the `TSchedaAutomezzo`
    // constructor leaves.
    TSchedaAutomezzo s;
    s.imposta("Veicolo", QStringLiteral("Autovettura"));
    s.imposta("Marca", marca);
    s.imposta("Modello", modello);
    s.imposta("Targa", targa);
    s.imposta("Disponibile", disponibile);
    return s.dati();
}

// Fixture shared by every test below; each test starts on a new, empty card.
class FlottaEditorTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        frmFlotta->Show();
        // The whole card inside the (small) offscreen screen.
        frmFlotta->showNormal();
        frmFlotta->resize(1000, 700);
        // Activating the form lets the `QApplication::focusWidget` checks see its controls.
        tst::activate(frmFlotta);
    }

    TfrmFlotta* f() { return frmFlotta; }

    // Records are written back to back with no header, so card n starts at (n-1) times the record
    // size; the whole file is replaced.
    void scriviArchivio(const std::vector<QByteArray>& schede)
    {
        QByteArray all;
        for (const QByteArray& s : schede)
            all += s;
        writeFile(QString::fromLatin1(FileFlotta), all);
    }

    std::vector<TSchedaAutomezzo> leggiArchivio()
    {
        const QByteArray all = readFile(QString::fromLatin1(FileFlotta));
        std::vector<TSchedaAutomezzo> out;
        // The loop condition drops a trailing partial record: a file two and a half records long
        // yields two records.
        for (int off = 0; off + TSchedaAutomezzo::Dimensione <= all.size();
             off += TSchedaAutomezzo::Dimensione) {
            TSchedaAutomezzo s;
            // Raw copy of one stored record into the card's buffer, with no conversion.
            memcpy(s.datiScrivibili(), all.constData() + off, TSchedaAutomezzo::Dimensione);
            out.push_back(s);
        }
        return out;
    }

    // Fills just the four fields Save requires, by typing, so the controls' filters run as for a
    // user.
    void compilaMinimo(const QString& marca, const QString& targa)
    {
        tst::type(f()->txtVeicolo, QStringLiteral("Autovettura"));
        tst::type(f()->txtMarca, marca);
        tst::type(f()->txtModello, QStringLiteral("Panda"));
        tst::type(f()->txtTarga, targa);
    }
};

// State right after `SetUp`: no position, focus on the vehicle type, and the ready text in the
// status panel.
TEST_F(FlottaEditorTest, OpensOnEmptyNewCard)
{
    EXPECT_EQ(f()->caption(), QStringLiteral(" Tarvolo - Parco Automezzi"));
    EXPECT_TRUE(f()->lblPosizione->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f()->txtVeicolo);
    EXPECT_EQ(f()->panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    // Fixed item counts of the vehicle-type and fuel lists.
    EXPECT_EQ(f()->txtVeicolo->count(), 19);
    EXPECT_EQ(f()->txtAlimentazione->count(), 6);
    EXPECT_EQ(f()->txtStato->itemText(5), QStringLiteral("Da rottamare"));
    // Every field of the record has exactly one control.
    EXPECT_TRUE(f()->Campi().Verifica().isEmpty()) << f()->Campi().Verifica().join(", ").toStdString();
}

// Return moves focus to the next field; the loop runs once per field, so the last Return must wrap
// to the first field.
TEST_F(FlottaEditorTest, EnterChainRunsThroughEveryFieldAndWraps)
{
    const auto campi = f()->campi();
    ASSERT_EQ(campi.size(), 30u);
    tst::focus(campi[0]);
    for (size_t i = 1; i <= campi.size(); ++i) {
        tst::key(QApplication::focusWidget(), Qt::Key_Return);
        // `i % campi.size()` gives index 0 when i is 30, the wrap back to `txtVeicolo`.
        EXPECT_EQ(QApplication::focusWidget(), campi[i % campi.size()]) << "after field " << i - 1;
    }
    // Enter wrote nothing into any field.
    for (QWidget* c : campi)
        EXPECT_TRUE(c->findChild<QLineEdit*>() ? c->findChild<QLineEdit*>()->text().isEmpty()
                                               : static_cast<QLineEdit*>(c)->text().isEmpty());
}

// Filtered fields drop rejected characters as they are typed, and some fields also upper-case.
TEST_F(FlottaEditorTest, FiltersAndUpperCasing)
{
    tst::type(f()->txtMarca, QStringLiteral("Citroën ãè°&/<x"));
    EXPECT_EQ(f()->txtMarca->text(), QStringLiteral("Citron ãx"));
    // A blank typed at the end vanishes at once; one typed between characters stays.
    tst::type(f()->txtTarga, QStringLiteral("ab 12"));
    EXPECT_EQ(f()->txtTarga->text(), QStringLiteral("AB12"));
    // The caret moves before '2', so the blank typed next lands between characters and is kept,
    // and 'x' becomes 'X'.
    tst::key(f()->txtTarga, Qt::Key_Left);
    tst::type(f()->txtTarga, QStringLiteral(" x"));
    EXPECT_EQ(f()->txtTarga->text(), QStringLiteral("AB1 X2"));
    // The trailing blank is removed and the rest upper-cased.
    tst::type(f()->txtCodFisc, QStringLiteral("rssmra80a01h501u "));
    EXPECT_EQ(f()->txtCodFisc->text(), QStringLiteral("RSSMRA80A01H501U"));
    // The letter is refused in the consumption field, while digits and the comma pass.
    tst::type(f()->txtLitro, QStringLiteral("1a8,5"));
    EXPECT_EQ(f()->txtLitro->text(), QStringLiteral("18,5"));
    // Free fields take anything, the combo edits included.
    tst::type(f()->txtVeicolo, QStringLiteral("Quad <4x4>"));
    EXPECT_EQ(f()->txtVeicolo->text(), QStringLiteral("Quad <4x4>"));
    // MaxLength limits typing only (at the end of the text: reached by the program the
    // field selects its text, and typing would replace it).
    tst::key(f()->txtCodFisc, Qt::Key_End);
    // "RSSMRA80A01H501U" already has 16 characters, so the three extra letters are refused.
    tst::type(f()->txtCodFisc, QStringLiteral("XYZ"));
    EXPECT_EQ(f()->txtCodFisc->text().size(), 16);
    // Screenshot of the filled card, used for visual inspection.
    tst::shot(f()->panContainer, "flotta_filtri");
}

TEST_F(FlottaEditorTest, UpperCasingKeepsTheCaretWhereTheUserTypes)
{
    // Both upper-casing fields must behave the same.
    for (TEdit* campo : {f()->txtTarga, f()->txtCodFisc}) {
        tst::type(campo, QStringLiteral("ABC"));
        tst::key(campo, Qt::Key_Left);
        tst::key(campo, Qt::Key_Left);
        // Two Lefts put the caret after 'A', so "xy" is inserted there and upper-cased: "AXYBC".
        tst::type(campo, QStringLiteral("xy"));
        EXPECT_EQ(campo->text(), QStringLiteral("AXYBC"));
        // Leading blanks go, and the caret moves back with the text.
        campo->setText(QStringLiteral("  AB"));
        // Position 3 lies between 'A' and 'B' in "  AB"; typing 'z' makes "  AZB", the two leading
        // blanks go, and the caret moves from 4 to 2.
        campo->setCursorPosition(3);
        tst::type(campo, QStringLiteral("z"));
        EXPECT_EQ(campo->text(), QStringLiteral("AZB"));
        EXPECT_EQ(campo->cursorPosition(), 2);
    }
}

// The value is normalised only when focus leaves the field, and `effLitro` is visible only while
// the field has focus.
TEST_F(FlottaEditorTest, LitroKeepsADecimalFigureAndTurnsTheRestToZero)
{
    struct Caso {
        QString valore;
        QString atteso;
    } casi[] = {{QStringLiteral("12,5"), QStringLiteral("12,5")},
                {QStringLiteral("12,50"), QStringLiteral("12,5")},
                {QStringLiteral(""), QStringLiteral("")},
                {QStringLiteral(" 12"), QStringLiteral("12")},
                {QStringLiteral("12 km"), QStringLiteral("0")},
                {QStringLiteral("1.5"), QStringLiteral("0")},
                {QStringLiteral("18"), QStringLiteral("18")}};
    for (const Caso& c : casi) {
        // `setText` bypasses the typing filter, so values the filter would refuse still reach the
        // check made on leaving.
        f()->txtLitro->setText(c.valore); // as a loaded card would put it
        tst::focus(f()->txtLitro);
        EXPECT_TRUE(f()->effLitro->isVisible());
        tst::focus(f()->txtUso);
        EXPECT_FALSE(f()->effLitro->isVisible());
        // Trace: "12,50" keeps one decimal figure and becomes "12,5"; "1.5" and "12 km" are not
        // accepted and become "0".
        EXPECT_EQ(f()->txtLitro->text(), c.atteso) << c.valore.toStdString();
    }
}

TEST_F(FlottaEditorTest, ComboEditsLoseTheirSelectionOnFocusButKeepText)
{
    f()->txtAlimentazione->setCurrentIndex(1);
    EXPECT_EQ(f()->txtAlimentazione->text(), QStringLiteral("Diesel"));
    tst::focus(f()->txtAlimentazione);
    // Focusing clears the list selection (index -1) but leaves the edit text.
    EXPECT_EQ(f()->txtAlimentazione->itemIndex(), -1);
    EXPECT_EQ(f()->txtAlimentazione->text(), QStringLiteral("Diesel"));
    for (auto [combo, nome] : {std::pair<TComboEdit*, const char*>{f()->txtVeicolo, "flotta_combo_veicolo"},
                               {f()->txtAlimentazione, "flotta_combo_alimentazione"},
                               {f()->txtStato, "flotta_combo_stato"}}) {
        combo->showPopup();
        // Lets the popup be laid out and painted before its window is captured.
        QApplication::processEvents();
        tst::shot(combo->view()->window(), QString::fromLatin1(nome));
        combo->hidePopup();
    }
}

TEST_F(FlottaEditorTest, SaveChecksTheFourRequiredFieldsInOrder)
{
    struct Caso {
        QString veicolo, marca, modello, targa;
        QString messaggio;
        QWidget* focus;
    } casi[] = {
        {"", "", "", "", "il tipo di veicolo", f()->txtVeicolo},
        {"Camper", "   ", "X", "Y", "la marca del veicolo", f()->txtMarca},
        {"Camper", "Fiat", "", "Y", "il modello del veicolo", f()->txtModello},
        {"Camper", "Fiat", "Ducato", " ", "la targa del veicolo", f()->txtTarga},
    };
    // Each case fills the fields before the missing one, so only the first missing field is named;
    // the blank-only values show that blanks count as empty.
    for (const Caso& c : casi) {
        env.messages.clear();
        f()->txtVeicolo->setText(c.veicolo);
        f()->txtMarca->setText(c.marca);
        f()->txtModello->setText(c.modello);
        f()->txtTarga->setText(c.targa);
        tst::click(f()->cmdSalva);
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
        EXPECT_EQ(env.messages[0].text,
                  QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ") +
                      c.messaggio + QLatin1Char('.'))
            << c.messaggio.toStdString();
        // The form moves focus to the field it asked for.
        EXPECT_EQ(QApplication::focusWidget(), c.focus);
        // A rejected save never creates the archive file.
        EXPECT_FALSE(QFile::exists(path(QString::fromLatin1(FileFlotta))));
    }
}

TEST_F(FlottaEditorTest, SaveAppendsThenUpdatesTheSameCard)
{
    compilaMinimo(QStringLiteral("Fiat"), QStringLiteral("AB123CD"));
    // Typed with surrounding blanks to compare the control text with the stored text below.
    tst::type(f()->txtNote, QStringLiteral("  tagliando fatto  "));
    tst::click(f()->chkDisponibile);
    // Set directly, since the attachment labels are not typed into.
    f()->lblFile01->setText(QStringLiteral("libretto.pdf"));
    tst::click(f()->cmdSalva);
    EXPECT_EQ(env.lastMessage(), kInserita);
    EXPECT_EQ(env.messages.back().kind, MsgKind::Information);
    EXPECT_EQ(f()->lblPosizione->text(), QStringLiteral("1"));
    // The controls keep the text as typed.
    EXPECT_EQ(f()->txtNote->text(), QStringLiteral("  tagliando fatto  "));

    tst::type(f()->txtColore, QStringLiteral("Rosso"));
    // The card now has position 1, so this save overwrites record 1 instead of appending; the
    // archive still holds one record.
    tst::click(f()->cmdSalva);
    EXPECT_EQ(env.lastMessage(), kModificata);
    EXPECT_EQ(f()->lblPosizione->text(), QStringLiteral("1"));

    const auto schede = leggiArchivio();
    ASSERT_EQ(schede.size(), 1u);
    EXPECT_EQ(schede[0].testo("Colore"), QStringLiteral("Rosso"));
    // The raw stored Note has the surrounding blanks removed, though the control kept them.
    EXPECT_EQ(schede[0].vista().grezzo(schede[0].tracciato().indiceDi("Note")),
              QStringLiteral("tagliando fatto"));
    // The checked box is stored as "Sì".
    EXPECT_EQ(schede[0].testo("Disponibile"), QStringLiteral("Sì"));
    EXPECT_EQ(schede[0].testo("File01"), QStringLiteral("libretto.pdf"));
    // The flag's exact bytes.
    const QByteArray raw = readFile(QString::fromLatin1(FileFlotta));
    EXPECT_EQ(raw.mid(1875, 3), QByteArray("\x02\x53\xEC", 3));
}

// Conducente stores at most 50 characters: 60 'N's are saved as the first 50.
TEST_F(FlottaEditorTest, LongOwnerIsStoredCutToItsCapacity)
{
    compilaMinimo(QStringLiteral("Fiat"), QStringLiteral("AB123CD"));
    const QString lungo = QString(60, QLatin1Char('N'));
    f()->txtConducente->setText(lungo); // as the customer picker writes it
    tst::click(f()->cmdSalva);
    EXPECT_EQ(leggiArchivio().at(0).testo("Conducente"), lungo.left(50));
}

TEST_F(FlottaEditorTest, NavigationOverAFilledArchive)
{
    scriviArchivio({veicolo("Fiat", "Panda", "AA111AA", "Sì"), veicolo("Lancia", "Ypsilon", "BB222BB"),
                    veicolo("Iveco", "Daily", "CC333CC", "??")});
    // Previous and Next on a new card both show card 1.
    tst::click(f()->cmdIndietro);
    EXPECT_EQ(f()->lblPosizione->text(), QStringLiteral("1"));
    EXPECT_TRUE(f()->chkDisponibile->isChecked());
    // After New, Next shows card 1, just as Previous did.
    tst::click(f()->cmdNuovo);
    tst::click(f()->cmdAvanti);
    EXPECT_EQ(f()->lblPosizione->text(), QStringLiteral("1"));
    EXPECT_EQ(f()->txtMarca->text(), QStringLiteral("Fiat"));
    tst::click(f()->cmdAvanti);
    EXPECT_EQ(f()->txtMarca->text(), QStringLiteral("Lancia"));
    EXPECT_FALSE(f()->chkDisponibile->isChecked());
    tst::click(f()->cmdUltimo);
    EXPECT_EQ(f()->lblPosizione->text(), QStringLiteral("3"));
    EXPECT_EQ(f()->txtVeicolo->text(), QStringLiteral("Autovettura"));
    // A flag neither "Sì" nor "No" leaves the box as it was.
    EXPECT_FALSE(f()->chkDisponibile->isChecked());
    // Next on the last card does nothing.
    tst::click(f()->cmdAvanti);
    EXPECT_EQ(f()->lblPosizione->text(), QStringLiteral("3"));
    // First, then Previous on card 1: the position stays 1 and no message appears.
    tst::click(f()->cmdPrimo);
    EXPECT_EQ(f()->txtTarga->text(), QStringLiteral("AA111AA"));
    tst::click(f()->cmdIndietro);
    EXPECT_EQ(f()->lblPosizione->text(), QStringLiteral("1"));
    // No move over a non-empty archive shows any box.
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(FlottaEditorTest, NavigationOverAnEmptyArchive)
{
    // A made-up position, to prove First, Previous and Last leave the label untouched.
    f()->lblPosizione->setText(QStringLiteral("4"));
    for (TImage* b : {f()->cmdPrimo, f()->cmdIndietro, f()->cmdUltimo}) {
        env.messages.clear();
        tst::click(b);
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].text, kVuoto);
        EXPECT_EQ(env.messages[0].kind, MsgKind::Information);
        EXPECT_EQ(f()->lblPosizione->text(), QStringLiteral("4"));
    }
    // Next shows the same message but clears the position.
    tst::click(f()->cmdAvanti);
    EXPECT_EQ(env.lastMessage(), kVuoto);
    EXPECT_TRUE(f()->lblPosizione->text().isEmpty());
    // The archive file exists after these clicks, although the archive is still empty.
    EXPECT_TRUE(QFile::exists(path(QString::fromLatin1(FileFlotta))));
}

TEST_F(FlottaEditorTest, ArchiveFailureIsAnError)
{
    // A folder where the archive should be: it cannot be opened as a file.
    QDir(env.folder).mkdir(QString::fromLatin1(FileFlotta));
    compilaMinimo(QStringLiteral("Fiat"), QStringLiteral("AB123CD"));
    // Save, First and Next each show one Error box with the archive message.
    for (TImage* b : {f()->cmdSalva, f()->cmdPrimo, f()->cmdAvanti}) {
        env.messages.clear();
        tst::click(b);
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, MsgKind::Error);
        EXPECT_EQ(env.messages[0].text, MessaggioArchivio());
    }
    // Neither a card nor a position was loaded or saved.
    EXPECT_TRUE(f()->lblPosizione->text().isEmpty());
}

TEST_F(FlottaEditorTest, DuplicateKeepsDataAndDropsAttachmentsAndNumber)
{
    // A new card without a position cannot be duplicated; only a warning appears.
    tst::click(f()->cmdDuplica);
    EXPECT_EQ(env.lastMessage(), QStringLiteral("Attenzione: la duplicazione di una scheda può "
                                                "avvenire soltanto dopo che questa è stata "
                                                "inserita in archivio."));
    EXPECT_EQ(env.messages.back().kind, MsgKind::Warning);

    // The fourth card carries an attachment and its description, which duplication must drop.
    TSchedaAutomezzo quarta;
    quarta.imposta("Veicolo", QStringLiteral("Furgone"));
    quarta.imposta("Marca", QStringLiteral("Iveco"));
    quarta.imposta("Modello", QStringLiteral("Daily"));
    quarta.imposta("Targa", QStringLiteral("DD444DD"));
    quarta.imposta("Disponibile", QStringLiteral("Sì"));
    quarta.imposta("File02", QStringLiteral("polizza.pdf"));
    quarta.imposta("Desc02", QStringLiteral("Polizza"));
    scriviArchivio({veicolo("A", "a", "1"), veicolo("B", "b", "2"), veicolo("C", "c", "3"),
                    quarta.dati()});
    tst::click(f()->cmdUltimo);
    EXPECT_EQ(f()->lblFile02->text(), QStringLiteral("polizza.pdf"));
    // Focus starts away from the first field, to see duplication move it back to `txtVeicolo`.
    tst::focus(f()->txtNote);
    tst::click(f()->cmdDuplica);
    EXPECT_EQ(env.lastMessage(),
              QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda "
                             "corrente.\n\r\n\rAl termine premere Salva per inserire la scheda "
                             "in archivio."));
    // The duplicate has no position and no attachment, but keeps data and flag.
    EXPECT_TRUE(f()->lblPosizione->text().isEmpty());
    EXPECT_TRUE(f()->lblFile02->text().isEmpty());
    EXPECT_TRUE(f()->lblDesc02->text().isEmpty());
    EXPECT_EQ(f()->txtMarca->text(), QStringLiteral("Iveco"));
    EXPECT_TRUE(f()->chkDisponibile->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), f()->txtVeicolo);
    // Saving the duplicate appends it as record 5.
    tst::click(f()->cmdSalva);
    EXPECT_EQ(f()->lblPosizione->text(), QStringLiteral("5"));
    const auto schede = leggiArchivio();
    ASSERT_EQ(schede.size(), 5u);
    EXPECT_EQ(schede[4].testo("Targa"), QStringLiteral("DD444DD"));
    EXPECT_TRUE(schede[4].testo("File02").isEmpty());
    // The source record keeps its attachment.
    EXPECT_EQ(schede[3].testo("File02"), QStringLiteral("polizza.pdf"));
}

TEST_F(FlottaEditorTest, NewClearsEverythingButTouchesNoFile)
{
    scriviArchivio({veicolo("Fiat", "Panda", "AA111AA", "Sì")});
    tst::click(f()->cmdPrimo);
    // A selected list item, to show New also resets the index to -1.
    f()->txtVeicolo->setCurrentIndex(3);
    tst::click(f()->cmdNuovo);
    // Every data control, line edit or combo, must be empty after New.
    for (QWidget* c : f()->campi()) {
        auto* e = qobject_cast<QLineEdit*>(c);
        EXPECT_TRUE(e ? e->text().isEmpty() : static_cast<TComboEdit*>(c)->text().isEmpty());
    }
    EXPECT_FALSE(f()->chkDisponibile->isChecked());
    EXPECT_EQ(f()->txtVeicolo->itemIndex(), -1);
    EXPECT_TRUE(f()->lblPosizione->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f()->txtVeicolo);
}

TEST_F(FlottaEditorTest, HintsOnButtonsAndCheckBox)
{
    struct Caso {
        QWidget* w;
        QString hint;
    } casi[] = {
        {f()->cmdDisponibili, QStringLiteral("Visualizza il riepilogo dei veicoli in vendita.")},
        {f()->impAutomezzo, QStringLiteral("Importa i dati del proprietario del veicolo "
                                           "dall'archivio anagrafico dei clienti.")},
        {f()->chkDisponibile, QStringLiteral("Spunta questa casella per annotare che il veicolo "
                                             "è stato messo in vendita.")},
        {f()->cmdUltimo, QStringLiteral("Visualizza l'ultima scheda in archivio.")},
    };
    // Sends a synthetic mouse move straight to the widget, with no real cursor involved.
    auto muovi = [](QWidget* w, QPoint p) {
        QMouseEvent ev(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(w, &ev);
    };
    for (const Caso& c : casi) {
        muovi(c.w, c.w->rect().center());
        EXPECT_EQ(f()->panInfo->text(), c.hint);
        // Moving over a corner of the container clears the hint again.
        muovi(f()->panContainer, QPoint(2, 2));
        EXPECT_TRUE(f()->panInfo->text().isEmpty());
    }
    // The data fields leave the status line as it was.
    muovi(f()->cmdSalva, QPoint(5, 5));
    muovi(f()->txtMarca, QPoint(5, 5));
    EXPECT_EQ(f()->panInfo->text(), QStringLiteral("Salva la scheda corrente in archivio."));
}

TEST_F(FlottaEditorTest, CardRowsJoinTheirPartsEvenWhenEmpty)
{
    RigheScheda righe = f()->righeScheda();
    // 24 rows; empty parts are still joined, so empty make and model give a single blank.
    ASSERT_EQ(righe.size(), 24u);
    EXPECT_EQ(righe[1].titolo, QStringLiteral("Marca e modello:"));
    EXPECT_EQ(righe[1].valore, QStringLiteral(" "));
    // Purchase date and price are joined by a fixed separator even when both are empty.
    EXPECT_EQ(righe[10].valore, QStringLiteral("  -  Prezzo: "));
    EXPECT_EQ(righe[16].titolo, QStringLiteral("Compatibilità ambientale:"));
    f()->txtMarca->setText(QStringLiteral("  Fiat "));
    f()->txtModello->setText(QStringLiteral("Ducato"));
    f()->txtDataAcq->setText(QStringLiteral("01/02/2020"));
    f()->txtPrezzoAcq->setText(QStringLiteral("18.500 €"));
    f()->txtNote->setText(QStringLiteral("[nota]"));
    righe = f()->righeScheda();
    // The make is trimmed before being joined with the model.
    EXPECT_EQ(righe[1].valore, QStringLiteral("Fiat Ducato"));
    EXPECT_EQ(righe[10].valore, QStringLiteral("01/02/2020  -  Prezzo: 18.500 €"));
    EXPECT_EQ(righe[23].valore, QStringLiteral("[nota]"));
}

} // namespace
