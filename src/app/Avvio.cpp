/*
 * TfrmAvvio is the start window. Its constructor lays out a fixed 995×692 panel centred in the
 * form, holding the title images, six module tiles of a picture and a bar each, four corner icons
 * and a site banner, and points each clickable image's onClick at a handler. A tile handler passes
 * a global module window to apriModulo, which shows it and hides the start window, or does nothing
 * when that pointer is null. Info and credits open satellite windows, the guide icon opens the
 * general guide, and both the exit icon and closing the window end the program through the
 * platform environment.
 */
#include "app/Avvio.h"

#include "common/Text.h"
#include "platform/Environment.h"
#include "platform/Stile.h"
#include "quotes/PreventiviBrevi.h"
#include "registers/Clienti.h"
#include "registers/Flotta.h"
#include "shell/GuidaGenerale.h"
#include "shell/Guida.h"
#include "shell/Info.h"
#include "shell/OpenURL.h"
#include "shell/Splash.h"
#include "warehouse/Magazzino.h"
#include "warehouse/MenuRiepilogo.h"
#include "worksheets/MenuLavoro.h"

TfrmAvvio* frmAvvio = nullptr;

TfrmAvvio::TfrmAvvio(QWidget* owner)
    : TForm(owner)
{
    ImpostaFormati();
    setCaption(QStringLiteral(" Tarvolo"));
    setGradient(QColor(0x46, 0x82, 0xB4), Qt::white);
    setMinimumSize(1000, 700);

    // The container and its white background share the same 995×692 geometry, and the container is
    // centred once here.
    panContainer = at(new TPanel(this), 0, 0, 995, 692);
    centraPannello(panContainer);
    shpSfondo = at(new TPanel(panContainer), 0, 0, 995, 692);
    shpSfondo->setColor(Qt::white);
    shpSfondo->setFrameShape(QFrame::Box);
    stile::ruolo(shpSfondo, stile::Scheda);

    icoTitolo = at(new TImage(panContainer), 197, 14, 600, 80);
    icoTitolo->setPicture(QStringLiteral(":/img/titolo.svg"));
    icoTitolo->setCursor(Qt::ArrowCursor);
    icoSottotitolo = at(new TImage(panContainer), 147, 96, 700, 30);
    icoSottotitolo->setPicture(QStringLiteral(":/img/sottotitolo.svg"));
    icoSottotitolo->setCursor(Qt::ArrowCursor);

    // Each entry pairs the members to fill with a resource name and a tooltip; its place in the
    // table sets its place in the grid.
    struct Tile {
        TImage** img;
        TImage** bar;
        const char* name;
        const char* hint;
    };
    const Tile tiles[] = {
        {&imgClienti, &btnClienti, "clienti", "Anagrafica clienti"},
        {&imgAutomezzi, &btnAutomezzi, "automezzi", "Parco automezzi"},
        {&imgLavoro, &btnLavoro, "lavoro", "Schede di lavoro"},
        {&imgMagazzino, &btnMagazzino, "magazzino", "Magazzino autoricambi"},
        {&imgInventario, &btnInventario, "inventario", "Inventario merce"},
        {&imgPreventivi, &btnPreventivi, "preventivi", "Emissione preventivi"},
    };
    // Three columns 319 px apart and two rows 245 px apart. For i = 4 (inventario): col 1, row 1,
    // x = 343, y = 383; the picture sits at (393, 383) and the bar at (343, 577), both centred on
    // x = 497.
    for (int i = 0; i < 6; ++i) {
        const int col = i % 3;
        const int row = i / 3;
        const int x = 24 + col * 319;
        const int y = 138 + row * 245;
        TImage* img = at(new TImage(panContainer), x + 50, y, 208, 188);
        TImage* bar = at(new TImage(panContainer), x, y + 194, 308, 38);
        // The name picks both resources: "clienti" gives :/img/tile_clienti.svg and
        // :/img/bar_clienti.svg.
        img->setPicture(QStringLiteral(":/img/tile_%1.svg").arg(QLatin1String(tiles[i].name)));
        bar->setPicture(QStringLiteral(":/img/bar_%1.svg").arg(QLatin1String(tiles[i].name)));
        img->setToolTip(QString::fromUtf8(tiles[i].hint));
        bar->setToolTip(QString::fromUtf8(tiles[i].hint));
        *tiles[i].img = img;
        *tiles[i].bar = bar;
    }
    imgInfo = at(new TImage(panContainer), 14, 14, 48, 48);
    imgInfo->setPicture(QStringLiteral(":/img/ico_info.svg"));
    imgInfo->setToolTip(QStringLiteral("Informazioni su Tarvolo"));
    imgGuida = at(new TImage(panContainer), 933, 14, 48, 48);
    imgGuida->setPicture(QStringLiteral(":/img/ico_guida.svg"));
    imgGuida->setToolTip(QStringLiteral("Guida"));
    imgCopyright = at(new TImage(panContainer), 14, 630, 48, 48);
    imgCopyright->setPicture(QStringLiteral(":/img/ico_copyright.svg"));
    imgCopyright->setToolTip(QStringLiteral("Riconoscimenti"));
    imgEsci = at(new TImage(panContainer), 933, 630, 48, 48);
    imgEsci->setPicture(QStringLiteral(":/img/ico_esci.svg"));
    imgEsci->setToolTip(QStringLiteral("Esci dal programma"));
    icoSito = at(new TImage(panContainer), 197, 638, 600, 34);
    icoSito->setPicture(QStringLiteral(":/img/sito.svg"));

    // Picture and bar of a tile call the same handler, so a click on either opens the module.
    imgClienti->onClick = btnClienti->onClick = [this] { imgClientiClick(); };
    imgAutomezzi->onClick = btnAutomezzi->onClick = [this] { imgAutomezziClick(); };
    imgLavoro->onClick = btnLavoro->onClick = [this] { imgLavoroClick(); };
    imgMagazzino->onClick = btnMagazzino->onClick = [this] { imgMagazzinoClick(); };
    imgInventario->onClick = btnInventario->onClick = [this] { imgInventarioClick(); };
    imgPreventivi->onClick = btnPreventivi->onClick = [this] { imgPreventiviClick(); };
    imgInfo->onClick = [this] { imgInfoClick(); };
    imgGuida->onClick = [this] { imgGuidaClick(); };
    imgCopyright->onClick = [this] { imgCopyrightClick(); };
    imgEsci->onClick = [this] { imgEsciClick(); };
    icoSito->onClick = [this] { icoSitoClick(); };
    // A starting size a little above the 1000×700 minimum.
    resize(1024, 740);
}


// Adds the maximized flag while keeping any other window-state flags.
void TfrmAvvio::FormShow() { setWindowState(windowState() | Qt::WindowMaximized); }

// Closing the start window ends the whole program, just as the exit icon does.
void TfrmAvvio::FormClose() { platform::env().terminate(); }

void TfrmAvvio::apriModulo(TForm* modulo)
{
    // With no module window the start window stays shown.
    if (!modulo)
        return;
    // The module is shown first, then the start window is hidden.
    modulo->Show();
    Hide();
}

// The module windows join as they are built; until then their tiles do nothing.
void TfrmAvvio::imgClientiClick() { apriModulo(frmClienti); }
void TfrmAvvio::imgAutomezziClick() { apriModulo(frmFlotta); }
void TfrmAvvio::imgLavoroClick() { apriModulo(frmMenuLavoro); }
void TfrmAvvio::imgMagazzinoClick() { apriModulo(frmMagazzino); }
void TfrmAvvio::imgInventarioClick() { apriModulo(frmMenuRiepilogo); }
void TfrmAvvio::imgPreventiviClick() { apriModulo(frmPreventiviBrevi); }

void TfrmAvvio::imgInfoClick()
{
    ApriSatellite<TfrmInfo>(this);
}

void TfrmAvvio::imgGuidaClick() { ApriGuida(this, QStringLiteral("Uno sguardo a Tarvolo."), GuidaGenerale()); }

void TfrmAvvio::imgCopyrightClick()
{
    ApriSatellite<TfrmSplash>(this);
}

void TfrmAvvio::imgEsciClick() { platform::env().terminate(); }

// Opens the address given by TfrmSplash::sitoProduttore.
void TfrmAvvio::icoSitoClick() { TMisc::Open(TfrmSplash::sitoProduttore()); }
