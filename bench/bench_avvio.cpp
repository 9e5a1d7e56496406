// Start-up on a real display: from starting the process to its first window exposed
// and painted, the program (whole window table created, access window shown) against
// the least Qt Widgets program showing one window, alternated in the same run, with
// the peak memory of each. Needs an X display: DISPLAY set, QT_QPA_PLATFORM=xcb.

#include "Rapporti.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

namespace {

void avvia(benchmark::State& state, const char* programma)
{
    const QString percorso = QCoreApplication::applicationDirPath() + QLatin1Char('/')
        + QLatin1String(programma);
    double picco = 0;
    for (auto _ : state) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer t;
        t.start();
        p.start(percorso, {});
        QByteArray riga;
        while (!riga.contains('\n') && p.waitForReadyRead(20000))
            riga += p.readAllStandardOutput();
        const double secondi = double(t.nsecsElapsed()) * 1e-9;
        p.waitForFinished(5000);
        if (!riga.startsWith("esposta ")) {
            state.SkipWithError("the window was never exposed (is an X display set?)");
            break;
        }
        state.SetIterationTime(secondi);
        picco = riga.mid(8).trimmed().toDouble() / 1024.0;
    }
    state.counters["picco_MiB"] = picco;
}

void BM_Avvio_Tarvolo(benchmark::State& state) { avvia(state, "avvio_tarvolo"); }
void BM_Avvio_QtMinimo(benchmark::State& state) { avvia(state, "avvio_minimo"); }

BENCHMARK(BM_Avvio_Tarvolo)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Avvio_QtMinimo)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return rapporti::esegui(argc, argv, [](const rapporti::Tempi& t) {
        const double tarvolo = t.secondi("BM_Avvio_Tarvolo");
        const double minimo = t.secondi("BM_Avvio_QtMinimo");
        std::printf("start-up to the exposed window: program %.1f ms, least Qt program %.1f ms\n",
                    tarvolo * 1e3, minimo * 1e3);
        rapporti::stampa("start-up, program / least Qt program", rapporti::rapporto(tarvolo, minimo), 2);
        const double picco = t.contatore("BM_Avvio_Tarvolo", "picco_MiB");
        std::printf("peak memory: program %.1f MiB (goal <= 60 MiB) %s, least Qt program %.1f MiB\n",
                    picco, picco > 0 && picco <= 60 ? "OK" : "OVER",
                    t.contatore("BM_Avvio_QtMinimo", "picco_MiB"));
    }, 10);
}
