// The numbering start of the work sheets: what it shows, what it stores and how, and
// a settings file that cannot be written.

#include "support/FifoSorvegliata.h"
#include "support/Harness.h"

#include "worksheet_documents/NumerazioneDoc.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <optional>

using platform::MsgKind;

// Lets gtest show a QString in a failed check as quoted text instead of the object's raw bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Fixture holding the owner widget the dialog is parented to and whether the last run of apri
// ended with the dialog hidden.
class NumerazioneDocTest : public EnvTest {
protected:
    // Opens the dialog as the work-sheet editor does and lets `guida` drive it.
    void apri(const std::function<void(TfrmNumerazioneDoc*)>& guida, const QString& tag = QStringLiteral("lavoro"))
    {
        // Registered before ShowModal because ShowModal blocks: the callback gets the form once it
        // is shown modally, so guida's checks run while the dialog is still open.
        env.drive([&](TForm* f) {
            // ASSERT_NE only leaves this lambda, so a form of another type skips guida without
            // stopping the rest of the test.
            auto* d = qobject_cast<TfrmNumerazioneDoc*>(f);
            ASSERT_NE(d, nullptr);
            // Activating, focusing the field and processing pending events first makes
            // QApplication::focusWidget reliable for guida's focus checks.
            tst::activate(d);
            d->txtInizio->setFocus();
            QApplication::processEvents();
            guida(d);
        });
        auto* d = new TfrmNumerazioneDoc(&proprietario);
        // The tag is read from lblMemory. Only "lavoro" reads and writes the numbering: with
        // "Lavoro", CancelAndForeignTagsWriteNothing finds the field at 1 and the file untouched.
        d->lblMemory->setText(tag);
        d->ShowModal();
        // Read after ShowModal returns and before delete: true when the dialog hid itself, false
        // when it stayed visible.
        chiusa = !d->isVisible();
        delete d;
    }
    // Raw bytes, so tests can compare CR LF line ends and section order exactly.
    QByteArray ini() const { return readFile(QStringLiteral("Vudavuzi_Dozevozuvur.ini")); }
    QWidget proprietario;
    bool chiusa = false;
};

TEST_F(NumerazioneDocTest, FirstUseShowsOneAndApplyingWritesTheFileWithCrLf)
{
    apri([](TfrmNumerazioneDoc* d) {
        EXPECT_EQ(d->caption(), QStringLiteral(" Impostazione inizio numerazione"));
        EXPECT_EQ(d->txtInizio->text(), QStringLiteral("1"));
        EXPECT_EQ(QApplication::focusWidget(), d->txtInizio);
        EXPECT_FALSE(d->borderIcons());
        tst::key(d->txtInizio, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d->btnApplica);
        tst::key(d->btnApplica, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d->btnAnnulla);
        tst::key(d->btnAnnulla, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d->txtInizio);
        EXPECT_EQ(d->txtInizio->selectedText(), QStringLiteral("1"));
        tst::shot(d, "numerazionedoc");
        tst::click(d->btnApplica);
    });
    // With no file, Apply creates it with only the numbering section, each line ending in CR LF.
    EXPECT_EQ(ini(), QByteArray("[Numerazione Schede Lavoro]\r\nInizio=1\r\n"));
}

TEST_F(NumerazioneDocTest, TheFieldTakesDigitsOnlyAndLeavesAWholeNumber)
{
    writeFile(QStringLiteral("Vudavuzi_Dozevozuvur.ini"),
              "[Altro]\r\nChiave=valore\r\n[Numerazione Schede Lavoro]\r\nInizio=40\r\n");
    apri([](TfrmNumerazioneDoc* d) {
        EXPECT_EQ(d->txtInizio->text(), QStringLiteral("40"));
        d->txtInizio->selectAll();
        // Only digits get in, five at most: of 0,0,7,1,2,3 the sixth digit is refused, leaving
        // 00712.
        tst::type(d->txtInizio, QStringLiteral("0a0,7. -123"));
        EXPECT_EQ(d->txtInizio->text(), QStringLiteral("00712")); // five characters at most
        // Enter only moves to the button; pressing it applies.
        tst::key(d->txtInizio, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d->btnApplica);
        // Leaving the field rewrites it as a whole number: 00712 becomes 712.
        EXPECT_EQ(d->txtInizio->text(), QStringLiteral("712"));
        EXPECT_TRUE(d->isVisible());
        tst::key(d->btnApplica, Qt::Key_Space);
    });
    EXPECT_TRUE(chiusa);
    // The other section and its key are kept, ahead of the rewritten numbering section.
    EXPECT_EQ(ini(), QByteArray("[Altro]\r\nChiave=valore\r\n[Numerazione Schede Lavoro]\r\nInizio=712\r\n"));

    // Exit rule: empty and not-a-number give 1, a decimal is rounded.
    for (const auto& [scritto, atteso] : {std::pair{"", "1"}, std::pair{"abc", "1"}, std::pair{"2,5", "3"},
                                          std::pair{" 007 ", "7"}}) {
        apri([&](TfrmNumerazioneDoc* d) {
            // setText bypasses the key filter, so letters, commas and blanks reach the exit rule.
            d->txtInizio->setText(QString::fromLatin1(scritto)); // as pasted
            tst::click(d->btnApplica); // leaving the field for the button runs its rule
            EXPECT_EQ(d->txtInizio->text(), QString::fromLatin1(atteso)) << scritto;
        });
        // The file holds the value the rule left in the field, for example 3 for "2,5".
        EXPECT_TRUE(ini().endsWith("Inizio=" + QByteArray(atteso) + "\r\n")) << scritto;
    }
}

TEST_F(NumerazioneDocTest, CancelAndForeignTagsWriteNothing)
{
    writeFile(QStringLiteral("Vudavuzi_Dozevozuvur.ini"), "[Numerazione Schede Lavoro]\r\nInizio=abc\r\n");
    apri([](TfrmNumerazioneDoc* d) {
        EXPECT_EQ(d->txtInizio->text(), QStringLiteral("abc")); // shown as stored
        d->txtInizio->setText(QStringLiteral("99"));
        // Cancel after an edit leaves the file byte for byte as it was.
        tst::click(d->btnAnnulla);
    });
    EXPECT_TRUE(chiusa);
    EXPECT_EQ(ini(), QByteArray("[Numerazione Schede Lavoro]\r\nInizio=abc\r\n"));

    apri(
        [](TfrmNumerazioneDoc* d) {
            // With the tag "Lavoro" the stored abc is not read: the field starts at 1 and Apply
            // closes the dialog without writing.
            EXPECT_EQ(d->txtInizio->text(), QStringLiteral("1"));
            d->txtInizio->setText(QStringLiteral("5"));
            tst::click(d->btnApplica);
        },
        QStringLiteral("Lavoro"));
    EXPECT_TRUE(chiusa);
    EXPECT_EQ(ini(), QByteArray("[Numerazione Schede Lavoro]\r\nInizio=abc\r\n"));
}

// A folder or a pipe where the settings file should be: the error names the file and
// what stands in its place (not the write rights), the dialog stays, nothing is replaced.
TEST_F(NumerazioneDocTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheDialogStays)
{
    // Absolute path in the test folder; the loop puts a folder there first, then a pipe.
    const QString file = path(QStringLiteral("Vudavuzi_Dozevozuvur.ini"));
    for (const bool cartella : {true, false}) {
        SCOPED_TRACE(cartella ? "folder" : "pipe");
        // Cleared each pass so the size check sees only that pass's message.
        env.messages.clear();
        // Built only in the pipe pass; reset at the end destroys it before the path is removed.
        std::optional<FifoSorvegliata> fifo;
        if (cartella)
            QDir().mkpath(file);
        else
            fifo.emplace(file);
        // Both are captured inside the callback, because the dialog is deleted when apri returns.
        bool aperta = false;
        QString mostrato;
        apri([&](TfrmNumerazioneDoc* d) {
            d->txtInizio->setText(QStringLiteral("250"));
            tst::click(d->btnApplica);
            aperta = d->isVisible();
            mostrato = d->txtInizio->text();
            // Cancel closes the dialog, which stays open after the failed Apply.
            tst::click(d->btnAnnulla);
        });
        EXPECT_TRUE(aperta);
        EXPECT_EQ(mostrato, QStringLiteral("250"));
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, MsgKind::Error);
        EXPECT_EQ(env.messages[0].text,
                  QStringLiteral("Attenzione: non è stato possibile scrivere il file di impostazioni \"%1\".\r\n\r\n"
                                 "Nella cartella di installazione del programma, Vudavuzi_Dozevozuvur.ini non è un "
                                 "file ordinario ma %2: non è stato sostituito.")
                      .arg(QDir::toNativeSeparators(file), cartella ? QStringLiteral("una cartella")
                                                                    : QStringLiteral("una pipe")));
        // Removed so the next pass and later tests find the path free.
        if (cartella) {
            EXPECT_TRUE(QFileInfo(file).isDir());
            QDir().rmdir(file);
        } else {
            // The helper's own checks: the pipe is still in place and was not unblocked.
            EXPECT_TRUE(fifo->intatta());
            EXPECT_FALSE(fifo->sbloccata());
            fifo.reset();
            QFile::remove(file);
        }
    }
}

} // namespace
