#pragma once
// Qt's printing asks the print system on the window thread and libcups waits a minute
// or more for each answer: a print server that answered once and then holds every
// connection open would freeze the program for many minutes. While one of these is
// alive, the print server is judged not answering once nothing has come from it for
// `senzaRisposta` while the window thread waits on it (a connection still being made
// counts as a wait); a server that keeps answering is waited for, however slowly and
// however many requests it takes. Two watch: libcups' callback on the connection Qt's
// printing uses, which draws the windows meanwhile and needs nothing from the system,
// and a thread of its own for every other wait, which reads what the window thread is
// blocked on where the system shows it and otherwise sees only that the thread neither
// runs nor takes its events. Once the server is judged, every connection of this
// process to it is shut down, each once, so each of Qt's requests fails at once.

#include <memory>
#include <string>
#include <thread>

class QTimer;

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

    // Milliseconds the print server may send nothing while the program waits on it.
    static inline int senzaRisposta = 10000;
    // Where the system shows this process's threads and open files; a folder without
    // them stands for a system that hides them.
    static inline std::string proc = "/proc";

    struct Stato;

private:
    std::shared_ptr<Stato> m_stato;
    std::unique_ptr<QTimer> m_battito;
    std::thread m_filo;
};

} // namespace platform
