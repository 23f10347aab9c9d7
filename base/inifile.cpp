/*
 * Keeps a settings file as a list of its lines and finds sections and keys by searching that list,
 * so that comments, blank lines and unknown entries survive a rewrite. The first access reads the
 * file into m_lines, and later reads by the same object are answered from there. Each change edits
 * a copy of the list and passes it to writeLines(), which replaces the whole file. Between
 * BeginUpdate() and EndUpdate() changes stay in memory and reach the disk in one write, so a
 * failure to write them shows only in the result of EndUpdate().
 */
#include "base/inifile.h"

#include "base/textfunctions.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace {

// Expects a trimmed line. Text behind the bracket is ignored and blanks inside it are dropped: "[
// DB ] x" gives "DB". Without a closing bracket the line is no header.
bool isSectionLine(const QString &trimmed, QString *name = nullptr)
{
    if (!trimmed.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    if (name)
        *name = trimmed.mid(1, close - 1).trimmed();
    return true;
}

// Splits "key=value"; false for comments and lines without '='.
bool splitKeyLine(const QString &line, QString &key, QString &value)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
        return false;
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    // Only the first '=' separates, so "a=b=c" gives the key "a" and the value "b=c". A line
    // starting with '=' has no key and is refused.
    if (eq <= 0)
        return false;
    key = trimmed.left(eq).trimmed();
    value = trimmed.mid(eq + 1).trimmed();
    return true;
}

// -1 means not found. lastKeyLine is set whenever sectionLine is, so a new key always has a place
// in a section that exists. The value still has its quotes.
struct Location
{
    qsizetype sectionLine = -1; // line of "[section]"
    qsizetype lastKeyLine = -1; // last key line of the section (or the header)
    qsizetype keyLine = -1;     // line of the key, when found
    QString value;
};

Location locate(const QStringList &lines, const QString &section, const QString &key)
{
    Location loc;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString trimmed = lines.at(i).trimmed();
        QString name;
        if (isSectionLine(trimmed, &name)) {
            if (inSection)
                break; // only the first section of that name counts
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection) {
                loc.sectionLine = i;
                loc.lastKeyLine = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        QString k, v;
        if (splitKeyLine(lines.at(i), k, v)) {
            // Comments and blank lines do not move this mark. For "[A]", "x=1", "; note", "[B]" it
            // stays at 1, and a new key is inserted at 2, above the note.
            loc.lastKeyLine = i;
            // Of several lines with the same key the first counts; the search goes on only to find
            // the section's last key.
            if (loc.keyLine < 0 && k.compare(key, Qt::CaseInsensitive) == 0) {
                loc.keyLine = i;
                loc.value = v;
            }
        }
    }
    return loc;
}

QString unquote(const QString &value)
{
    // The length test keeps a single quote character from being taken for both ends. Only one
    // matching pair is removed.
    if (value.size() >= 2
        && ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            || (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

TIniFile::TIniFile(QString fileName) : m_fileName(std::move(fileName)) {}

QStringList TIniFile::readLines() const
{
    // Also true for an empty list, so a file that was missing or unreadable at the first access is
    // not tried again by later reads.
    if (m_lines)
        return *m_lines;
    m_lines.emplace();
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = TextVonDatei(file.readAll());
    // Line ends are unified for the search, and a rewritten file has plain '\n' throughout.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The line break at the end of the file yields an empty last entry: "a\nb\n" splits into "a",
    // "b" and "". Kept, it would add a blank line with each rewrite.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    *m_lines = lines;
    return lines;
}

bool TIniFile::writeLines(const QStringList &lines)
{
    // Reads see the held lines at once, though the file is still unchanged.
    if (m_holding) {
        m_lines = lines;
        m_held = true;
        return true;
    }
    // A value written as it already stands leaves the file alone: a save of unchanged settings costs no disk write.
    if (m_lines && *m_lines == lines && QFileInfo::exists(m_fileName)) {
        // Equal lines are not enough to get here: a file that does not exist is written even when
        // its content would be the same.
        m_lastError.clear();
        return true;
    }
    const auto fail = [this](const QString &reason) {
        m_lastError =
            QStringLiteral("Die Einstellungsdatei \"%1\" kann nicht geschrieben werden: %2").arg(m_fileName, reason);
        return false;
    };
    // The file is replaced by a new one, which a read-only file would not
    // stop: refuse as the profile functions do.
    const QFileInfo existing(m_fileName);
    if (existing.exists() && !existing.isWritable())
        return fail(QStringLiteral("Die Datei ist schreibgeschützt."));
    QSaveFile file(m_fileName);
    // Unbuffered, so that a failed write leaves its errno for the reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // QSaveFile creates its temporary file in the same folder, so a protected folder stops the
        // write even if the file itself is writable.
        if (!QFileInfo(existing.absolutePath()).isWritable())
            return fail(QStringLiteral("Der Ordner \"%1\" ist schreibgeschützt.").arg(existing.absolutePath()));
        return fail(file.errorString());
    }
    QByteArray data;
    for (const QString &line : lines) {
        data += line.toUtf8();
        data += '\n';
    }
    // Cleared so that an error left by an earlier call is not taken for the reason of this one.
    errno = 0;
    if (file.write(data) != data.size()) {
        const int writeErrno = errno;
        const QString reason = writeErrno == ENOSPC || writeErrno == EFBIG || writeErrno == EDQUOT
                                   ? QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.")
                                   : file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    // Until the commit the old file stands untouched, so a failure up to here loses no settings.
    if (!file.commit())
        return fail(file.errorString());
    m_lastError.clear();
    // Taken over only after success; after a failed write, reads still give the previous values.
    m_lines = lines;
    return true;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Location loc = locate(readLines(), section, key);
    return loc.keyLine < 0 ? defaultValue : unquote(loc.value);
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    const QString text = ReadString(section, key, QString()).trimmed();
    if (text.isEmpty())
        return defaultValue;
    bool ok = false;
    // "$1F" and "0x1F" both give 31, the latter after the decimal attempt has failed. A number too
    // large for int counts as invalid and gives the default.
    int value = text.startsWith(QLatin1Char('$')) ? text.mid(1).toInt(&ok, 16) : text.toInt(&ok, 10);
    if (!ok && text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toInt(&ok, 16);
    return ok ? value : defaultValue;
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    return locate(readLines(), section, key).keyLine >= 0;
}

QStringList TIniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    bool inSection = false;
    for (const QString &line : readLines()) {
        QString name;
        if (isSectionLine(line.trimmed(), &name)) {
            // Stops at the next header, as locate() does, so both see the same part of the file.
            if (inSection)
                break;
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString k, v;
        if (inSection && splitKeyLine(line, k, v))
            keys << k;
    }
    return keys;
}

bool TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    QStringList lines = readLines();
    const Location loc = locate(lines, section, key);
    if (loc.keyLine >= 0) {
        QString k, v;
        splitKeyLine(lines.at(loc.keyLine), k, v);
        // Uses the key as spelled in the file: writing "y" to "name" turns "NAME = x" into
        // "NAME=y".
        lines[loc.keyLine] = k + QLatin1Char('=') + value;
    } else if (loc.sectionLine >= 0) {
        // In a section without keys the mark is the header, so the key goes directly below it.
        lines.insert(loc.lastKeyLine + 1, key + QLatin1Char('=') + value);
    } else {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + section + QLatin1Char(']');
        lines << key + QLatin1Char('=') + value;
    }
    return writeLines(lines);
}

void TIniFile::BeginUpdate()
{
    // Remembers the lines for EndUpdate(). Calls must not be nested: a second one would replace
    // this state with lines not yet written.
    m_beforeUpdate = readLines();
    m_holding = true;
}

bool TIniFile::EndUpdate()
{
    m_holding = false;
    // Nothing was written in between, so the file is not touched.
    if (!m_held)
        return true;
    m_held = false;
    const QStringList lines = *m_lines;
    // Compared with the file as it stood before, and read so again when it cannot be written.
    m_lines = m_beforeUpdate;
    return writeLines(lines);
}

bool TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    return WriteString(section, key, QString::number(value));
}

bool TIniFile::DeleteKey(const QString &section, const QString &key)
{
    QStringList lines = readLines();
    const Location loc = locate(lines, section, key);
    // A missing key counts as deleted and causes no write.
    if (loc.keyLine < 0)
        return true;
    lines.removeAt(loc.keyLine);
    return writeLines(lines);
}
