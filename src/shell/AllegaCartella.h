#pragma once
// The attachments dialog: up to three files, each with a description, for the card
// on screen in an editor. Choosing a file copies it into the attachments folder
// "Documenti_Allegati" of the program folder; "Applica e chiudi" writes the names and
// descriptions into the six hidden labels of the GLOBAL instance of the editor named
// by the caller tag. The dialog never touches a record file.
//
// How an editor joins (one line in its .cpp, next to the definition of its global):
//
//     TfrmClienti* frmClienti = nullptr;
//     static const bool allegati = RegistraAllegati("clienti", frmClienti);
//
// The editor needs the members lblFile01..lblFile03 and lblDesc01..lblDesc03 (labels).
// Its attach button then opens the dialog with
//
//     ApriAllegati(this, QStringLiteral("clienti"));
//
// which creates the dialog with the editor as owner, writes the tag, pre-fills the
// rows from the editor's labels (trimmed), shows it modally and frees it.

#include "platform/Controls.h"
#include "platform/Form.h"

#include <QString>

#include <functional>

// The six hidden labels of an editor that hold its attachments.
struct EtichetteAllegati {
    QLabel* lblFile01 = nullptr;
    QLabel* lblFile02 = nullptr;
    QLabel* lblFile03 = nullptr;
    QLabel* lblDesc01 = nullptr;
    QLabel* lblDesc02 = nullptr;
    QLabel* lblDesc03 = nullptr;
    bool valide() const
    {
        return lblFile01 && lblFile02 && lblFile03 && lblDesc01 && lblDesc02 && lblDesc03;
    }
};

// Registers where the dialog delivers for a caller tag. The function is asked at
// delivery time, so it may be registered before the editor exists; a registration
// under a tag already known replaces it. Returns true (for static registration).
bool RegistraDestinazioneAllegati(const QString& tag, std::function<EtichetteAllegati()> destinazione);
// The labels registered for a tag; invalid when the tag is unknown or its editor
// does not exist.
EtichetteAllegati DestinazioneAllegati(const QString& tag);

// `globale` is the editor's global instance (a pointer or a Globale).
template <class Istanza>
bool RegistraAllegati(const char* tag, Istanza& globale)
{
    return RegistraDestinazioneAllegati(QString::fromLatin1(tag), [&globale]() {
        EtichetteAllegati e;
        if (globale) {
            e.lblFile01 = globale->lblFile01;
            e.lblFile02 = globale->lblFile02;
            e.lblFile03 = globale->lblFile03;
            e.lblDesc01 = globale->lblDesc01;
            e.lblDesc02 = globale->lblDesc02;
            e.lblDesc03 = globale->lblDesc03;
        }
        return e;
    });
}

// The attachments folder: program folder + "Documenti_Allegati/".
QString CartellaAllegati();
// A stored attachment name that may be opened: a bare file name (no folder
// separators, not "." or "..", not empty).
bool NomeAllegatoValido(const QString& nome);
// The name under which a chosen file is attached: one the card can hold and give back
// unchanged. Characters outside windows-1252 become '_', and a name too long for the
// card (or for the file system) loses the end of its stem; the extension is kept.
QString NomeAllegatoPerScheda(const QString& nome);

class TfrmAllegaCartella : public TForm {
    Q_OBJECT
public:
    explicit TfrmAllegaCartella(QWidget* owner = nullptr);

    TPanel* panLogo;
    TImage* imgLogo;

    TPanel* panFile01;
    TLabel* lblNomeFile01;
    TEdit* txtFile01;
    TImage* imgCancella01;
    TButton* btnSfoglia01;
    TButton* btnApri01;
    TLabel* lblNomeDesc01;
    TEdit* txtDesc01;

    TPanel* panFile02;
    TLabel* lblNomeFile02;
    TEdit* txtFile02;
    TImage* imgCancella02;
    TButton* btnSfoglia02;
    TButton* btnApri02;
    TLabel* lblNomeDesc02;
    TEdit* txtDesc02;

    TPanel* panFile03;
    TLabel* lblNomeFile03;
    TEdit* txtFile03;
    TImage* imgCancella03;
    TButton* btnSfoglia03;
    TButton* btnApri03;
    TLabel* lblNomeDesc03;
    TEdit* txtDesc03;

    TButton* btnAnnulla;
    TButton* btnApplica;
    TLabel* lblMemory; // caller tag (hidden)

    void btnSfoglia01Click() { Sfoglia(txtFile01); }
    void btnSfoglia02Click() { Sfoglia(txtFile02); }
    void btnSfoglia03Click() { Sfoglia(txtFile03); }
    void btnApri01Click() { Apri(txtFile01); }
    void btnApri02Click() { Apri(txtFile02); }
    void btnApri03Click() { Apri(txtFile03); }
    void imgCancella01Click() { txtFile01->clear(); }
    void imgCancella02Click() { txtFile02->clear(); }
    void imgCancella03Click() { txtFile03->clear(); }
    void txtFile01Change() { AggiornaApri(txtFile01, btnApri01); }
    void txtFile02Change() { AggiornaApri(txtFile02, btnApri02); }
    void txtFile03Change() { AggiornaApri(txtFile03, btnApri03); }
    void btnApplicaClick();
    void btnAnnullaClick();

private:
    void creaRiga(int riga, TPanel*& pan, TLabel*& lblNome, TEdit*& txtFile, TImage*& imgCancella,
                  TButton*& btnSfoglia, TButton*& btnApri, TLabel*& lblDesc, TEdit*& txtDesc);
    void Sfoglia(TEdit* txtFile);
    void Apri(TEdit* txtFile);
    static void AggiornaApri(TEdit* txtFile, TButton* btnApri);
};

extern TfrmAllegaCartella* frmAllegaCartella;

// The attach buttons of the editors: see the top of this header.
void ApriAllegati(QWidget* owner, const QString& tag);
