#pragma once

#include <QString>
#include <QStringList>
#include <optional>

/**
 * A settings file with the semantics of the Windows profile functions:
 * sections in square brackets, key=value lines, section and key names
 * compared without regard to case, other sections, keys and comments kept.
 * Every write rewrites the file at once (atomically). The object stands for one opening of the file: it reads
 * the file once, on first use, and keeps what it read (and wrote) until it
 * is gone, so keep it only for one load or save.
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

    /**
     * Holds the following writes in memory until EndUpdate, so that a group
     * of keys reaches the file all at once or not at all.
     */
    void BeginUpdate();
    /** Writes what was held since BeginUpdate; false (and LastError) when the file cannot be written. */
    bool EndUpdate();
    /** German description of the last failed write. */
    const QString &LastError() const { return m_lastError; }

private:
    QStringList readLines() const;
    bool writeLines(const QStringList &lines);

    QString m_fileName;
    QString m_lastError;
    mutable std::optional<QStringList> m_lines; // the file's lines once read
    bool m_holding = false;
    bool m_held = false;        // something was written while holding
    QStringList m_beforeUpdate; // the file's lines at BeginUpdate
};
