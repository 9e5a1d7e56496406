/*
 * Runs the attachments dialog and the registry that tells it where to deliver. Editors register a
 * function per tag that returns their six labels. ApriAllegati asks it to pre-fill the three rows,
 * and btnApplicaClick asks it again on apply and writes the trimmed texts back, so the editor must
 * exist at both moments. Each row's "Sfoglia..." turns the chosen file's name into one the card
 * can hold, then copies the file into the attachments folder, asking before overwriting. "Apri"
 * hands to the desktop only a bare name that resolves to a regular file directly inside that
 * folder. The hidden lblMemory carries the tag from opening to applying.
 */
#include "shell/AllegaCartella.h"

#include "common/Cp1252.h"
#include "common/FileSicuro.h"
#include "common/Schede.h"
#include "common/Text.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "platform/Stile.h"
#include "shell/OpenURL.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLinearGradient>
#include <QMap>
#include <QPainter>

TfrmAllegaCartella* frmAllegaCartella = nullptr;

namespace {

QMap<QString, std::function<EtichetteAllegati()>>& registro()
{
    // A function-local static is built on its first call, so it already exists when another file's
    // static initializer registers into it during program start-up.
    static QMap<QString, std::function<EtichetteAllegati()>> r;
    return r;
}

// A row frame: blue fading to white from top to bottom.
class RigaAllegato : public TPanel {
public:
    using TPanel::TPanel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x7C, 0xAE, 0xE0));
        g.setColorAt(1, Qt::white);
        p.setBrush(g);
        p.setPen(QPen(QColor(0x5B, 0x8C, 0xC0), 1));
        // The half-pixel inset puts the 1-pixel outline on pixel centres inside the widget, so the
        // antialiased border is not clipped at the edges.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
};

// Copies source over target without ever leaving a half-written target: the copy
// goes to a temporary file beside the target and replaces it only when complete.
bool copiaSovrascrivendo(const QString& sorgente, const QString& destinazione)
{
    QFile in(sorgente);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    ScritturaSicura out(destinazione);
    if (!out.apri())
        return false;
    QByteArray blocco;
    // Reads 1 MiB (1 << 20 bytes) at a time. An empty read ends the loop both at end of file and
    // on a read error, which is why the error is checked after the loop.
    while (!(blocco = in.read(1 << 20)).isEmpty())
        if (!out.scrivi(blocco))
            return false;
    if (in.error() != QFileDevice::NoError)
        return false;
    // Reached only when every block was read and written; conferma is what makes the copy take the
    // target's place.
    return out.conferma();
}

// True when the path names a regular file whose real path lies in the attachments
// folder: a link pointing elsewhere is neither opened nor written through.
bool FileDellaCartella(const QString& percorso)
{
    // canonicalFilePath resolves links and is empty when the file does not exist, so a missing
    // file fails isFile. Comparing the parent with the canonical folder admits only files directly
    // in it: a file in a subfolder has that subfolder as parent and is refused.
    const QFileInfo reale(QFileInfo(percorso).canonicalFilePath());
    const QString cartella = QFileInfo(CartellaAllegati()).canonicalFilePath();
    // An empty canonical folder means the attachments folder cannot be resolved, and then no path
    // is accepted.
    return !cartella.isEmpty() && reale.isFile() && reale.absolutePath() == cartella;
}

const QString kMessaggioSovrascrivi = QStringLiteral(
    "Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.\r\n\r\n"
    "Si vuole sovrascrivere il file esistente?");
const QString kMessaggioNonAllegato = QStringLiteral(
    "Attenzione: non è stato possibile allegare il file selezionato.\r\n\r\n"
    "Verificare che il file sia leggibile e che il programma abbia i diritti di scrittura "
    "nella cartella dei documenti allegati.");

const QString kMessaggioMancante = QStringLiteral(
    "Attenzione: il file allegato non è presente nella cartella dei documenti allegati.");

} // namespace

bool RegistraDestinazioneAllegati(const QString& tag, std::function<EtichetteAllegati()> destinazione)
{
    // insert replaces an earlier entry under the same tag. The constant true lets a static bool be
    // initialized by the call.
    registro().insert(tag, std::move(destinazione));
    return true;
}

EtichetteAllegati DestinazioneAllegati(const QString& tag)
{
    const auto it = registro().constFind(tag);
    // An unknown tag or an empty function yields all-null labels, which valide() rejects.
    if (it == registro().constEnd() || !it.value())
        return {};
    return it.value()();
}

QString CartellaAllegati()
{
    // The trailing slash lets callers append a bare name directly.
    return platform::env().programFolder() + QStringLiteral("Documenti_Allegati/");
}

bool NomeAllegatoValido(const QString& nome)
{
    // Refusing both separators and the dot names keeps CartellaAllegati() + nome from naming
    // another folder or the parent folder.
    return !nome.isEmpty() && nome != QLatin1String(".") && nome != QLatin1String("..")
        && !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\'));
}

QString NomeAllegatoPerScheda(const QString& nome)
{
    QString r;
    for (qsizetype i = 0; i < nome.size(); ++i) {
        const QChar c = nome.at(i);
        if (c.isHighSurrogate() && i + 1 < nome.size() && nome.at(i + 1).isLowSurrogate()) {
            r += QLatin1Char('_'); // one character, two code units
            ++i;
        } else {
            // A lone surrogate, with no partner to form a character, also becomes '_'.
            r += inCp1252(c) && !c.isSurrogate() ? c : QLatin1Char('_');
        }
    }
    // The file system takes at most 255 bytes per name; accented letters take two.
    auto entra = [](const QString& n) {
        return n.size() <= CapacitaNomeAllegato && QFile::encodeName(n).size() <= 255;
    };
    if (entra(r))
        return r;
    // punto > 0 means a leading dot is not an extension: ".profile" is cut as a whole name.
    const qsizetype punto = r.lastIndexOf(QLatin1Char('.'));
    QString estensione = punto > 0 ? r.mid(punto) : QString();
    if (!entra(QLatin1Char('_') + estensione))
        estensione.clear(); // an "extension" as long as the card: the name is cut as a whole
    QString radice = r.left(r.size() - estensione.size());
    // Cut blanks would be lost on storing, leaving a name that finds no file.
    while (!radice.isEmpty() && (!entra(radice + estensione) || radice.back() <= QLatin1Char(' ')))
        radice.chop(1);
    return radice + estensione;
}

TfrmAllegaCartella::TfrmAllegaCartella(QWidget* owner)
    : TForm(owner)
{
    setCaption(QStringLiteral(" Allega file"));
    setBorderIcons(false);
    setFixedClientSize(640, 572);
    setGradient(QColor(0xD3, 0xD3, 0xD3), Qt::white);
    // When partiDifferite() is true the constructor stops after the window settings, before any
    // control is made.
    if (partiDifferite())
        return;

    panLogo = new TPanel(this);
    panLogo->setColor(Qt::white);
    panLogo->setGeometry(0, 0, 640, 96);
    imgLogo = new TImage(panLogo);
    imgLogo->setCursor(Qt::ArrowCursor);
    imgLogo->setGeometry(20, 8, 440, 80);
    imgLogo->setPicture(QStringLiteral(":/img/allega_logo.svg"));

    // Rows are 136 apart and 124 high: their tops are at 108, 244 and 380, so the third ends at
    // 504, above the buttons at 520.
    creaRiga(1, panFile01, lblNomeFile01, txtFile01, imgCancella01, btnSfoglia01, btnApri01,
             lblNomeDesc01, txtDesc01);
    creaRiga(2, panFile02, lblNomeFile02, txtFile02, imgCancella02, btnSfoglia02, btnApri02,
             lblNomeDesc02, txtDesc02);
    creaRiga(3, panFile03, lblNomeFile03, txtFile03, imgCancella03, btnSfoglia03, btnApri03,
             lblNomeDesc03, txtDesc03);

    btnAnnulla = new TButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setGeometry(344, 520, 130, 36);
    btnApplica = new TButton(QStringLiteral("Applica e chiudi"), this);
    btnApplica->setGeometry(484, 520, 140, 36);

    lblMemory = new TLabel(this);
    // ApriAllegati writes the caller tag into this hidden label and btnApplicaClick reads it back.
    lblMemory->hide();

    btnSfoglia01->onClick = [this] { btnSfoglia01Click(); };
    btnSfoglia02->onClick = [this] { btnSfoglia02Click(); };
    btnSfoglia03->onClick = [this] { btnSfoglia03Click(); };
    btnApri01->onClick = [this] { btnApri01Click(); };
    btnApri02->onClick = [this] { btnApri02Click(); };
    btnApri03->onClick = [this] { btnApri03Click(); };
    imgCancella01->onClick = [this] { imgCancella01Click(); };
    imgCancella02->onClick = [this] { imgCancella02Click(); };
    imgCancella03->onClick = [this] { imgCancella03Click(); };
    txtFile01->onChange = [this] { txtFile01Change(); };
    txtFile02->onChange = [this] { txtFile02Change(); };
    txtFile03->onChange = [this] { txtFile03Change(); };
    btnApplica->onClick = [this] { btnApplicaClick(); };
    btnAnnulla->onClick = [this] { btnAnnullaClick(); };
    setUscita(btnAnnulla);

    // Row by row: name, "Sfoglia...", "Apri", description; then the two buttons.
    QWidget* ordine[] = {txtFile01, btnSfoglia01, btnApri01, txtDesc01,
                         txtFile02, btnSfoglia02, btnApri02, txtDesc02,
                         txtFile03, btnSfoglia03, btnApri03, txtDesc03,
                         btnAnnulla, btnApplica};
    // Each pass links one control to the next, so the 14 entries make 13 links in the listed
    // order.
    for (size_t i = 1; i < std::size(ordine); ++i)
        QWidget::setTabOrder(ordine[i - 1], ordine[i]);

    centreOnScreen();
}

void TfrmAllegaCartella::creaRiga(int riga, TPanel*& pan, TLabel*& lblNome, TEdit*& txtFile,
                                  TImage*& imgCancella, TButton*& btnSfoglia, TButton*& btnApri,
                                  TLabel*& lblDesc, TEdit*& txtDesc)
{
    // The parameters are references to the form's member pointers, so each call fills in one row's
    // members.
    const QFont etichetta = designFont(QStringLiteral("Verdana"), 9, true);
    pan = new RigaAllegato(this);
    pan->setGeometry(16, 108 + (riga - 1) * 136, 608, 124);

    lblNome = new TLabel(QStringLiteral("Nome %1° file allegato:").arg(riga), pan);
    lblNome->setFont(etichetta);
    lblNome->setGeometry(12, 6, 330, 20);

    txtFile = new TEdit(pan);
    // Read-only: the name changes only through Sfoglia, which also copies the file, or through the
    // delete icon.
    txtFile->setReadOnly(true);
    stile::ruolo(txtFile, stile::Allegato);
    txtFile->setGeometry(12, 28, 322, 30);

    imgCancella = new TImage(pan);
    imgCancella->setGeometry(340, 31, 24, 24);
    imgCancella->setPicture(QStringLiteral(":/img/allega_cancella.svg"));
    imgCancella->setToolTip(QStringLiteral("Elimina il nome del file"));

    btnSfoglia = new TButton(QStringLiteral("Sfoglia..."), pan);
    btnSfoglia->setIcon(QIcon(QStringLiteral(":/img/allega_sfoglia.svg")));
    btnSfoglia->setGeometry(372, 27, 116, 32);

    btnApri = new TButton(QStringLiteral("Apri"), pan);
    btnApri->setIcon(QIcon(QStringLiteral(":/img/allega_apri.svg")));
    btnApri->setGeometry(496, 27, 100, 32);
    // Starts disabled; the row's change handler enables it through AggiornaApri once the name is
    // not blank.
    btnApri->setEnabled(false);

    lblDesc = new TLabel(QStringLiteral("Descrizione %1° file allegato:").arg(riga), pan);
    lblDesc->setFont(etichetta);
    lblDesc->setGeometry(12, 64, 330, 20);

    txtDesc = new TEdit(pan);
    txtDesc->setFont(designFont(QStringLiteral("Verdana"), 10));
    txtDesc->setGeometry(12, 86, 584, 30);
}

void TfrmAllegaCartella::AggiornaApri(TEdit* txtFile, TButton* btnApri)
{
    // Trimmed, so a name of only blanks leaves "Apri" disabled.
    btnApri->setEnabled(!::Trim(txtFile->text()).isEmpty());
}

void TfrmAllegaCartella::Sfoglia(TEdit* txtFile)
{
    // Qt's pattern "*" is what shows every file, also those without an extension.
    const QString scelto = platform::env().openFileName(
        this, QStringLiteral("Selezionare il file da allegare:"), QString(),
        QStringLiteral("Tutti i file (*)"));
    if (scelto.isEmpty())
        return;

    // Kept to restore the field if attaching fails.
    const QString precedente = txtFile->text();
    const QString nome = NomeAllegatoPerScheda(::Trim(QFileInfo(scelto).fileName()));
    txtFile->setText(nome);

    const QString cartella = CartellaAllegati();
    const QString destinazione = cartella + nome;
    // mkpath also returns true when the folder already exists; an invalid name stops the copy
    // before any path is used.
    bool riuscito = NomeAllegatoValido(nome) && QDir().mkpath(cartella);
    // A folder of that name is not an attachment to overwrite, nor is a link that
    // leads out of the folder: neither can take the file.
    const QFileInfo esistente(destinazione);
    // exists() follows links and is false for a link with no target, so isSymLink() is tested too.
    // Either way the path must resolve to a regular file inside the folder.
    if (riuscito && (esistente.exists() || esistente.isSymLink()) && !FileDellaCartella(destinazione))
        riuscito = false;
    if (riuscito && QFileInfo::exists(destinazione)) {
        if (!Domanda(kMessaggioSovrascrivi, this))
            return; // the name now refers to the file already in the folder
        // The chosen file is the one already attached: it stays as it is.
        const QString a = QFileInfo(scelto).canonicalFilePath();
        // canonicalFilePath is empty for a path that cannot be resolved, hence the check on a: two
        // empty strings must not count as the same file.
        if (!a.isEmpty() && a == QFileInfo(destinazione).canonicalFilePath())
            return;
    }
    if (riuscito)
        riuscito = copiaSovrascrivendo(scelto, destinazione);
    // On any failure the user is warned and the field gets back its earlier name, so the row does
    // not keep a name whose copy failed.
    if (!riuscito) {
        Avviso(kMessaggioNonAllegato, this);
        txtFile->setText(precedente);
    }
}

void TfrmAllegaCartella::Apri(TEdit* txtFile)
{
    const QString nome = ::Trim(txtFile->text());
    // Names come from record files too: only a plain name inside the folder is opened.
    // Nothing else is handed to the desktop, so the user is told why nothing opens.
    const QString percorso = CartellaAllegati() + nome;
    if (!NomeAllegatoValido(nome) || !FileDellaCartella(percorso)) {
        Avviso(kMessaggioMancante, this);
        return;
    }
    TMisc::Open(QLatin1Char('"') + percorso + QLatin1Char('"'));
}

void TfrmAllegaCartella::btnApplicaClick()
{
    // The tag is looked up again at this point, so the labels written are those of the editor
    // instance registered for it at the moment of applying.
    const EtichetteAllegati e = DestinazioneAllegati(::Trim(lblMemory->text()));
    if (!e.valide())
        return; // an unknown caller gets nothing; the dialog stays open
    e.lblFile01->setText(::Trim(txtFile01->text()));
    e.lblDesc01->setText(::Trim(txtDesc01->text()));
    e.lblFile02->setText(::Trim(txtFile02->text()));
    e.lblDesc02->setText(::Trim(txtDesc02->text()));
    e.lblFile03->setText(::Trim(txtFile03->text()));
    e.lblDesc03->setText(::Trim(txtDesc03->text()));
    Close();
}

void TfrmAllegaCartella::btnAnnullaClick() { Close(); }

void ApriAllegati(QWidget* owner, const QString& tag)
{
    // Created with the editor as owner and deleted as soon as ShowModal returns, whether the user
    // applied or cancelled.
    auto* d = new TfrmAllegaCartella(owner);
    d->lblMemory->setText(tag);
    const EtichetteAllegati e = DestinazioneAllegati(Trim(tag));
    // Without a valid destination the rows start empty, and applying then leaves the dialog open
    // without writing anything.
    if (e.valide()) {
        d->txtFile01->setText(Trim(e.lblFile01->text()));
        d->txtFile02->setText(Trim(e.lblFile02->text()));
        d->txtFile03->setText(Trim(e.lblFile03->text()));
        d->txtDesc01->setText(Trim(e.lblDesc01->text()));
        d->txtDesc02->setText(Trim(e.lblDesc02->text()));
        d->txtDesc03->setText(Trim(e.lblDesc03->text()));
    }
    d->ShowModal();
    delete d;
}
