#pragma once
// A FIFO where the code under test expects a file, for code that must never wait on
// one. Either nobody is at the other end (opening it to read would wait for a
// writer), or `contenuto` waits in it with this end held open (reading it past that
// would wait for more). The test is never held for ever: a guard that finds the FIFO
// still in use after a few seconds opens and closes the other end and lets go of
// this one, so a waiting call returns and sbloccata() tells the test it had to.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class FifoSorvegliata {
public:
    explicit FifoSorvegliata(const QString& percorso, const QByteArray& contenuto = QByteArray());
    ~FifoSorvegliata();
    FifoSorvegliata(const FifoSorvegliata&) = delete;
    FifoSorvegliata& operator=(const FifoSorvegliata&) = delete;

    bool sbloccata() const { return m_sbloccata; }
    // Still a FIFO: no write put a file in its place.
    bool intatta() const;

private:
    QByteArray m_percorso;
    int m_tenuta = -1;
    std::atomic<bool> m_sbloccata = false;
    bool m_fine = false;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::thread m_guardia;
};
