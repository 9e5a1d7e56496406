#pragma once
// One program per program folder: two copies saving into the same record files would
// overwrite each other's cards. The running copy holds a lock file in the folder; a
// lock left by a copy that crashed or was killed is taken over.

#include <QLockFile>
#include <QString>

class BloccoCartella {
public:
    enum class Esito {
        Preso,         // this copy owns the folder
        InUso,         // another running copy owns it
        NonDisponibile // no lock can be made (read-only folder): nothing can be saved either
    };

    explicit BloccoCartella(const QString& cartella); // with a trailing '/'
    // Released when destroyed.
    Esito prendi();

private:
    QLockFile m_lock;
};
