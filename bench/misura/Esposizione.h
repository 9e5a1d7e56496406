#pragma once
// The start-up yardsticks: once the first window is exposed on the display (and has
// painted), print "esposta <peak memory in kB>" and end the process at once.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace misura {

// VmHWM of /proc/self/status: the process's peak resident memory in kB.
inline long piccoMemoriaKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& riga : f.readAll().split('\n'))
        if (riga.startsWith("VmHWM:"))
            return riga.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

class Esposizione : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* w = qobject_cast<QWindow*>(o);
        if (e->type() == QEvent::Expose && w && w->isExposed() && !m_vista) {
            m_vista = true;
            // Queued: the window paints while it handles this very event.
            QTimer::singleShot(0, [] {
                std::printf("esposta %ld\n", piccoMemoriaKb());
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool m_vista = false;
};

// Call before showing the first window.
inline void attendiEsposizione()
{
    static Esposizione e;
    QCoreApplication::instance()->installEventFilter(&e);
}

} // namespace misura
