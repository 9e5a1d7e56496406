#include "common/ExcelHtml.h"

#include "common/Cp1252.h"
#include "common/Numeri.h"
#include "common/Text.h"

namespace {
// A text cell's opening tag up to its attributes. Text is marked for both spreadsheet
// programs, so codes keep their leading zeros and a value such as "=1+1" never runs
// as a formula.
QString apriCellaTesto(QLatin1String stile)
{
    return QLatin1String("<td style=\"") + stile + QLatin1String(" mso-number-format:'\\@';\" sdnum=\"1040;0;@\"");
}

// A number cell shows the decimals its text holds ("6,80" stays 6,80, "465,00" stays
// 465,00): each cell carries its own format for both spreadsheet programs. The text is
// read with the decimal comma whatever the reader's locale; Excel also gets the value
// in its own notation.
// LibreOffice keeps from an HTML table only the formats it has built in: "0" and "0,00"
// survive, a format such as "0,0000" falls back to the reader's own general format
// ("1,2346" shown as 1.2346). Any other count of decimals therefore gets the Italian
// general format, which shows "1,2346" or "6,8" as written and only drops trailing
// zeros ("1,2300" shows 1,23).
QString apriCellaNumero(QLatin1String stile, const PartiNumero& n)
{
    QString valore = QLatin1String(n.negativo ? "-" : "")
                     + QString::fromLatin1(n.intera.empty() ? std::string("0") : n.intera);
    if (!n.frazione.empty())
        valore += QLatin1Char('.') + QString::fromLatin1(n.frazione);
    if (!n.esponente.empty())
        valore += QLatin1Char('E') + QString::fromLatin1(n.esponente);
    QString excel = QStringLiteral("General");
    QString calc = QStringLiteral("Standard");
    // A number in exponent form has no fixed decimals to keep.
    if (n.esponente.empty()) {
        const QString zeri(qsizetype(n.frazione.size()), QLatin1Char('0'));
        excel = zeri.isEmpty() ? QStringLiteral("'0'") : QStringLiteral("'0\\.") + zeri + QLatin1Char('\'');
        if (zeri.isEmpty())
            calc = QStringLiteral("0");
        else if (zeri.size() == 2)
            calc = QStringLiteral("0,00");
    }
    return QLatin1String("<td style=\"") + stile + QLatin1String(" mso-number-format:") + excel
           + QLatin1String(";\" x:num=\"") + valore + QLatin1String("\" sdnum=\"1040;1040;") + calc
           + QLatin1Char('"');
}
} // namespace

QString EscapeHtml(const QString& testo)
{
    QString r;
    r.reserve(testo.size());
    for (QChar c : testo) {
        if (c == QLatin1Char('&'))
            r += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            r += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            r += QLatin1String("&gt;");
        else
            r += c;
    }
    return r;
}

QByteArray DocumentoExcel(const QString& foglio, const std::vector<ColonnaExcel>& colonne,
                          const std::vector<QStringList>& righe)
{
    QString d;
    d += QLatin1String("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                       "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
                       "xmlns=\"http://www.w3.org/TR/REC-html40\">");
    d += QLatin1String("<head>");
    d += QLatin1String("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">");
    d += QLatin1String("<!--[if gte mso 9]><xml>");
    d += QLatin1String("<x:ExcelWorkbook>");
    d += QLatin1String("<x:ExcelWorksheets>");
    d += QLatin1String("<x:ExcelWorksheet>");
    d += QLatin1String("<x:Name>") + EscapeHtml(foglio) + QLatin1String("</x:Name>");
    d += QLatin1String("<x:WorksheetOptions>");
    d += QLatin1String("<x:Selected/>");
    d += QLatin1String("<x:Panes>");
    d += QLatin1String("<x:Pane>");
    d += QLatin1String("<x:Number>1</x:Number>");
    d += QLatin1String("<x:ActiveRow>3</x:ActiveRow>");
    d += QLatin1String("</x:Pane>");
    d += QLatin1String("</x:Panes>");
    d += QLatin1String("<x:ProtectContents>False</x:ProtectContents>");
    d += QLatin1String("<x:ProtectObjects>False</x:ProtectObjects>");
    d += QLatin1String("<x:ProtectScenarios>False</x:ProtectScenarios>");
    d += QLatin1String("</x:WorksheetOptions>");
    d += QLatin1String("</x:ExcelWorksheet>");
    d += QLatin1String("</x:ExcelWorksheets>");
    d += QLatin1String("</x:ExcelWorkbook>");
    d += QLatin1String("</xml><![endif]-->");
    d += QLatin1String("</head>");
    d += QLatin1String("<body>");
    d += QLatin1String("<table x:str>");
    d += QLatin1String("<tr>");
    for (const ColonnaExcel& c : colonne)
        d += apriCellaTesto(QLatin1String("text-align: left; font-weight: bold;"))
            + QLatin1String(" width=") + QString::number(c.larghezza) + QLatin1Char('>') + EscapeHtml(c.didascalia)
            + QLatin1String("</td>");
    d += QLatin1String("</tr>");
    for (const QStringList& riga : righe) {
        d += QLatin1String("<tr>");
        for (size_t i = 0; i < colonne.size(); ++i) {
            const QString cella = Trim(qsizetype(i) < riga.size() ? riga[qsizetype(i)] : QString());
            const QLatin1String allinea =
                colonne[i].destra ? QLatin1String("text-align: right;") : QLatin1String("text-align: left;");
            double valore = 0;
            PartiNumero parti;
            const bool numero = colonne[i].numero && LeggiNumero(cella, &valore) && ScomponiNumero(cella, &parti);
            d += (numero ? apriCellaNumero(allinea, parti) : apriCellaTesto(allinea)) + QLatin1Char('>')
                 + EscapeHtml(cella) + QLatin1String("</td>");
        }
        d += QLatin1String("</tr>");
    }
    d += QLatin1String("</table>");
    d += QLatin1String("</body>");
    d += QLatin1String("</html>");
    return toCp1252(d);
}
