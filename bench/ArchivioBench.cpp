// A full scan of a spare-parts archive of 20,000 records (every record decoded, one
// field tested for a text) next to a plain block read of the same file.

#include "common/Archivio.h"
#include "common/Schede.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 20000;

// Builds the archive once per process, on the first call, in a temporary directory that the static
// keeps alive for the whole run; every benchmark gets the same path.
const QString& archivio()
{
    static QTemporaryDir dir;
    // The lambda runs only when the static is first initialised, so later calls return the path
    // without writing the file again.
    static const QString path = [] {
        const QString p = dir.path() + QLatin1Char('/') + QLatin1String(FileMagazzino);
        const char* marche[] = {"Bosch", "Mann", "Brembo", "Pirelli", "Michelin", "Valeo"};
        const char* tipi[] = {"Filtri", "Freni", "Pneumatici", "Lubrificanti", "Ricambi motore"};
        Archivio a;
        if (!a.Apri(p, TSchedaArticolo::Dimensione))
            qFatal("cannot create the archive");
        TSchedaArticolo s;
        // Records are numbered from 1, so the codes run from ART-000001 to ART-020000.
        for (int i = 1; i <= kRecords; ++i) {
            // Cleared before each record so that no field carries over from the record before.
            s.azzera();
            s.imposta("Codice", QStringLiteral("ART-%1").arg(i, 6, 10, QLatin1Char('0')));
            s.imposta("Tipologia", QLatin1String(tipi[i % 5]));
            s.imposta("Marca", QLatin1String(marche[i % 6]));
            s.imposta("Modello", QStringLiteral("Modello %1").arg(i % 97));
            // The description reads "Articolo i per …", so the searched text "Articolo 1999 " with
            // its trailing space matches record 1999 only, not 19990 to 19999.
            s.imposta("Descrizione", QStringLiteral("Articolo %1 per veicoli commerciali, qualit\u00E0 originale").arg(i));
            s.imposta("Fornitore", QStringLiteral("Fornitore %1 S.r.l.").arg(i % 40));
            s.imposta("Recapiti", QStringLiteral("0543 %1").arg(100000 + i));
            s.imposta("Data", QStringLiteral("15/03/2024"));
            s.imposta("Costo", QStringLiteral("12,50"));
            s.imposta("Valore", QStringLiteral("37,50"));
            s.imposta("Prezzo", QStringLiteral("20,00"));
            s.imposta("PercIva", QStringLiteral("22,00"));
            s.imposta("Prezzo_con_Iva", QStringLiteral("24,40"));
            s.imposta("Collocazione", QStringLiteral("Scaffale %1").arg(i % 30));
            s.imposta("Giacenza", QString::number(i % 12));
            s.imposta("Sottoscorta", QStringLiteral("2"));
            s.imposta("Note", QStringLiteral("Nota dell'articolo %1 \u20AC").arg(i));
            if (!a.Scrivi(i, s))
                qFatal("cannot write the archive");
        }
        return p;
    }();
    return path;
}

// The file read in the same 1 MiB blocks, nothing decoded.
void BM_LetturaSemplice(benchmark::State& state)
{
    const QString& p = archivio();
    // One 1 MiB buffer is reused by every iteration; Qt::Uninitialized skips filling it with
    // zeros.
    QByteArray buf(1 << 20, Qt::Uninitialized);
    for (auto _ : state) {
        QFile f(p);
        // Unbuffered, so QFile reads straight into buf instead of copying through a buffer of its
        // own.
        if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            state.SkipWithError("open");
        qint64 totale = 0;
        unsigned somma = 0;
        for (qint64 r; (r = f.read(buf.data(), buf.size())) > 0;) {
            totale += r;
            // Reading one byte of each block, then passing the sum to DoNotOptimize, keeps the
            // reads from being optimised away.
            somma += static_cast<unsigned char>(buf[0]);
        }
        benchmark::DoNotOptimize(somma);
        // Added to the running total, so the reported rate covers all iterations together.
        state.SetBytesProcessed(state.bytes_processed() + totale);
    }
    state.counters["records"] = kRecords;
}

// Every field of every record decoded (as a list builds its lines), one field tested.
void BM_ScansioneCompleta(benchmark::State& state)
{
    const QString& p = archivio();
    const Tracciato& t = TSchedaArticolo::Layout();
    // The field's index is looked up once, outside the timed loop.
    const int descrizione = t.indiceDi(QStringLiteral("Descrizione"));
    const QString cercato = QStringLiteral("Articolo 1999 ");
    for (auto _ : state) {
        Archivio a;
        if (!a.Apri(p, t.dimensione()))
            state.SkipWithError("open");
        int trovati = 0;
        qint64 decodificati = 0;
        // Returning true from the callback keeps the scan going through every record.
        a.Scorri([&](qint64, const char* dati) {
            const SchedaVista v(t, dati);
            for (int i = 0; i < t.numeroCampi(); ++i)
                decodificati += v.testo(i).size();
            if (v.testo(descrizione).contains(cercato))
                ++trovati;
            return true;
        });
        a.Chiudi();
        // Exactly one record should match. Any other count marks the run as an error instead of
        // reporting its time.
        if (trovati != 1)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(decodificati);
        // Bytes are counted as records times record size, so the rate compares directly with the
        // plain block read of the same file.
        state.SetBytesProcessed(state.bytes_processed() + qint64(kRecords) * t.dimensione());
    }
}

// Only the tested field decoded.
void BM_ScansioneUnCampo(benchmark::State& state)
{
    const QString& p = archivio();
    const Tracciato& t = TSchedaArticolo::Layout();
    const int descrizione = t.indiceDi(QStringLiteral("Descrizione"));
    const QString cercato = QStringLiteral("Articolo 1999 ");
    for (auto _ : state) {
        Archivio a;
        if (!a.Apri(p, t.dimensione()))
            state.SkipWithError("open");
        int trovati = 0;
        a.Scorri([&](qint64, const char* dati) {
            // Only the description is decoded here, so the gap from BM_ScansioneCompleta is the
            // cost of decoding the other fields.
            if (SchedaVista(t, dati).testo(descrizione).contains(cercato))
                ++trovati;
            return true;
        });
        a.Chiudi();
        if (trovati != 1)
            state.SkipWithError("wrong count");
        state.SetBytesProcessed(state.bytes_processed() + qint64(kRecords) * t.dimensione());
    }
}

BENCHMARK(BM_LetturaSemplice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScansioneCompleta)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScansioneUnCampo)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
