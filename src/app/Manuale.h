#pragma once
// The user guide "Guida.pdf": the program's own help texts, laid out by the report
// engine with a title page and a table of contents. The help windows and the guide read
// the same texts, so the two never disagree.

#include "report/Pdf.h"
#include "report/Report.h"

#include <QString>
#include <QStringList>

#include <vector>

struct SezioneManuale {
    QString titolo; // empty: paragraphs straight under the chapter heading
    QStringList paragrafi;
};

struct CapitoloManuale {
    QString titolo;
    std::vector<SezioneManuale> sezioni;
};

// Every chapter, in the order of the guide: the general help by module, then the help of
// every module and dialog under its window's title.
std::vector<CapitoloManuale> CapitoliManuale();

// The guide laid out; `indice` receives each chapter's title and page (1-based).
report::PreparedReport ImpaginaManuale(const std::vector<CapitoloManuale>& capitoli,
                                       std::vector<std::pair<QString, int>>* indice = nullptr);

// The document's title, subject, author (the maker) and creator.
report::PdfSettings ImpostazioniManuale();

// Writes the guide to `percorso` through the checked write; false with the reason.
bool ScriviManuale(const QString& percorso, QString* errore = nullptr);
