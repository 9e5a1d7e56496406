#pragma once
// A print server that answers the first requests as a print system does, then takes
// every later request and never answers it: on a Unix socket or, when the path is empty,
// on a free port of the loopback. Its first answers offer one printer ("Finta", with a
// printer description) or none. It stops by itself after `tenuta` (or when destroyed),
// ending every connection it holds. An answer can be made to wait `ritardo`; once it
// has stopped answering, it can also stop taking connections (`chiude`), so that on
// the loopback a new connection is never completed (the one the kernel would still
// complete unaccepted is its own).

#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

class ServerIppFinto {
public:
    ServerIppFinto(const QString& percorso, int risposte, bool stampante, std::chrono::milliseconds tenuta,
                   std::chrono::milliseconds ritardo = {}, bool chiude = false);
    ~ServerIppFinto();
    bool pronto() const { return m_ascolto >= 0; }
    // As CUPS_SERVER names it.
    QString indirizzo() const { return m_indirizzo; }
    // Requests received so far, and how many of them were answered.
    int richieste() const { return m_richieste.load(); }
    int risposte() const { return m_risposte.load(); }
    // Print jobs taken (answered with a job number).
    int lavori() const { return m_lavori.load(); }
    // When the last answer was sent.
    std::chrono::steady_clock::time_point ultimaRisposta() const
    {
        return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(m_ultimaRisposta.load()));
    }

    // The answer to the `richiesta`-th request (from 1) waits `durata` instead.
    void pausa(int richiesta, std::chrono::milliseconds durata)
    {
        m_durataPausa = durata.count();
        m_richiestaInPausa = richiesta;
    }
    // Each connection is closed once its answer is sent, as by a server that keeps none.
    void chiudeDopoOgniRisposta() { m_chiudeOgni = true; }
    // From now on every request is taken and never answered.
    void smetti() { m_daRispondere = m_risposte.load(); }

private:
    void servi(std::chrono::milliseconds tenuta);

    QString m_indirizzo;
    int m_ascolto = -1;
    int m_sveglia[2] = {-1, -1};
    std::atomic<int> m_daRispondere;
    const bool m_stampante;
    const std::chrono::milliseconds m_ritardo;
    const bool m_chiude;
    std::atomic<int> m_richieste{0};
    std::atomic<int> m_risposte{0};
    std::atomic<int> m_lavori{0};
    std::atomic<std::chrono::steady_clock::rep> m_ultimaRisposta{0};
    std::atomic<int> m_richiestaInPausa{0};
    std::atomic<long long> m_durataPausa{0};
    std::atomic<bool> m_chiudeOgni{false};
    std::thread m_filo;
};
