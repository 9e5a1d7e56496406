#include "common/EditoreArchivio.h"

#include "common/Text.h"

#include <algorithm>
#include <set>

QString TestoArchivioVuoto() { return QStringLiteral("L'archivio non contiene nessuna scheda."); }
QString TestoSchedaModificata()
{
    return QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
}
QString TestoSchedaInserita() { return QStringLiteral("La scheda corrente \u00E8 stata inserita in archivio."); }
QString TestoDuplicaRifiutata()
{
    return QStringLiteral("Attenzione: la duplicazione di una scheda pu\u00F2 avvenire soltanto dopo "
                          "che questa \u00E8 stata inserita in archivio.");
}
QString TestoDuplicaPronta()
{
    return QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                          "Al termine premere Salva per inserire la scheda in archivio.");
}

QString TestoSchedaCambiataAltrove()
{
    return QStringLiteral("Attenzione: dopo il caricamento, la scheda corrente \u00E8 stata modificata "
                          "da un'altra finestra del programma o da un'altra postazione.\n\r\n\r"
                          "Sovrascrivere quelle modifiche con i dati visualizzati?");
}

QString TestoNumeroAssegnato(const QString& numero, const QString& assegnato)
{
    return QStringLiteral("Attenzione: nel frattempo \u00E8 stata inserita in archivio un'altra scheda con il "
                          "numero %1, proposto da Nuovo.\n\r\n\rLa scheda corrente \u00E8 stata inserita in "
                          "archivio con il numero %2.")
        .arg(numero, assegnato);
}

void EditoreArchivio::MostraScheda(const SchedaVista& s, qint64 n)
{
    Carica(s);
    ImpostaPosizione(QString::number(n));
    letta.numero = n;
    letta.dati = QByteArray(s.dati(), s.tracciato().dimensione());
    proposta.reset();
}

void EditoreArchivio::NumeroProposto(Proposta p) { proposta = std::move(p); }

// ---------------------------------------------------------------------------------

ElencoCampi& ElencoCampi::testo(const QString& campo, Leggi leggi, Mostra mostra)
{
    m_legami.push_back({m_t->indice(campo), campo, false, std::move(leggi), std::move(mostra), {}, {}});
    return *this;
}

ElencoCampi& ElencoCampi::flag(const QString& campo, Spuntato spuntato, Spunta spunta)
{
    m_legami.push_back({m_t->indice(campo), campo, true, {}, {}, std::move(spuntato), std::move(spunta)});
    return *this;
}

void ElencoCampi::Carica(const SchedaVista& s) const
{
    for (const Legame& l : m_legami) {
        if (l.indice < 0)
            continue;
        if (l.isFlag) {
            if (const std::optional<bool> f = s.flag(l.indice))
                l.spunta(*f);
        } else {
            l.mostra(s.testo(l.indice));
        }
    }
}

void ElencoCampi::Compila(Scheda& s) const
{
    for (const Legame& l : m_legami) {
        if (l.indice < 0)
            continue;
        if (l.isFlag)
            s.impostaFlag(l.indice, l.spuntato());
        else
            s.imposta(l.indice, l.leggi());
    }
}

QStringList ElencoCampi::Verifica() const
{
    QStringList problemi;
    std::set<int> legati;
    for (const Legame& l : m_legami) {
        if (l.indice < 0) {
            problemi << QStringLiteral("unknown field %1").arg(l.nome);
            continue;
        }
        if (!legati.insert(l.indice).second)
            problemi << QStringLiteral("field %1 bound twice").arg(l.nome);
        const bool isFlag = m_t->campo(l.indice).tipo == TipoCampo::Flag;
        if (isFlag != l.isFlag)
            problemi << QStringLiteral("field %1 bound as %2").arg(l.nome, l.isFlag ? "flag" : "text");
    }
    for (int i = 0; i < m_t->numeroCampi(); ++i)
        if (!legati.count(i))
            problemi << QStringLiteral("field %1 not bound").arg(m_t->campo(i).nome);
    return problemi;
}

// ---------------------------------------------------------------------------------

namespace navigazione {
namespace {

// A stored number field as a number: its trimmed bytes, all digits (leading zeros
// allowed); nothing for any other content.
std::optional<qint64> NumeroCampo(QByteArrayView b)
{
    if (b.isEmpty() || b.size() > 18)
        return std::nullopt;
    qint64 v = 0;
    for (const char ch : b) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        v = v * 10 + (ch - '0');
    }
    return v;
}

// The numbers of at least `da` that the records from `primo` on carry in field `campo`
// (-1: none), read in blocks; *ultimo, the last record read.
bool numeriDa(Archivio& a, const Tracciato& t, int campo, qint64 primo, qint64 da, std::vector<qint64>* numeri,
              qint64* ultimo = nullptr)
{
    return a.Scorri(
        [&](qint64 n, const char* r) {
            if (ultimo)
                *ultimo = n;
            if (campo < 0)
                return true;
            const std::optional<qint64> v = NumeroCampo(SchedaVista(t, r).byteTesto(campo));
            if (v && *v >= da)
                numeri->push_back(*v);
            return true;
        },
        primo);
}

void ordina(std::vector<qint64>* numeri)
{
    std::sort(numeri->begin(), numeri->end());
    numeri->erase(std::unique(numeri->begin(), numeri->end()), numeri->end());
}

// The first number from `da` on that the sorted `presi` does not hold.
qint64 primoLibero(const std::vector<qint64>& presi, qint64 da)
{
    for (auto i = std::lower_bound(presi.begin(), presi.end(), da); i != presi.end() && *i == da; ++i)
        ++da;
    return da;
}

// The text of lblPosizione as a record number: 0 for an empty label, nothing when it
// is not a whole positive number.
std::optional<qint64> numeroPosizione(const QString& testo)
{
    const QString t = Trim(testo);
    if (t.isEmpty())
        return 0;
    if (!SoloCifre(t) || t.size() > 12)
        return std::nullopt;
    const qint64 n = t.toLongLong();
    if (n < 1)
        return std::nullopt;
    return n;
}

struct Operazione {
    EditoreArchivio& e;
    TipoMessaggio tipoErrore;
    Archivio a;

    Operazione(EditoreArchivio& ed, TipoMessaggio tipo) : e(ed), tipoErrore(tipo) {}
    int dimensione() const { return e.Campi().tracciato().dimensione(); }
    bool apri() { return a.Apri(e.PercorsoArchivio(), dimensione()); }
    // Closes the archive and shows MessaggioArchivio (or the lock message); always false.
    bool fallita()
    {
        const QString testo = a.MessaggioErrore();
        a.Chiudi();
        if (tipoErrore != TipoMessaggio::Nessuno)
            e.Messaggio(tipoErrore, testo);
        return false;
    }
    // Closes the archive; a failure to close is a failure of the operation.
    bool chiudi() { return a.Chiudi() || fallita(); }
    bool vuoto()
    {
        if (!chiudi())
            return false;
        e.Messaggio(TipoMessaggio::Informazione, TestoArchivioVuoto());
        return true;
    }
    // Reads record n, loads it and sets the position, then closes.
    bool mostra(qint64 n)
    {
        Scheda s(e.Campi().tracciato());
        if (!a.Leggi(n, &s))
            return fallita();
        // The number goes with the card just loaded, whatever happens on closing.
        e.MostraScheda(s.vista(), n);
        return chiudi();
    }
};

} // namespace

bool Primo(EditoreArchivio& e)
{
    Operazione op(e, e.TipiMessaggio().primo);
    qint64 count = 0;
    if (!op.apri() || !op.a.Conta(&count))
        return op.fallita();
    if (count == 0)
        return op.vuoto();
    return op.mostra(1);
}

bool Ultimo(EditoreArchivio& e)
{
    Operazione op(e, e.TipiMessaggio().ultimo);
    qint64 count = 0;
    if (!op.apri() || !op.a.Conta(&count))
        return op.fallita();
    if (count == 0)
        return op.vuoto();
    return op.mostra(count);
}

bool Avanti(EditoreArchivio& e)
{
    Operazione op(e, e.TipiMessaggio().avanti);
    qint64 count = 0;
    if (!op.apri() || !op.a.Conta(&count))
        return op.fallita();
    const std::optional<qint64> p = numeroPosizione(e.Posizione());
    if (count == 0) {
        e.ImpostaPosizione(QString());
        return op.vuoto();
    }
    if (!p)
        return op.fallita();
    if (*p >= count)
        return op.chiudi();
    return op.mostra(*p + 1);
}

bool Indietro(EditoreArchivio& e)
{
    Operazione op(e, e.TipiMessaggio().indietro);
    if (!op.apri())
        return op.fallita();
    if (Trim(e.Posizione()) == QLatin1String("1"))
        return op.chiudi();
    qint64 count = 0;
    if (!op.a.Conta(&count))
        return op.fallita();
    if (count == 0)
        return op.vuoto();
    const std::optional<qint64> p = numeroPosizione(e.Posizione());
    if (!p)
        return op.fallita();
    return op.mostra(*p == 0 ? 1 : *p - 1);
}

namespace {

bool inserisci(Operazione& op)
{
    EditoreArchivio& e = op.e;
    const Tracciato& t = e.Campi().tracciato();
    // The whole record is built from the controls: nothing of an older one survives.
    Scheda s(t);
    e.Compila(s);
    QByteArray dati = s.dati();
    // A number New proposed (and the user kept) is checked under the append's lock:
    // checked before it, two copies could both store the same number.
    std::optional<EditoreArchivio::Proposta> proposta;
    int campo = -1;
    if (e.proposta && Trim(e.NumeroScheda()) == QString::number(e.proposta->numero)) {
        proposta = e.proposta;
        campo = t.indice(e.CampoNumeroScheda());
    }
    QString assegnato;
    Archivio::Preparazione numera;
    if (campo >= 0)
        numera = [&](qint64 conta, char* rec) {
            // Only a card stored since New can carry the number: New read the others.
            if (conta <= proposta->conta)
                return true;
            // The number moves on only when one of them really carries it (a card stored
            // elsewhere may carry a number its user typed), and then to the first number
            // from start + count that no stored card carries.
            std::vector<qint64> nuovi;
            if (!numeriDa(op.a, t, campo, proposta->conta + 1, proposta->inizio + proposta->conta, &nuovi))
                return false;
            if (std::find(nuovi.begin(), nuovi.end(), proposta->numero) == nuovi.end())
                return true;
            nuovi.insert(nuovi.end(), proposta->presi.begin(), proposta->presi.end());
            ordina(&nuovi);
            assegnato = QString::number(primoLibero(nuovi, proposta->inizio + conta));
            const Campo& c = t.campo(campo);
            ScriviCampo(rec, c.offset, c.capacita, assegnato);
            return true;
        };
    qint64 n = 0;
    if (!op.a.Aggiungi(&dati, &n, numera) || !op.a.Chiudi())
        return op.fallita();
    e.ImpostaPosizione(QString::number(n));
    if (!assegnato.isEmpty())
        e.ImpostaNumeroScheda(assegnato);
    // What was written is what a later save compares the stored card with.
    e.letta = {n, dati};
    e.proposta.reset();
    if (assegnato.isEmpty())
        e.Messaggio(TipoMessaggio::Informazione, TestoSchedaInserita());
    else
        e.Messaggio(TipoMessaggio::Avviso, TestoNumeroAssegnato(QString::number(proposta->numero), assegnato));
    return true;
}

bool sovrascrivi(Operazione& op, qint64 n)
{
    EditoreArchivio& e = op.e;
    Scheda s(e.Campi().tracciato());
    e.Compila(s);
    // The stored card is compared with the one this editor read, under the record's lock.
    QByteArray salvata;
    if (!op.a.BloccaScheda(n))
        return op.fallita();
    qint64 count = 0;
    if (!op.a.Conta(&count))
        return op.fallita();
    if (e.letta.numero == n && n <= count) {
        if (!op.a.Leggi(n, &salvata))
            return op.fallita();
        if (salvata != e.letta.dati) {
            // Nobody waits on this copy's lock while the user answers.
            op.a.Sblocca();
            // "Sì" overwrites the other change: Esc or closing the box must not.
            if (!e.Messaggio(TipoMessaggio::DomandaDistruttiva, TestoSchedaCambiataAltrove())) {
                op.chiudi(); // "No": nothing written, the user's edits stay on screen
                return false;
            }
            if (!op.a.BloccaScheda(n))
                return op.fallita();
        }
    }
    if (!op.a.Scrivi(n, s) || !op.a.Chiudi())
        return op.fallita();
    e.ImpostaPosizione(QString::number(n));
    e.letta = {n, s.dati()};
    e.Messaggio(TipoMessaggio::Informazione, TestoSchedaModificata());
    return true;
}

} // namespace

bool Salva(EditoreArchivio& e)
{
    if (!e.ControllaScheda())
        return false;
    Operazione op(e, e.TipiMessaggio().salva);
    if (!op.apri())
        return op.fallita();
    const std::optional<qint64> p = numeroPosizione(e.Posizione());
    if (!p)
        return op.fallita();
    return *p == 0 ? inserisci(op) : sovrascrivi(op, *p);
}

bool Duplica(EditoreArchivio& e)
{
    if (Trim(e.Posizione()).isEmpty()) {
        e.Messaggio(TipoMessaggio::Avviso, TestoDuplicaRifiutata());
        return false;
    }
    e.PulisciAllegati();
    e.ImpostaPosizione(QString());
    Operazione op(e, e.TipiMessaggio().duplica);
    // Opening creates a missing archive; one that cannot be used ends the step here.
    if (!op.apri() || !op.a.Chiudi())
        return op.fallita();
    e.FocusPrimoCampo();
    e.Messaggio(TipoMessaggio::Informazione, TestoDuplicaPronta());
    return true;
}

std::optional<EditoreArchivio::Proposta> Proponi(EditoreArchivio& e, qint64 inizio)
{
    Operazione op(e, e.TipiMessaggio().nuovo);
    const Tracciato& t = e.Campi().tracciato();
    const int campo = t.indice(e.CampoNumeroScheda());
    EditoreArchivio::Proposta p;
    p.inizio = inizio;
    // The count is the records read: one appended during the scan is counted and read.
    if (!op.apri() || !numeriDa(op.a, t, campo, 1, inizio, &p.presi, &p.conta) || !op.a.Chiudi()) {
        op.fallita();
        return std::nullopt;
    }
    // Below start + count lies nothing New or Save proposes.
    std::erase_if(p.presi, [&](qint64 v) { return v < inizio + p.conta; });
    ordina(&p.presi);
    p.numero = primoLibero(p.presi, inizio + p.conta);
    return p;
}

bool Carica(EditoreArchivio& e, qint64 n)
{
    Operazione op(e, TipoMessaggio::Nessuno);
    if (!op.apri())
        return op.fallita();
    return op.mostra(n);
}

} // namespace navigazione
