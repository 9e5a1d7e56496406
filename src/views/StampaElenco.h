#pragma once
// The list print "Riepilogo dati" of every list window: the title, then the list's
// lines in one text that continues over as many A4 landscape pages as needed, then the
// date of printing.

#include "report/Report.h"

#include <QString>
#include <QStringList>

class QWidget;

// The template as designed.
report::Report ModelloElenco();
// Fills the template with the title and the lines.
void CompilaElenco(report::Report& rep, const QString& titolo, const QStringList& righe);

// Fills, prepares and prints through the printer dialog; false when the dialog was
// cancelled or printing failed. (Inside a class with a member of the same name, call
// it as ::StampaElenco.)
bool StampaElenco(QWidget* owner, const QString& titolo, const QStringList& righe);
