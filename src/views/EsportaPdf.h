#pragma once
// A document written as PDF, then the offer to open it: the question comes only after
// the file was written, and the file opens unless the answer is No.

#include "report/Pdf.h"
#include "report/Report.h"

#include <QString>

class QWidget;

enum class EsitoPdf {
    NonScritto, // the failure has been reported, nothing asked
    Aperto,     // written and handed to the desktop to open
    NonAperto,  // written, the user answered No
};

EsitoPdf EsportaPdf(QWidget* owner, const report::PreparedReport& documento,
                    const report::PdfSettings& impostazioni, const QString& percorso);
