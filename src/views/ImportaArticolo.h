#pragma once
// The part picker shared by the work sheet and the quote: ten criteria over
// "Magazzino.pro", the list of articles, the panel of the selected article, the
// quantity to take out of stock and the two imports. A document's picker supplies
// only the row its caller tag names and the warehouse's stock rewrite.

#include "common/ScaricoGiacenza.h"
#include "views/CercaArticoli.h"

#include <functional>

// The three edits of a document row that receive an article, with the widths of the
// row's stored fields: a longer value is cut to them when it is set.
struct RigaDocumento {
    TEdit* codice = nullptr;
    TEdit* descrizione = nullptr;
    TEdit* prezzo = nullptr;
    int larghezzaCodice = 0;
    int larghezzaDescrizione = 0;
    int larghezzaPrezzo = 0;
    bool valida() const { return codice && descrizione && prezzo; }
};

class ImportaArticolo : public CercaArticoli {
    Q_OBJECT
public:
    explicit ImportaArticolo(QWidget* owner);

    // The selected article.
    TLabel* titCodice;
    TLabel* lblCodice;
    TLabel* titDescrizione;
    TLabel* lblDescrizione;
    TLabel* titGiacenza;
    TLabel* lblGiacenza;
    TLabel* lblCosto;
    TLabel* lblValore;
    TLabel* lblPosizione;
    // The quantity to take out of stock and the imports.
    TLabel* titQuant;
    TEdit* txtQuant;
    TRectangle* effQuant;
    TButton* btnAggiorna;
    TButton* btnNonAggiornare;

    void lstRecordsClick();
    void btnAggiornaClick();
    void btnNonAggiornareClick();
    void txtQuantExit();
    void txtQuantKeyDown(int& key, QChar& keyChar);

    // The picker's list line of an article.
    static QString RigaImporta(const SchedaVista& s);

protected:
    // The row named by the caller tag; an invalid row when the tag names none.
    virtual RigaDocumento RigaDelChiamante(const QString& tag) const = 0;
    // The warehouse's stock rewrite of record `numero`; `conferma` refuses a record
    // that is no longer the chosen article.
    virtual ScaricoGiacenza Scarica(qint64 numero, double quantita,
                                    const std::function<bool(const SchedaVista&)>& conferma) = 0;

    // The row number of a tag made of `prefisso` and two digits, 1..righe; 0 otherwise.
    static int NumeroRiga(const QString& tag, const QString& prefisso, int righe);

    QString Riga(const SchedaVista& s) const override;
    // The picker has no double-click load: the imports deliver.
    void Consegna(const SchedaVista&, qint64) override {}

private:
    struct Articolo {
        QString codice, descrizione, prezzo;
    };
    static Articolo ArticoloDi(const SchedaVista& s);
    void MostraArticolo(const SchedaVista* s, qint64 numero);
    // The selected line; -1, after telling the user, when there is none.
    int RigaScelta();
    static void Imposta(TEdit* e, const QString& valore, int larghezza);
    void ConsegnaRiga(const RigaDocumento& riga, const Articolo& a);
};
