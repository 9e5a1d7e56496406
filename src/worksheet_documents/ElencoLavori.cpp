/*
 * Builds the fixed-column line of a work sheet from its stored fields. The Scheda overload goes
 * through its view, so both give the same text.
 */
#include "worksheet_documents/ElencoLavori.h"

#include "common/Archivio.h"
#include "common/Elenco.h"
#include "common/Text.h"

QString RigaElencoLavoro(const SchedaVista& s)
{
    auto f = [&](const char* nome) { return s.testo(QString::fromLatin1(nome)); };
    // The number-and-date column is padded with 24 blanks and then cut to 24. A 3-character number
    // and a 10-character date make 18 characters, followed by 6 blanks; anything longer than 24 is
    // cut.
    return RigaElenco({Letterale(QStringLiteral("Scheda n. ")),
                       // Fitted as it stands: with no number the line begins " del ".
                       Letterale(Left(f("NumScheda") + QStringLiteral(" del ") + f("Data")
                                          + QString(24, QLatin1Char(' ')),
                                      24)),
                       Letterale(QStringLiteral("  ")),
                       Colonna(f("Cliente"), 28),
                       Letterale(QStringLiteral("  Tel. ")),
                       Colonna(f("Recapito"), 14),
                       Letterale(QStringLiteral("  ")),
                       Colonna(f("Marca"), 24),
                       Letterale(QStringLiteral("  Targa: ")),
                       Colonna(f("Targa"), 12),
                       Letterale(QStringLiteral("  Tot. € ")),
                       UltimaColonna(f("TotFattura"))});
}

// Delegates to the view overload, so a change to the line needs making only once.
QString RigaElencoLavoro(const Scheda& s) { return RigaElencoLavoro(s.vista()); }
