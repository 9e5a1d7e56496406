#pragma once
// Runs the PDF checkers of poppler-utils and qpdf on a file.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace pdftools {

struct Result {
    int exitCode = -1;
    QString out;
};

inline Result run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    Result r;
    if (!p.waitForStarted(10000)) {
        r.out = program + QStringLiteral(" non avviato");
        return r;
    }
    p.waitForFinished(60000);
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return r;
}

// qpdf --check: 0 when the file has no fault (2 errors, 3 warnings).
inline Result check(const QString& file) { return run(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}); }

inline QString text(const QString& file, bool layout = false)
{
    QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (layout)
        args << QStringLiteral("-layout");
    args << file << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), args).out;
}

// pdftotext gives runs of blanks back as single ones: compare texts in this form.
inline QString flat(const QString& s) { return s.simplified(); }

inline QString info(const QString& file)
{
    return run(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file}).out;
}

// One page as PNG at the given resolution; returns the PNG's path.
inline QString renderPng(const QString& pdf, const QString& pngBase, int dpi = 100, int page = 1)
{
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-singlefile"), pdf, pngBase});
    return pngBase + QStringLiteral(".png");
}

} // namespace pdftools
