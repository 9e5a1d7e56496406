/*
 * Builds fixed-column list lines from parts, applies filter criteria either to field texts or
 * directly to a record's stored bytes, and walks list lines for find-next. RigaElenco passes each
 * part through aggiungi in order. CriteriRicerca folds its filled criteria once in the
 * constructor, so each soddisfatti call folds only the field side. TrovaSuccessivo keeps its state
 * in the caller's `ricordato`, which decides whether a walk restarts from the top.
 */
#include "common/Elenco.h"

#include "common/Archivio.h"
#include "common/Cp1252.h"
#include "common/Text.h"

ParteRiga Colonna(const QString& valore, int larghezza)
{
    return {ParteRiga::Tipo::Colonna, valore, larghezza};
}

ParteRiga Letterale(const QString& testo) { return {ParteRiga::Tipo::Letterale, testo, 0}; }

ParteRiga UltimaColonna(const QString& valore) { return {ParteRiga::Tipo::Ultima, valore, 0}; }

QString Unisci(const QString& a, const QString& b)
{
    return Trim(a) + QLatin1Char(' ') + Trim(b);
}

static void aggiungi(QString& riga, const ParteRiga& p)
{
    switch (p.tipo) {
    case ParteRiga::Tipo::Colonna: {
        const QString v = Trim(p.testo);
        // Padding with larghezza blanks before cutting always gives exactly larghezza characters:
        // "ab" at width 4 becomes "ab  ", and "abcdef" becomes "abcd".
        riga += Left(v + QString(p.larghezza, QLatin1Char(' ')), p.larghezza);
        break;
    }
    case ParteRiga::Tipo::Letterale:
        riga += p.testo;
        break;
    case ParteRiga::Tipo::Ultima:
        riga += Trim(p.testo);
        break;
    }
}

QString RigaElenco(std::initializer_list<ParteRiga> parti)
{
    QString riga;
    for (const ParteRiga& p : parti)
        aggiungi(riga, p);
    return riga;
}

QString RigaElenco(const std::vector<ParteRiga>& parti)
{
    QString riga;
    for (const ParteRiga& p : parti)
        aggiungi(riga, p);
    return riga;
}

bool CriterioCompilato(const QString& criterio) { return !Trim(criterio).isEmpty(); }

int ContaCriteri(const QStringList& criteri)
{
    int n = 0;
    for (const QString& c : criteri)
        if (CriterioCompilato(c))
            ++n;
    return n;
}

bool SoddisfaCriteri(const QStringList& criteri, const QStringList& campi)
{
    return CriteriRicerca(criteri).soddisfatti(campi);
}

CriteriRicerca::CriteriRicerca(const QStringList& criteri)
{
    for (qsizetype i = 0; i < criteri.size(); ++i) {
        // Blank criteria are dropped, but each kept one remembers its list index, so it still
        // meets the field at the same position.
        if (!CriterioCompilato(criteri[i]))
            continue;
        const QString t = MinuscoloAZ(criteri[i]);
        // A character with no windows-1252 byte cannot occur in stored text, so such a criterion
        // is marked here and fails every record in the byte test.
        bool codificabile = true;
        for (QChar c : t)
            codificabile = codificabile && inCp1252(c);
        m_compilati.push_back({int(i), t, toCp1252(t), codificabile});
    }
}

bool CriteriRicerca::soddisfatti(const QStringList& campi) const
{
    for (const Criterio& c : m_compilati) {
        // A criterion past the end of campi is tested against an empty text.
        const QString campo = c.indice < campi.size() ? campi[c.indice] : QString();
        if (!MinuscoloAZ(campo).contains(c.testo, Qt::CaseSensitive))
            return false;
    }
    return true;
}

namespace {

char minuscolaAZ(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

// Whether `ago` (already folded) is part of `campo` with A-Z folded.
bool contieneAZ(QByteArrayView campo, const QByteArray& ago)
{
    const qsizetype m = ago.size();
    // Tries each start where the needle still fits, comparing folded field bytes with the already
    // folded needle.
    for (qsizetype i = 0; i + m <= campo.size(); ++i) {
        qsizetype j = 0;
        while (j < m && minuscolaAZ(campo[i + j]) == ago[j])
            ++j;
        if (j == m)
            return true;
    }
    return false;
}

} // namespace

bool CriteriRicerca::soddisfatti(const SchedaVista& s, const std::vector<int>& campi) const
{
    // On the stored bytes: windows-1252 maps every byte to one character and back,
    // and only ASCII letters fold, so this equals the test on the decoded texts.
    for (const Criterio& c : m_compilati) {
        const int campo = size_t(c.indice) < campi.size() ? campi[size_t(c.indice)] : -1;
        if (!c.codificabile || campo < 0 || !contieneAZ(s.byteTesto(campo), c.byte))
            return false;
    }
    return true;
}

int TrovaSuccessivo(const QStringList& righe, int selezionata, const QString& testo,
                    QString& ricordato)
{
    const int n = int(righe.size());
    if (n == 0)
        return -1;
    if (selezionata < 0 || selezionata >= n)
        selezionata = 0;
    const QString s = MinuscoloAZ(testo);
    auto contiene = [&](int i) {
        return !s.isEmpty() && MinuscoloAZ(righe[i]).contains(s, Qt::CaseSensitive);
    };
    int risultato = selezionata;
    const bool nuova = s != ricordato;
    const int inizio = nuova ? 0 : selezionata;
    if (nuova && contiene(0)) {
        risultato = 0;
    } else {
        for (int k = 1; k <= n; ++k) {
            const int i = (inizio + k) % n;
            if (contiene(i)) {
                risultato = i;
                break;
            }
        }
    }
    ricordato = s;
    return risultato;
}
