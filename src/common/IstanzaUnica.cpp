#include "common/IstanzaUnica.h"

BloccoCartella::BloccoCartella(const QString& cartella)
    : m_lock(cartella + QStringLiteral("Tarvolo.lock"))
{
    // Only a dead owner makes a lock stale: a copy left open for days still owns it.
    m_lock.setStaleLockTime(0);
}

BloccoCartella::Esito BloccoCartella::prendi()
{
    if (m_lock.tryLock(0))
        return Esito::Preso;
    return m_lock.error() == QLockFile::LockFailedError ? Esito::InUso : Esito::NonDisponibile;
}
