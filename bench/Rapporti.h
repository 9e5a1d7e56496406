#pragma once
// What the benchmarks share: each program compares its own runs, taken in the same
// process with the compared cases interleaved, and prints the ratios it is about
// after Google Benchmark's table.
//
// Runs are repeated and interleaved by default (--benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true); the command line can override both.
//
// The allocator keeps the memory freed by one iteration for the next (unless
// GLIBC_TUNABLES is set): by default glibc hands large blocks back to the system at
// once, so a large case pays for faulting fresh pages in every iteration while a small
// one reuses its heap, and the sizes would not be compared alike.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rapporti {

// A console reporter that also keeps the time of each run (seconds per iteration).
class Tempi : public benchmark::ConsoleReporter {
public:
    Tempi() : ConsoleReporter(isatty(1) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The table shows the statistics of repeated runs, the single runs otherwise.
        std::vector<Run> mostrate;
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate || r.repetitions <= 1)
                mostrate.push_back(r);
        if (!mostrate.empty())
            ConsoleReporter::ReportRuns(mostrate);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations <= 0)
                continue;
            std::string nome = r.run_name.function_name;
            if (!r.run_name.args.empty())
                nome += "/" + r.run_name.args;
            m_tempi[nome].push_back(r.real_accumulated_time / double(r.iterations));
            m_cpu[nome].push_back(r.cpu_accumulated_time / double(r.iterations));
            for (const auto& [k, c] : r.counters)
                m_contatori[nome][k].push_back(c.value);
        }
    }

    // The median time of a run, in seconds (0 when it did not run).
    double secondi(const std::string& nome) const { return mediana(m_tempi, nome); }
    double millisecondi(const std::string& nome) const { return secondi(nome) * 1e3; }
    // The median CPU time of a run, in seconds: steadier than the wall clock on a
    // machine busy with other work.
    double secondiCpu(const std::string& nome) const { return mediana(m_cpu, nome); }
    // The median of a counter of a run (0 when it did not run).
    double contatore(const std::string& nome, const std::string& k) const
    {
        auto it = m_contatori.find(nome);
        return it == m_contatori.end() ? 0 : mediana(it->second, k);
    }

private:
    static double mediana(const std::map<std::string, std::vector<double>>& m, const std::string& k)
    {
        auto it = m.find(k);
        if (it == m.end() || it->second.empty())
            return 0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    std::map<std::string, std::vector<double>> m_tempi;
    std::map<std::string, std::vector<double>> m_cpu;
    std::map<std::string, std::map<std::string, std::vector<double>>> m_contatori;
};

// a / b, 0 when either is missing.
inline double rapporto(double a, double b) { return a > 0 && b > 0 ? a / b : 0; }

// One ratio line: "name: 1.23x (goal <= 1.5x) OK".
inline void stampa(const char* nome, double r, double obiettivo = 0)
{
    if (obiettivo > 0)
        std::printf("%-58s %8.2fx  (goal <= %.1fx) %s\n", nome, r, obiettivo,
                    r > 0 && r <= obiettivo ? "OK" : "OVER");
    else
        std::printf("%-58s %8.2fx\n", nome, r);
}

// Runs the registered benchmarks (repeated and interleaved unless the command line
// says otherwise), then `riepilogo` with the collected times.
inline int esegui(int argc, char** argv, const std::function<void(const Tempi&)>& riepilogo,
                  int ripetizioni = 5)
{
    if (!std::getenv("GLIBC_TUNABLES")) {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
    }
    std::vector<std::string> argomenti(argv, argv + argc);
    auto manca = [&](const char* opzione) {
        return std::none_of(argomenti.begin(), argomenti.end(),
                            [&](const std::string& a) { return a.rfind(opzione, 0) == 0; });
    };
    if (manca("--benchmark_repetitions"))
        argomenti.push_back("--benchmark_repetitions=" + std::to_string(ripetizioni));
    if (manca("--benchmark_enable_random_interleaving"))
        argomenti.push_back("--benchmark_enable_random_interleaving=true");
    std::vector<char*> puntatori;
    for (std::string& a : argomenti)
        puntatori.push_back(a.data());
    int n = int(puntatori.size());
    benchmark::Initialize(&n, puntatori.data());
    Tempi tempi;
    benchmark::RunSpecifiedBenchmarks(&tempi);
    benchmark::Shutdown();
    std::printf("\nRatios (medians of the repetitions):\n");
    riepilogo(tempi);
    return 0;
}

} // namespace rapporti
