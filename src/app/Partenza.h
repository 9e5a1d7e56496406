#pragma once
// The program's start-up once its application object exists: its name, Qt's texts in
// Italian, the window table, then the access window. Any number of copies may run on
// one program folder: the archives guard themselves with record locks.

void AvviaProgramma();
