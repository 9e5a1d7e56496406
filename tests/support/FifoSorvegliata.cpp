#include "support/FifoSorvegliata.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FifoSorvegliata::FifoSorvegliata(const QString& percorso, const QByteArray& contenuto)
    : m_percorso(QFile::encodeName(percorso))
{
    EXPECT_EQ(::mkfifo(m_percorso.constData(), 0644), 0) << m_percorso.constData();
    if (!contenuto.isEmpty()) {
        // Read and write at once: opening never waits, and the content stays in the pipe.
        m_tenuta = ::open(m_percorso.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(m_tenuta, 0);
        EXPECT_EQ(::write(m_tenuta, contenuto.constData(), size_t(contenuto.size())), ssize_t(contenuto.size()))
            << "the content must fit in the pipe";
    }
    m_guardia = std::thread([this] {
        std::unique_lock lock(m_mutex);
        while (!m_cv.wait_for(lock, std::chrono::seconds(3), [this] { return m_fine; })) {
            m_sbloccata = true;
            // A reader and a writer at once: whoever waits in opening the other end goes on.
            const int fd = ::open(m_percorso.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            // No writer left: a reader waiting for more sees the end.
            if (m_tenuta >= 0) {
                ::close(m_tenuta);
                m_tenuta = -1;
            }
        }
    });
}

FifoSorvegliata::~FifoSorvegliata()
{
    {
        std::lock_guard lock(m_mutex);
        m_fine = true;
    }
    m_cv.notify_all();
    m_guardia.join();
    if (m_tenuta >= 0)
        ::close(m_tenuta);
}

bool FifoSorvegliata::intatta() const
{
    struct stat st {};
    return ::lstat(m_percorso.constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}
