#pragma once
// Qt's printing asks the print system on the window thread and libcups waits about a
// minute for each answer: a print server that answered once and then holds every
// connection open would freeze the program for many minutes. While one of these is
// alive, a thread of its own watches the window thread: once it has waited on the
// print server too long (one wait, or the waits of one run of requests; a connection
// still being made counts), the server is judged not answering and every connection of
// this process to it is shut down, now and for as long as this lives, so each of Qt's
// requests fails at once.

#include <memory>
#include <thread>

namespace platform {

class SorveglianzaStampa {
public:
    // Started on the window thread, before anything asks the print system; it watches
    // the server that thread's libcups is set to.
    SorveglianzaStampa();
    ~SorveglianzaStampa();
    SorveglianzaStampa(const SorveglianzaStampa&) = delete;
    SorveglianzaStampa& operator=(const SorveglianzaStampa&) = delete;

    // Whether the print system was judged not answering while the active one watched;
    // false when none is active.
    static bool nonRisponde();
    // The windows are drawn while the window thread waits on libcups' connection to the
    // print server (the one Qt's printing uses), made now when there is none: ask once
    // the print system has answered. Waits on other connections are bounded, not drawn.
    static void disegnaDuranteAttese();

    // Milliseconds one wait on the print server, and all the waits of a run of requests
    // together, may last.
    static inline int attesaSingola = 3000;
    static inline int attesaTotale = 7000;

    struct Stato;

private:
    std::shared_ptr<Stato> m_stato;
    std::thread m_filo;
};

} // namespace platform
