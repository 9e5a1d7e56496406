/*
 * Test helpers for the article archive: articolo builds one record through the harness, scrivi
 * lays records end to end in a truncated file, and campo reads a named text field back from the
 * raw file bytes.
 */
#pragma once
// Articles for the warehouse tests, written straight into "Magazzino.pro".

#include "support/Harness.h"

#include "common/Archivio.h"
#include "common/Schede.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <initializer_list>
#include <utility>

namespace magazzino_test {

using Campi = tst::Fields;

inline QByteArray articolo(Campi campi) { return tst::record<TSchedaArticolo>(campi); }

inline void scrivi(const QString& path, std::initializer_list<QByteArray> records)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (const QByteArray& r : records)
        f.write(r);
}

inline QString campo(const QByteArray& file, int n, const char* nome)
{
    const Tracciato& t = TSchedaArticolo::Layout();
    // n counts from 1, so n = 2 reads at one record size into the bytes.
    return SchedaVista(t, file.constData() + (n - 1) * t.dimensione()).testo(QString::fromLatin1(nome));
}

} // namespace magazzino_test

// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
