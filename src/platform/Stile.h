#pragma once
// The program's one look, kept here and nowhere else: one style class on Fusion, and
// roles that windows give their parts. Windows never call
// setStyleSheet, setPalette or colour fonts themselves; they say what a part is:
//
//   stile::ruolo(grpDati, stile::Sezione);        // a framed section of a card
//   stile::ruolo(colonna, stile::Colonna);        // the panel holding the toolbar buttons
//   stile::pulsanteBarra(cmdSalva, "salva");      // a toolbar button of the one icon family
//   stile::ruolo(panInfo, stile::Stato);          // the status line the hints go to
//   stile::ruolo(lblCognome, stile::Didascalia);  // the caption above or beside a field
//
// Toolbar buttons (pictures under assets/img/pulsante_<nome>.svg: a round icon and its
// caption) exist for: nuovo duplica allega salva trova anteprima stampa pdf ricontatta
// invendita web sottoscorta esporta guida esci, and the navigation arrows primo indietro
// avanti ultimo. A new one is drawn in the same way.
// Push buttons (TButton) need nothing: they all share one look, font and ink, with a clear
// focus mark; windows do not give them fonts of their own.
// installa() is called once at start-up, by the program and by the test harness alike.

class QWidget;
class TImage;
class TLabel;

namespace stile {

enum Ruolo {
    Sezione,     // framed section of a card or dialog (group box or panel)
    Colonna,     // the white panel holding a toolbar or the navigation arrows
    Contenitore, // the card's background panel inside a maximised window
    Stato,       // the status line: one band, white on dark blue
    Didascalia,  // a field's caption
    Titolo,      // a window's own title line
    Evidenza,    // a figure or title that must stand out (totals, help titles)
    Istruzioni,  // instructions on what to do next
    Attesa,      // "please wait" notices
    Allegato,    // an attached file's name: grey and bold
    Scheda,      // a white card on a coloured background (start menu)
};

// The application's style: Fusion with the program's look. Call once after QApplication.
void installa();
// Gives a part its role (may be called again to change it).
void ruolo(QWidget* w, Ruolo r);
// A toolbar button or navigation arrow of the one family, by name (see the list above).
void pulsanteBarra(TImage* i, const char* nome);

} // namespace stile
