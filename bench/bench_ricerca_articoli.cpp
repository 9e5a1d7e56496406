// The article search over a generated warehouse of 20,000 articles: from pressing
// "Cerca" to a filled result list, with no criterion, a selective pair of criteria
// (2% of the articles) and a criterion that matches nothing, each against a plain
// block read of the same file in the same run.

#include "DatiMagazzino.h"
#include "Rapporti.h"

#include "platform/Environment.h"
#include "warehouse/TrovaMagazzino.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

BenchEnvironment* ambiente = nullptr;

QString archivio() { return ambiente->folder + QStringLiteral("Magazzino.pro"); }

// The whole file read in 1 MiB blocks, nothing decoded: the floor of any search.
void BM_LetturaSemplice(benchmark::State& state)
{
    QByteArray buf(1 << 20, Qt::Uninitialized);
    for (auto _ : state) {
        QFile f(archivio());
        if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            state.SkipWithError("open");
        unsigned somma = 0;
        for (qint64 r; (r = f.read(buf.data(), buf.size())) > 0;)
            somma += static_cast<unsigned char>(buf[0]);
        benchmark::DoNotOptimize(somma);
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

BENCHMARK(BM_LetturaSemplice)->Unit(benchmark::kMillisecond);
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
    ambiente = &env;
    generaMagazzino(archivio(), 20000);

    const int rc = rapporti::esegui(argc, argv, [](const rapporti::Tempi& t) {
        const double lettura = t.secondi("BM_LetturaSemplice");
        std::printf("plain read of 20,000 articles: %.2f ms\n", lettura * 1e3);
        rapporti::stampa("search, two criteria (2% listed) / plain read",
                         rapporti::rapporto(t.secondi("BM_Ricerca_DueCriteri"), lettura), 1.5);
        rapporti::stampa("search, no match / plain read",
                         rapporti::rapporto(t.secondi("BM_Ricerca_NessunRisultato"), lettura), 1.5);
        rapporti::stampa("search, two criteria / plain read (CPU time)",
                         rapporti::rapporto(t.secondiCpu("BM_Ricerca_DueCriteri"),
                                            t.secondiCpu("BM_LetturaSemplice")), 1.5);
        rapporti::stampa("search, no criterion (every article listed) / plain read",
                         rapporti::rapporto(t.secondi("BM_Ricerca_TuttiGliArticoli"), lettura));
    });
    platform::setEnvironment(nullptr);
    return rc;
}
