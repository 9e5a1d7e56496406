#pragma once
// A print server that answers the first requests as a print system does, then takes
// every later request and never answers it: on a Unix socket or, when the path is empty,
// on a free port of the loopback. Its first answers offer one printer ("Finta", with a
// printer description) or none. It stops by itself after `tenuta` (or when destroyed),
// ending every connection it holds. An answer can be made to wait `ritardo`; once it
// has stopped answering, it can also stop taking connections (`chiude`), so that on
// the loopback a new connection is never completed.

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

private:
    void servi(std::chrono::milliseconds tenuta);

    QString m_indirizzo;
    int m_ascolto = -1;
    int m_sveglia[2] = {-1, -1};
    const int m_daRispondere;
    const bool m_stampante;
    const std::chrono::milliseconds m_ritardo;
    const bool m_chiude;
    std::atomic<int> m_richieste{0};
    std::atomic<int> m_risposte{0};
    std::atomic<int> m_lavori{0};
    std::thread m_filo;
};
