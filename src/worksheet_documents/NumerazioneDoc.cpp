#include "worksheet_documents/NumerazioneDoc.h"

#include "common/IniFile.h"
#include "common/KeyFilters.h"
#include "common/Numeri.h"
#include "common/Text.h"
#include "platform/Environment.h"
#include "platform/Messages.h"

TfrmNumerazioneDoc* frmNumerazioneDoc = nullptr;

QString TfrmNumerazioneDoc::PercorsoImpostazioni()
{
    return platform::env().programFolder() + QStringLiteral("Vudavuzi_Dozevozuvur.ini");
}
QString TfrmNumerazioneDoc::Sezione() { return QStringLiteral("Numerazione Schede Lavoro"); }
QString TfrmNumerazioneDoc::Chiave() { return QStringLiteral("Inizio"); }

TfrmNumerazioneDoc::TfrmNumerazioneDoc(QWidget* owner)
    : TForm(owner)
{
    setCaption(QStringLiteral(" Impostazione inizio numerazione"));
    setBorderIcons(false);
    setFixedClientSize(400, 170);
    setGradient(QColor(0xE8, 0xF0, 0xF8), Qt::white);
    setFont(designFont(QStringLiteral("Verdana"), 10));
    if (partiDifferite())
        return;

    grpInizio = new TGroupBox(QStringLiteral(" Inizia numerazione da: "), this);
    grpInizio->setFont(designFont(QStringLiteral("Verdana"), 10, true));
    grpInizio->setGeometry(20, 14, 360, 84);
    txtInizio = new TEdit(grpInizio);
    txtInizio->setFont(designFont(QStringLiteral("Verdana"), 12, true));
    txtInizio->setGeometry(120, 34, 120, 30);
    txtInizio->setAlignment(Qt::AlignCenter);
    txtInizio->setText(QStringLiteral("1"));
    effInizio = new TRectangle(grpInizio);
    effInizio->frame(txtInizio);

    btnAnnulla = new TButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setGeometry(20, 118, 170, 34);
    btnApplica = new TButton(QStringLiteral("Applica e chiudi"), this);
    btnApplica->setGeometry(210, 118, 170, 34);
    lblMemory = new TLabel(this);
    lblMemory->hide();

    setTabOrder(txtInizio, btnApplica);
    setTabOrder(btnApplica, btnAnnulla);

    txtInizio->onExit = [this] { txtInizioExit(); };
    txtInizio->onKeyDown = [this](int& k, QChar& c) { txtInizioKeyDown(k, c); };
    btnApplica->onClick = [this] { btnApplicaClick(); };
    btnAnnulla->onClick = [this] { btnAnnullaClick(); };

    FormCreate();
    centreOnOwner();
}

void TfrmNumerazioneDoc::FormCreate()
{
    ImpostaFormati();
    txtInizio->MaxLength = 5;
}

void TfrmNumerazioneDoc::FormShow()
{
    centreOnOwner();
    if (Trim(lblMemory->text()) == QLatin1String("lavoro"))
        txtInizio->setText(IniFile(PercorsoImpostazioni()).ReadString(Sezione(), Chiave(), QString()));
    if (Trim(txtInizio->text()).isEmpty())
        txtInizio->setText(QStringLiteral("1"));
    txtInizio->setFocus();
}

void TfrmNumerazioneDoc::btnApplicaClick()
{
    // The value written has always passed the field's exit rule.
    if (txtInizio->hasFocus())
        txtInizio->clearFocus();
    if (Trim(lblMemory->text()) == QLatin1String("lavoro")) {
        // A start that was not stored must not look stored: the dialog stays open.
        if (!IniFile(PercorsoImpostazioni()).WriteString(Sezione(), Chiave(), Trim(txtInizio->text()))) {
            Errore(QStringLiteral("Attenzione: non è stato possibile scrivere il file di impostazioni "
                                  "\"%1\".\r\n\r\nAccertarsi di possedere i privilegi di scrittura "
                                  "nella cartella di installazione del programma.")
                       .arg(PercorsoImpostazioni()),
                   this);
            return;
        }
    }
    Close();
}

void TfrmNumerazioneDoc::btnAnnullaClick() { Close(); }

void TfrmNumerazioneDoc::txtInizioExit()
{
    txtInizio->setText(NormalizzaNumero(txtInizio->text(), 0, FormaNumero::Intero, RegolaVuoto::DaValore,
                                        QStringLiteral("1"), QStringLiteral("1")));
}

void TfrmNumerazioneDoc::txtInizioKeyDown(int& key, QChar& keyChar)
{
    if (key == vk::Return) {
        btnApplica->setFocus();
        return;
    }
    FiltroCifre(key, keyChar);
}
