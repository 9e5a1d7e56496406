/*
 * Lets the user set the issuer's logo in a dialog. The constructor builds and wires the controls,
 * FormCreate shows the built-in picture, and FormShow then replaces it with the logo the documents
 * use. Each source goes through mostra: a file read by LeggiLogo, the blank picture or the
 * built-in one. mostra keeps the full-size image in m_logo and a fitted copy on screen. Only
 * "Applica e chiudi" writes: m_logo is flattened onto white, encoded as BMP and written to
 * PercorsoLogo(). On a failed encoding or write an error is shown and the dialog stays open.
 */
#include "quote_documents/Logo.h"

#include "common/FileSicuro.h"
#include "common/Text.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "views/LogoDitta.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>

TfrmLogo* frmLogo = nullptr;

namespace {

// The blank logo: two by two white pixels.
QImage LogoBianco()
{
    // Format_RGB32 has no alpha, so the blank is opaque white. Being 2 by 2 rather than null,
    // comeBitmap still has pixels to paint and save, and Applica stores a blank logo instead of
    // reporting a failure.
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// BMP keeps no transparency the other programs agree on: the logo goes on white paper.
QByteArray comeBitmap(const QImage& img)
{
    // A white RGB32 canvas of the same size: drawing the picture over it blends any transparent or
    // half-transparent pixel against white, so what was see-through prints as paper.
    QImage opaca(img.size(), QImage::Format_RGB32);
    opaca.fill(Qt::white);
    {
        // The painter lives in its own block so it has finished with opaca before the image is
        // encoded below.
        QPainter p(&opaca);
        p.drawImage(0, 0, img);
    }
    QByteArray dati;
    QBuffer buffer(&dati);
    // The BMP is built in memory, so the file on disk is written in one call by ScriviFileSicuro.
    buffer.open(QIODevice::WriteOnly);
    // An empty array is the failure signal; btnApplicaClick reports it with the same message as a
    // failed write.
    if (!opaca.save(&buffer, "BMP"))
        return QByteArray();
    return dati;
}

} // namespace

TfrmLogo::TfrmLogo(QWidget* owner)
    : TForm(owner)
{
    setCaption(QStringLiteral(" Impostazione logo Ditta"));
    setBorderIcons(false);
    setFixedClientSize(380, 410);
    setGradient(QColor(0xE8, 0xF0, 0xF8), Qt::white);
    setFont(designFont(QStringLiteral("Verdana"), 10));
    // With partiDifferite() true the constructor stops after the window's own settings: no control
    // is built and FormCreate is not reached from here.
    if (partiDifferite())
        return;

    lblTitolo = new TLabel(QStringLiteral("Impostazione logo Ditta"), this);
    lblTitolo->setGeometry(20, 14, 340, 24);
    lblTitolo->setFont(designFont(QStringLiteral("Verdana"), 12, true));
    lblIstruzioni = new TLabel(QStringLiteral("Caricare il logo della Ditta in formato JPEG o Bitmap, "
                                              "con una dimensione di 297 x 184 pixel."),
                               this);
    lblIstruzioni->setWordWrap(true);
    lblIstruzioni->setGeometry(20, 40, 340, 40);
    lblIstruzioni->setFont(designFont(QStringLiteral("Verdana"), 9));

    // The logo on a white sheet, as it will print.
    panLogo = new TPanel(this);
    panLogo->setGeometry(20, 88, 340, 230);
    panLogo->setColor(Qt::white);
    panLogo->setFrameShape(QFrame::Box);
    imgLogo = new TImage(panLogo);
    imgLogo->setCursor(Qt::ArrowCursor);
    // The picture area has the size the instructions ask for, 297 x 184, inside the white panel
    // that stands for the page.
    imgLogo->setGeometry(21, 10, 297, 184);
    imgEuro = new TImage(panLogo);
    imgEuro->setGeometry(6, 198, 26, 26);
    imgEuro->setPicture(QStringLiteral(":/img/logo_euro.svg"));
    imgEuro->setToolTip(QStringLiteral("Logo predefinito"));
    btnCancLogo = new TImage(panLogo);
    btnCancLogo->setGeometry(308, 198, 26, 26);
    btnCancLogo->setPicture(QStringLiteral(":/img/allega_cancella.svg"));
    btnCancLogo->setToolTip(QStringLiteral("Nessun logo"));

    btnSfoglia = new TButton(QStringLiteral("Sfoglia..."), this);
    btnSfoglia->setGeometry(20, 330, 340, 30);
    btnAnnulla = new TButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setGeometry(20, 368, 160, 30);
    btnApplica = new TButton(QStringLiteral("Applica e chiudi"), this);
    btnApplica->setGeometry(200, 368, 160, 30);
    for (TButton* b : {btnAnnulla, btnSfoglia, btnApplica})
        b->setCursor(Qt::PointingHandCursor);

    // Tab runs Sfoglia, Applica, Annulla.
    setTabOrder(btnSfoglia, btnApplica);
    setTabOrder(btnApplica, btnAnnulla);

    btnAnnulla->onClick = [this] { btnAnnullaClick(); };
    setUscita(btnAnnulla);
    btnSfoglia->onClick = [this] { btnSfogliaClick(); };
    btnApplica->onClick = [this] { btnApplicaClick(); };
    imgEuro->onClick = [this] { imgEuroClick(); };
    btnCancLogo->onClick = [this] { btnCancLogoClick(); };

    centreOnOwner();
    FormCreate();
}

void TfrmLogo::FormCreate()
{
    // When the constructor builds the parts, the built-in picture is shown first, so m_logo
    // already holds an image before FormShow replaces it.
    ImpostaFormati();
    mostra(LogoPredefinito());
}

void TfrmLogo::FormShow()
{
    // Each showing starts again from the logo the documents use, so a picture dropped with Annulla
    // does not come back.
    centreOnOwner();
    mostra(LogoDocumenti());
    btnSfoglia->setFocus();
}

void TfrmLogo::mostra(const QImage& img)
{
    // m_logo keeps the picture at its own size, and that is what Applica writes; only the
    // on-screen copy is scaled.
    m_logo = img;
    imgLogo->setPixmapScaled(QPixmap::fromImage(img));
}

void TfrmLogo::btnSfogliaClick()
{
    const QString scelto = platform::env().openFileName(
        this, QStringLiteral("Selezionare il logo della Ditta in formato Jpeg o Bitmap."), QString(),
        QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)"));
    // A cancelled file dialog gives an empty name and leaves the logo as it was.
    if (scelto.isEmpty())
        return;
    EsitoLogo esito;
    const QImage img = LeggiLogo(scelto, &esito);
    // The two size outcomes are tested before img.isNull(), so a picture refused for its size gets
    // the message naming the limit rather than the generic unreadable one.
    if (esito.tipo == EsitoLogo::TroppoGrande) {
        // Rounded up: "257 MB" against a limit of 256 says why.
        const qint64 megabyte = (esito.byteNecessari + (1 << 20) - 1) >> 20;
        Avviso(QStringLiteral("Attenzione: l'immagine del file \"%1\" è troppo grande per essere usata "
                              "come logo: per leggerla occorrerebbero %2 MB di memoria, oltre il limite "
                              "di %3 MB.\r\n\r\n"
                              "Il logo non è stato modificato: selezionare un'immagine più piccola.")
                   .arg(QDir::toNativeSeparators(scelto))
                   .arg(megabyte)
                   .arg(MegabyteMassimiLogo),
               this);
        return;
    }
    if (esito.tipo == EsitoLogo::TroppiPixel) {
        // Pixels to millions, upward: 40,000,001 pixels gives (40,000,001 + 999,999) / 1,000,000 =
        // 41.
        const qint64 milioni = (esito.pixel + 999999) / 1000000;
        Avviso(QStringLiteral("Attenzione: l'immagine del file \"%1\" è troppo grande per essere usata "
                              "come logo: ha %2 milioni di pixel, oltre il limite di %3 milioni.\r\n\r\n"
                              "Il logo non è stato modificato: selezionare un'immagine più piccola.")
                   .arg(QDir::toNativeSeparators(scelto))
                   .arg(milioni)
                   .arg(MegapixelMassimiLogo),
               this);
        return;
    }
    // Every failure above returns before mostra, so the logo on screen changes only for a picture
    // that was read.
    if (img.isNull()) {
        Avviso(QStringLiteral("Attenzione: il file \"%1\" non contiene un'immagine leggibile.\r\n\r\n"
                              "Il logo non è stato modificato: selezionare un'immagine in formato "
                              "JPEG o Bitmap.")
                   .arg(QDir::toNativeSeparators(scelto)),
               this);
        return;
    }
    mostra(img);
}

// Neither the blank nor the built-in picture is written here; like a browsed file, it reaches the
// disk only through Applica.
void TfrmLogo::btnCancLogoClick() { mostra(LogoBianco()); }

void TfrmLogo::imgEuroClick() { mostra(LogoPredefinito()); }

void TfrmLogo::btnApplicaClick()
{
    // m_logo is flattened and encoded first. An empty result and a failed write share one message,
    // with MotivoNonFileOrdinario adding the reason for that path, and the dialog stays open for
    // another try.
    const QString percorso = PercorsoLogo();
    const QByteArray dati = comeBitmap(m_logo);
    QString errore;
    if (dati.isEmpty() || !ScriviFileSicuro(percorso, dati, &errore)) {
        Errore(QStringLiteral("Attenzione: impossibile salvare il logo nel file \"%1\".\r\n\r\n%2")
                   .arg(QDir::toNativeSeparators(percorso),
                        MotivoNonFileOrdinario(percorso, QStringLiteral("Il logo precedente non è stato "
                                                                        "modificato. ")
                                                             + TestoPrivilegiScrittura())),
               this);
        return;
    }
    // Only a logo that was written closes the window.
    Close();
}

// Closing without writing drops m_logo; the next FormShow reloads the documents' logo.
void TfrmLogo::btnAnnullaClick() { Close(); }
