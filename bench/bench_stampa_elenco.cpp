// The list print of a list window, from its filled lines to the prepared pages, at
// 1,000, 10,000 and 100,000 lines; the growth from one size to the next should stay
// near 10x (linear).

#include "Rapporti.h"

#include "report/Report.h"
#include "views/StampaElenco.h"

#include <QDateTime>
#include <QStringList>

namespace {

// Builds the n list lines once per n and keeps them in a function-local static map, so a benchmark
// run again at the same size reuses them and line building stays out of the timing. Each code is
// zero-padded to six digits and the second number is i % 997: for i = 1000 the line starts
// "ART-001000" and carries 3.
const QStringList& righe(int n)
{
    static std::map<int, QStringList> fatte;
    QStringList& l = fatte[n];
    // fatte[n] inserts an empty list on first lookup, so an empty entry means not yet built; for n
    // = 0 it stays empty and is simply returned.
    if (l.isEmpty())
        for (int i = 1; i <= n; ++i)
            l << QStringLiteral("ART-%1                      Bosch F 026 %2                        "
                                "Costo: 6,80          Giacenza: 12            Note: Più venduto")
                     .arg(i, 6, 10, QLatin1Char('0'))
                     .arg(i % 997);
    // std::map nodes do not move when other sizes are inserted later, so this reference stays
    // valid.
    return l;
}

void BM_PreparaStampaElenco(benchmark::State& state)
{
    const QStringList& l = righe(int(state.range(0)));
    // A fixed moment, so every iteration and every run hands prepare the same time.
    const QDateTime ora(QDate(2024, 3, 15), QTime(10, 30));
    size_t pagine = 0;
    for (auto _ : state) {
        // A new report each iteration: the timed work covers taking the model, filling it with the
        // lines and preparing the pages.
        report::Report rep = ModelloElenco();
        CompilaElenco(rep, QStringLiteral("Riepilogo articoli in magazzino"), l);
        const report::PreparedReport p = rep.prepare(ora);
        pagine = p.pages.size();
        benchmark::DoNotOptimize(pagine);
    }
    // The page count of the last iteration, reported beside the time.
    state.counters["pagine"] = double(pagine);
    // Items are iterations times lines, so throughput in lines per second can be compared across
    // the three sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_PreparaStampaElenco)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return rapporti::esegui(argc, argv, [](const rapporti::Tempi& t) {
        const double a = t.secondi("BM_PreparaStampaElenco/1000");
        const double b = t.secondi("BM_PreparaStampaElenco/10000");
        const double c = t.secondi("BM_PreparaStampaElenco/100000");
        std::printf("list print preparation: %.2f ms / %.2f ms / %.2f ms\n", a * 1e3, b * 1e3, c * 1e3);
        rapporti::stampa("growth 1,000 -> 10,000 lines", rapporti::rapporto(b, a));
        rapporti::stampa("growth 10,000 -> 100,000 lines", rapporti::rapporto(c, b), 12);
        const double bc = t.secondiCpu("BM_PreparaStampaElenco/10000");
        const double cc = t.secondiCpu("BM_PreparaStampaElenco/100000");
        rapporti::stampa("growth 10,000 -> 100,000 lines (CPU time)", rapporti::rapporto(cc, bc), 12);
    });
}
