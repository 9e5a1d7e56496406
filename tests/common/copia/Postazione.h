#pragma once
// A workstation's customer editor without windows (surname and first name), as the
// tests on a shared folder and their second-workstation process both drive it.

#include "common/EditoreArchivio.h"
#include "common/Schede.h"

#include <deque>
#include <utility>
#include <vector>

struct Testo {
    QString t;
    QString text() const { return t; }
    void setText(const QString& s) { t = s; }
};

class Postazione : public EditoreArchivio {
public:
    Testo txtCognome, txtNome;
    QString posizione;
    QString percorso;
    std::vector<std::pair<TipoMessaggio, QString>> messaggi;
    std::deque<bool> risposte; // the answers to the questions, in order ("Sì" when none is left)
    ElencoCampi campi{TSchedaCliente::Layout()};

    Postazione() { campi.testo("Cognome", &txtCognome).testo("Nome", &txtNome); }
    QString PercorsoArchivio() const override { return percorso; }
    const ElencoCampi& Campi() const override { return campi; }
    TipiMessaggioArchivio TipiMessaggio() const override { return TipiArchivioClienti; }
    QString Posizione() const override { return posizione; }
    void ImpostaPosizione(const QString& t) override { posizione = t; }
    bool Messaggio(TipoMessaggio tipo, const QString& testo) override
    {
        messaggi.emplace_back(tipo, testo);
        if ((tipo != TipoMessaggio::Domanda && tipo != TipoMessaggio::DomandaDistruttiva) || risposte.empty())
            return true;
        const bool si = risposte.front();
        risposte.pop_front();
        return si;
    }
};
