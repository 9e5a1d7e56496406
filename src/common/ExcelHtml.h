#pragma once
// The spreadsheet export format: an HTML table with the spreadsheet program's
// namespaces, windows-1252, written as one single line without line breaks.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct ColonnaExcel {
    QString didascalia; // header caption in the file
    int larghezza = 0;  // header width in the file
    bool destra = false; // data cells right-aligned
    // Amounts and quantities: a value that reads as a number stays a number the
    // spreadsheet can add up, shown with the decimals its text holds; every other
    // cell is text.
    bool numero = false;
};

// & < > written as entities, so a value can never break the table.
QString EscapeHtml(const QString& testo);

// The whole document: header row from the columns, one row per entry of `righe`
// (each holding one text per column, trimmed when written).
QByteArray DocumentoExcel(const QString& foglio, const std::vector<ColonnaExcel>& colonne,
                          const std::vector<QStringList>& righe);

