// The three spreadsheet exports read back by LibreOffice: codes keep their leading
// zeros, phone numbers and formulas stay the texts they are, and only the warehouse's
// quantities and amounts become numbers, shown with the decimals the archive holds.

#include "support/Harness.h"

#include "common/QtPrint.h"

#include "common/Schede.h"
#include "registers/Clienti.h"
#include "registers/ExpClienti.h"
#include "registers/ExpFlotta.h"
#include "registers/Flotta.h"
#include "views/FinestraEsporta.h"
#include "warehouse/ExpMagazzino.h"
#include "warehouse/Magazzino.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// One record is written per value, so each export has a header row and three data rows.
const QStringList kValori = {QStringLiteral("00123"), QStringLiteral("+39 0541"), QStringLiteral("=1+1")};

// One record per value, every text field holding it; `numeri` fields hold a number.
template <class S>
QByteArray archivio(const QMap<QString, QString>& numeri = {})
{
    // Records are built one per value and their bytes are concatenated, so the archive holds
    // kValori.size() records in order.
    QByteArray file;
    for (const QString& v : kValori) {
        S s;
        for (int i = 0; i < s.tracciato().numeroCampi(); ++i) {
            const Campo& c = s.tracciato().campo(i);
            if (c.tipo == TipoCampo::Testo)
                s.imposta(i, numeri.value(c.nome, v));
        }
        file += s.dati();
    }
    return file;
}

class EsportazioniLibreOffice : public AppTest {};

TEST_F(EsportazioniLibreOffice, CodiciEFormuleRestanoTestiImportiNumeri)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // findExecutable searches PATH. Without soffice the test returns through richiedeStrumento
    // instead of failing.
    if (soffice.isEmpty())
        return tst::richiedeStrumento("LibreOffice (soffice) is not installed: the exports cannot be read back");
    // Numbers in the Italian form with different counts of decimals; they must come back exactly
    // as written.
    const QMap<QString, QString> numeri = {
        {QStringLiteral("Giacenza"), QStringLiteral("12")},      {QStringLiteral("Costo"), QStringLiteral("1,2346")},
        {QStringLiteral("Valore"), QStringLiteral("81,60")},     {QStringLiteral("Prezzo"), QStringLiteral("12,50")},
        {QStringLiteral("PercIva"), QStringLiteral("22,5")},      {QStringLiteral("Prezzo_con_Iva"), QStringLiteral("15,25")}};
    writeFile(QString::fromLatin1(FileClienti), archivio<TSchedaCliente>());
    writeFile(QString::fromLatin1(FileFlotta), archivio<TSchedaAutomezzo>());
    writeFile(QString::fromLatin1(FileMagazzino), archivio<TSchedaArticolo>(numeri));

    const std::vector<std::pair<TForm*, TImage*>> editori = {{frmClienti, frmClienti->cmdEsporta},
                                                             {frmFlotta, frmFlotta->cmdEsporta},
                                                             {frmMagazzino, frmMagazzino->cmdEsporta}};
    for (const auto& [editore, esporta] : editori) {
        editore->Show();
        // The answers are used in order, Yes first, for the message boxes the export asks.
        env.answers = {platform::MsgAnswer::Yes, platform::MsgAnswer::No};
        // Queued before the editor's button opens the export window, and it presses that window's
        // own export.
        env.drive([](TForm* f) { tst::click(qobject_cast<FinestraEsporta*>(f)->cmdEsporta); });
        tst::click(esporta);
        editore->Hide();
    }

    // Text cells come back in quotes, numbers without, as the cells show them: with the
    // decimals the archive holds, in the Italian form the cells declare.
    const QString uscita = path(QStringLiteral("csv"));
    QProcess p;
    // A profile in the test folder keeps soffice away from the user's own settings. In the filter
    // options, 59 and 34 are the ASCII codes of ';' and '"', the separator and quote the parsing
    // below expects.
    p.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + path(QStringLiteral("profilo")),
                      QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                      QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1,,1033,true,true,true"),
                      QStringLiteral("--outdir"), uscita, path(QStringLiteral("Clienti.xls")),
                      path(QStringLiteral("Flotta_Automezzi.xls")), path(QStringLiteral("Magazzino.xls"))});
    // Converting three files can be slow; the wait allows up to four minutes.
    ASSERT_TRUE(p.waitForFinished(240000)) << "soffice did not finish";
    // An optional minus, digits and an optional comma part: "1,2346" matches, "1.2346" and
    // "\"12\"" do not.
    const QRegularExpression numero(QStringLiteral("^-?[0-9]+(,[0-9]+)?$"));
    for (const char* nome : {"Clienti", "Flotta_Automezzi", "Magazzino"}) {
        SCOPED_TRACE(nome);
        QFile f(uscita + QLatin1Char('/') + QString::fromLatin1(nome) + QStringLiteral(".csv"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << p.readAllStandardError().toStdString();
        const QStringList righe = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // A header row plus one row per value.
        ASSERT_EQ(righe.size(), 1 + kValori.size());
        for (int r = 0; r < righe.size(); ++r) {
            const QStringList celle = righe[r].split(QLatin1Char(';'));
            for (int c = 0; c < celle.size(); ++c) {
                const QString& cella = celle[c];
                // Empty cells belong to fields left unset and are not judged.
                if (cella.isEmpty())
                    continue;
                // Warehouse columns 12 to 17: stock, cost, value, prices and VAT rate.
                const bool colonnaNumerica = r > 0 && QLatin1String(nome) == QLatin1String("Magazzino") && c >= 11 && c <= 16;
                if (colonnaNumerica) {
                    EXPECT_TRUE(numero.match(cella).hasMatch()) << r << ":" << c << " " << cella.toStdString();
                } else {
                    // At least two characters, so a lone quote does not count as a quoted empty
                    // text.
                    EXPECT_TRUE(cella.size() >= 2 && cella.startsWith(QLatin1Char('"')) && cella.endsWith(QLatin1Char('"')))
                        << r << ":" << c << " " << cella.toStdString();
                }
            }
            if (r > 0) {
                // Data row r holds kValori[r - 1] whole and quoted; row 1, for example, holds
                // "\"00123\"".
                EXPECT_TRUE(celle.contains(QLatin1Char('"') + kValori[r - 1] + QLatin1Char('"'))) << righe[r].toStdString();
                if (QLatin1String(nome) == QLatin1String("Magazzino")) {
                    // The six numeric cells, in order, are the `numeri` texts with their decimals
                    // as stored: 12, 1,2346, 81,60, 12,50, 22,5, 15,25.
                    EXPECT_EQ(celle.mid(11, 6).join(QLatin1Char(' ')), QStringLiteral("12 1,2346 81,60 12,50 22,5 15,25"));
                }
            }
        }
    }
}

} // namespace
