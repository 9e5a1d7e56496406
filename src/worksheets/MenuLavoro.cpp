/*
 * Builds and runs the work-sheet year chooser, which has two sections, each with a year field and
 * an "Apri" button. The first is for the work-sheet editor (frmLavoro) and the second for the
 * summary menu (frmMenuRiepLavoro). A click checks that the year has four digits, then writes the
 * year and its archive path into the target window's labels. It stores the destination in the
 * hidden lblMemory label and closes. FormClose reads that label to show the start menu or the
 * chosen window, then hides the chooser. FormShow resets both years to the current one and the
 * destination to "avvio", so any other way out returns to the start menu.
 */
#include "worksheets/MenuLavoro.h"

#include "common/KeyFilters.h"
#include "common/Schede.h"
#include "common/Text.h"
#include "platform/Stile.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "shell/Guida.h"
#include "worksheets/Lavoro.h"
// -- TfrmMenuRiepLavoro
#include "worksheet_documents/MenuRiepLavoro.h"
// --

Globale<TfrmMenuLavoro> frmMenuLavoro;

namespace {
// One warning text is shared by both buttons' year checks.
QString avvisoAnno() { return QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."); }
} // namespace

// Only the length is checked here and SoloCifre does the rest: "2024" passes, while "24" and "
// 2024" fail on length alone before SoloCifre is reached.
bool TfrmMenuLavoro::AnnoValido(const QString& testo) { return testo.size() == 4 && SoloCifre(testo); }

QString TfrmMenuLavoro::PercorsoAnno(const QString& anno)
{
    // The year goes through toInt(), so "0987" reaches FileLavori as 987. The result is appended
    // directly to the program folder, and no separator is added here.
    return platform::env().programFolder() + FileLavori(anno.toInt());
}

TfrmMenuLavoro::TfrmMenuLavoro(QWidget* owner)
    : TForm(owner)
{
    setCaption(QStringLiteral(" Tarvolo - Emissione Schede di Lavoro"));
    setGradient(QColor(0x3C, 0x5A, 0x7D), QColor(0xC8, 0xD6, 0xE6));
    setFont(designFont(QStringLiteral("Verdana"), 10));
    resize(1000, 640);

    // When partiDifferite() is true, no control exists after construction, so every member pointer
    // stays unset until costruisciParti runs.
    if (!partiDifferite())
        costruisciParti();
}

void TfrmMenuLavoro::costruisciParti()
{
    // Maximising makes the native window: not before the window is wanted.
    setWindowState(Qt::WindowMaximized);
    panContainer = new TPanel(this);
    panContainer->setGeometry(0, 0, 760, 430);
    // Centring happens after setGeometry, so the panel's 760x430 size is known.
    centraPannello(panContainer);
    stile::ruolo(panContainer, stile::Contenitore);

    imgTitolo = new TImage(panContainer);
    imgTitolo->setCursor(Qt::ArrowCursor);
    imgTitolo->setGeometry(24, 20, 48, 48);
    imgTitolo->setPicture(QStringLiteral(":/img/tile_lavoro.svg"));
    lblTitolo = new TLabel(QStringLiteral("SCHEDE DI LAVORO"), panContainer);
    lblTitolo->setGeometry(88, 24, 420, 40);
    lblTitolo->setFont(designFont(QStringLiteral("Verdana"), 18, true));
    stile::ruolo(lblTitolo, stile::Titolo);

    imgGuida = new TImage(panContainer);
    imgGuida->setGeometry(640, 22, 44, 44);
    imgGuida->setPicture(QStringLiteral(":/img/ico_guida.svg"));
    imgGuida->hint = QStringLiteral("Visualizza la pagina della guida sensibile al contesto.");
    imgEsci = new TImage(panContainer);
    imgEsci->setGeometry(694, 22, 44, 44);
    imgEsci->setPicture(QStringLiteral(":/img/ico_esci.svg"));
    imgEsci->hint = QStringLiteral("Esci da questa schermata di lavoro.");

    lblInformazioni = new TLabel(
        QStringLiteral("In questo ambiente è possibile emettere Schede di Lavoro da utilizzarsi "
                       "dall'accettazione dei veicoli in officina alla loro riconsegna ai clienti."),
        panContainer);
    lblInformazioni->setWordWrap(true);
    lblInformazioni->setGeometry(40, 90, 680, 48);

    // The lambda takes each member pointer by reference and assigns it, so one body builds both
    // sections. With y at 160 and 290, the 110-high boxes sit 20 apart.
    auto riquadro = [&](TGroupBox*& box, TLabel*& intestazione, TLabel*& titolo, TEdit*& anno,
                        TRectangle*& cornice, TButton*& apri, const QString& testo, int y) {
        box = new TGroupBox(QString(), panContainer);
        box->setGeometry(40, y, 680, 110);
        stile::ruolo(box, stile::Sezione);
        intestazione = new TLabel(testo, box);
        intestazione->setGeometry(20, 12, 640, 26);
        intestazione->setFont(designFont(QStringLiteral("Verdana"), 12, true));
        stile::ruolo(intestazione, stile::Titolo);
        titolo = new TLabel(QStringLiteral("Anno:"), box);
        titolo->setGeometry(20, 58, 60, 30);
        titolo->setFont(designFont(QStringLiteral("Verdana"), 11, true));
        anno = new TEdit(box);
        anno->setGeometry(90, 58, 100, 30);
        anno->setFont(designFont(QStringLiteral("Verdana"), 12, true));
        anno->setAlignment(Qt::AlignCenter);
        cornice = new TRectangle(box);
        // The frame is drawn around the edit after the edit's geometry is set.
        cornice->frame(anno);
        apri = new TButton(QStringLiteral("Apri"), box);
        apri->setGeometry(520, 56, 140, 34);
    };
    riquadro(shpLavoro, intAnnoLavoro, titAnnoLavoro, txtAnnoLavoro, effAnnoLavoro, btnApriLavoro,
             QStringLiteral("Archivio Schede di Lavoro:"), 160);
    riquadro(shpRiepLavoro, intAnnoRiepLavoro, titAnnoRiepLavoro, txtAnnoRiepLavoro, effAnnoRiepLavoro,
             btnApriRiepLavoro, QStringLiteral("Riepilogo Schede di Lavoro emesse:"), 290);

    // This invisible label holds the state read by FormClose; "avvio" is the default destination.
    lblMemory = new TLabel(QStringLiteral("avvio"), this);
    lblMemory->hide();

    setTabOrder(txtAnnoLavoro, btnApriLavoro);
    setTabOrder(btnApriLavoro, txtAnnoRiepLavoro);
    setTabOrder(txtAnnoRiepLavoro, btnApriRiepLavoro);

    // Handlers are wired only after both calls to riquadro have created every control they touch.
    btnApriLavoro->onClick = [this] { btnApriLavoroClick(); };
    btnApriRiepLavoro->onClick = [this] { btnApriRiepLavoroClick(); };
    imgEsci->onClick = [this] { imgEsciClick(); };
    imgGuida->onClick = [this] { imgGuidaClick(); };
    txtAnnoLavoro->onKeyDown = [this](int& k, QChar& c) { txtAnnoLavoroKeyDown(k, c); };
    txtAnnoRiepLavoro->onKeyDown = [this](int& k, QChar& c) { txtAnnoRiepLavoroKeyDown(k, c); };

    // FormCreate runs last because it sets properties on the edits built above.
    FormCreate();
}

void TfrmMenuLavoro::FormCreate()
{
    ImpostaFormati();
    // A limit of 4 matches AnnoValido, so typing cannot produce an over-long year.
    txtAnnoLavoro->MaxLength = 4;
    txtAnnoRiepLavoro->MaxLength = 4;
}


void TfrmMenuLavoro::FormShow()
{
    // The year is padded to four characters: 2024 stays "2024" and 987 becomes "0987", which
    // AnnoValido accepts.
    const QString anno = QString::number(platform::env().now().date().year()).rightJustified(4, QLatin1Char('0'));
    txtAnnoLavoro->setText(anno);
    txtAnnoRiepLavoro->setText(anno);
    // Without this reset, a destination left over from an earlier opening would send an Esci close
    // to that window instead of the start menu.
    lblMemory->setText(QStringLiteral("avvio"));
    txtAnnoLavoro->setFocus();
}

void TfrmMenuLavoro::btnApriLavoroClick()
{
    // Only a year of four digits names a file: no typed or pasted text can point
    // anywhere else.
    if (!AnnoValido(txtAnnoLavoro->text())) {
        Avviso(avvisoAnno(), this);
        txtAnnoLavoro->setFocus();
        return;
    }
    const QString anno = Trim(txtAnnoLavoro->text());
    // When frmLavoro is absent, no label is filled, yet the destination is still set and the
    // chooser closes. FormClose then shows nothing for "lavoro".
    if (frmLavoro) {
        frmLavoro->lblFile->setText(PercorsoAnno(anno));
        frmLavoro->lblAnno->setText(anno);
        frmLavoro->setCaption(QStringLiteral(" Tarvolo - Archivio Schede di Lavoro anno ") + anno);
    }
    // The destination must be set before Close, because FormClose reads it.
    lblMemory->setText(QStringLiteral("lavoro"));
    Close();
}

void TfrmMenuLavoro::btnApriRiepLavoroClick()
{
    if (!AnnoValido(txtAnnoRiepLavoro->text())) {
        Avviso(avvisoAnno(), this);
        txtAnnoRiepLavoro->setFocus();
        return;
    }
    const QString anno = Trim(txtAnnoRiepLavoro->text());
    // -- TfrmMenuRiepLavoro: the summary menu of the year.
    if (!frmMenuRiepLavoro)
        return;
    frmMenuRiepLavoro->lblFile->setText(PercorsoAnno(anno));
    frmMenuRiepLavoro->setCaption(QStringLiteral(" Tarvolo - Riepilogo Schede di Lavoro anno ") + anno);
    frmMenuRiepLavoro->txtAnno->setText(anno);
    frmMenuRiepLavoro->lblAnnoInizio->setText(anno);
    frmMenuRiepLavoro->lblAnnoFine->setText(anno);
    lblMemory->setText(QStringLiteral("rieplavoro"));
    Close();
}

void TfrmMenuLavoro::FormClose()
{
    // Any value other than the three names shows nothing, but the chooser still hides.
    const QString s = Trim(lblMemory->text());
    if (s == QLatin1String("avvio")) {
        MostraMenuAvvio();
    } else if (s == QLatin1String("lavoro")) {
        if (frmLavoro)
            frmLavoro->Show();
    } else if (s == QLatin1String("rieplavoro")) {
        // -- TfrmMenuRiepLavoro: shown with the year once more.
        if (frmMenuRiepLavoro) {
            // The year is copied again from this chooser's own field just before the window is
            // shown.
            frmMenuRiepLavoro->txtAnno->setText(Trim(txtAnnoRiepLavoro->text()));
            frmMenuRiepLavoro->Show();
        }
    }
    Hide();
}

void TfrmMenuLavoro::imgEsciClick() { Close(); }

void TfrmMenuLavoro::imgGuidaClick()
{
    ApriGuida(this, QStringLiteral("Emissione Schede di Lavoro."), GuidaSchedeLavoro());
}

void TfrmMenuLavoro::txtAnnoLavoroKeyDown(int& key, QChar& keyChar)
{
    // Return only moves the focus to the button, so a second Return presses it; the key never
    // reaches the digit filter.
    if (key == vk::Return) {
        btnApriLavoro->setFocus();
        return;
    }
    // Every other key goes to FiltroCifre by reference, so the filter can change or cancel it.
    FiltroCifre(key, keyChar);
}

void TfrmMenuLavoro::txtAnnoRiepLavoroKeyDown(int& key, QChar& keyChar)
{
    if (key == vk::Return) {
        btnApriRiepLavoro->setFocus();
        return;
    }
    FiltroCifre(key, keyChar);
}
