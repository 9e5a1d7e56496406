// Another workstation for the tests of numbered archives (work sheets, quotes) on a shared
// program folder: a separate process whose editor, without windows, numbers and stores
// cards through the same code as the program's editors.
//   nuove <lavoro|preventivi> <archivio> <inizio> <quante> <via> [<digitati>]
//       <quante> times: New (prints "proposto N"), waits the first time until the file
//       <via> exists, prints "salvo", Save; then prints "salvata <posizione> <numero>"
//       and "inserita", "assegnato" or the text of any other message. <digitati>, a
//       comma-separated list, gives for each card a number its user types over the
//       proposal (an empty item keeps it).
//   tieni <archivio> <via> <ms>
//       locks the whole archive as an append does, prints "bloccato", waits until the
//       file <via> exists, holds the lock <ms> milliseconds longer and ends.

#include "common/EditoreArchivio.h"
#include "common/Schede.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

struct Testo {
    QString t;
    QString text() const { return t; }
    void setText(const QString& s) { t = s; }
};

class Numerata : public EditoreArchivio {
public:
    Numerata(const Tracciato& t, const char* numero) : campi(t), campoNumero(QLatin1String(numero))
    {
        campi.testo(campoNumero, &txtNumero).testo(QStringLiteral("Cliente"), &txtCliente);
    }
    Testo txtNumero, txtCliente;
    QString posizione, percorso;
    ElencoCampi campi;
    QString campoNumero;
    std::vector<std::pair<TipoMessaggio, QString>> messaggi;

    QString PercorsoArchivio() const override { return percorso; }
    const ElencoCampi& Campi() const override { return campi; }
    TipiMessaggioArchivio TipiMessaggio() const override { return TipiArchivioLavoro; }
    QString Posizione() const override { return posizione; }
    void ImpostaPosizione(const QString& t) override { posizione = t; }
    bool Messaggio(TipoMessaggio tipo, const QString& testo) override
    {
        messaggi.emplace_back(tipo, testo);
        return true;
    }
    QString NumeroScheda() const override { return txtNumero.t; }
    void ImpostaNumeroScheda(const QString& n) override { txtNumero.t = n; }
    QString CampoNumeroScheda() const override { return campoNumero; }
};

void riga(const QString& s)
{
    std::printf("%s\n", qPrintable(s));
    std::fflush(stdout);
}

void aspetta(const QString& via)
{
    while (!QFile::exists(via))
        QThread::usleep(200);
}

} // namespace

int main(int argc, char** argv)
{
    // Never outlives the test that started it, even one that crashed.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if ((a.size() == 7 || a.size() == 8) && a[1] == QLatin1String("nuove")) {
        const QStringList digitati = a.size() == 8 ? a[7].split(QLatin1Char(',')) : QStringList();
        const bool lavoro = a[2] == QLatin1String("lavoro");
        Numerata c(lavoro ? TSchedaLavoro::Layout() : TSchedaPreventivo::Layout(), lavoro ? "NumScheda" : "NumFatt");
        c.percorso = a[3];
        const qint64 inizio = a[4].toLongLong();
        for (int i = 1; i <= a[5].toInt(); ++i) {
            std::optional<EditoreArchivio::Proposta> p = navigazione::Proponi(c, inizio);
            if (!p)
                return 1;
            c.posizione.clear();
            c.txtNumero.t = QString::number(p->numero);
            c.NumeroProposto(std::move(*p));
            c.txtCliente.t = QStringLiteral("Copia-%1").arg(i);
            const QString proposto = c.txtNumero.t;
            riga(QStringLiteral("proposto ") + proposto);
            if (!digitati.value(i - 1).isEmpty())
                c.txtNumero.t = digitati.value(i - 1);
            if (i == 1)
                aspetta(a[6]);
            riga(QStringLiteral("salvo"));
            c.messaggi.clear();
            const bool ok = navigazione::Salva(c);
            riga(QStringLiteral("salvata %1 %2").arg(c.posizione, c.txtNumero.t));
            for (const auto& [tipo, testo] : c.messaggi) {
                if (tipo == TipoMessaggio::Informazione && testo == TestoSchedaInserita())
                    riga(QStringLiteral("inserita"));
                else if (tipo == TipoMessaggio::Avviso && testo == TestoNumeroAssegnato(proposto, c.txtNumero.t))
                    riga(QStringLiteral("assegnato"));
                else
                    riga(testo.simplified());
            }
            if (!ok)
                return 1;
        }
        return 0;
    }
    if (a.size() == 5 && a[1] == QLatin1String("tieni")) {
        QFile f(a[2]);
        if (!f.open(QIODevice::ReadWrite))
            return 1;
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        if (::fcntl(f.handle(), F_OFD_SETLKW, &fl) != 0)
            return 1;
        riga(QStringLiteral("bloccato"));
        aspetta(a[3]);
        QThread::msleep(a[4].toULong());
        return 0;
    }
    return 2;
}
