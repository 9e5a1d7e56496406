#include "common/Archivio.h"

#include "common/Cp1252.h"
#include "common/Text.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

QString MessaggioArchivio()
{
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                          "installazione del programma.");
}

QString FlagSi() { return QStringLiteral("S\u00EC"); }
QString FlagNo() { return QStringLiteral("No"); }

// ---------------------------------------------------------------------------------

QString LeggiCampo(const char* rec, int offset, int capacita)
{
    int len = static_cast<unsigned char>(rec[offset]);
    if (len > capacita)
        len = capacita; // a damaged length byte never reads past the field
    return fromCp1252(rec + offset + 1, len);
}

void ScriviCampo(char* rec, int offset, int capacita, const QString& valore)
{
    const QString t = Trim(valore).left(capacita);
    char* p = rec + offset;
    std::memset(p, 0, size_t(capacita) + 1);
    p[0] = static_cast<char>(t.size());
    for (qsizetype i = 0; i < t.size(); ++i)
        p[1 + i] = cp1252Byte(t.at(i));
}

// ---------------------------------------------------------------------------------

Tracciato::Tracciato(std::initializer_list<DefinizioneCampo> definizione)
{
    int offset = 0;
    auto add = [&](const QString& nome, int capacita, TipoCampo tipo) {
        Q_ASSERT(capacita > 0 && capacita <= 255);
        m_campi.push_back(Campo{nome, capacita, offset, tipo});
        offset += capacita + 1;
    };
    for (const DefinizioneCampo& d : definizione) {
        const QString nome = QString::fromLatin1(d.nome);
        if (d.righe <= 0) {
            add(nome, d.capacita, d.tipo);
            continue;
        }
        for (int k = 1; k <= d.righe; ++k)
            add(nome + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')), d.capacita, d.tipo);
    }
    m_dimensione = offset;
    for (int i = int(m_campi.size()) - 1; i >= 0; --i)
        m_indici.insert(m_campi[size_t(i)].nome, i); // the first of equal names wins
}

int Tracciato::indice(const QString& nome) const { return m_indici.value(nome, -1); }

int Tracciato::indiceDi(const QString& nome) const
{
    const int i = indice(nome);
    if (i < 0)
        qFatal("Record field not found: %s", qPrintable(nome));
    return i;
}

// ---------------------------------------------------------------------------------

QString SchedaVista::grezzo(int indice) const
{
    const Campo& c = m_t->campo(indice);
    return LeggiCampo(m_dati, c.offset, c.capacita);
}

QByteArrayView SchedaVista::byteTesto(int indice) const
{
    // In windows-1252 exactly the bytes <= 0x20 decode to characters <= U+0020, so
    // trimming the bytes trims the text.
    const Campo& c = m_t->campo(indice);
    const char* p = m_dati + c.offset + 1;
    int fine = std::min<int>(static_cast<unsigned char>(p[-1]), c.capacita);
    int inizio = 0;
    while (inizio < fine && static_cast<unsigned char>(p[inizio]) <= 0x20)
        ++inizio;
    while (fine > inizio && static_cast<unsigned char>(p[fine - 1]) <= 0x20)
        --fine;
    return QByteArrayView(p + inizio, fine - inizio);
}

QString SchedaVista::testo(int indice) const
{
    const QByteArrayView b = byteTesto(indice);
    return b.isEmpty() ? QString() : fromCp1252(b.data(), b.size());
}

std::optional<bool> SchedaVista::flag(int indice) const
{
    const QString t = testo(indice);
    if (t == FlagSi())
        return true;
    if (t == FlagNo())
        return false;
    return std::nullopt;
}

bool SchedaVista::contiene(int indice, const QString& testo) const
{
    return grezzo(indice).contains(testo);
}

Scheda::Scheda(const Tracciato& t) : m_t(&t), m_dati(t.dimensione(), '\0') {}

Scheda::Scheda(const Tracciato& t, const QByteArray& dati) : m_t(&t), m_dati(dati)
{
    m_dati.resize(t.dimensione(), '\0');
}

void Scheda::imposta(int indice, const QString& valore)
{
    const Campo& c = m_t->campo(indice);
    ScriviCampo(m_dati.data(), c.offset, c.capacita, valore);
}

void Scheda::impostaFlag(int indice, bool spuntato) { imposta(indice, spuntato ? FlagSi() : FlagNo()); }

void Scheda::azzera() { m_dati.fill('\0'); }

// ---------------------------------------------------------------------------------

Archivio::~Archivio() { Chiudi(); }

bool Archivio::Apri(const QString& percorso, int dimensioneRecord)
{
    Chiudi();
    if (dimensioneRecord <= 0)
        return false;
    m_dimensione = dimensioneRecord;
    m_file.setFileName(percorso);
    // ReadWrite creates a missing file and never truncates an existing one. Unbuffered,
    // so that a failed write is reported by the write itself.
    return m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

bool Archivio::Conta(qint64* numero)
{
    if (!m_file.isOpen())
        return false;
    const qint64 size = m_file.size();
    if (size < 0)
        return false;
    *numero = size / m_dimensione;
    return true;
}

bool Archivio::Leggi(qint64 n, QByteArray* dati)
{
    qint64 count = 0;
    if (!Conta(&count) || n < 1 || n > count)
        return false;
    if (!m_file.seek((n - 1) * m_dimensione))
        return false;
    dati->resize(m_dimensione);
    qint64 letti = 0;
    while (letti < m_dimensione) {
        const qint64 r = m_file.read(dati->data() + letti, m_dimensione - letti);
        if (r <= 0)
            return false;
        letti += r;
    }
    return true;
}

bool Archivio::Leggi(qint64 n, Scheda* scheda)
{
    if (scheda->tracciato().dimensione() != m_dimensione)
        return false;
    QByteArray dati;
    if (!Leggi(n, &dati))
        return false;
    std::memcpy(scheda->datiScrivibili(), dati.constData(), size_t(m_dimensione));
    return true;
}

bool Archivio::Scrivi(qint64 n, const QByteArray& dati)
{
    qint64 count = 0;
    if (dati.size() != m_dimensione || !Conta(&count) || n < 1 || n > count + 1)
        return false;
    const qint64 oldSize = m_file.size();
    const qint64 pos = (n - 1) * qint64(m_dimensione);
    bool ok = m_file.seek(pos);
    qint64 scritti = 0;
    while (ok && scritti < m_dimensione) {
        const qint64 w = m_file.write(dati.constData() + scritti, m_dimensione - scritti);
        if (w <= 0)
            ok = false;
        else
            scritti += w;
    }
    ok = ok && m_file.flush();
    if (!ok && pos + m_dimensione > oldSize) {
        // An append that did not complete: give the file back its former size, so no
        // half record is left behind (the old partial tail, if any, was already lost
        // to the append).
        m_file.resize(oldSize);
    }
    return ok;
}

bool Archivio::Scorri(const std::function<bool(qint64 n, const char* dati)>& f)
{
    qint64 count = 0;
    if (!Conta(&count))
        return false;
    if (count == 0)
        return true;
    if (!m_file.seek(0))
        return false;
    // About 1 MiB per read, whole records only.
    const qint64 perBlocco = std::max<qint64>(1, (qint64(1) << 20) / m_dimensione);
    QByteArray buf(int(perBlocco * m_dimensione), Qt::Uninitialized);
    qint64 n = 0;
    while (n < count) {
        const qint64 quanti = std::min(perBlocco, count - n);
        const qint64 bytes = quanti * m_dimensione;
        qint64 letti = 0;
        while (letti < bytes) {
            const qint64 r = m_file.read(buf.data() + letti, bytes - letti);
            if (r <= 0)
                return false;
            letti += r;
        }
        for (qint64 i = 0; i < quanti; ++i)
            if (!f(n + i + 1, buf.constData() + i * m_dimensione))
                return true;
        n += quanti;
    }
    return true;
}

bool Archivio::Chiudi()
{
    if (!m_file.isOpen())
        return true;
    const bool ok = m_file.flush();
    m_file.unsetError();
    m_file.close();
    return ok && m_file.error() == QFileDevice::NoError;
}
