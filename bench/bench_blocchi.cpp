// What the record locks cost: 10,000 customer cards stored one by one as the editor
// stores them (open, append at the end counted afresh, close), with the locks and with
// the same operations without them. The two medians are to stay within 1.2x; run with
// --benchmark_enable_random_interleaving=true on a busy machine.

#include "common/Archivio.h"
#include "common/Schede.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kSchede = 10000;

void BM_DiecimilaAggiunte(benchmark::State& state)
{
    const bool conBlocchi = state.range(0) != 0;
    QTemporaryDir dir;
    const QString p = dir.path() + QLatin1String("/Clienti.pro");
    TSchedaCliente s;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(p);
        state.ResumeTiming();
        for (int i = 1; i <= kSchede; ++i) {
            s.imposta("Cognome", QStringLiteral("Cliente %1").arg(i));
            Archivio a(conBlocchi);
            qint64 n = 0;
            if (!a.Apri(p, TSchedaCliente::Dimensione) || !a.Aggiungi(s, &n) || !a.Chiudi() || n != i) {
                state.SkipWithError("append failed");
                return;
            }
        }
    }
    state.SetLabel(conBlocchi ? "con i blocchi" : "senza blocchi");
    state.counters["schede"] = kSchede;
}

BENCHMARK(BM_DiecimilaAggiunte)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
