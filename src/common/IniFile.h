#pragma once
// INI files by the Windows profile rules: section and key names compared without
// regard to case, values trimmed, windows-1252 text (or Unicode with a byte-order mark,
// written back as it was found), CR LF lines; writing keeps every other section and
// key; a missing file, section or key reads as the default. Only a regular file is
// read or written: a FIFO or a device reads as missing and is never written.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class IniFile {
public:
    explicit IniFile(const QString& path) : m_path(path) {}
    QString path() const { return m_path; }
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Reads several keys of one section with one read of the file, in the keys' order.
    QStringList ReadStrings(const QString& section, const QStringList& keys, const QString& def) const;
    // Writes the key (creating file and section when missing); false on failure.
    bool WriteString(const QString& section, const QString& key, const QString& value) const;
    // Writes several keys of one section in one write of the file, so a failure leaves
    // the file as it was, not half updated; false on failure.
    bool WriteStrings(const QString& section, const QList<QPair<QString, QString>>& values) const;

private:
    QString m_path;
};
