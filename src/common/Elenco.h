#pragma once
// What every list window shares, without widgets: the fixed-column list line, the
// field filter search and the find-next walk over the lines.

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

class SchedaVista;

// One part of a list line.
struct ParteRiga {
    enum class Tipo { Colonna, Letterale, Ultima };
    Tipo tipo = Tipo::Letterale;
    QString testo;
    int larghezza = 0;
};

// The trimmed value padded with blanks or cut to exactly n characters.
ParteRiga Colonna(const QString& valore, int larghezza);
// A fixed text, written as it is.
ParteRiga Letterale(const QString& testo);
// The trimmed value, neither padded nor cut (the last part of a line).
ParteRiga UltimaColonna(const QString& valore);
// Trim(a) + " " + Trim(b): two fields shown as one column or delivered as one value.
QString Unisci(const QString& a, const QString& b);

QString RigaElenco(std::initializer_list<ParteRiga> parti);
QString RigaElenco(const std::vector<ParteRiga>& parti);

// A criterion takes part in the search when its trimmed text is not empty.
bool CriterioCompilato(const QString& criterio);
int ContaCriteri(const QStringList& criteri);
// True when every filled criterion, untrimmed, is part of its field (same index),
// with only A-Z folded; blank-only criteria take no part. No filled criterion: true.
bool SoddisfaCriteri(const QStringList& criteri, const QStringList& campi);

// The criteria of one search, folded once for the many records it tests.
class CriteriRicerca {
public:
    explicit CriteriRicerca(const QStringList& criteri);
    // SoddisfaCriteri on the field texts.
    bool soddisfatti(const QStringList& campi) const;
    // The same test read in place from a record: criterion i against the trimmed text
    // of field campi[i] (a criterion with no field, or field -1, matches nothing).
    bool soddisfatti(const SchedaVista& s, const std::vector<int>& campi) const;

private:
    struct Criterio {
        int indice;
        QString testo;     // A-Z folded
        QByteArray byte;   // the same in windows-1252
        bool codificabile; // every character has a byte (else no stored text holds it)
    };
    std::vector<Criterio> m_compilati;
};

// The find-next walk of a list. `selezionata` is the selected line (-1: none, the
// first line is taken). Returns the line to select; `ricordato` is the text the last
// walk searched for and is updated. An empty list returns -1 and changes nothing.
int TrovaSuccessivo(const QStringList& righe, int selezionata, const QString& testo,
                    QString& ricordato);
