// The work-sheet list line: its fixed columns, cuts and the blanks it keeps.

#include "worksheet_documents/ElencoLavori.h"

#include "common/Schede.h"

#include <gtest/gtest.h>

namespace {

// Builds a sheet with only the fields the list line uses; the number, customer and total change
// from test to test, the rest stay fixed.
TSchedaLavoro scheda(const QString& num, const QString& cliente, const QString& tot)
{
    TSchedaLavoro s;
    s.imposta(QStringLiteral("NumScheda"), num);
    s.imposta(QStringLiteral("Data"), QStringLiteral("15/03/2024"));
    s.imposta(QStringLiteral("Cliente"), cliente);
    s.imposta(QStringLiteral("Recapito"), QStringLiteral("333 1234567"));
    s.imposta(QStringLiteral("Marca"), QStringLiteral("Fiat Panda"));
    s.imposta(QStringLiteral("Targa"), QStringLiteral("AB123CD"));
    s.imposta(QStringLiteral("TotFattura"), tot);
    return s;
}

} // namespace

TEST(RigaElencoLavoro, FixedColumnsAndWholeTotal)
{
    const QString riga = RigaElencoLavoro(scheda(QStringLiteral("12"), QStringLiteral("Rossi Niccolò"),
                                                 QStringLiteral("1.234,50")));
    // Traced widths: "Scheda n. 12 del 15/03/2024" is 27 characters padded to 36, and the customer
    // is padded to 28. "  Tel. " plus the phone takes 21, "  " plus the make takes 26, and "
    // Targa: " plus the plate takes 21. The total ends the line unpadded.
    EXPECT_EQ(riga, QStringLiteral("Scheda n. 12 del 15/03/2024         "
                                   "Rossi Niccolò               "
                                   "  Tel. 333 1234567   "
                                   "  Fiat Panda              "
                                   "  Targa: AB123CD     "
                                   "  Tot. € 1.234,50"));
    // The columns the segments start at (1-based): customer 37, phone 72, make 88, plate 121.
    EXPECT_EQ(riga.indexOf(QStringLiteral("Rossi")), 36);
    EXPECT_EQ(riga.indexOf(QStringLiteral("333")), 71);
    EXPECT_EQ(riga.indexOf(QStringLiteral("Fiat")), 87);
    EXPECT_EQ(riga.indexOf(QStringLiteral("AB123CD")), 120);
    // 141 = 132, where the total segment starts, plus the 9 characters of "  Tot. € ".
    EXPECT_EQ(riga.indexOf(QStringLiteral("1.234,50")), 141);
}

TEST(RigaElencoLavoro, LongCustomerIsCutAndMissingNumberKeepsItsBlank)
{
    const QString riga = RigaElencoLavoro(
        scheda(QString(), QStringLiteral("Bartolomeo Giovanni Maria Ferraris"), QString()));
    // An empty number leaves two blanks between "n." and "del", keeping the date's place.
    EXPECT_TRUE(riga.startsWith(QStringLiteral("Scheda n.  del 15/03/2024")));
    // The 34-character name keeps its first 28, the customer column's width, and "  Tel. " still
    // starts at 64.
    EXPECT_EQ(riga.mid(36, 28), QStringLiteral("Bartolomeo Giovanni Maria Fe"));
    EXPECT_EQ(riga.mid(64, 7), QStringLiteral("  Tel. "));
    // An empty total still ends the line with its label and blank.
    EXPECT_TRUE(riga.endsWith(QStringLiteral("  Tot. € ")));
}
