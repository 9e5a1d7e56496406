#include "common/IniFile.h"

#include "common/Cp1252.h"
#include "common/FileSicuro.h"
#include "common/Text.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringConverter>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How the file's text was stored; a write keeps it, so a file a text editor saved in
// Unicode stays readable to it and keeps every character.
enum class Codifica { Cp1252, Utf8, Utf16LE, Utf16BE };

// The lines of the file. `exists` is false when there is no regular file to read: a
// FIFO or a device is never read, since opening or reading one could wait for ever.
QStringList readLines(const QString& path, bool* exists, Codifica* codifica = nullptr)
{
    *exists = false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st {};
    QFile f;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)
        || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    *exists = true;
    const QByteArray bytes = f.readAll();
    // A text editor may save with a byte-order mark: UTF-8, or UTF-16 in either byte
    // order (Windows' "Unicode"). The mark is no part of the first line.
    Codifica c = Codifica::Cp1252;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        c = Codifica::Utf8;
    else if (bytes.startsWith("\xFF\xFE"))
        c = Codifica::Utf16LE;
    else if (bytes.startsWith("\xFE\xFF"))
        c = Codifica::Utf16BE;
    if (codifica)
        *codifica = c;
    QString text;
    switch (c) {
    case Codifica::Cp1252:
        text = fromCp1252(bytes);
        break;
    case Codifica::Utf8:
        text = QString::fromUtf8(bytes.mid(3));
        break;
    case Codifica::Utf16LE:
    case Codifica::Utf16BE:
        text = QStringDecoder(c == Codifica::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE)
                   .decode(bytes.mid(2));
        break;
    }
    // CR LF, LF alone or CR alone end a line.
    static const QRegularExpression kFineRiga(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(kFineRiga);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray codifica(const QString& text, Codifica c)
{
    switch (c) {
    case Codifica::Cp1252:
        break;
    case Codifica::Utf8:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Codifica::Utf16LE:
        return QByteArray("\xFF\xFE") + QStringEncoder(QStringConverter::Utf16LE).encode(text);
    case Codifica::Utf16BE:
        return QByteArray("\xFE\xFF") + QStringEncoder(QStringConverter::Utf16BE).encode(text);
    }
    return toCp1252(text);
}

// The section name of a header line "[name]", or a null text for other lines.
QString sectionOf(const QString& line)
{
    const QString t = Trim(line);
    if (t.size() >= 2 && t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return Trim(t.mid(1, t.size() - 2));
    return QString();
}

bool keyOf(const QString& line, QString* key, QString* value)
{
    // A line opening with '[' is a header, well formed or not, never a key.
    if (Trim(line).startsWith(QLatin1Char('[')))
        return false;
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = Trim(line.left(eq));
    if (value)
        *value = Trim(line.mid(eq + 1));
    return !key->isEmpty() && !key->startsWith(QLatin1Char(';'));
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    return ReadStrings(section, {key}, def).first();
}

QStringList IniFile::ReadStrings(const QString& section, const QStringList& keys, const QString& def) const
{
    QStringList values(keys.size(), def);
    QList<bool> found(keys.size(), false);
    bool exists = false;
    const QStringList lines = readLines(m_path, &exists);
    bool inSection = false;
    for (const QString& line : lines) {
        const QString sec = sectionOf(line);
        if (!sec.isNull()) {
            inSection = sameName(sec, section);
            continue;
        }
        if (!inSection)
            continue;
        QString k, v;
        if (!keyOf(line, &k, &v))
            continue;
        for (int i = 0; i < keys.size(); ++i) {
            // The first line of a key counts.
            if (found[i] || !sameName(k, Trim(keys[i])))
                continue;
            // A value in double quotes loses them, as the profile functions do.
            if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
                v = v.mid(1, v.size() - 2);
            values[i] = v;
            found[i] = true;
        }
    }
    return values;
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value) const
{
    return WriteStrings(section, {{key, value}});
}

namespace {

// Puts key=value into the section of the lines, replacing the key or adding it.
void impostaChiave(QStringList& lines, const QString& section, const QString& key, const QString& value)
{
    // A line break inside the value would start new lines (even new sections) in
    // the file: it is written as a blank.
    QString flat = value;
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString newLine = Trim(key) + QLatin1Char('=') + flat;
    int sectionStart = -1;
    int lastKeyLine = -1;
    int replaceAt = -1;
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString sec = sectionOf(lines[i]);
        if (!sec.isNull()) {
            if (inSection)
                break;
            inSection = sameName(sec, section);
            if (inSection) {
                sectionStart = i;
                lastKeyLine = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        QString k;
        if (!Trim(lines[i]).isEmpty())
            lastKeyLine = i;
        if (keyOf(lines[i], &k, nullptr) && sameName(k, Trim(key))) {
            replaceAt = i;
            break;
        }
    }
    if (replaceAt >= 0) {
        lines[replaceAt] = newLine;
    } else if (sectionStart >= 0) {
        lines.insert(lastKeyLine + 1, newLine);
    } else {
        if (!lines.isEmpty() && !Trim(lines.last()).isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + section + QLatin1Char(']') << newLine;
    }
}

} // namespace

bool IniFile::WriteStrings(const QString& section, const QList<QPair<QString, QString>>& values) const
{
    bool exists = false;
    Codifica c = Codifica::Cp1252;
    QStringList lines = readLines(m_path, &exists, &c);
    if (!exists && QFile::exists(m_path))
        return false; // present but unreadable, or no regular file: never overwrite it blindly
    for (const auto& [key, value] : values)
        impostaChiave(lines, section, key, value);
    return ScriviFileSicuro(m_path, codifica(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), c));
}
