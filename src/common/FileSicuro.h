#pragma once
// The one way the program writes a file: the bytes go to a temporary file beside the
// target, every write, the flush and the sync are checked, and only then is the
// temporary renamed over the target. On any failure the temporary is removed, the
// previous file is left as it was and the reason is given. (QSaveFile alone can
// report success after a failed last write on a full disk.) Only a regular file is
// replaced: a FIFO or a device in its place is a failure. A link is written through to
// the file it leads to and stays a link; one that leads to no file is a failure.

#include <QByteArray>
#include <QString>

#include <functional>

class ScritturaSicura {
public:
    explicit ScritturaSicura(const QString& percorso);
    ~ScritturaSicura(); // cancels when not committed
    ScritturaSicura(const ScritturaSicura&) = delete;
    ScritturaSicura& operator=(const ScritturaSicura&) = delete;

    bool apri();
    bool scrivi(const char* dati, qint64 n);
    bool scrivi(const QByteArray& dati) { return scrivi(dati.constData(), dati.size()); }
    // Flush, sync, close and rename; false (and the old file kept) on any failure.
    bool conferma();
    void annulla();
    QString errore() const { return m_errore; }

private:
    bool fallisce(const QString& motivo);

    QString m_percorso;
    QString m_temporaneo;
    int m_fd = -1;
    bool m_fallita = false;
    QString m_errore;
};

// What `percorso` names when it exists and is no regular file (a link is followed):
// "una cartella", "una pipe", "un dispositivo", "un socket", "un file speciale", or
// "un collegamento che non porta a nessun file" for a link whose target is missing or
// that loops; empty for a regular file or a missing name. The write above never
// replaces it.
QString NonFileOrdinario(const QString& percorso);

// For a file the program keeps in its folder that could not be written: the sentence
// that names it and what it is in place of a file, when that is why (nothing was
// replaced); `altrimenti`, the caller's usual reason, otherwise.
QString MotivoNonFileOrdinario(const QString& percorso, const QString& altrimenti);

// The usual reason a file in the program folder could not be written.
QString TestoPrivilegiScrittura();

// Writes the whole of `dati` to `percorso` in one checked step.
bool ScriviFileSicuro(const QString& percorso, const QByteArray& dati, QString* errore = nullptr);

// Test seam: when set, every write of `n` bytes asks it how many may really be written
// (fewer simulates a full disk). Never set by the program.
void ImpostaGuastoScrittura(std::function<qint64(const QString& percorso, qint64 n)> guasto);

// Test seam for the steps that end a write, each of which can fail on a real system
// (a network share reports a lost write at the sync or the close; a rename can be
// refused). When set, each step asks it for an error number to fail with; 0 lets the
// step run. Never set by the program.
enum class PassoScrittura { Sincronizza, Chiudi, Rinomina };
void ImpostaGuastoPasso(std::function<int(PassoScrittura passo)> guasto);
