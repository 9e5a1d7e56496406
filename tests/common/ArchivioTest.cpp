/*
 * Tests the fixed-size record codec and the record file built on it. Tracciato lays out named
 * fields, each a length byte followed by its capacity. Scheda holds one record's bytes and encodes
 * texts and flags into them. Archivio opens a file of such records, numbered from 1, and reads,
 * writes, appends and scans them under locks. ImpostaGuastoArchivio installs a hook that makes
 * chosen steps of a write or lock fail, so the undo paths and their messages can be checked; the
 * fixture clears it after every test.
 */
#include "common/Archivio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <functional>

#include <csignal>
#include <sys/resource.h>

#include "QtPrint.h"

#include <gtest/gtest.h>

namespace {

// Builds bytes from ints so expected values above 0x7F can be written without char sign casts at
// each call.
QByteArray bytes(std::initializer_list<int> v)
{
    QByteArray b;
    for (int x : v)
        b.append(char(x));
    return b;
}

// A small layout: three text fields and a flag, 1 + 4 + 1 + 11 + 1 + 3 + 1 + 2 = 24 bytes.
const Tracciato& piccolo()
{
    // Offsets: A at 0, B at 5, C at 17, F at 21; each offset holds the length byte, so B's text
    // starts at byte 6.
    static const Tracciato t{{"A", 4}, {"B", 11}, {"C", 3}, {"F", 2, 0, TipoCampo::Flag}};
    return t;
}

TEST(CampoCodec, FlagsAreStoredAsTheirExactBytes)
{
    Scheda s(piccolo());
    s.impostaFlag("F", true);
    // The flag is stored as text: at F's offset 21 a length byte of 2 and two fixed bytes,
    // different for true and false.
    EXPECT_EQ(s.dati().mid(21, 3), bytes({0x02, 0x53, 0xEC}));
    EXPECT_EQ(s.flag("F"), true);
    s.impostaFlag("F", false);
    EXPECT_EQ(s.dati().mid(21, 3), bytes({0x02, 0x4E, 0x6F}));
    EXPECT_EQ(s.flag("F"), false);
}

TEST(CampoCodec, FlagLoadsOnlyOnExactTexts)
{
    Scheda s(piccolo());
    // Only the exact true and false texts give a value, blanks around them trimmed (" No " reads
    // false); any other case or spelling gives nullopt.
    const std::pair<const char*, std::optional<bool>> casi[] = {
        {"S\u00EC", true}, {" No ", false}, {"", std::nullopt}, {"si", std::nullopt},
        {"S\u00CC", std::nullopt}, {"no", std::nullopt}, {"Si", std::nullopt}};
    for (const auto& [testo, atteso] : casi) {
        s.imposta("F", QString::fromUtf8(testo));
        EXPECT_EQ(s.flag("F"), atteso) << testo;
    }
}

TEST(CampoCodec, StoreRuleTrimsCutsAndEncodes)
{
    Scheda s(piccolo());
    s.imposta("B", QStringLiteral("  \u00E0 \u20AC  "));
    // The blanks around the value are trimmed, leaving 3 characters of one byte each; the other 8
    // bytes of B's 11 stay zero.
    EXPECT_EQ(s.dati().mid(5, 12), bytes({3, 0xE0, ' ', 0x80, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.testo("B"), QStringLiteral("\u00E0 \u20AC"));

    // A's capacity is 4, so "abcdefgh" is cut to "abcd" and the length byte says 4.
    s.imposta("A", QStringLiteral("abcdefgh"));
    EXPECT_EQ(s.dati().mid(0, 5), QByteArray("\x04" "abcd"));
    EXPECT_EQ(s.testo("A"), QStringLiteral("abcd"));

    // Trimmed first, then cut: an inner blank at the cut stays stored, the reader trims it.
    s.imposta("A", QStringLiteral("  ab cd"));
    EXPECT_EQ(s.dati().mid(0, 5), QByteArray("\x04" "ab c"));
    s.imposta("A", QStringLiteral("abc def"));
    EXPECT_EQ(s.dati().mid(0, 5), QByteArray("\x04" "abc "));
    EXPECT_EQ(s.testo("A"), QStringLiteral("abc"));

    // Characters outside the code page become '?'.
    s.imposta("C", QStringLiteral("\u0100x"));
    // U+0100 has no byte in the code page, so C stores length 2, then '?', 'x' and a zero in its
    // third place.
    EXPECT_EQ(s.dati().mid(17, 4), QByteArray("\x02?x\0", 4));
}

TEST(CampoCodec, ShorterValueZeroesTheOldTail)
{
    Scheda s(piccolo());
    s.imposta("B", QStringLiteral("abcdefghijk"));
    s.imposta("B", QStringLiteral("xy"));
    // The 9 bytes left over from the longer value are zeroed rather than kept.
    EXPECT_EQ(s.dati().mid(5, 12), QByteArray("\x02xy\0\0\0\0\0\0\0\0\0", 12));
}

TEST(CampoCodec, LengthByteBeyondCapacityIsClamped)
{
    // Every byte is 'Z' except the two length bytes, which claim more than their fields hold; the
    // reader caps each length at the capacity, so it never reads into the next field.
    QByteArray raw(piccolo().dimensione(), 'Z');
    raw[0] = char(200); // field A, capacity 4
    raw[5] = char(255); // field B, capacity 11
    const Scheda s(piccolo(), raw);
    EXPECT_EQ(s.vista().grezzo(0), QStringLiteral("ZZZZ"));
    EXPECT_EQ(s.vista().grezzo(1), QStringLiteral("ZZZZZZZZZZZ"));
    EXPECT_EQ(LeggiCampo(raw.constData(), 0, 4).size(), 4);
}

TEST(CampoCodec, SettingAFieldKeepsEveryOtherByte)
{
    // Each byte gets a distinct value, so any byte touched outside C shows up; A's length of 1
    // leaves three garbage bytes in its data.
    QByteArray raw(piccolo().dimensione(), Qt::Uninitialized);
    for (int i = 0; i < raw.size(); ++i)
        raw[i] = char(0xA0 + i);
    raw[0] = 1; // A holds one character and garbage after it
    Scheda s(piccolo(), raw);
    s.imposta("C", QStringLiteral("ok"));
    const QByteArray& d = s.dati();
    // Bytes 0..16 (A and B, A's garbage included) and 21..23 (F) must be unchanged: only C's four
    // bytes are rewritten.
    EXPECT_EQ(d.left(17), raw.left(17));
    EXPECT_EQ(d.mid(17, 4), QByteArray("\x02ok\0", 4));
    EXPECT_EQ(d.mid(21), raw.mid(21));
}

TEST(Tracciato, OffsetsAndColumns)
{
    // A third number repeats a field: Q becomes Q01..Q03 and E becomes E01..E03, eight fields in
    // all. Each takes capacity + 1 bytes: X takes 6, each Q 7 (Q03 at 6 + 14 = 20), each E 3 (E01
    // at 27), and Z starts at 36, for a size of 38.
    const Tracciato t{{"X", 5}, {"Q", 6, 3}, {"E", 2, 3, TipoCampo::Flag}, {"Z", 1}};
    ASSERT_EQ(t.numeroCampi(), 8);
    EXPECT_EQ(t.campo(1).nome, QStringLiteral("Q01"));
    EXPECT_EQ(t.campo(3).nome, QStringLiteral("Q03"));
    EXPECT_EQ(t.campo(3).offset, 6 + 14);
    EXPECT_EQ(t.campo(4).nome, QStringLiteral("E01"));
    EXPECT_EQ(t.campo(4).tipo, TipoCampo::Flag);
    EXPECT_EQ(t.campo(7).offset, 6 + 21 + 9);
    EXPECT_EQ(t.dimensione(), 6 + 21 + 9 + 2);
    EXPECT_EQ(t.indice(QStringLiteral("E02")), 5);
    // Names are matched case-sensitively.
    EXPECT_EQ(t.indice(QStringLiteral("e02")), -1);
}

// ---------------------------------------------------------------------------------

class ArchivioTest : public ::testing::Test {
protected:
    // The fault hook is global, so it is cleared after every test to keep one test's faults out of
    // the next.
    void TearDown() override { ImpostaGuastoArchivio(nullptr); }
    QTemporaryDir dir;
    QString path(const QString& name = QStringLiteral("prova.pro")) const { return dir.path() + QLatin1Char('/') + name; }
    // 24 bytes, the size of a piccolo record.
    int size = piccolo().dimensione();

    QByteArray record(char c) const { return QByteArray(size, c); }
    void scriviFile(const QByteArray& b) const
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    QByteArray leggiFile() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ArchivioTest, MissingFileIsCreatedEmpty)
{
    Archivio a;
    // Opening a path that does not exist creates an empty file.
    ASSERT_TRUE(a.Apri(path(), size));
    qint64 n = -1;
    ASSERT_TRUE(a.Conta(&n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(a.Chiudi());
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_EQ(QFileInfo(path()).size(), 0);
}

TEST_F(ArchivioTest, OpeningNeverTruncates)
{
    // Two whole records plus a 5-byte partial tail: 53 bytes.
    const QByteArray content = record('a') + record('b') + QByteArray(5, 'x');
    scriviFile(content);
    {
        Archivio a;
        ASSERT_TRUE(a.Apri(path(), size));
        qint64 n = 0;
        ASSERT_TRUE(a.Conta(&n));
        EXPECT_EQ(n, 2) << "a partial tail is not counted";
    }
    EXPECT_EQ(leggiFile(), content);
}

TEST_F(ArchivioTest, ReadWriteAppendAndOverwrite)
{
    scriviFile(record('a') + record('b') + QByteArray(5, 'x'));
    Archivio a;
    ASSERT_TRUE(a.Apri(path(), size));
    QByteArray d;
    // Records are numbered from 1; with 2 records, numbers 0 and 3 cannot be read.
    ASSERT_TRUE(a.Leggi(2, &d));
    EXPECT_EQ(d, record('b'));
    EXPECT_FALSE(a.Leggi(0, &d));
    EXPECT_FALSE(a.Leggi(3, &d));

    // The next append overwrites the partial tail.
    ASSERT_TRUE(a.Scrivi(3, record('c')));
    ASSERT_TRUE(a.Scrivi(1, record('A')));
    // With 3 cards, 5 is past count + 1 = 4, so it is refused.
    EXPECT_FALSE(a.Scrivi(5, record('e'))) << "beyond count + 1";
    EXPECT_FALSE(a.Scrivi(0, record('e')));
    EXPECT_FALSE(a.Scrivi(2, QByteArray(size - 1, 'e'))) << "a record of the wrong size";
    qint64 n = 0;
    ASSERT_TRUE(a.Conta(&n));
    EXPECT_EQ(n, 3);
    ASSERT_TRUE(a.Chiudi());
    EXPECT_EQ(leggiFile(), record('A') + record('b') + record('c'));
}

TEST_F(ArchivioTest, SchedaRoundTrip)
{
    Scheda s(piccolo());
    s.imposta("A", QStringLiteral("\u00E0\u20AC"));
    s.imposta("B", QStringLiteral("Citt\u00E0 \u20AC 1,5"));
    s.impostaFlag("F", true);
    Archivio a;
    ASSERT_TRUE(a.Apri(path(), size));
    ASSERT_TRUE(a.Scrivi(1, s));
    Scheda r(piccolo());
    ASSERT_TRUE(a.Leggi(1, &r));
    EXPECT_EQ(r.dati(), s.dati());
    EXPECT_EQ(r.testo("B"), QStringLiteral("Citt\u00E0 \u20AC 1,5"));
    EXPECT_EQ(r.flag("F"), true);
    // A 51-byte layout does not match the file's 24-byte records, so the read fails.
    const Tracciato altro{{"A", 50}};
    Scheda diversa(altro);
    EXPECT_FALSE(a.Leggi(1, &diversa)) << "a record of another layout";
}

TEST_F(ArchivioTest, UnusablePathsFail)
{
    Archivio a;
    // A folder where the file should be: it can be neither opened nor created.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("cartella.pro")));
    EXPECT_FALSE(a.Apri(path(QStringLiteral("cartella.pro")), size));
    // After a failed open the object stays closed, every operation fails, and Chiudi still returns
    // true.
    EXPECT_FALSE(a.aperto());
    EXPECT_FALSE(a.Apri(path(QStringLiteral("manca/prova.pro")), size));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("manca/prova.pro"))));
    qint64 n = 0;
    QByteArray d;
    EXPECT_FALSE(a.Conta(&n));
    EXPECT_FALSE(a.Leggi(1, &d));
    EXPECT_FALSE(a.Scrivi(1, record('a')));
    EXPECT_FALSE(a.Scorri([](qint64, const char*) { return true; }));
    EXPECT_TRUE(a.Chiudi());
}

TEST_F(ArchivioTest, WriteFailuresAreReported)
{
    Archivio a;
    // /dev/full opens normally but each write to it fails with ENOSPC, so only Scrivi reports the
    // failure.
    ASSERT_TRUE(a.Apri(QStringLiteral("/dev/full"), size));
    EXPECT_FALSE(a.Scrivi(1, record('a')));
}

// The disk fills up in the middle of an append: the half record is taken back.
TEST_F(ArchivioTest, FailedAppendLeavesTheFileAsItWas)
{
    const QByteArray content = record('a') + record('b');
    scriviFile(content);
    rlimit vecchio{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vecchio), 0);
    // With SIGXFSZ ignored, going past the size limit makes the write fail instead of killing the
    // test process.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = vecchio;
    // The file holds 48 bytes and the limit is 60, so the append of card 3 can land only 12 of its
    // 24 bytes.
    limite.rlim_cur = rlim_t(content.size() + size / 2);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    bool scritto = true;
    {
        Archivio a;
        if (a.Apri(path(), size))
            scritto = a.Scrivi(3, record('c'));
    }
    // The limit and the handler are restored before the checks, so a failing expectation cannot
    // leave them changed.
    setrlimit(RLIMIT_FSIZE, &vecchio);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(scritto);
    EXPECT_EQ(leggiFile(), content);
}

// A step of a write or a lock fails as a real system may make it fail: the file keeps
// its bytes (or, when not even that is possible, the card is named) and the message
// names the cause the user can act on.
TEST_F(ArchivioTest, FailedStepsLeaveTheFileAndNameTheirCause)
{
    // 53 bytes: cards 1 and 2 and a 5-byte partial tail.
    const QByteArray prima = record('a') + record('b') + QByteArray(5, 'x');
    const QString nome = QStringLiteral("prova.pro");
    struct Caso {
        const char* nome;
        PassoArchivio passo;
        int errore;
        qint64 scritti; // at Scrittura: the bytes that land before the failure
        qint64 n;       // the card written (3: an append)
        bool riesce;
        QByteArray dopo;
        QString messaggio;
    };
    // Traced cases: an append cut after 9 bytes is undone by cutting back to 53 bytes, so the tail
    // keeps 5 'N' in place of 'x'. An overwrite whose restore fails keeps its 7 'N' over card 2. A
    // cut reporting 51 bytes (2 * 24 + 3) instead of 53 names card 3 as damaged. With EOPNOTSUPP
    // the reservation is skipped and the overwrite succeeds.
    const Caso casi[] = {
        {"no room to reserve", PassoArchivio::Riserva, ENOSPC, 0, 2, false, prima, MessaggioArchivioDiscoPieno(nome)},
        {"quota reached", PassoArchivio::Riserva, EDQUOT, 0, 3, false, prima, MessaggioArchivioDiscoPieno(nome)},
        {"nothing to reserve with", PassoArchivio::Riserva, EOPNOTSUPP, 0, 2, true,
         record('a') + record('N') + QByteArray(5, 'x'), QString()},
        {"overwrite cut short", PassoArchivio::Scrittura, ENOSPC, 7, 2, false, prima, MessaggioArchivioDiscoPieno(nome)},
        {"append cut short", PassoArchivio::Scrittura, ENOSPC, 9, 3, false, record('a') + record('b') + QByteArray(5, 'N'),
         MessaggioArchivioDiscoPieno(nome)},
        {"append written, then refused", PassoArchivio::Scrittura, EIO, size, 3, false,
         record('a') + record('b') + QByteArray(5, 'N'), MessaggioArchivio()},
        {"overwrite not put back", PassoArchivio::Ripristino, EIO, 0, 2, false,
         record('a') + QByteArray(7, 'N') + record('b').mid(7) + QByteArray(5, 'x'), MessaggioSchedaDanneggiata(nome, 2)},
        {"append not taken back", PassoArchivio::Ripristino, EIO, 0, 3, false,
         record('a') + record('b') + record('N'), MessaggioSchedaDanneggiata(nome, 3)},
        // The undo's cut leaves another size than the file had: only the check after it
        // can tell that the card is not gone.
        {"append taken back to another size", PassoArchivio::Troncamento, 0, 2 * size + 3, 3, false,
         record('a') + record('b') + QByteArray(3, 'N'), MessaggioSchedaDanneggiata(nome, 3)},
        {"locks refused", PassoArchivio::Blocco, ENOLCK, 0, 2, false, prima, MessaggioArchivioSenzaBlocchi(nome)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        scriviFile(prima);
        // The hook returns the errno to fail a step with, or 0 to let it run; through quanti it
        // sets how many bytes a write lands or where a cut ends.
        ImpostaGuastoArchivio([&](PassoArchivio passo, qint64* quanti) {
            // For the undo cases the write must fail first, after landing 24 bytes of an append or
            // 7 of an overwrite, so the restore or the cut has something to undo.
            if (passo == PassoArchivio::Scrittura
                && (c.passo == PassoArchivio::Ripristino || c.passo == PassoArchivio::Troncamento)) {
                *quanti = c.n == 3 ? size : 7; // the restore has something to put back
                return EIO;
            }
            if (passo != c.passo)
                return 0;
            if (quanti)
                *quanti = c.scritti;
            return c.errore;
        });
        Archivio a;
        ASSERT_TRUE(a.Apri(path(), size));
        EXPECT_EQ(a.Scrivi(c.n, record('N')), c.riesce);
        // A success has no message to compare; a failure must give exactly the expected one.
        EXPECT_EQ(c.riesce ? QString() : a.MessaggioErrore(), c.messaggio);
        a.Chiudi();
        ImpostaGuastoArchivio(nullptr);
        EXPECT_EQ(leggiFile(), c.dopo);
    }
    // Every operation that locks tells the same cause.
    ImpostaGuastoArchivio([](PassoArchivio passo, qint64*) { return passo == PassoArchivio::Blocco ? ENOLCK : 0; });
    Archivio a;
    ASSERT_TRUE(a.Apri(path(), size));
    QByteArray d;
    qint64 n = 0;
    const std::pair<const char*, std::function<bool()>> operazioni[] = {
        {"read", [&] { return a.Leggi(1, &d); }},
        {"append", [&] { return a.Aggiungi(record('c'), &n); }},
        {"scan", [&] { return a.Scorri([](qint64, const char*) { return true; }); }},
        {"hold", [&] { return a.BloccaScheda(1); }},
    };
    for (const auto& [nomeOp, fai] : operazioni) {
        SCOPED_TRACE(nomeOp);
        EXPECT_FALSE(fai());
        EXPECT_EQ(a.MessaggioErrore(), MessaggioArchivioSenzaBlocchi(nome));
    }
}

TEST_F(ArchivioTest, ScanVisitsEveryWholeRecordInOrder)
{
    // Enough records to span several read blocks, and a partial tail.
    const int count = (1 << 20) / size * 2 + 7;
    QByteArray content;
    for (int i = 0; i < count; ++i) {
        QByteArray r = record(char('a' + i % 26));
        std::memcpy(r.data(), &i, sizeof i);
        content += r;
    }
    content += QByteArray(3, 'x');
    scriviFile(content);
    Archivio a;
    ASSERT_TRUE(a.Apri(path(), size));
    qint64 atteso = 1;
    bool inOrdine = true;
    ASSERT_TRUE(a.Scorri([&](qint64 n, const char* dati) {
        int i = 0;
        std::memcpy(&i, dati, sizeof i);
        // Card n must hold index n - 1; the 3-byte tail is never passed to the callback.
        inOrdine = inOrdine && n == atteso && i + 1 == n && dati[size - 1] == char('a' + i % 26);
        ++atteso;
        return true;
    }));
    EXPECT_TRUE(inOrdine);
    EXPECT_EQ(atteso - 1, count);

    qint64 visti = 0;
    // Returning false at n = 10 stops the scan after 10 calls, and the scan still reports success.
    ASSERT_TRUE(a.Scorri([&](qint64 n, const char*) { ++visti; return n < 10; }));
    EXPECT_EQ(visti, 10) << "the callback stops the scan";

    // From a record inside the first block to the end, across the blocks; and from past
    // the end, nothing.
    for (const qint64 primo : {qint64(5), qint64(count), qint64(count + 1)}) {
        std::vector<qint64> numeri;
        inOrdine = true;
        ASSERT_TRUE(a.Scorri(
            [&](qint64 n, const char* dati) {
                int i = 0;
                std::memcpy(&i, dati, sizeof i);
                inOrdine = inOrdine && i + 1 == n;
                numeri.push_back(n);
                return true;
            },
            primo));
        EXPECT_TRUE(inOrdine) << primo;
        ASSERT_EQ(qint64(numeri.size()), count + 1 - primo) << primo;
        if (!numeri.empty()) {
            EXPECT_EQ(numeri.front(), primo);
        }
    }

    Scheda s(piccolo());
    // The last card is read after the scans, so this read must seek to its own position.
    ASSERT_TRUE(a.Leggi(count, &s)) << "reading after a scan positions afresh";
    EXPECT_EQ(s.dati().back(), char('a' + (count - 1) % 26));
}

// A preparation reads the archive under the append's lock without a lock of its own:
// one taken through the same open description would replace the append's over the range
// read, and another copy could read or append there meanwhile. A preparation that fails
// ends the append with nothing written.
TEST_F(ArchivioTest, APreparationReadsUnderTheAppendsLockAndKeepsIt)
{
    scriviFile(record('a') + record('b'));
    // The wait is cut to 100 ms so the other description's blocked read gives up quickly; the
    // guard restores it on every exit.
    const int attesa = Archivio::AttesaMassimaMs();
    Archivio::ImpostaAttesaMassimaMs(100);
    const auto ripristina = qScopeGuard([attesa] { Archivio::ImpostaAttesaMassimaMs(attesa); });
    Archivio a, altra; // two open descriptions, as two copies have
    ASSERT_TRUE(a.Apri(path(), size));
    ASSERT_TRUE(altra.Apri(path(), size));
    QByteArray dati = record('c');
    qint64 n = 0;
    QList<char> letti;
    bool fuori = true;
    // The preparation gets the current count (2) and the record buffer, and runs while the append
    // holds its lock.
    ASSERT_TRUE(a.Aggiungi(&dati, &n, [&](qint64 conta, char* rec) {
        EXPECT_EQ(conta, 2);
        EXPECT_TRUE(a.Scorri([&](qint64, const char* r) {
            letti << r[0];
            return true;
        }));
        QByteArray d;
        EXPECT_TRUE(a.Leggi(2, &d));
        EXPECT_EQ(d, record('b'));
        QByteArray x;
        // altra is a separate open description, so the append's lock keeps it out and its read
        // fails after the short wait.
        fuori = altra.Leggi(1, &x);
        EXPECT_TRUE(altra.bloccato());
        // Changes made to the buffer here are what gets written: card 3 starts with 'd'.
        rec[0] = 'd';
        return true;
    }));
    EXPECT_EQ(letti, (QList<char>{'a', 'b'}));
    EXPECT_FALSE(fuori) << "another copy read the archive while the append held it";
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(a.Chiudi());
    EXPECT_EQ(leggiFile(), record('a') + record('b') + QByteArray(1, 'd') + record('c').mid(1));

    ASSERT_TRUE(a.Apri(path(), size));
    dati = record('e');
    // A preparation returning false ends the append with nothing written: the file stays at 3
    // cards, 72 bytes.
    EXPECT_FALSE(a.Aggiungi(&dati, &n, [](qint64, char*) { return false; }));
    EXPECT_TRUE(a.Chiudi());
    EXPECT_EQ(QFileInfo(path()).size(), 3 * size);
}

TEST_F(ArchivioTest, ScanOfAnEmptyArchive)
{
    Archivio a;
    ASSERT_TRUE(a.Apri(path(), size));
    int visti = 0;
    EXPECT_TRUE(a.Scorri([&](qint64, const char*) { ++visti; return true; }));
    EXPECT_EQ(visti, 0);
}

TEST(MessaggioArchivio, ExactTexts)
{
    // The paragraphs are separated by "\n\r\n\r", in that order.
    EXPECT_EQ(MessaggioArchivio(),
              QString::fromUtf8("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                "installazione del programma."));
    // Messages name the archive by file name only: the folder of "/cartella/2025.lav" is left out.
    const QString p = QStringLiteral("/cartella/2025.lav");
    EXPECT_EQ(MessaggioArchivioSenzaBlocchi(p),
              QString::fromUtf8("Attenzione: il file system della cartella del programma non supporta i blocchi "
                                "che servono per condividere l'archivio 2025.lav tra più postazioni.\n\r\n\r"
                                "L'operazione è stata annullata. Se la cartella si trova in rete, occorre "
                                "collegarla alle postazioni con il supporto dei blocchi dei file."));
    EXPECT_EQ(MessaggioArchivioDiscoPieno(p),
              QString::fromUtf8("Attenzione: il disco che contiene l'archivio 2025.lav è pieno e la scheda non "
                                "è stata salvata.\n\r\n\rLiberare spazio sul disco e riprovare."));
    // The damaged-card message also gives the card's position, here 12.
    EXPECT_EQ(MessaggioSchedaDanneggiata(p, 12),
              QString::fromUtf8("Attenzione: il salvataggio non è riuscito e non è stato possibile riportare "
                                "l'archivio 2025.lav com'era prima.\n\r\n\rLa scheda in posizione 12 "
                                "potrebbe essere danneggiata: controllarla prima di proseguire."));
}

} // namespace
