#pragma once
// Qt's own dialogs and menus (file chooser, printer, edit menu) in Italian like the rest.

// Installs Qt's Italian translation for the whole process; false when it is not installed.
bool InstallaTraduzioniQt();
