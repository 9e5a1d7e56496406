// Filling the list windows at 1,000, 10,000 and 100,000 articles, written in code order
// and shuffled: the article search with no criterion (every article listed) and the
// under-stock list (half of them). The list is kept in code order whatever the order
// of the archive; the growth from 10,000 to 100,000 should stay near 10x. Each fill
// includes laying the lines out, as the window's first paint does.

#include "DatiMagazzino.h"
#include "Rapporti.h"

#include "warehouse/Sottoscorta.h"
#include "warehouse/TrovaMagazzino.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

BenchEnvironment* ambiente = nullptr;
QString radice;

// Lays the list out now rather than at the next paint.
void disponi(TListBox* lista)
{
    if (lista->count() > 0)
        benchmark::DoNotOptimize(lista->visualItemRect(lista->item(lista->count() - 1)));
}

// The program folder holding n articles, in code order or shuffled.
void usaArchivio(int n, bool mescolato)
{
    ambiente->folder = radice + QStringLiteral("/%1%2/").arg(n).arg(mescolato ? "m" : "o");
    if (!QFile::exists(ambiente->folder + QStringLiteral("Magazzino.pro"))) {
        QDir().mkpath(ambiente->folder);
        generaMagazzino(ambiente->folder + QStringLiteral("Magazzino.pro"), n, mescolato);
    }
}

void BM_Ricerca(benchmark::State& state)
{
    usaArchivio(int(state.range(0)), state.range(1) != 0);
    auto* w = new TfrmTrovaMagazzino();
    w->show();
    for (auto _ : state) {
        w->btnCercaClick();
        disponi(w->lstRecords);
        if (w->lstRecords->count() != state.range(0))
            state.SkipWithError("wrong count");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    delete w;
}

void BM_Riempimento(benchmark::State& state)
{
    usaArchivio(int(state.range(0)), state.range(1) != 0);
    auto* w = new TfrmSottoscorta();
    for (auto _ : state) {
        w->show(); // fills the list
        disponi(w->lstRecords);
        if (w->lstRecords->count() != state.range(0) * 21 / 40)
            state.SkipWithError("wrong count");
        w->Close();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    delete w;
}

void dimensioni(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"articoli", "mescolati"});
    for (int mescolati : {0, 1})
        for (int n : {1000, 10000, 100000})
            b->Args({n, mescolati});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Ricerca)->Apply(dimensioni);
BENCHMARK(BM_Riempimento)->Apply(dimensioni);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    radice = dir.path();
    BenchEnvironment env;
    platform::setEnvironment(&env);
    ambiente = &env;

    const int rc = rapporti::esegui(argc, argv, [](const rapporti::Tempi& t) {
        for (const char* nome : {"BM_Ricerca", "BM_Riempimento"}) {
            for (int m : {0, 1}) {
                auto tempo = [&](int n) {
                    return t.secondi(std::string(nome) + "/articoli:" + std::to_string(n)
                                     + "/mescolati:" + std::to_string(m));
                };
                const std::string caso = std::string(nome) + (m ? ", shuffled" : ", code order");
                std::printf("%s: %.2f ms / %.2f ms / %.2f ms\n", caso.c_str(), tempo(1000) * 1e3,
                            tempo(10000) * 1e3, tempo(100000) * 1e3);
                rapporti::stampa((caso + ": growth 1,000 -> 10,000").c_str(),
                                 rapporti::rapporto(tempo(10000), tempo(1000)));
                rapporti::stampa((caso + ": growth 10,000 -> 100,000").c_str(),
                                 rapporti::rapporto(tempo(100000), tempo(10000)), 12);
                auto cpu = [&](int n) {
                    return t.secondiCpu(std::string(nome) + "/articoli:" + std::to_string(n)
                                        + "/mescolati:" + std::to_string(m));
                };
                rapporti::stampa((caso + ": growth 10,000 -> 100,000 (CPU time)").c_str(),
                                 rapporti::rapporto(cpu(100000), cpu(10000)), 12);
            }
        }
    });
    platform::setEnvironment(nullptr);
    return rc;
}
