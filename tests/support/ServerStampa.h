#pragma once
// A private print system for the printing tests (scripts/cups-test-env): its own cupsd
// in a temporary folder, the queues Margini, PDF, Rifiuta and Ferma, every job's file
// kept. Started once per test program; the desktop's own print system is left alone.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class ServerStampa {
public:
    // False, with the reason, when cupsd is missing or does not start.
    bool avvia(QString* motivo);
    void ferma();
    ~ServerStampa() { ferma(); }

    // The file of the newest job the print system received; empty when none.
    QString ultimoLavoro() const;
    QStringList code() const;

    // Under CI the set-up installs cupsd: a test that cannot have it fails there.
    static bool obbligatorio() { return qEnvironmentVariable("CI") == QLatin1String("true"); }

private:
    QTemporaryDir m_dir;
    bool m_avviato = false;
};

// The words of a PDF with their boxes in millimetres from the page's top-left corner.
struct ParolaPdf {
    int pagina = 0;
    QString testo;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
std::vector<ParolaPdf> paroleConPosizione(const QString& pdf);
