#pragma once
// The work-sheet editor shown over the year archive "2024.lav" of a fresh program
// folder, and sheets written straight into that archive.

#include "support/Harness.h"

#include "common/Schede.h"
#include "worksheets/Lavoro.h"

#include <initializer_list>
#include <utility>

// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace lavoro_test {

using Campi = std::initializer_list<std::pair<const char*, QString>>;

inline QByteArray scheda(Campi campi)
{
    TSchedaLavoro s;
    s.impostaFlag(QStringLiteral("Garanzia"), false);
    s.impostaFlag(QStringLiteral("Riconsegnato"), false);
    for (const auto& [nome, valore] : campi)
        s.imposta(QString::fromLatin1(nome), valore);
    return s.dati();
}

// The lines of a list, in list order.
inline QStringList righe(const TListBox* l) { return tst::listLines(l); }

inline QString nn(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

class LavoroTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        frmLavoro->lblFile->setText(archivio());
        frmLavoro->Show();
        frmLavoro->showNormal();
        tst::activate(frmLavoro);
    }
    QString archivio() const { return path(QStringLiteral("2024.lav")); }
    void scrivi(std::initializer_list<QByteArray> schede) const
    {
        QByteArray tutto;
        for (const QByteArray& s : schede)
            tutto += s;
        writeFile(QStringLiteral("2024.lav"), tutto);
    }
    int quanti(platform::MsgKind k) const
    {
        int n = 0;
        for (const auto& m : env.messages)
            n += m.kind == k;
        return n;
    }
};

} // namespace lavoro_test
