#pragma once
// A spreadsheet export read back by the spreadsheet program itself: LibreOffice
// converts the file to CSV (UTF-8, cells as shown) and the rows come back as cells.

#include <QFile>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace tst {

inline bool foglioDiCalcoloPresente() { return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty(); }

// The rows of the file's first sheet; empty when it could not be converted.
inline QList<QStringList> comeFoglio(const QString& file)
{
    QTemporaryDir out;
    const QString profilo = QUrl::fromLocalFile(out.path() + QStringLiteral("/profilo")).toString();
    QProcess p;
    p.start(QStringLiteral("soffice"),
            {QStringLiteral("-env:UserInstallation=") + profilo, QStringLiteral("--headless"),
             QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
             QStringLiteral("--outdir"), out.path(), file});
    p.waitForFinished(240000);
    QString nome = file.section(QLatin1Char('/'), -1);
    nome = nome.left(nome.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".csv");
    QFile f(out.path() + QLatin1Char('/') + nome);
    QList<QStringList> righe;
    if (!f.open(QIODevice::ReadOnly))
        return righe;
    // CSV: a cell in quotes may hold commas, doubled quotes and line breaks.
    const QString testo = QString::fromUtf8(f.readAll());
    QStringList riga;
    QString cella;
    bool virgolette = false;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (virgolette) {
            if (c == QLatin1Char('"') && i + 1 < testo.size() && testo[i + 1] == QLatin1Char('"')) {
                cella += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                virgolette = false;
            } else {
                cella += c;
            }
        } else if (c == QLatin1Char('"')) {
            virgolette = true;
        } else if (c == QLatin1Char(',')) {
            riga << cella;
            cella.clear();
        } else if (c == QLatin1Char('\n')) {
            riga << cella;
            righe << riga;
            riga.clear();
            cella.clear();
        } else if (c != QLatin1Char('\r')) {
            cella += c;
        }
    }
    if (!cella.isEmpty() || !riga.isEmpty())
        righe << (riga << cella);
    return righe;
}

} // namespace tst
