/*
 * Tests the reversible scrambling of the access value (Cripta/Decripta), the argon2id hashing and
 * matching (PasswordHash/PasswordMatches), and the access and change-password windows that rely on
 * them. The AccessTest fixture writes the stored value as the Valore key of the [Accesso] section
 * of unins000.dll in env.folder. It then drives frmPassword, frmCambiaPassword and frmAvvio
 * through the tst helpers. Results are checked through the messages and terminate count recorded
 * in env, through widget visibility and focus, and by reading the stored value back. Each test
 * writes the file before logging in, because the access check reads the value at that moment.
 */
#include "support/Harness.h"

#include "common/IniFile.h"
#include "app/Avvio.h"
#include "shell/CambiaPassword.h"
#include "shell/Crypt.h"
#include "shell/Password.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sodium.h>

using platform::MsgKind;

namespace {

TEST(Crypt, KnownVectors)
{
    EXPECT_EQ(Cripta(QStringLiteral("A")), QStringLiteral("5D"));
    EXPECT_EQ(Cripta(QStringLiteral("PASSWORD")), QStringLiteral("4C6DD923CE934BB4"));
    // A 256-character input yields an empty string, so Cripta refuses inputs at least that long
    // instead of producing output.
    EXPECT_EQ(Cripta(QString(256, QLatin1Char('x'))), QString());
    bool ok = false;
    // Decoding accepts lowercase digits even though Cripta emits uppercase.
    EXPECT_EQ(Decripta(QStringLiteral("4c1828ab8bf997bd"), &ok), QStringLiteral("PASSWORD"));
    EXPECT_TRUE(ok);
}

TEST(Crypt, RoundTripAndBadInput)
{
    QString all;
    // Every code from 1 to 255 goes into one string, so a single round trip covers the whole
    // Latin-1 range except zero.
    for (int c = 1; c < 256; ++c)
        all += QChar(c);
    bool ok = false;
    EXPECT_EQ(Decripta(Cripta(all), &ok), all);
    // An odd trailing character is ignored; a pair that is not hexadecimal fails.
    EXPECT_EQ(Decripta(Cripta(QStringLiteral("AB")) + QLatin1Char('7'), &ok), QStringLiteral("AB"));
    // G is not a hexadecimal digit, so the pair 5G sets ok to false.
    Decripta(QStringLiteral("5G"), &ok);
    EXPECT_FALSE(ok);
}

TEST(Crypt, HashAcceptsOnlyItsPassword)
{
    // Comparison at this level is case sensitive, so officina fails against OFFICINA. The last
    // check shows that PasswordMatches also accepts a value in the older Cripta format.
    const QString h = PasswordHash(QStringLiteral("OFFICINA"));
    ASSERT_TRUE(h.startsWith(QLatin1String("$argon2id$")));
    bool bad = false;
    EXPECT_TRUE(PasswordMatches(h, QStringLiteral("OFFICINA"), &bad));
    EXPECT_FALSE(PasswordMatches(h, QStringLiteral("officina"), &bad));
    EXPECT_FALSE(bad);
    EXPECT_TRUE(PasswordMatches(Cripta(QStringLiteral("BENVENUTISSIMO")), QStringLiteral("BENVENUTISSIMO"), &bad));
}

// scripts/run installs this value on a fresh program folder: it must open with the keyword
// the general help gives.
TEST(Crypt, ShippedFirstAccessValueIsTheKeyword)
{
    QFile f(QStringLiteral(TV_SOURCE_DIR "/assets/first-access.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The trim drops the file's trailing newline before matching.
    const QString stored = QString::fromLatin1(f.readAll()).trimmed();
    bool bad = false;
    EXPECT_TRUE(PasswordMatches(stored, QStringLiteral("BENVENUTISSIMO"), &bad));
    EXPECT_FALSE(bad);
}

class AccessTest : public AppTest {
protected:
    void storeScrambled(const QString& plain)
    {
        // Stores the value in the older scrambled format, with CRLF line ends.
        writeFile(QStringLiteral("unins000.dll"),
                  "[Accesso]\r\nValore=" + Cripta(plain).toLatin1() + "\r\n");
    }
    void login(const QString& typed)
    {
        // Each call shows the window again and submits with Return, so repeated calls work after a
        // refusal or a success.
        frmPassword->Show();
        tst::type(frmPassword->txtPassword, typed);
        tst::key(frmPassword->txtPassword, Qt::Key_Return);
    }
    QString storedValue() const
    {
        // Returns an empty string when the file or key is missing.
        return IniFile(env.folder + QStringLiteral("unins000.dll"))
            .ReadString(QStringLiteral("Accesso"), QStringLiteral("Valore"), QString());
    }
};

TEST_F(AccessTest, OnlyTheAccessWindowShowsAtStart)
{
    frmPassword->Show();
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            EXPECT_EQ(w, frmPassword) << w->windowTitle().toStdString();
        }
    }
    // OK starts disabled because the field is empty.
    EXPECT_FALSE(frmPassword->cmdOK->isEnabled());
    tst::shot(frmPassword, QStringLiteral("password"));
}

TEST_F(AccessTest, KeywordInAnyCaseWithBlanksOpensMenu)
{
    storeScrambled(QStringLiteral("BENVENUTISSIMO"));
    // Stored BENVENUTISSIMO matches the typed "  BenVenutissimo  ", so the access window trims and
    // uppercases what is typed before comparing. The field is emptied after success.
    login(QStringLiteral("  BenVenutissimo  "));
    EXPECT_TRUE(env.messages.empty());
    EXPECT_TRUE(frmAvvio->isVisible());
    EXPECT_FALSE(frmPassword->isVisible());
    EXPECT_TRUE(frmPassword->txtPassword->text().isEmpty());
}

TEST_F(AccessTest, WrongPasswordsAreRefusedEveryTime)
{
    storeScrambled(QStringLiteral("CHIAVE\u00C0"));
    // Three failures in a row give the same plain message each time and leave the field empty.
    // There is no lockout and the menu never opens.
    for (int i = 0; i < 3; ++i) {
        login(QStringLiteral("chiave\u00E0")); // à is not capitalised
        EXPECT_EQ(env.lastMessage(), QStringLiteral("Attenzione: password errata."));
        EXPECT_EQ(env.messages.back().kind, MsgKind::Plain);
        EXPECT_TRUE(frmPassword->txtPassword->text().isEmpty());
    }
    EXPECT_FALSE(frmAvvio->isVisible());
}

TEST_F(AccessTest, BlankPasswordKeepsOkDisabledAndEnterDoesNothing)
{
    storeScrambled(QStringLiteral("X"));
    // Blanks alone count as empty: OK stays disabled and Return produces no message.
    login(QStringLiteral("   "));
    EXPECT_FALSE(frmPassword->cmdOK->isEnabled());
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(AccessTest, MissingFileAndBadValue)
{
    // With no file at all, the result is the wrong-password message, not the read error. A value
    // that cannot be decoded, such as ZZ, gives the read error.
    login(QStringLiteral("benvenutissimo"));
    EXPECT_EQ(env.lastMessage(), QStringLiteral("Attenzione: password errata."));
    writeFile(QStringLiteral("unins000.dll"), "[Accesso]\r\nValore=ZZ\r\n");
    login(QStringLiteral("benvenutissimo"));
    EXPECT_EQ(env.lastMessage(),
              QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura della "
                             "password. Si consiglia di reinstallare il software."));
}

TEST_F(AccessTest, ChangeStoresHashAndSwapsPasswords)
{
    storeScrambled(QStringLiteral("BENVENUTISSIMO"));
    frmPassword->Show();
    tst::click(frmPassword->btnCambiaPassword);
    ASSERT_TRUE(frmCambiaPassword->isVisible());
    tst::type(frmCambiaPassword->txtPasswordOld, QStringLiteral("benvenutissimo"));
    // Return moves focus from old to new to confirmation and then back to old, without pressing
    // OK.
    tst::key(frmCambiaPassword->txtPasswordOld, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), frmCambiaPassword->txtPasswordNew);
    tst::type(frmCambiaPassword->txtPasswordNew, QStringLiteral(" officina "));
    tst::key(frmCambiaPassword->txtPasswordNew, Qt::Key_Return);
    tst::type(frmCambiaPassword->txtConferma, QStringLiteral(" officina "));
    tst::key(frmCambiaPassword->txtConferma, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), frmCambiaPassword->txtPasswordOld); // a ring, OK not pressed
    EXPECT_TRUE(env.messages.empty());
    tst::shot(frmCambiaPassword, QStringLiteral("cambia-password"));
    tst::click(frmCambiaPassword->cmdOK);
    EXPECT_EQ(env.lastMessage(), QStringLiteral("Modifica della password completata con successo."));
    EXPECT_FALSE(frmCambiaPassword->isVisible());
    EXPECT_TRUE(frmPassword->isVisible());
    // After OK, the value is an argon2id hash with no readable trace of the new password.
    EXPECT_TRUE(storedValue().startsWith(QLatin1String("$argon2id$")));
    EXPECT_FALSE(storedValue().contains(QLatin1String("OFFICINA"), Qt::CaseInsensitive));
    // Neither the group nor the others read bit may remain set on the file.
    EXPECT_EQ(QFile::permissions(path(QStringLiteral("unins000.dll")))
                  & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());

    login(QStringLiteral("benvenutissimo"));
    EXPECT_EQ(env.lastMessage(), QStringLiteral("Attenzione: password errata."));
    // The new password was typed as " officina " and is accepted as OFFICINA, so it was trimmed
    // and uppercased before hashing. The old password is refused.
    login(QStringLiteral("OFFICINA"));
    EXPECT_TRUE(frmAvvio->isVisible());
}

TEST_F(AccessTest, ChangeRefusals)
{
    storeScrambled(QStringLiteral("VECCHIA"));
    frmCambiaPassword->Show();
    auto* f = frmCambiaPassword;
    tst::type(f->txtPasswordOld, QStringLiteral("sbagliata"));
    tst::type(f->txtPasswordNew, QStringLiteral("nuova"));
    tst::type(f->txtConferma, QStringLiteral("nuova"));
    tst::click(f->cmdOK);
    // Only the old field is emptied, so the new and confirmation fields keep "nuova" for the next
    // attempt.
    EXPECT_EQ(env.lastMessage(), QStringLiteral("Attenzione: vecchia password errata."));
    EXPECT_TRUE(f->txtPasswordOld->text().isEmpty());

    tst::type(f->txtPasswordOld, QStringLiteral("vecchia"));
    f->txtConferma->setText(QStringLiteral("NUOVA")); // differs only in case: refused
    tst::click(f->cmdOK);
    EXPECT_EQ(env.lastMessage(), QStringLiteral("Attenzione: la nuova password non è stata confermata "
                                                "correttamente. E' necessario reinserire entrambi i valori."));
    // A mismatch empties both new fields.
    EXPECT_TRUE(f->txtPasswordNew->text().isEmpty());
    EXPECT_TRUE(f->txtConferma->text().isEmpty());
    // After both refusals, the stored value is still in the scrambled format and unchanged.
    EXPECT_EQ(storedValue(), Cripta(QStringLiteral("VECCHIA")));

    // Closing the change window in any way empties the access field.
    frmPassword->txtPassword->setText(QStringLiteral("abc"));
    tst::click(f->cmdEsci);
    EXPECT_TRUE(frmPassword->txtPassword->text().isEmpty());
    EXPECT_TRUE(frmPassword->isVisible());
}

TEST_F(AccessTest, UnreadablePasswordFileStopsTheChange)
{
    // A folder in place of the file: it cannot be read (tests run as root, so rights can't be used).
    QDir(env.folder).mkdir(QStringLiteral("unins000.dll"));
    frmCambiaPassword->Show();
    tst::type(frmCambiaPassword->txtPasswordOld, QStringLiteral("x"));
    tst::type(frmCambiaPassword->txtPasswordNew, QStringLiteral("y"));
    tst::type(frmCambiaPassword->txtConferma, QStringLiteral("y"));
    tst::click(frmCambiaPassword->cmdOK);
    // The read failure keeps the change window open and leaves the folder in place.
    EXPECT_TRUE(env.lastMessage().startsWith(QStringLiteral("Attenzione: si è verificato un errore")));
    EXPECT_TRUE(frmCambiaPassword->isVisible());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("unins000.dll"))).isDir());
}

// A stored hash that cannot be parsed, or that asks for more memory or passes than the
// program writes (it would freeze the login), is a read error, not a wrong password.
TEST_F(AccessTest, UnusableStoredHashGivesTheReadError)
{
    const QString buono = PasswordHash(QStringLiteral("OFFICINA"));
    // Asserting the default parameters makes sure each replace below really changes the hash.
    ASSERT_TRUE(buono.contains(QLatin1String("$m=65536,t=2,p=1$")));
    char leggero[crypto_pwhash_STRBYTES];
    // A hash at libsodium's minimum cost must still be accepted, so only limits above the
    // program's own are refused. The 8 is the length of OFFICINA, and a return of 0 means success.
    ASSERT_EQ(crypto_pwhash_str(leggero, "OFFICINA", 8, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
    const QString lettura = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura "
                                           "della password. Si consiglia di reinstallare il software.");
    struct Caso {
        QString valore;
        bool leggibile;
    };
    // The cases are raised memory, raised passes, a non-numeric pass count, a garbage tail, a
    // truncated hash and a bare prefix. Each must give the read error.
    const Caso casi[] = {
        {buono, true},
        {QString::fromLatin1(leggero), true},
        {QString(buono).replace(QLatin1String("m=65536"), QLatin1String("m=4194304")), false},
        {QString(buono).replace(QLatin1String("t=2"), QLatin1String("t=100")), false},
        {QString(buono).replace(QLatin1String("t=2"), QLatin1String("t=x")), false},
        {QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$non una stringa valida"), false},
        {buono.left(buono.size() - 5), false},
        {QStringLiteral("$argon2id$"), false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore.toStdString());
        writeFile(QStringLiteral("unins000.dll"), "[Accesso]\r\nValore=" + c.valore.toLatin1() + "\r\n");
        login(QStringLiteral("officina"));
        if (c.leggibile) {
            EXPECT_TRUE(frmAvvio->isVisible());
            // Hiding the menu lets the next case check its visibility afresh.
            frmAvvio->Hide();
            continue;
        }
        EXPECT_EQ(env.lastMessage(), lettura);
        EXPECT_FALSE(frmAvvio->isVisible());
        // The change refuses it with its own message and leaves it in place.
        frmCambiaPassword->Show();
        tst::type(frmCambiaPassword->txtPasswordOld, QStringLiteral("officina"));
        tst::type(frmCambiaPassword->txtPasswordNew, QStringLiteral("nuova"));
        tst::type(frmCambiaPassword->txtConferma, QStringLiteral("nuova"));
        tst::click(frmCambiaPassword->cmdOK);
        EXPECT_TRUE(env.lastMessage().startsWith(
            QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica")));
        // The unusable value must stay exactly as it was written.
        EXPECT_EQ(storedValue(), c.valore);
        // Closing empties the fields before the next case types into them.
        tst::click(frmCambiaPassword->cmdEsci);
    }
}

// The change window is only hidden: whichever way it closes, no password stays in it.
TEST_F(AccessTest, ChangeWindowForgetsItsFieldsWheneverItCloses)
{
    storeScrambled(QStringLiteral("VECCHIA"));
    auto* f = frmCambiaPassword;
    const std::vector<std::pair<const char*, std::function<void()>>> modi = {
        {"Chiudi", [f] { tst::click(f->cmdEsci); }},
        {"cambio riuscito", [this, f] {
             // The loop typed a wrong old password, so it is corrected here and the change to
             // "segreta" succeeds.
             f->txtPasswordOld->setText(QStringLiteral("vecchia"));
             tst::click(f->cmdOK);
             EXPECT_EQ(env.lastMessage(), QStringLiteral("Modifica della password completata con successo."));
         }},
    };
    for (const auto& [nome, chiudi] : modi) {
        SCOPED_TRACE(nome);
        f->Show();
        tst::type(f->txtPasswordOld, QStringLiteral("sbagliata"));
        tst::type(f->txtPasswordNew, QStringLiteral("segreta"));
        tst::type(f->txtConferma, QStringLiteral("segreta"));
        chiudi();
        // Both ways of closing must hide the window, empty all three fields and bring back the
        // access window.
        EXPECT_FALSE(f->isVisible());
        EXPECT_TRUE(f->txtPasswordOld->text().isEmpty());
        EXPECT_TRUE(f->txtPasswordNew->text().isEmpty());
        EXPECT_TRUE(f->txtConferma->text().isEmpty());
        EXPECT_TRUE(frmPassword->isVisible());
    }
}

TEST_F(AccessTest, ExitEndsTheProgram)
{
    frmPassword->Show();
    tst::click(frmPassword->cmdEsci);
    // Exit asks for termination exactly once, as counted by env.
    EXPECT_EQ(env.terminateCount, 1);
}

} // namespace
