// The quotes' numbering start: "Inizio" of "Numerazione Preventivi Brevi" in
// "Numerazione.ini".

#include "common/FileSicuro.h"
#include "common/IniFile.h"
#include "quote_documents/Numerazione_PB.h"

#include "support/FifoSorvegliata.h"
#include "support/Harness.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <optional>

using platform::MsgKind;

// Drives the short quotes' numbering dialog through the harness and checks what Apply leaves in
// Numerazione.ini. Each env.drive callback acts on the dialog that the next apri() shows modally,
// and ini() then reads the key back from disk. So every step is a drive followed by an apri, then
// a look at the file. The second test stores a start value and shows the dialog under a different
// caller tag. It then puts a folder, a pipe, a dangling link or a refused rename in the file's
// place, and checks the error text and that the obstacle is still there.
class NumerazioneTest : public EnvTest {
protected:
    // Opens the dialog tagged "preventivi_pb", the tag under which it reads and writes the key;
    // the callback queued with env.drive acts on the shown dialog.
    void apri() { ApriSatellite<TfrmNumerazione_PB>(nullptr, QStringLiteral("preventivi_pb")); }
    QString ini() const
    {
        // Reads the key fresh from disk on each call, and the "<assente>" default lets a test tell
        // a missing key apart from an empty one.
        return IniFile(path(QStringLiteral("Numerazione.ini")))
            .ReadString(QStringLiteral("Numerazione Preventivi Brevi"), QStringLiteral("Inizio"),
                        QStringLiteral("<assente>"));
    }
};

TEST_F(NumerazioneTest, StartIsReadShownAndWritten)
{
    // First use: "1" shown, Apply creates the key.
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmNumerazione_PB*>(f);
        ASSERT_TRUE(d);
        // With no key in the file yet, the field proposes 1.
        EXPECT_EQ(d->txtInizio->text(), QStringLiteral("1"));
        EXPECT_EQ(QApplication::focusWidget(), d->txtInizio);
        EXPECT_TRUE(d->effInizio->isVisible());
        tst::shot(d, QStringLiteral("numerazione_preventivi"));
        tst::click(d->btnApplica);
    });
    apri();
    // Apply on an untouched "1" still creates the key, so the file goes from having no key to
    // holding "1".
    EXPECT_EQ(ini(), QStringLiteral("1"));

    // Typing: a letter refused, a sixth digit refused; Enter goes to Apply and normalises.
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmNumerazione_PB*>(f);
        EXPECT_EQ(d->txtInizio->selectedText(), QStringLiteral("1")); // typing replaces it
        tst::type(d->txtInizio, QStringLiteral("12a3,-"));
        // Only digits pass the key filter, so the letter, the comma and the minus of "12a3,-" are
        // dropped.
        EXPECT_EQ(d->txtInizio->text(), QStringLiteral("123"));
        tst::type(d->txtInizio, QStringLiteral("456"));
        // The field stops at five digits: "123" plus "456" gives "12345".
        EXPECT_EQ(d->txtInizio->text(), QStringLiteral("12345"));
        // setText goes around the key filter, so the leading zeros reach the field; only the Enter
        // handling strips them, turning "00150" into "150".
        d->txtInizio->setText(QStringLiteral("00150"));
        tst::key(d->txtInizio, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d->btnApplica);
        EXPECT_EQ(d->txtInizio->text(), QStringLiteral("150"));
        EXPECT_FALSE(d->effInizio->isVisible());
        tst::click(d->btnApplica);
    });
    apri();
    // The file holds the normalised 150, not the "00150" that was set.
    EXPECT_EQ(ini(), QStringLiteral("150"));

    // Cancel after a change, and an empty field, and Tab order.
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmNumerazione_PB*>(f);
        EXPECT_EQ(d->txtInizio->text(), QStringLiteral("150"));
        // An emptied field falls back to "1" on leaving, by Tab just as by Enter.
        d->txtInizio->setText(QString());
        tst::key(d->txtInizio, Qt::Key_Tab);
        EXPECT_EQ(d->txtInizio->text(), QStringLiteral("1"));
        EXPECT_EQ(QApplication::focusWidget(), d->btnApplica);
        tst::key(d->btnApplica, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d->btnAnnulla);
        tst::click(d->btnAnnulla);
    });
    apri();
    // Cancel throws away the "1" that the empty field became, so the stored 150 stays, and the
    // whole test raised no message box.
    EXPECT_EQ(ini(), QStringLiteral("150"));
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(NumerazioneTest, AnotherTagOrAnUnwritableFile)
{
    // The key is set to 40, so a dialog that read it would show 40 instead of the default 1.
    IniFile(path(QStringLiteral("Numerazione.ini")))
        .WriteString(QStringLiteral("Numerazione Preventivi Brevi"), QStringLiteral("Inizio"), QStringLiteral("40"));
    // Another caller tag: nothing read, nothing written, the dialog closes.
    {
        // The dialog is built and shown directly, not through apri, so that lblMemory can be given
        // another tag before ShowModal.
        TfrmNumerazione_PB d(nullptr);
        d.lblMemory->setText(QStringLiteral("lavoro"));
        env.drive([](TForm* f) {
            auto* n = qobject_cast<TfrmNumerazione_PB*>(f);
            // Under the other tag the stored 40 is not read. Apply closes the dialog without
            // writing the typed 9, which the check on ini() below confirms.
            EXPECT_EQ(n->txtInizio->text(), QStringLiteral("1"));
            n->txtInizio->setText(QStringLiteral("9"));
            tst::click(n->btnApplica);
            EXPECT_FALSE(n->isVisible());
        });
        d.ShowModal();
    }
    EXPECT_EQ(ini(), QStringLiteral("40"));

    // A settings file that cannot be written: Errore naming it and why, the dialog stays
    // open, nothing is replaced. A name that is no file is told as such, not blamed on
    // the rights.
    QFile::rename(path(QStringLiteral("Numerazione.ini")), path(QStringLiteral("salvato.ini")));
    // The real file has just been moved to salvato.ini, which leaves the name free for each case's
    // obstacle; testa is the first part shared by every error text, with the path in native
    // separators.
    const QString file = path(QStringLiteral("Numerazione.ini"));
    const QString testa = QStringLiteral("Attenzione: non è stato possibile scrivere il file di impostazioni \"%1\".\r\n\r\n")
                              .arg(QDir::toNativeSeparators(file));
    const QString nonFile = QStringLiteral("Nella cartella di installazione del programma, Numerazione.ini non è un "
                                           "file ordinario ma %1: non è stato sostituito.");
    const QString diritti = QStringLiteral("Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                           "installazione del programma.");
    enum class Cosa { Cartella, Pipe, Collegamento, Rifiutato };
    const std::pair<Cosa, QString> casi[] = {
        {Cosa::Cartella, nonFile.arg(QStringLiteral("una cartella"))},
        {Cosa::Pipe, nonFile.arg(QStringLiteral("una pipe"))},
        {Cosa::Collegamento, nonFile.arg(QStringLiteral("un collegamento che non porta a nessun file"))},
        {Cosa::Rifiutato, diritti},
    };
    // Each pass builds one obstacle, sets 77 and presses Apply, expects the dialog to stay open,
    // cancels, and then expects exactly one Error box whose text is testa followed by the case's
    // reason.
    for (const auto& [cosa, motivo] : casi) {
        SCOPED_TRACE(motivo.toStdString());
        env.messages.clear();
        // Kept in an optional so the pipe exists only in the pass that needs it and is destroyed
        // before the next one.
        std::optional<FifoSorvegliata> fifo;
        if (cosa == Cosa::Cartella) {
            ASSERT_TRUE(QDir(env.folder).mkdir(QStringLiteral("Numerazione.ini")));
        } else if (cosa == Cosa::Pipe) {
            fifo.emplace(file);
        } else if (cosa == Cosa::Collegamento) {
            // The link points at spostato.ini, which does not exist, so it leads to no file.
            ASSERT_TRUE(QFile::link(path(QStringLiteral("spostato.ini")), file));
        } else {
            // The hook answers EACCES only at the rename step, so every earlier step succeeds,
            // only the final replacement fails, and the message blames the writing rights.
            ImpostaGuastoPasso([](PassoScrittura p) { return p == PassoScrittura::Rinomina ? EACCES : 0; });
        }
        env.drive([&](TForm* f) {
            auto* d = qobject_cast<TfrmNumerazione_PB*>(f);
            d->txtInizio->setText(QStringLiteral("77"));
            tst::click(d->btnApplica);
            EXPECT_TRUE(d->isVisible());
            tst::click(d->btnAnnulla);
        });
        apri();
        // The hook is removed before any assertion that could end the test, so later passes and
        // later tests write normally.
        ImpostaGuastoPasso(nullptr);
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, MsgKind::Error);
        EXPECT_EQ(env.messages[0].text, testa + motivo);
        // The obstacle must still stand afterwards: the folder is still a folder, the link is
        // still a link, and nothing was created through the link.
        EXPECT_EQ(QFileInfo(file).isDir(), cosa == Cosa::Cartella);
        EXPECT_EQ(QFileInfo(file).isSymLink(), cosa == Cosa::Collegamento);
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("spostato.ini"))));
        if (fifo) {
            // For the pipe, the test expects the watcher's intatta() to be true and sbloccata() to
            // be false.
            EXPECT_TRUE(fifo->intatta());
            EXPECT_FALSE(fifo->sbloccata());
        }
        // The pipe watcher goes first; then rmdir removes a folder and remove deletes a file or a
        // link, and each call simply fails where nothing of its kind is left.
        fifo.reset();
        QDir().rmdir(file);
        QFile::remove(file);
    }
}

