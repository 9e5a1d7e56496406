#pragma once
// The work-sheet editor opened the way a user opens it: start menu, year chooser, year.

#include "support/Harness.h"

#include "app/Avvio.h"
#include "common/Schede.h"
#include "worksheets/Lavoro.h"
#include "worksheets/MenuLavoro.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QTest>

// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace lavoro_test {

constexpr int kRecord = 6230;

// windows-1252 bytes of a text, written here without the program's codec.
inline QByteArray ansi(const QString& s)
{
    QByteArray b;
    for (QChar c : s)
        b.append(c == QChar(0x20AC) ? char(0x80) : char(c.unicode()));
    return b;
}

// A record built byte by byte from the published offsets, not from the program's layout.
class RecordGrezzo {
public:
    RecordGrezzo() : m_dati(kRecord, '\0') {}
    RecordGrezzo& campo(int offset, int capacita, const QString& valore)
    {
        const QByteArray b = ansi(valore);
        EXPECT_LE(b.size(), capacita);
        m_dati[offset] = char(b.size());
        for (int i = 0; i < b.size(); ++i)
            m_dati[offset + 1 + i] = b[i];
        return *this;
    }
    // Line k (1..20) of a column.
    RecordGrezzo& riga(int primoOffset, int capacita, int k, const QString& valore)
    {
        return campo(primoOffset + (k - 1) * (capacita + 1), capacita, valore);
    }
    const QByteArray& dati() const { return m_dati; }

private:
    QByteArray m_dati;
};

// Column offsets of the line items.
constexpr int kQuant = 2624, kCodice = 2764, kDescrizione = 3184, kPrezzo = 4304, kSconto = 4524, kEs = 4664;

class LavoroTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        l = frmLavoro;
        apriAnno(QStringLiteral("2024"));
    }
    // Start menu -> year chooser -> year -> editor.
    void apriAnno(const QString& anno)
    {
        frmAvvio->Show();
        tst::click(frmAvvio->imgLavoro);
        ASSERT_TRUE(frmMenuLavoro->isVisible());
        frmMenuLavoro->txtAnnoLavoro->setText(anno);
        tst::click(frmMenuLavoro->btnApriLavoro);
        ASSERT_TRUE(l->isVisible());
        l->resize(1020, 660);
        tst::activate(l);
    }
    QByteArray archivio() const { return readFile(QStringLiteral("2024.lav")); }
    QString campo(const QByteArray& file, int n, const QString& nome) const
    {
        const Tracciato& t = TSchedaLavoro::Layout();
        return SchedaVista(t, file.constData() + (n - 1) * kRecord).testo(nome);
    }
    // The five required fields.
    void obbligatori()
    {
        l->txtMarca->setText(QStringLiteral("Fiat Panda"));
        l->txtTarga->setText(QStringLiteral("FG123AB"));
        l->txtCliente->setText(QStringLiteral("Rossi Mario"));
        l->txtNumScheda->setText(QStringLiteral("1"));
        l->txtData->setText(QStringLiteral("15/03/2024"));
    }
    // n sheets with only their number.
    void schede(int n)
    {
        QByteArray b;
        for (int i = 1; i <= n; ++i)
            b += RecordGrezzo().campo(0, 30, QString::number(i)).dati();
        writeFile(QStringLiteral("2024.lav"), b);
    }
    QWidget* focus() const { return QApplication::focusWidget(); }
    TfrmLavoro* l = nullptr;
};

} // namespace lavoro_test
