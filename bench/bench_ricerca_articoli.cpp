// The article search over a generated warehouse of 20,000 articles: from pressing
// "Cerca" to a filled result list, with no criterion, a selective pair of criteria
// and a criterion that matches nothing.

#include "common/Schede.h"
#include "platform/Environment.h"
#include "warehouse/TrovaMagazzino.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class BenchEnvironment : public platform::DesktopEnvironment {
public:
    QString folder;
    platform::MsgAnswer messageBox(QWidget*, platform::MsgKind, const QString&) override
    {
        return platform::MsgAnswer::Ok;
    }
    QString programFolder() override { return folder; }
};


void generaMagazzino(const QString& path, int n)
{
    const char* marche[] = {"Bosch", "Mann", "Valeo", "Brembo", "Pirelli", "Michelin", "NGK", "Febi",
                            "Sachs", "Magneti Marelli"};
    const char* tipi[] = {"Filtri olio", "Filtri aria", "Pastiglie freno", "Dischi freno", "Candele",
                          "Pneumatici", "Ammortizzatori", "Cinghie", "Lampade", "Lubrificanti"};
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    TSchedaArticolo s;
    for (int i = 0; i < n; ++i) {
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
        s.imposta(QStringLiteral("Collocazione"), QStringLiteral("Scaffale %1").arg(i % 30));
        s.imposta(QStringLiteral("Note"), i % 7 == 0 ? QStringLiteral("riservato") : QString());
        f.write(s.dati());
    }
}

void cerca(benchmark::State& state, const char* descrizione, const char* marca)
{
    auto* w = new TfrmTrovaMagazzino();
    w->show();
    w->txtDescrizione->setText(QString::fromUtf8(descrizione));
    w->txtMarca->setText(QString::fromUtf8(marca));
    for (auto _ : state) {
        w->btnCercaMouseDown();
        w->btnCercaClick();
        benchmark::DoNotOptimize(w->lstRecords->count());
    }
    state.counters["righe"] = w->lstRecords->count();
    delete w;
}

void BM_Ricerca_TuttiGliArticoli(benchmark::State& state) { cerca(state, "", ""); }
void BM_Ricerca_DueCriteri(benchmark::State& state) { cerca(state, "freno", "brembo"); }
void BM_Ricerca_NessunRisultato(benchmark::State& state) { cerca(state, "inesistente", ""); }

BENCHMARK(BM_Ricerca_TuttiGliArticoli)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ricerca_DueCriteri)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ricerca_NessunRisultato)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    BenchEnvironment env;
    env.folder = dir.path() + QLatin1Char('/');
    platform::setEnvironment(&env);
    generaMagazzino(env.folder + QStringLiteral("Magazzino.pro"), 20000);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::setEnvironment(nullptr);
    return 0;
}
