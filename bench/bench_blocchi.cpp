// What the record locks cost: 10,000 customer cards stored one by one as the editor
// stores them (open, append at the end counted afresh, close), with the locks and with
// the same operations without them. The two medians are to stay within 1.2x; run with
// --benchmark_enable_random_interleaving=true on a busy machine.
//
// And what a new work sheet costs in a large year (2,000 and 10,000 sheets): New, which
// reads the number field of every sheet (within about 20 ms for 10,000); a save that
// finds a card stored since New carrying its number, which reads only that card under
// the append's lock; and a save that finds the count unchanged and reads nothing.

#include "common/Archivio.h"
#include "common/EditoreArchivio.h"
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

// An editor without windows, as the work-sheet editor stores through it.
class Foglio : public EditoreArchivio {
public:
    explicit Foglio(QString p) : percorso(std::move(p)) {}
    QString percorso, posizione, numero;
    ElencoCampi campi{TSchedaLavoro::Layout()};
    QString PercorsoArchivio() const override { return percorso; }
    const ElencoCampi& Campi() const override { return campi; }
    TipiMessaggioArchivio TipiMessaggio() const override { return TipiArchivioLavoro; }
    QString Posizione() const override { return posizione; }
    void ImpostaPosizione(const QString& t) override { posizione = t; }
    bool Messaggio(TipoMessaggio, const QString&) override { return true; }
    void Compila(Scheda& s) override { s.imposta(QStringLiteral("NumScheda"), numero); }
    QString NumeroScheda() const override { return numero; }
    void ImpostaNumeroScheda(const QString& n) override { numero = n; }
    QString CampoNumeroScheda() const override { return QStringLiteral("NumScheda"); }
};

// A year of `schede` sheets numbered 1.., every field of the first line item filled.
bool annoDiSchede(const QString& p, qint64 schede)
{
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    TSchedaLavoro s;
    for (qint64 i = 1; i <= schede; ++i) {
        s.imposta("NumScheda", QString::number(i));
        s.imposta("Cliente", QStringLiteral("Cliente %1").arg(i));
        f.write(s.dati());
    }
    return f.flush();
}

void BM_NuovoInUnAnnoGrande(benchmark::State& state)
{
    const qint64 schede = state.range(0);
    QTemporaryDir dir;
    Foglio e(dir.path() + QLatin1String("/2024.lav"));
    if (!annoDiSchede(e.percorso, schede)) {
        state.SkipWithError("no archive");
        return;
    }
    for (auto _ : state) {
        const std::optional<EditoreArchivio::Proposta> p = navigazione::Proponi(e, 1);
        if (!p || p->numero != schede + 1) {
            state.SkipWithError("no proposal");
            return;
        }
    }
    state.counters["schede"] = double(schede);
}

BENCHMARK(BM_NuovoInUnAnnoGrande)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_NuovaSchedaInUnAnnoGrande(benchmark::State& state)
{
    const qint64 schede = state.range(0);
    const bool contaCambiata = state.range(1) != 0;
    QTemporaryDir dir;
    const QString p = dir.path() + QLatin1String("/2024.lav");
    if (!annoDiSchede(p, schede)) {
        state.SkipWithError("no archive");
        return;
    }
    Foglio e(p);
    for (auto _ : state) {
        state.PauseTiming();
        // The number New proposed when the archive was one card shorter: the last card
        // carries it, so the save reads that card and moves the number. Or the count
        // has not moved.
        const qint64 conta = contaCambiata ? schede - 1 : schede;
        e.posizione.clear();
        e.numero = QString::number(1 + conta);
        e.NumeroProposto({1, conta, 1 + conta, {}});
        state.ResumeTiming();
        if (!navigazione::Salva(e) || e.posizione != QString::number(schede + 1)) {
            state.SkipWithError("save failed");
            return;
        }
        state.PauseTiming();
        QFile::resize(p, schede * TSchedaLavoro::Dimensione);
        state.ResumeTiming();
    }
    state.SetLabel(contaCambiata ? "una scheda letta sotto il blocco" : "conta invariata");
    state.counters["schede"] = double(schede);
}

BENCHMARK(BM_NuovaSchedaInUnAnnoGrande)
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
