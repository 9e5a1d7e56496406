#pragma once
// A generated warehouse for the benchmarks: n articles coded ART-000000 onwards, ten
// kinds and ten makes in turn, stock 0-39 against a re-order level of 20; written in
// code order or shuffled (a fixed shuffle, the same every run).

#include "common/Schede.h"
#include "platform/Environment.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

inline void generaMagazzino(const QString& path, int n, bool mescolato = false)
{
    const char* marche[] = {"Bosch", "Mann", "Valeo", "Brembo", "Pirelli", "Michelin", "NGK", "Febi",
                            "Sachs", "Magneti Marelli"};
    const char* tipi[] = {"Filtri olio", "Filtri aria", "Pastiglie freno", "Dischi freno", "Candele",
                          "Pneumatici", "Ammortizzatori", "Cinghie", "Lampade", "Lubrificanti"};
    std::vector<int> ordine(static_cast<size_t>(n));
    std::iota(ordine.begin(), ordine.end(), 0);
    if (mescolato)
        std::shuffle(ordine.begin(), ordine.end(), std::mt19937(20240315));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    TSchedaArticolo s;
    for (const int i : ordine) {
        s.azzera();
        s.imposta(QStringLiteral("Codice"), QStringLiteral("ART-%1").arg(i, 6, 10, QLatin1Char('0')));
        s.imposta(QStringLiteral("Tipologia"), QLatin1String(tipi[i % 10]));
        s.imposta(QStringLiteral("Marca"), QLatin1String(marche[(i / 10) % 10]));
        s.imposta(QStringLiteral("Modello"), QStringLiteral("Modello %1").arg(i % 997));
        s.imposta(QStringLiteral("Descrizione"),
                  QStringLiteral("%1 per autovetture e veicoli commerciali, serie %2")
                      .arg(QLatin1String(tipi[i % 10]))
                      .arg(i % 53));
        s.imposta(QStringLiteral("Fornitore"), QStringLiteral("Ricambi Rossi S.r.l."));
        s.imposta(QStringLiteral("Costo"), QStringLiteral("%1,50").arg(i % 90 + 1));
        s.imposta(QStringLiteral("Giacenza"), QString::number(i % 40));
        s.imposta(QStringLiteral("Sottoscorta"), QStringLiteral("20"));
        s.imposta(QStringLiteral("Collocazione"), QStringLiteral("Scaffale %1").arg(i % 30));
        s.imposta(QStringLiteral("Note"), i % 7 == 0 ? QStringLiteral("riservato") : QString());
        if (f.write(s.dati()) != s.dati().size())
            qFatal("cannot write %s", qPrintable(path));
    }
    if (!f.flush())
        qFatal("cannot write %s", qPrintable(path));
}

// The environment of the benchmarks: the program folder is chosen by each one, every
// message box answers Ok.
class BenchEnvironment : public platform::DesktopEnvironment {
public:
    QString folder;
    platform::MsgAnswer messageBox(QWidget*, platform::MsgKind, const QString&) override
    {
        return platform::MsgAnswer::Ok;
    }
    QString programFolder() override { return folder; }
};
