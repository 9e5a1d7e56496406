#pragma once
// The program's start-up once its application object exists: its name, Qt's texts in
// Italian, the one-copy-per-folder lock, the window table, then the access window.

class BloccoCartella;

// False, after saying so, when another copy runs on the program folder; `blocco` must
// live as long as the program runs.
bool AvviaProgramma(BloccoCartella& blocco);
