// Randomised runs over arbitrary bytes (fixed seed, so a failure repeats): no crash,
// no read outside a field, and the properties that must hold for any input. Build
// with -DTARVOLO_SANITIZE=ON to run them under AddressSanitizer.

#include "common/Archivio.h"
#include "common/Cp1252.h"
#include "common/IniFile.h"
#include "common/Numeri.h"
#include "common/Schede.h"
#include "common/Text.h"

#include <QFile>
#include <QTemporaryDir>

#include "QtPrint.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

std::mt19937& rng()
{
    // One static generator with a fixed seed serves every test, so each run draws the same
    // sequence.
    static std::mt19937 r(20261212u);
    return r;
}
// Both bounds are included.
int tra(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng()); }

QByteArray byteCasuali(int n, const char* preferiti = nullptr)
{
    QByteArray b(n, Qt::Uninitialized);
    const int nPref = preferiti ? int(std::strlen(preferiti)) : 0;
    for (int i = 0; i < n; ++i)
        b[i] = nPref && tra(0, 2) ? preferiti[tra(0, nPref - 1)] : char(tra(0, 255));
    return b;
}

QString testoCasuale(int n)
{
    QString s(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i) {
        // Four classes are equally likely: ASCII, the upper half of Latin-1, the rest of the
        // 16-bit range, and one fixed character.
        switch (tra(0, 3)) {
        case 0: s[i] = QChar(char16_t(tra(0, 0x7F))); break;
        case 1: s[i] = QChar(char16_t(tra(0x80, 0xFF))); break;
        case 2: s[i] = QChar(char16_t(tra(0x100, 0xFFFF))); break; // surrogates included
        default: s[i] = QChar(char16_t(0x20AC)); break;
        }
    }
    return s;
}

TEST(Fuzz, FieldCodecOnArbitraryRecords)
{
    const Tracciato* tutti[] = {&TSchedaCliente::Layout(), &TSchedaAutomezzo::Layout(),
                                &TSchedaArticolo::Layout(), &TSchedaLavoro::Layout(),
                                &TSchedaPreventivo::Layout()};
    for (int iter = 0; iter < 400; ++iter) {
        // Rounds cycle through the five layouts, so each gets 80 random records.
        const Tracciato& t = *tutti[iter % 5];
        // Exactly the record's size on the heap, so ASan sees any read past it.
        const QByteArray raw = byteCasuali(t.dimensione());
        std::unique_ptr<char[]> buf(new char[size_t(t.dimensione())]);
        std::memcpy(buf.get(), raw.constData(), size_t(t.dimensione()));
        const SchedaVista v(t, buf.get());
        Scheda copia(t, raw);
        for (int i = 0; i < t.numeroCampi(); ++i) {
            const Campo& c = t.campo(i);
            const QString g = v.grezzo(i);
            ASSERT_LE(g.size(), c.capacita);
            // The first byte of a field is its stored length, capped at the capacity. A length
            // byte of 200 in a 30-character field reads 30 characters.
            ASSERT_EQ(g.size(), std::min<int>(static_cast<unsigned char>(raw[c.offset]), c.capacita));
            // Encoding the read text again must give back the very bytes that follow the length
            // byte.
            ASSERT_EQ(toCp1252(g), raw.mid(c.offset + 1, g.size()));
            // Its result is ignored: the call only has to stay inside the field.
            v.flag(i);
            // Storing what was read gives it back trimmed, and touches only that field.
            const QByteArray prima = copia.dati();
            copia.imposta(i, g);
            ASSERT_EQ(copia.testo(i), Trim(g));
            // The bytes before the field and after its end must be unchanged.
            ASSERT_EQ(copia.dati().left(c.offset), prima.left(c.offset));
            ASSERT_EQ(copia.dati().mid(c.offset + c.dimensione()), prima.mid(c.offset + c.dimensione()));
        }
    }
}

TEST(Fuzz, StoreRuleOnArbitraryTexts)
{
    // The capacities go up to 255, the largest value a length byte holds. Texts of up to 300
    // characters make the cut happen.
    const Tracciato t{{"A", 1}, {"B", 2}, {"C", 30}, {"D", 255}};
    Scheda s(t);
    for (int iter = 0; iter < 20000; ++iter) {
        const int i = tra(0, 3);
        const Campo& c = t.campo(i);
        const QString x = testoCasuale(tra(0, 300));
        s.imposta(i, x);
        const QByteArray& d = s.dati();
        const int len = static_cast<unsigned char>(d[c.offset]);
        const QString atteso = Trim(x).left(c.capacita);
        ASSERT_EQ(len, atteso.size());
        // Past the text the field is zero-filled. In capacity 30 with length 7, that leaves 23
        // zero bytes.
        ASSERT_EQ(d.mid(c.offset + 1 + len, c.capacita - len), QByteArray(c.capacita - len, '\0'));
        ASSERT_EQ(s.vista().grezzo(i), fromCp1252(toCp1252(atteso)));
    }
}

TEST(Fuzz, NumberReaderAndWriter)
{
    const char alfabeto[] = "0123456789,,eE+-  .xn";
    for (int iter = 0; iter < 50000; ++iter) {
        const QByteArray b = byteCasuali(tra(0, 24), alfabeto);
        const QString s = fromCp1252(b);
        double v = 0;
        if (LeggiNumero(s, &v)) {
            // Any number that is accepted must be finite. Writing it out and reading it back must
            // give the same text, and a zero never prints as "-0".
            ASSERT_TRUE(std::isfinite(v)) << b.toStdString();
            const QString w = FloatToStr(v);
            double r = 0;
            ASSERT_TRUE(LeggiNumero(w, &r)) << b.toStdString() << " -> " << w.toStdString();
            ASSERT_EQ(FloatToStr(r), w);
            ASSERT_FALSE(w.startsWith(QStringLiteral("-0")) && r == 0);
        }
        for (const FormaNumero f : {FormaNumero::Importo, FormaNumero::Semplice, FormaNumero::Intero}) {
            // Decimals are drawn from 0, 2 or 4. Whatever the form, the result is empty, the error
            // text, or a number LeggiNumero accepts.
            const QString n = NormalizzaNumero(s, RegolaNumero{tra(0, 2) * 2, f, RegolaVuoto::RestaVuoto, {}, QStringLiteral("err")});
            double r = 0;
            ASSERT_TRUE(n.isEmpty() || n == QStringLiteral("err") || LeggiNumero(n, &r)) << n.toStdString();
        }
    }
}

TEST(Fuzz, IniReaderOnArbitraryFiles)
{
    QTemporaryDir dir;
    const char preferiti[] = "[]=;\r\n \"SsKk1";
    const QString sezioni[] = {QStringLiteral("S"), QStringLiteral("s1"), QStringLiteral("K"), QString()};
    const QString chiavi[] = {QStringLiteral("K"), QStringLiteral("k1"), QStringLiteral("S s"), QString()};
    for (int iter = 0; iter < 2000; ++iter) {
        // A new file each round (rewriting one file in place waits for the disk).
        const QString path = dir.path() + QStringLiteral("/fuzz%1.ini").arg(iter);
        const IniFile ini(path);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(byteCasuali(tra(0, 200), preferiti));
        }
        // Every pair of sections and keys is read, the empty ones included, and the values are
        // discarded: the reads only must not fail on any bytes.
        for (const QString& s : sezioni)
            for (const QString& k : chiavi)
                ini.ReadString(s, k, QStringLiteral("d"));
        // Whatever the file held, a written key reads back and a second key stays
        // (fewer rounds: every write is a safe replace of the file).
        if (iter % 8)
            continue;
        // The empty section is left out of the writes.
        const QString sec = sezioni[tra(0, 2)];
        const QString val = QStringLiteral(" v%1 ").arg(iter);
        ASSERT_TRUE(ini.WriteString(sec, QStringLiteral("Chiave A"), val));
        ASSERT_TRUE(ini.WriteString(sec, QStringLiteral("Chiave B"), QStringLiteral("b")));
        // The key is found regardless of its case, and the value comes back trimmed.
        ASSERT_EQ(ini.ReadString(sec, QStringLiteral("chiave a"), QStringLiteral("d")), Trim(val));
        ASSERT_EQ(ini.ReadString(sec, QStringLiteral("Chiave B"), QStringLiteral("d")), QStringLiteral("b"));
    }
}

} // namespace
