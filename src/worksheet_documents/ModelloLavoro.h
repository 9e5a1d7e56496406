#pragma once
// The two documents of a work sheet, one A4 page each: the sheet (intake, faults,
// checks, work, parts, advice, state) and the detailed sheet (the 20 line items in
// place of the middle sections). Both are filled from the editor's fields as they
// stand on screen; nothing is read from the archive.

#include "report/Pdf.h"
#include "report/Report.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>

// The editor's values by control name ("txtNumScheda", "txtQuant01"), each trimmed,
// and its two check boxes.
struct DatiScheda {
    QHash<QString, QString> testi;
    bool garanzia = false;
    bool riconsegnato = false;
    QString T(const QString& controllo) const { return testi.value(controllo); }
};

// The values of the global work-sheet editor, read now.
DatiScheda DatiDaEditore();

report::Report ModelloScheda();
report::Report ModelloDettaglio();
// The properties of "Scheda_di_Lavoro.pdf".
report::PdfSettings ImpostazioniPdfLavoro();

// Fill the templates: logo, every filled text, the footer with the date and time.
void RiempiModello(report::Report& rep, const DatiScheda& d, const QImage& logo,
                   const QDateTime& ora);
void RiempiDettaglio(report::Report& rep, const DatiScheda& d, const QImage& logo,
                     const QDateTime& ora);

// The templates filled from the global editor now, with the given logo, at the
// environment's time.
report::Report SchedaCompilata(const QImage& logo);
report::Report DettaglioCompilato(const QImage& logo);

// The invoice line of the header: invoice, then the total. The total always prints
// whole: when the line is wider than its box the invoice text is shortened.
QString TestoFattura(const report::TextObject& box, const QString& fattura, const QString& totale);
