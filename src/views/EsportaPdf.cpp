/*
 * Writes the report as PDF and asks about opening it only after a successful write. The path is
 * wrapped in double quotes, which TMisc::Open strips.
 */
#include "views/EsportaPdf.h"

#include "platform/Messages.h"
#include "report/Output.h"
#include "shell/OpenURL.h"

EsitoPdf EsportaPdf(QWidget* owner, const report::PreparedReport& documento,
                    const report::PdfSettings& impostazioni, const QString& percorso)
{
    if (!report::exportPdf(documento, impostazioni, percorso, owner))
        return EsitoPdf::NonScritto;
    if (!Domanda(QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\n"
                                "Si vuole aprire il file?"),
                 owner))
        return EsitoPdf::NonAperto;
    // Quoted, so a program folder with blanks in its path stays one path.
    TMisc::Open(QLatin1Char('"') + percorso + QLatin1Char('"'));
    return EsitoPdf::Aperto;
}
