/*
 * Tests IniFile against real files in a temporary directory. Each test writes raw bytes with the
 * fixture's helper, reads through ReadString or ReadStrings, writes through WriteString or
 * WriteStrings, and compares the exact bytes left on disk. The fixture builds a fresh directory,
 * path and IniFile for each test, so nothing carries over between tests. The cases fix the line
 * grammar, case-insensitive section and key lookup, in-place edits that keep the rest of the file,
 * windows-1252 and byte-order-marked encodings, failure reporting, permissions, all-or-nothing
 * multi-key writes, and the refusal to touch a FIFO.
 */
#include "common/FileSicuro.h"
#include "common/IniFile.h"

#include "support/FifoSorvegliata.h"
#include "support/Harness.h"

#include <QDir>
#include <QFile>
#include <QStringConverter>
#include <QTemporaryDir>

#include "QtPrint.h"

#include <gtest/gtest.h>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // Removed with its contents when the fixture is destroyed, so each test starts with no INI
    // file at all.
    QTemporaryDir dir;
    // Declared after dir because members are initialized in declaration order, so dir.path() is
    // ready when this runs.
    QString path = dir.path() + QStringLiteral("/prova.ini");
    // Built on a path that does not exist yet; tests create the file with scrivi or by writing
    // through ini.
    IniFile ini{path};

    // Replaces the whole file with the given bytes. A failing ASSERT_TRUE here returns only from
    // this helper: the test is marked failed but the caller carries on.
    void scrivi(const QByteArray& b) const
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    QByteArray contenuto() const
    {
        QFile f(path);
        // A missing or unreadable file yields an empty array, so it compares equal to an empty
        // file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString leggi(const char* sezione, const char* chiave) const
    {
        // The sentinel default "<def>" tells a missing key apart from a key whose value is empty.
        return ini.ReadString(QString::fromUtf8(sezione), QString::fromUtf8(chiave), QStringLiteral("<def>"));
    }
};

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheDefault)
{
    EXPECT_EQ(leggi("Accesso", "Valore"), QStringLiteral("<def>"));
    EXPECT_FALSE(QFile::exists(path)) << "reading never creates the file";
    scrivi("[Accesso]\r\nAltro=1\r\n");
    EXPECT_EQ(leggi("Accesso", "Valore"), QStringLiteral("<def>"));
    EXPECT_EQ(leggi("Altra", "Altro"), QStringLiteral("<def>"));
    // An empty default comes back as is, so passing QString() gives an empty string for a missing
    // key.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Accesso"), QStringLiteral("Valore"), QString()), QString());
}

TEST_F(IniFileTest, ReadingRules)
{
    // The lines cover, in order: a comment, a key before any section, padded names and values, a
    // line without '=', an empty name, a commented key, an empty value, a quoted value, a value
    // containing '=', two broken headers, LF-only lines with a padded header, a second section
    // differing only by case, and a line in windows-1252 bytes.
    scrivi("; commento\r\n"
           "chiave=fuori da ogni sezione\r\n"
           "[Aliquote IVA]\r\n"
           "Aliquota 1 =  22,00  \r\n"
           "  aliquota 2=10,00\r\n"
           "riga senza uguale\r\n"
           "=senza nome\r\n"
           ";Aliquota 3=commentata\r\n"
           "Aliquota 4=\r\n"
           "Aliquota 5=\"  tra virgolette  \"\r\n"
           "Aliquota 6=a=b\r\n"
           "[Sezione rotta\r\n"
           "Aliquota 7=7\r\n"
           "[x=1\r\n"
           "[ Numerazione ]\n" // LF alone
           "Inizio=250\n"
           "[aliquote iva]\r\n"
           "Aliquota 1=doppione\r\n"
           "[Ditta]\r\n"
           "Nome=Citt\xE0 \x80\r\n");
    // Blanks around name and value are trimmed: "  22,00  " reads as "22,00". The later "[aliquote
    // iva]" section's "doppione" does not win, so the first of two same-named sections is the one
    // read.
    EXPECT_EQ(leggi("Aliquote IVA", "Aliquota 1"), QStringLiteral("22,00"));
    // Section and key names match regardless of case.
    EXPECT_EQ(leggi("ALIQUOTE iva", "ALIQUOTA 2"), QStringLiteral("10,00"));
    EXPECT_EQ(leggi("Aliquote IVA", "riga senza uguale"), QStringLiteral("<def>"));
    EXPECT_EQ(leggi("Aliquote IVA", ""), QStringLiteral("<def>"));
    // A line starting with ';' defines no key, neither under its raw name nor under the name after
    // ';'.
    EXPECT_EQ(leggi("Aliquote IVA", ";Aliquota 3"), QStringLiteral("<def>"));
    EXPECT_EQ(leggi("Aliquote IVA", "Aliquota 3"), QStringLiteral("<def>"));
    EXPECT_EQ(leggi("Aliquote IVA", "Aliquota 4"), QString());
    // Surrounding double quotes are removed and keep the blanks inside them.
    EXPECT_EQ(leggi("Aliquote IVA", "Aliquota 5"), QStringLiteral("  tra virgolette  "));
    // Only the first '=' splits name from value.
    EXPECT_EQ(leggi("Aliquote IVA", "Aliquota 6"), QStringLiteral("a=b"));
    // A broken header is skipped: what follows stays in the section before it.
    EXPECT_EQ(leggi("Aliquote IVA", "Aliquota 7"), QStringLiteral("7"));
    EXPECT_EQ(leggi("Sezione rotta", "Aliquota 7"), QStringLiteral("<def>"));
    // A header line without ']' is not read as a key either, even though it contains '='.
    EXPECT_EQ(leggi("Aliquote IVA", "[x"), QStringLiteral("<def>"));
    // LF-only line ends are accepted, and blanks inside the brackets are trimmed from the section
    // name.
    EXPECT_EQ(leggi("Numerazione", "Inizio"), QStringLiteral("250"));
    // The file's bytes are windows-1252, so E0 reads as à and 80 as the euro sign.
    EXPECT_EQ(leggi("Ditta", "Nome"), QStringLiteral("Citt\u00E0 \u20AC"));
    // Keys before the first header cannot be reached through an empty section name.
    EXPECT_EQ(leggi("", "chiave"), QStringLiteral("<def>"));
    // Several keys in one read, by the same rules, in the keys' order.
    EXPECT_EQ(ini.ReadStrings(QStringLiteral("Aliquote IVA"),
                              {QStringLiteral("Aliquota 2"), QStringLiteral("Aliquota 3"), QStringLiteral("aliquota 1")},
                              QStringLiteral("<def>")),
              QStringList({QStringLiteral("10,00"), QStringLiteral("<def>"), QStringLiteral("22,00")}));
}

TEST_F(IniFileTest, WriteCreatesFileAndSection)
{
    // A missing file is created with header, key and CRLF line ends, and the value is stored in
    // windows-1252 bytes.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("Accesso"), QStringLiteral("Valore"), QStringLiteral("Citt\u00E0 \u20AC")));
    EXPECT_EQ(contenuto(), QByteArray("[Accesso]\r\nValore=Citt\xE0 \x80\r\n"));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("Numerazione Preventivi Brevi"), QStringLiteral("Inizio"), QStringLiteral("12")));
    // A new section is appended at the end, separated from the previous one by a blank line.
    EXPECT_EQ(contenuto(), QByteArray("[Accesso]\r\nValore=Citt\xE0 \x80\r\n\r\n"
                                      "[Numerazione Preventivi Brevi]\r\nInizio=12\r\n"));
    EXPECT_EQ(leggi("numerazione preventivi brevi", "inizio"), QStringLiteral("12"));
}

TEST_F(IniFileTest, WriteKeepsEverythingElse)
{
    scrivi("; note dell'utente\r\n"
           "[Ditta Emittente]\r\n"
           "Ditta=Officina\r\n"
           "Via = Via Roma 1\r\n"
           "\r\n"
           "[Numerazione Preventivi Brevi]\r\n"
           "inizio=5\r\n"
           "Altro=x\r\n");
    // The existing "inizio" line is rewritten with the caller's spelling of the key, while "Altro"
    // stays as it was.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("Numerazione Preventivi Brevi"), QStringLiteral("Inizio"), QStringLiteral("6")));
    // A new key in an existing section goes after its last key and before the blank line that ends
    // it; the header keeps its own case.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("ditta emittente"), QStringLiteral("Cap"), QStringLiteral("47121")));
    // The comment, the spaced "Via = " line and the blank line are all kept byte for byte.
    EXPECT_EQ(contenuto(), QByteArray("; note dell'utente\r\n"
                                      "[Ditta Emittente]\r\n"
                                      "Ditta=Officina\r\n"
                                      "Via = Via Roma 1\r\n"
                                      "Cap=47121\r\n"
                                      "\r\n"
                                      "[Numerazione Preventivi Brevi]\r\n"
                                      "Inizio=6\r\n"
                                      "Altro=x\r\n"));
    EXPECT_EQ(leggi("Ditta Emittente", "Via"), QStringLiteral("Via Roma 1"));
}

TEST_F(IniFileTest, WriteCannotBreakTheFileWithLineBreaks)
{
    // A value carrying CR and LF could otherwise inject its own header and key lines.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("Ditta Emittente"), QStringLiteral("Ditta"),
                                QStringLiteral("Officina\r\n[Accesso]\r\nValore=1")));
    EXPECT_EQ(leggi("Accesso", "Valore"), QStringLiteral("<def>"));
    // Each line-break character becomes one space, so every CRLF shows up as two spaces.
    EXPECT_EQ(leggi("Ditta Emittente", "Ditta"), QStringLiteral("Officina  [Accesso]  Valore=1"));
}

TEST_F(IniFileTest, WriteFailuresAreReported)
{
    // The parent directory does not exist, so the file cannot be created.
    IniFile inCartellaMancante(dir.path() + QStringLiteral("/manca/x.ini"));
    EXPECT_FALSE(inCartellaMancante.WriteString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")));
    // A directory bearing the INI name: writing must fail, and reading must fall back to the
    // default.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("cartella.ini")));
    IniFile cartella(dir.path() + QStringLiteral("/cartella.ini"));
    EXPECT_FALSE(cartella.WriteString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")));
    EXPECT_EQ(cartella.ReadString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST_F(IniFileTest, WriteKeepsThePermissions)
{
    scrivi("[Accesso]\r\nValore=1\r\n");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("Accesso"), QStringLiteral("Valore"), QStringLiteral("2")));
    const QFile::Permissions p = QFile::permissions(path);
    EXPECT_TRUE(p.testFlags(QFile::ReadOwner | QFile::WriteOwner));
    // After the write the file still grants nothing to group or others.
    EXPECT_FALSE(p & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
}

TEST_F(IniFileTest, SeveralKeysGoInOneWriteOrNotAtAll)
{
    scrivi("[Altro]\r\nX=1\r\n[Ditta Emittente]\r\nnome=Vecchia\r\n");
    // The empty value must still be written, as "CAP=".
    const QList<QPair<QString, QString>> valori = {{QStringLiteral("Nome"), QStringLiteral("Officina")},
                                                    {QStringLiteral("CAP"), QString()},
                                                    {QStringLiteral("Iban"), QStringLiteral("IT60X")}};
    // A full disk part way: the file keeps its old bytes, nothing half written.
    {
        // While discoPieno is alive writes fail, as on a full disk; the block ends its life before
        // the successful write below.
        FailingWrites discoPieno;
        EXPECT_FALSE(ini.WriteStrings(QStringLiteral("Ditta Emittente"), valori));
    }
    EXPECT_EQ(contenuto(), QByteArray("[Altro]\r\nX=1\r\n[Ditta Emittente]\r\nnome=Vecchia\r\n"));
    ASSERT_TRUE(ini.WriteStrings(QStringLiteral("Ditta Emittente"), valori));
    // The existing "nome" line takes the new spelling and value, the other keys follow in the
    // list's order, and section Altro is untouched.
    EXPECT_EQ(contenuto(), QByteArray("[Altro]\r\nX=1\r\n[Ditta Emittente]\r\nNome=Officina\r\nCAP=\r\nIban=IT60X\r\n"));
}

// A file a text editor saved in Unicode, with its byte-order mark, reads as written and
// stays in its encoding after a write, every character kept (also one windows-1252 lacks).
TEST_F(IniFileTest, UnicodeFileKeepsItsEncodingAfterAWrite)
{
    // One case per encoding: its byte-order mark and the matching encoder.
    struct Caso {
        const char* nome;
        QByteArray marca;
        QStringConverter::Encoding codifica;
    };
    const Caso casi[] = {
        {"UTF-16 LE", "\xFF\xFE", QStringConverter::Utf16LE},
        {"UTF-16 BE", "\xFE\xFF", QStringConverter::Utf16BE},
        {"UTF-8", "\xEF\xBB\xBF", QStringConverter::Utf8},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Expected file bytes for a text: the mark followed by the text encoded in this case's
        // encoding.
        const auto file = [&](const QString& testo) { return c.marca + QStringEncoder(c.codifica).encode(testo); };
        // The Polish letters are not in windows-1252, so they survive only if the file stays in
        // its own encoding.
        scrivi(file(QStringLiteral("[Ditta Emittente]\r\nDitta=Officina \u0141\u00F3d\u017A\r\nSede=Forl\u00EC\r\n"
                                   "[Numerazione Preventivi Brevi]\r\nInizio=5\r\n")));
        EXPECT_EQ(leggi("ditta emittente", "ditta"), QStringLiteral("Officina \u0141\u00F3d\u017A"));
        EXPECT_EQ(leggi("Numerazione Preventivi Brevi", "Inizio"), QStringLiteral("5"));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("Numerazione Preventivi Brevi"), QStringLiteral("Inizio"),
                                    QStringLiteral("6")));
        ASSERT_TRUE(ini.WriteString(QStringLiteral("Ditta Emittente"), QStringLiteral("Via"), QStringLiteral("Via \u20AC 1")));
        // The whole file comes back with the same mark and encoding, the new key after Sede and
        // the changed number in place.
        EXPECT_EQ(contenuto(), file(QStringLiteral("[Ditta Emittente]\r\nDitta=Officina \u0141\u00F3d\u017A\r\n"
                                                  "Sede=Forl\u00EC\r\nVia=Via \u20AC 1\r\n"
                                                  "[Numerazione Preventivi Brevi]\r\nInizio=6\r\n")));
        EXPECT_EQ(leggi("Ditta Emittente", "Sede"), QStringLiteral("Forl\u00EC"));
        EXPECT_EQ(leggi("Ditta Emittente", "Via"), QStringLiteral("Via \u20AC 1"));
    }
}

// A FIFO named as the INI file is never waited on, read as a file nor replaced by one:
// it reads as missing and a write fails (through the INI file and the file writer).
TEST_F(IniFileTest, FifoIsNeitherWaitedOnNorReadNorReplaced)
{
    // Runs once with an empty FIFO and once with content waiting in it.
    for (const QByteArray& dentro : {QByteArray(), QByteArray("[A]\r\nb=dalla FIFO\r\n")}) {
        SCOPED_TRACE(dentro.isEmpty() ? "nobody at the other end" : "content waiting");
        // The FIFO has to take the file's place, so the file left by the previous pass is removed
        // first.
        QFile::remove(path);
        FifoSorvegliata fifo(path, dentro);
        EXPECT_EQ(leggi("A", "b"), QStringLiteral("<def>"));
        // Both the INI write and the lower-level ScriviFileSicuro must refuse, and the error text
        // must name the path.
        EXPECT_FALSE(ini.WriteString(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")));
        QString errore;
        EXPECT_FALSE(ScriviFileSicuro(path, "[A]\r\nb=c\r\n", &errore));
        EXPECT_TRUE(errore.contains(path)) << errore.toStdString();
        // The FIFO must still be in place afterwards, not replaced by a regular file.
        EXPECT_TRUE(fifo.intatta());
        EXPECT_FALSE(fifo.sbloccata()) << "a read or write waited on the FIFO";
    }
}

} // namespace
