#pragma once
// The quote editor on screen over the quote archive of a fresh program folder, and
// quotes written straight into that archive.

#include "support/Harness.h"

#include "common/Schede.h"
#include "quotes/PreventiviBrevi.h"

#include <QFile>

#include <initializer_list>
#include <utility>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace liste_pb {

using Campi = tst::Fields;

inline QByteArray preventivo(Campi campi) { return tst::record<TSchedaPreventivo>(campi); }

class ListeTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        e = frmPreventiviBrevi;
        e->resize(1100, 740);
        e->Show();
        tst::activate(e);
    }
    QString archivio() const { return path(QString::fromLatin1(FilePreventivi)); }
    void scrivi(std::initializer_list<QByteArray> schede) const
    {
        QFile f(archivio());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QByteArray& s : schede)
            f.write(s);
    }
    static QStringList righe(const TListBox* l) { return tst::listLines(l); }
    // The list line built from record n.
    static int rigaDi(const TListBox* l, qint64 n)
    {
        for (int i = 0; i < l->count(); ++i)
            if (l->tagOf(i) == n)
                return i;
        return -1;
    }
    TfrmPreventiviBrevi* e = nullptr;
};

} // namespace liste_pb
