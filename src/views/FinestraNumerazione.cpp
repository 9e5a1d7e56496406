/*
 * Implements the numbering-start dialog. The constructor builds a group box with a centred field
 * preset to "1", optionally two notes, and two buttons whose position follows the client height.
 * The caller must write its tag into the hidden lblMemory before showing the dialog: only when the
 * trimmed text equals the tag given at construction does FormShow read the stored start, and Apply
 * write it. Apply first normalizes the field through txtInizioExit, then writes it to the settings
 * file under the given section and the key from Chiave(). A failed write reports the path and
 * reason and leaves the dialog open; otherwise the dialog closes.
 */
#include "views/FinestraNumerazione.h"

#include "common/FileSicuro.h"
#include "common/IniFile.h"
#include "common/KeyFilters.h"
#include "common/Numeri.h"
#include "common/Text.h"
#include "platform/Environment.h"
#include "platform/Messages.h"

#include <QDir>

namespace {


// A whole number; empty or not a number gives 1.
QString normalizza(const QString& testo)
{
    return NormalizzaNumero(testo, 0, FormaNumero::Intero, RegolaVuoto::DaValore,
                            QStringLiteral("1"), QStringLiteral("1"));
}

} // namespace

FinestraNumerazione::FinestraNumerazione(QWidget* owner, const QString& tag, const QString& fileIni,
                                         const QString& sezione, bool conNote)
    : TForm(owner)
    , m_tag(tag)
    , m_fileIni(fileIni)
    , m_sezione(sezione)
{
    // The buttons go at altezza-50, which is 240 with notes and 114 without, so the 32-pixel
    // buttons end 18 pixels above the bottom in both cases.
    const int altezza = conNote ? 290 : 164;
    setCaption(QStringLiteral(" Impostazione inizio numerazione"));
    setBorderIcons(false);
    setFixedClientSize(400, altezza);
    setGradient(QColor(0xE8, 0xF0, 0xF8), Qt::white);
    setFont(designFont(QStringLiteral("Verdana"), 10));
    if (partiDifferite())
        return;

    // This label holds the caller tag; chiamatoDa compares its trimmed text with m_tag to decide
    // whether the settings file is touched.
    lblMemory = new TLabel(QStringLiteral("lblMemory"), this);
    lblMemory->hide();

    grpInizio = new TGroupBox(QStringLiteral(" Inizia numerazione da: "), this);
    grpInizio->setGeometry(20, 16, 360, 78);
    txtInizio = new TEdit(grpInizio);
    txtInizio->setGeometry(120, 32, 120, 28);
    txtInizio->setAlignment(Qt::AlignCenter);
    txtInizio->setFont(designFont(QStringLiteral("Verdana"), 12, true));
    txtInizio->setText(QStringLiteral("1"));
    effInizio = new TRectangle(grpInizio);
    effInizio->frame(txtInizio);

    if (conNote) {
        auto nota = [this](const QString& testo, int y) {
            auto* l = new TLabel(testo, this);
            l->setWordWrap(true);
            l->setGeometry(20, y, 360, 58);
            l->setFont(designFont(QStringLiteral("Verdana"), 9));
            return l;
        };
        lblNota01 = nota(QStringLiteral("Utilizzare questa funzione per far partire la numerazione "
                                        "automatica dei documenti da un numero maggiore di 1."),
                         104);
        lblNota02 = nota(QStringLiteral("Per utilizzare la numerazione automatica fare clic sul pulsante "
                                        "Nuovo prima di compilare il documento."),
                         164);
    }

    btnAnnulla = new TButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setGeometry(20, altezza - 50, 170, 32);
    btnApplica = new TButton(QStringLiteral("Applica e chiudi"), this);
    btnApplica->setGeometry(210, altezza - 50, 170, 32);
    for (TButton* b : {btnAnnulla, btnApplica})
        b->setCursor(Qt::PointingHandCursor);

    setTabOrder(txtInizio, btnApplica);
    setTabOrder(btnApplica, btnAnnulla);

    txtInizio->onExit = [this] { txtInizioExit(); };
    txtInizio->onKeyDown = [this](int& key, QChar& ch) { txtInizioKeyDown(key, ch); };
    btnApplica->onClick = [this] { btnApplicaClick(); };
    btnAnnulla->onClick = [this] { btnAnnullaClick(); };
    setUscita(btnAnnulla);

    centreOnOwner();
    FormCreate();
}

void FinestraNumerazione::FormCreate()
{
    ImpostaFormati();
    // The field accepts at most five characters, so the largest start that can be typed is 99999.
    txtInizio->MaxLength = 5;
}

QString FinestraNumerazione::Chiave() { return QStringLiteral("Inizio"); }

QString FinestraNumerazione::PercorsoIni() const { return platform::env().programFolder() + m_fileIni; }

bool FinestraNumerazione::chiamatoDa() const { return Trim(lblMemory->text()) == m_tag; }

void FinestraNumerazione::FormShow()
{
    centreOnOwner();
    if (chiamatoDa())
        txtInizio->setText(IniFile(PercorsoIni()).ReadString(m_sezione, Chiave(), QString()));
    if (Trim(txtInizio->text()).isEmpty())
        txtInizio->setText(QStringLiteral("1"));
    txtInizio->setFocus();
    // The window becomes active only after this: the selection is made here.
    txtInizio->selectAll();
}

// Runs when the field is left, so the text becomes a whole number, with empty or non-numeric input
// turned into "1".
void FinestraNumerazione::txtInizioExit() { txtInizio->setText(normalizza(txtInizio->text())); }

void FinestraNumerazione::txtInizioKeyDown(int& key, QChar& keyChar)
{
    // Return moves focus to the Apply button rather than applying, which also triggers the exit
    // normalization; every other key goes through the digit filter.
    if (key == vk::Return) {
        btnApplica->setFocus();
        return;
    }
    FiltroCifre(key, keyChar);
}

void FinestraNumerazione::btnApplicaClick()
{
    if (chiamatoDa()) {
        // The value is stored as the field shows it once left.
        txtInizioExit();
        const QString percorso = PercorsoIni();
        // The trimmed, normalized text is stored. On failure the message gives the path with
        // native separators and the reason from MotivoNonFileOrdinario.
        if (!IniFile(percorso).WriteString(m_sezione, Chiave(), Trim(txtInizio->text()))) {
            Errore(QStringLiteral("Attenzione: non è stato possibile scrivere il file di impostazioni "
                                  "\"%1\".\r\n\r\n%2")
                       .arg(QDir::toNativeSeparators(percorso),
                            MotivoNonFileOrdinario(percorso, TestoPrivilegiScrittura())),
                   this);
            return;
        }
    }
    // When the tag does not match, Apply only closes, with nothing written.
    Close();
}

void FinestraNumerazione::btnAnnullaClick() { Close(); }
