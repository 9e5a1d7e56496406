/*
 * Tests the plain-text helpers used for lists, searches and exports. RigaElenco builds a
 * fixed-width row from padded or cut columns, literals and a trimmed last column. The criteria
 * filter is checked two ways, on a list of texts and on a record stored through a Tracciato, and
 * both must give the same answers. TrovaSuccessivo keeps the last searched text in a variable the
 * caller passes back on each call. DocumentoExcel produces a one-line windows-1252 HTML table, and
 * ScriviFileSicuro is checked to leave the earlier file in place when a write is refused.
 */
#include "common/Archivio.h"
#include "common/Elenco.h"
#include "common/FileSicuro.h"
#include "common/ExcelHtml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(RigaElenco, ColumnsArePaddedOrCutLiteralsKeptLastColumnTrimmed)
{
    // Traced: "  Rossi  " is trimmed to "Rossi" and padded to 8, literals keep their blanks,
    // "0123456789ABC" is cut to its 10 characters, and the last column is only trimmed.
    const QString r = RigaElenco({Colonna(QStringLiteral("  Rossi  "), 8), Letterale(QStringLiteral("  Tel. ")),
                                  Colonna(QStringLiteral("0123456789ABC"), 10), Letterale(QStringLiteral("|")),
                                  UltimaColonna(QStringLiteral("  nota lunga  "))});
    EXPECT_EQ(r, QStringLiteral("Rossi     Tel. 0123456789|nota lunga"));
    // With an empty second part, only the leading blank of the first part is expected to go.
    EXPECT_EQ(Unisci(QStringLiteral(" Rossi "), QString()), QStringLiteral("Rossi "));
    // An empty column of width 3 still gives three blanks, while an empty last column adds
    // nothing.
    EXPECT_EQ(RigaElenco({Colonna(QString(), 3), UltimaColonna(QString())}), QStringLiteral("   "));
}

TEST(CampiFiltro, EveryFilledCriterionMustOccur)
{
    struct Caso {
        QStringList criteri;
        QStringList campi;
        bool atteso;
    };
    const std::vector<Caso> casi = {
        {{"", "", ""}, {"Rossi", "Roma", ""}, true},               // nothing filled: all listed
        {{"ROSSI", "", ""}, {"rossi", "", ""}, true},              // A-Z folded
        {{"È", "", ""}, {"è", "", ""}, false},                     // accents are not folded
        {{"rossi ", "", ""}, {"Rossi", "", ""}, false},            // criterion untrimmed
        {{"   ", "", ""}, {"Bianchi", "", ""}, true},              // blank-only takes no part
        {{"ros", "mil", ""}, {"Rossi", "Roma", ""}, false},        // one of two fails
        // A blank-only criterion must not stand in for a filled one that fails.
        {{"ros", "mil", "  "}, {"Rossi", "Roma", "a  b"}, false},
        {{"ros", "RO", "  "}, {"Rossi", "Roma", "a  b"}, true},
    };
    // The search tests the criteria in place on the stored record: same answers.
    static const Tracciato t{{"Uno", 20}, {"Due", 20}, {"Tre", 20}};
    // Each case runs twice: once on the plain field texts, once through CriteriRicerca on a record
    // filled with the same texts, with fields 0 to 2 searched.
    for (const Caso& c : casi) {
        EXPECT_EQ(SoddisfaCriteri(c.criteri, c.campi), c.atteso) << c.criteri.join('|').toStdString();
        Scheda s(t);
        for (int i = 0; i < 3; ++i)
            s.imposta(i, c.campi[i]);
        EXPECT_EQ(CriteriRicerca(c.criteri).soddisfatti(SchedaVista(t, s.dati().constData()), {0, 1, 2}),
                  c.atteso)
            << c.criteri.join('|').toStdString();
    }
    // Only criteria with something besides blanks count: "a" and " b" make 2, while " " and "" add
    // nothing.
    EXPECT_EQ(ContaCriteri({"a", " ", "", " b"}), 2);
}

TEST(CampiFiltro, RecordTestAgreesWithTheTextTestOnStoredTexts)
{
    // Stored texts are windows-1252: a character outside it is kept as '?', and only
    // the stored text can match.
    static const Tracciato t{{"Uno", 8}, {"Due", 20}};
    Scheda s(t);
    // Capacity 8 applies after the trim, so the cut falls inside "oltre".
    s.imposta(0, QStringLiteral("  Łódź e oltre")); // stored trimmed and cut: "?ód? e o"
    s.imposta(1, QStringLiteral("Perché € 5"));
    const SchedaVista v(t, s.dati().constData());
    // The texts are read back from the stored record, so the text test sees exactly what the
    // record test sees.
    const QStringList campi = {v.testo(0), v.testo(1)};
    struct Caso {
        QStringList criteri;
        bool atteso;
    };
    // "?ÓD" fails because only A-Z is folded, so Ó does not match ó. "Ł" fails because the record
    // holds '?' in its place, and the trailing blank in "perché € 5 " is not trimmed away.
    for (const Caso& c : std::vector<Caso>{{{"?ÓD", ""}, false},
                                           {{"?óDŹ", ""}, false}, // Ź has no byte
                                           {{"Ł", ""}, false},
                                           {{"?ód", "hé €"}, true},
                                           {{"e o", " 5"}, true},
                                           {{"oltre", ""}, false}, // cut at the capacity
                                           {{"", "perché € 5 "}, false},
                                           {{"", "", "x"}, false}}) { // a criterion with no field
        SCOPED_TRACE(c.criteri.join('|').toStdString());
        EXPECT_EQ(SoddisfaCriteri(c.criteri, campi), c.atteso);
        EXPECT_EQ(CriteriRicerca(c.criteri).soddisfatti(v, {0, 1}), c.atteso);
    }
}

TEST(TrovaSuccessivo, NewTextStartsAtTopSameTextMovesOnAndWraps)
{
    const QStringList righe = {"ALFA uno", "beta", "Alfa due", "gamma"};
    QString ricordato;
    EXPECT_EQ(TrovaSuccessivo(righe, 3, "alfa", ricordato), 0); // new text: from the top
    EXPECT_EQ(TrovaSuccessivo(righe, 0, "alfa", ricordato), 2); // same text: next one
    EXPECT_EQ(TrovaSuccessivo(righe, 2, "alfa", ricordato), 0); // wraps around
    // A text different from the remembered one restarts at the top whatever line is selected.
    EXPECT_EQ(TrovaSuccessivo(righe, 1, "gamma", ricordato), 3);
    EXPECT_EQ(TrovaSuccessivo(righe, 3, "gamma", ricordato), 3); // one match stays
    EXPECT_EQ(TrovaSuccessivo(righe, -1, "zeta", ricordato), 0); // no match, none selected
    EXPECT_EQ(TrovaSuccessivo(righe, 2, "", ricordato), 2);      // empty text matches nothing
    // An empty list has no line to return, so -1 comes back.
    EXPECT_EQ(TrovaSuccessivo({}, -1, "x", ricordato), -1);
}

TEST(ExcelHtml, OneLineWindows1252WithEscapedCellsMarkedAsText)
{
    // Each column gives a title, a width, right alignment and, for "Costo", the amount flag. The
    // rows hold blanks to trim, characters to escape, leading zeros, a formula and a row of empty
    // cells.
    const QByteArray doc = DocumentoExcel(
        QStringLiteral("Foglio"),
        {{QStringLiteral("A & B"), 250, false}, {QStringLiteral("N"), 90, true}, {QStringLiteral("Costo"), 90, true, true}},
        {{QStringLiteral(" è <x> "), QStringLiteral("1"), QStringLiteral(" 12,50 ")},
         {QStringLiteral("00123"), QStringLiteral("=1+1"), QStringLiteral("=1+1")},
         {QString(), QString(), QString()}});
    EXPECT_FALSE(doc.contains('\n'));
    EXPECT_FALSE(doc.contains('\r'));
    EXPECT_TRUE(doc.contains("<x:Name>Foglio</x:Name>"));
    // The style every text cell carries. chopped(1) drops its closing '>' so the header cell can
    // append its width.
    const QByteArray testo = " mso-number-format:'\\@';\" sdnum=\"1040;0;@\">";
    EXPECT_TRUE(doc.contains("<td style=\"text-align: left; font-weight: bold;" + testo.chopped(1) + " width=250>A &amp; B</td>"));
    // Every cell is text but a number in an amount column.
    EXPECT_TRUE(doc.contains("<tr><td style=\"text-align: left;" + testo + "\xE8 &lt;x&gt;</td>"
                             "<td style=\"text-align: right;" + testo + "1</td>"
                             "<td style=\"text-align: right; mso-number-format:'0\\.00';\" x:num=\"12.50\" "
                             "sdnum=\"1040;1040;0,00\">12,50</td></tr>"));
    // Leading zeros and "=1+1" stay text even in the amount column, so a spreadsheet neither drops
    // the zeros nor runs a formula.
    EXPECT_TRUE(doc.contains("<tr><td style=\"text-align: left;" + testo + "00123</td>"
                             "<td style=\"text-align: right;" + testo + "=1+1</td>"
                             "<td style=\"text-align: right;" + testo + "=1+1</td></tr>"));
    // The empty amount cell in the last row falls back to the text style, since it holds no
    // number.
    EXPECT_TRUE(doc.contains("<td style=\"text-align: right;" + testo + "</td></tr></table>"));
    EXPECT_TRUE(doc.endsWith("</table></body></html>"));
}

TEST(ExcelHtml, NumberCellsShowTheDecimalsTheirTextHolds)
{
    struct Caso {
        const char* cella;
        const char* excel; // mso-number-format
        const char* valore; // x:num
        const char* calc;  // sdnum's format
    };
    // The decimals shown follow the text: "1,2346" keeps four. Only exactly two decimals or none
    // get their own Calc format, any other count gets "Standard", and a number with an exponent
    // gets "General".
    const Caso casi[] = {
        {"6,80", "'0\\.00'", "6.80", "0,00"},         {"465,00", "'0\\.00'", "465.00", "0,00"},
        {"0,00", "'0\\.00'", "0.00", "0,00"},         {"1,2346", "'0\\.0000'", "1.2346", "Standard"},
        {"3", "'0'", "3", "0"},                         {"-12,5", "'0\\.0'", "-12.5", "Standard"},
        {",5", "'0\\.0'", "0.5", "Standard"},        {"1,5E-6", "General", "1.5E-6", "Standard"},
        {"1,234", "'0\\.000'", "1.234", "Standard"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cella);
        const QByteArray doc =
            DocumentoExcel(QStringLiteral("F"), {{QStringLiteral("Importo"), 90, true, true}}, {{QString::fromLatin1(c.cella)}});
        EXPECT_TRUE(doc.contains(QByteArray("<tr><td style=\"text-align: right; mso-number-format:") + c.excel
                                 + ";\" x:num=\"" + c.valore + "\" sdnum=\"1040;1040;" + c.calc + "\">" + c.cella
                                 + "</td></tr>"))
            << doc.mid(doc.lastIndexOf("<tr>")).toStdString();
    }
}

TEST(ExcelHtml, FailedWriteKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString p = dir.path() + "/x.xls";
    ASSERT_TRUE(ScriviFileSicuro(p, "vecchio"));
    // A folder standing where the file should go cannot be replaced.
    const QString cartella = dir.path() + "/y.xls";
    // A folder with the target's name makes the replace impossible, and a missing parent folder
    // does the same. Neither attempt may touch x.xls.
    ASSERT_TRUE(QDir().mkdir(cartella));
    EXPECT_FALSE(ScriviFileSicuro(cartella, "nuovo"));
    EXPECT_FALSE(ScriviFileSicuro(dir.path() + "/manca/x.xls", "nuovo"));
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("vecchio"));
}

} // namespace
