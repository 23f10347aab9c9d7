#pragma once

#include <QString>
#include <QStringList>

/**
 * A settings file with the semantics of the Windows profile functions:
 * sections in square brackets, key=value lines, section and key names
 * compared without regard to case, other sections, keys and comments kept.
 * Every read opens the file afresh and every write rewrites it at once
 * (atomically), so there is never a cached copy that could go stale.
 */
class TIniFile
{
public:
    explicit TIniFile(QString fileName);

    const QString &FileName() const { return m_fileName; }

    /** The value, trimmed and without enclosing quotes; defaultValue when the key is missing. */
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    /** The value as a decimal (or $hex) integer; defaultValue when missing or not a number. */
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    bool ValueExists(const QString &section, const QString &key) const;
    /** All key names of a section in file order. */
    QStringList ReadSection(const QString &section) const;

    /**
     * Writes key=value: an existing key keeps its place and spelling, a new key
     * goes to the end of its section, a new section to the end of the file.
     * False (and LastError) when the file cannot be written.
     */
    bool WriteString(const QString &section, const QString &key, const QString &value);
    bool WriteInteger(const QString &section, const QString &key, int value);
    bool DeleteKey(const QString &section, const QString &key);

    /** German description of the last failed write. */
    const QString &LastError() const { return m_lastError; }

private:
    QStringList readLines() const;
    bool writeLines(const QStringList &lines);

    QString m_fileName;
    QString m_lastError;
};
