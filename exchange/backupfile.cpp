#include "exchange/backupfile.h"

#include "base/textfunctions.h"
#include "data/recordset.h"
#include "data/sqlsyntax.h"
#include "data/transaction.h"
#include "data/zradotable.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>

using namespace SqlSyntax;

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString Abgebrochen = QStringLiteral("Die Datensicherung wurde abgebrochen!");

/** Why a write to file failed: a full disk in German, anything else as the system says it. */
QString writeFailure(const QIODevice &file, int errnoValue)
{
    if (errnoValue == ENOSPC || errnoValue == EFBIG || errnoValue == EDQUOT)
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");
    return file.errorString();
}

/** Largest batch that still takes a further statement (see TBackupFile::Batches). */
constexpr int BatchLimit = 1023;

/** Makes the connection keep its failures in LastError while the work runs; the work reports them itself. */
class TSilentConnection
{
public:
    explicit TSilentConnection(TZrADOTable &db) : m_db(db), m_silent(db.Silent) { m_db.Silent = true; }
    ~TSilentConnection() { m_db.Silent = m_silent; }
    TSilentConnection(const TSilentConnection &) = delete;
    TSilentConnection &operator=(const TSilentConnection &) = delete;

private:
    TZrADOTable &m_db;
    bool m_silent;
};

QString quoteText(const QString &text)
{
    // Characters beyond Latin-1 need a Unicode literal on SQL Server; other back ends drop the N.
    bool wide = false;
    for (const QChar c : text)
        wide = wide || c.unicode() > 0xFF;
    QString literal;
    literal.reserve(text.size() + 3);
    if (wide)
        literal += QLatin1Char('N');
    literal += QLatin1Char('\'');
    if (text.contains(QLatin1Char('\'')))
        literal += ErsetzeAlle(text, QStringLiteral("'"), QStringLiteral("''"));
    else
        literal += text;
    literal += QLatin1Char('\'');
    return literal;
}

/**
 * The shortest text that reads back as exactly d: fixed notation for
 * 0.00001 <= |d| < 10^15, else mantissa and exponent as in 1E20 or 1.5E-6.
 */
QString formatDouble(double d)
{
    if (d == 0)
        return QStringLiteral("0");
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::scientific);
    const QString scientific = QString::fromLatin1(buffer, result.ptr - buffer); // -1.2345e+01
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    const bool negative = scientific.startsWith(QLatin1Char('-'));
    QString digits = scientific.left(e);
    digits.remove(QLatin1Char('-'));
    digits.remove(QLatin1Char('.'));
    const int exponent = scientific.mid(e + 1).toInt();
    QString text;
    if (exponent >= -5 && exponent <= 14) {
        if (exponent >= 0) {
            QString whole = digits.left(exponent + 1);
            whole = whole.leftJustified(exponent + 1, QLatin1Char('0'));
            const QString fraction = digits.mid(exponent + 1);
            text = fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
        } else {
            text = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
        }
    } else {
        text = digits.left(1);
        if (digits.size() > 1)
            text += QLatin1Char('.') + digits.mid(1);
        text += QLatin1Char('E') + QString::number(exponent);
    }
    return negative ? QLatin1Char('-') + text : text;
}

/** A decimal number as SQL writes it: -?(digits[.digits] | .digits)([eE][-+]?digits)? */
bool isNumberText(const QString &text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < n && text.at(i) >= u'0' && text.at(i) <= u'9')
            ++i;
        return i - from;
    };
    if (i < n && text.at(i) == u'-')
        ++i;
    const qsizetype whole = digits();
    qsizetype fraction = 0;
    if (i < n && text.at(i) == u'.') {
        ++i;
        fraction = digits();
    }
    if (whole == 0 && fraction == 0)
        return false;
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        ++i;
        if (i < n && (text.at(i) == u'-' || text.at(i) == u'+'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == n;
}

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

/** A number value as SQL reads it back exactly; false for infinite or undefined values. */
bool formatNumber(const QVariant &v, QString &literal)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return false;
        literal = formatDouble(d);
    } else if (v.typeId() == QMetaType::ULongLong) {
        literal = QString::number(v.toULongLong());
    } else {
        literal = QString::number(v.toLongLong());
    }
    return true;
}

QString dateEscape(const QDateTime &dt)
{
    const QDate date = dt.date();
    const QTime time = dt.time();
    // Written by hand: a backup writes one of these for nearly every row.
    char buffer[48];
    int n;
    if (time == QTime(0, 0))
        n = std::snprintf(buffer, sizeof buffer, "{d '%04d-%02d-%02d'}", date.year(), date.month(), date.day());
    else if (time.msec())
        n = std::snprintf(buffer, sizeof buffer, "{ts '%04d-%02d-%02d %02d:%02d:%02d.%03d'}", date.year(), date.month(),
                          date.day(), time.hour(), time.minute(), time.second(), time.msec());
    else
        n = std::snprintf(buffer, sizeof buffer, "{ts '%04d-%02d-%02d %02d:%02d:%02d'}", date.year(), date.month(),
                          date.day(), time.hour(), time.minute(), time.second());
    return QString::fromLatin1(buffer, qBound(0, n, int(sizeof buffer) - 1));
}

bool isKnownType(int type)
{
    return type == AdoType::adEmpty || AdoType::IsIntegerType(type) || AdoType::IsFloatType(type) ||
           AdoType::IsDateType(type) || AdoType::IsTextType(type) || type == AdoType::adBoolean;
}

/** Counts the line ends (CR LF, LF, lone CR) of text from from to to. */
int countLineEnds(const QString &text, int from, int to)
{
    int lines = 0;
    for (int i = from; i < to; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n'))
            ++lines;
        else if (c == QLatin1Char('\r') && (i + 1 >= text.size() || text.at(i + 1) != QLatin1Char('\n')))
            ++lines;
    }
    return lines;
}

/** A name token's plain name: [x] and "x" lose their quotes; other tokens come back as they stand. */
QString plainName(const Token &t)
{
    if (t.kind != Token::QuotedName || t.text.size() < 2)
        return t.text;
    const QChar close = t.text.startsWith(QLatin1Char('[')) ? QLatin1Char(']') : QLatin1Char('"');
    QString name = t.text.mid(1, t.text.size() - 2);
    name.replace(QString(2, close), QString(close));
    return name;
}

bool isName(const Token &t)
{
    return t.kind == Token::Word || (t.kind == Token::QuotedName && t.text.size() > 2);
}

/** A date or date and time given as text in a backup file: German ('26.09.2010[ 14:30[:00]]') or ISO. */
bool readDateText(const QString &text, QDateTime &value)
{
    static const QRegularExpression german(
        QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3})\\d*)?)?)?$"));
    const QString t = text.trimmed();
    QDate date;
    QTime time(0, 0);
    if (const auto m = german.match(t); m.hasMatch()) {
        date = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        if (m.hasCaptured(4))
            time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    } else if (const auto i = iso.match(t); i.hasMatch()) {
        date = QDate(i.captured(1).toInt(), i.captured(2).toInt(), i.captured(3).toInt());
        if (i.hasCaptured(4))
            time = QTime(i.captured(4).toInt(), i.captured(5).toInt(), i.captured(6).toInt(),
                         i.captured(7).leftJustified(3, QLatin1Char('0')).toInt());
    } else {
        return false;
    }
    if (!date.isValid() || !time.isValid())
        return false;
    value = QDateTime(date, time);
    return true;
}

/** The content of an ODBC escape {d '...'}, {ts '...'}, {t '...'} is a valid date, date and time, or time. */
bool validEscape(const QString &kind, const QString &content)
{
    if (kind == u"d")
        return WandUhrZeitAusText(content, QStringLiteral("yyyy-MM-dd")).isValid();
    if (kind == u"t")
        return QTime::fromString(content, QStringLiteral("HH:mm:ss")).isValid();
    if (WandUhrZeitAusText(content, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
        return true;
    QDateTime value;
    return content.size() >= 19 && content.at(4) == QLatin1Char('-') && readDateText(content, value);
}

/** Where a check stands: the statement's tokens without blanks and comments. */
struct TStatementReader
{
    std::vector<Token> tokens;
    size_t pos = 0;

    bool atEnd() const { return pos >= tokens.size(); }
    const Token *peek() const { return atEnd() ? nullptr : &tokens[pos]; }
    bool word(QLatin1StringView w)
    {
        if (atEnd() || !isWord(tokens[pos], w))
            return false;
        ++pos;
        return true;
    }
    bool punct(QLatin1StringView p)
    {
        if (atEnd() || !isPunct(tokens[pos], p))
            return false;
        ++pos;
        return true;
    }
    const Token *name()
    {
        if (atEnd() || !isName(tokens[pos]))
            return nullptr;
        return &tokens[pos++];
    }
};

/** One value of an INSERT: its text as it will run, and what it is. */
struct TValue
{
    enum Kind { Null, Number, Text, Escape, Boolean } kind;
    QString text;
};

/** Reads a literal value; false when the value is anything else (an expression, a call, a sub-query). */
bool readValue(TStatementReader &r, TValue &value)
{
    const Token *t = r.peek();
    if (!t)
        return false;
    if (isWord(*t, QLatin1StringView("NULL"))) {
        ++r.pos;
        value = {TValue::Null, QStringLiteral("NULL")};
        return true;
    }
    // Files of the old program write Booleans as True and False.
    if (isWord(*t, QLatin1StringView("True")) || isWord(*t, QLatin1StringView("False"))) {
        ++r.pos;
        value = {TValue::Boolean, isWord(*t, QLatin1StringView("True")) ? QStringLiteral("1") : QStringLiteral("0")};
        return true;
    }
    if (t->kind == Token::String && !t->text.startsWith(QLatin1Char('$'))) {
        ++r.pos;
        value = {TValue::Text, t->text};
        return true;
    }
    QString sign;
    if (isPunct(*t, QLatin1StringView("-")) || isPunct(*t, QLatin1StringView("+"))) {
        sign = t->text == u"-" ? QStringLiteral("-") : QString();
        ++r.pos;
        t = r.peek();
        if (!t)
            return false;
    }
    if (t->kind == Token::Number) {
        if (!isNumberText(t->text))
            return false;
        ++r.pos;
        value = {TValue::Number, sign + t->text};
        return true;
    }
    if (!sign.isEmpty() || !r.punct(QLatin1StringView("{")))
        return false;
    const Token *kind = r.peek();
    if (!kind || kind->kind != Token::Word)
        return false;
    const QString k = kind->text.toLower();
    if (k != u"d" && k != u"ts" && k != u"t")
        return false;
    ++r.pos;
    const Token *literal = r.peek();
    if (!literal || literal->kind != Token::String || literal->text.startsWith(QLatin1Char('$')) ||
        !validEscape(k, literalContent(literal->text)))
        return false;
    ++r.pos;
    if (!r.punct(QLatin1StringView("}")))
        return false;
    value = {TValue::Escape, QStringLiteral("{%1 %2}").arg(k, literal->text)};
    return true;
}

QString statementHead(const QString &statement)
{
    constexpr int Shown = 200;
    return statement.size() > Shown ? statement.left(Shown) + QStringLiteral(" ...") : statement;
}

/** The first statement index after start that no longer fits into the batch begun at start. */
int batchEnd(const QStringList &statements, int start)
{
    qsizetype length = statements[start].size() + 1;
    int i = start + 1;
    while (length <= BatchLimit && i < statements.size()) {
        length += 2 + statements[i].size() + 1;
        ++i;
    }
    return i;
}

QString joinBatch(const QStringList &statements, int from, int to)
{
    QString batch;
    for (int i = from; i < to; ++i) {
        if (i > from)
            batch += CrLf;
        batch += statements[i] + QLatin1Char(';');
    }
    return batch;
}

} // namespace

TBackupFile::TBackupFile(TZrADOTable &db, TBackupObserver &observer) : m_db(db), m_observer(observer) {}

QString TBackupFile::TableListSQL()
{
    // The default schema's own tables only: no tables of other schemas, nor the diagram table of the server's tools.
    return QStringLiteral("SELECT Name FROM sys.objects where type_desc='USER_TABLE' AND schema_id=SCHEMA_ID() AND "
                          "is_ms_shipped=0 AND Name<>'sysdiagrams'");
}

QString TBackupFile::IdentitySQL(const QString &table)
{
    return QStringLiteral("SELECT is_identity FROM sys.columns C  inner join sys.objects O on C.object_id=O.object_id "
                          " where is_identity=1 AND O.name='") +
           ErsetzeAlle(table, QStringLiteral("'"), QStringLiteral("''")) +
           QStringLiteral("' AND O.schema_id=SCHEMA_ID()");
}

QString TBackupFile::FileName(const QString &folder, const QDateTime &start)
{
    return folder + QStringLiteral("/Mivo Sicherung ") + start.toString(QStringLiteral("dd.MM.yyyy HH_mm_ss")) +
           QStringLiteral(".mvx");
}

QString TBackupFile::FormatName(const QString &name)
{
    // A plain name: [A-Za-z_][A-Za-z0-9_]*
    const auto letter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; };
    const bool plain = !name.isEmpty() && letter(name.front()) &&
                       std::all_of(name.begin(), name.end(), [&](QChar c) { return letter(c) || (c >= u'0' && c <= u'9'); });
    if (plain)
        return name;
    return QLatin1Char('[') + ErsetzeAlle(name, QStringLiteral("]"), QStringLiteral("]]")) + QLatin1Char(']');
}

bool TBackupFile::FormatValue(const QVariant &value, int type, QString &literal)
{
    if (!isKnownType(type))
        return false;
    if (type == AdoType::adEmpty || !value.isValid() || value.isNull()) {
        literal = QStringLiteral("NULL");
        return true;
    }
    const bool text = value.typeId() == QMetaType::QString;
    if (AdoType::IsIntegerType(type) || AdoType::IsFloatType(type)) {
        if (isNumber(value))
            return formatNumber(value, literal);
        if (value.typeId() == QMetaType::Bool) {
            literal = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
            return true;
        }
        // An exact decimal delivered as text stays as it is.
        literal = text && isNumberText(value.toString()) ? value.toString() : quoteText(value.toString());
        return true;
    }
    if (type == AdoType::adBoolean) {
        if (value.typeId() == QMetaType::Bool || isNumber(value))
            literal = value.toDouble() != 0 || value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        else
            literal = quoteText(value.toString());
        return true;
    }
    if (AdoType::IsDateType(type)) {
        switch (value.typeId()) {
        case QMetaType::QDateTime:
            if (!value.toDateTime().isValid())
                return false;
            literal = dateEscape(value.toDateTime());
            return true;
        case QMetaType::QDate:
            literal = dateEscape(QDateTime(value.toDate(), QTime(0, 0)));
            return true;
        case QMetaType::QTime:
            literal = QStringLiteral("{t '%1'}").arg(value.toTime().toString(QStringLiteral("HH:mm:ss")));
            return true;
        default:
            literal = quoteText(value.toString());
            return true;
        }
    }
    // Text columns.
    QString content = value.toString();
    if (isNumber(value) && !formatNumber(value, content))
        return false;
    literal = quoteText(content);
    return true;
}

bool TBackupFile::Backup(const QString &folder, QString *writtenFile)
{
    TSilentConnection silent(m_db);
    const QString name = FileName(folder, QDateTime::currentDateTime());
    if (writtenFile)
        *writtenFile = name;
    // Written under a temporary name and renamed once complete: a backup that stops leaves no file behind.
    QSaveFile file(name);
    // Unbuffered: each block is written at once, and a failed write leaves its errno.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_observer.Fehler(QStringLiteral("Error opening ") + name + CrLf + file.errorString());
        return false;
    }
    if (!WriteAllTables(file)) {
        file.cancelWriting();
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        m_observer.Fehler(QStringLiteral("Die Sicherungsdatei %1 konnte nicht geschrieben werden:").arg(name) + CrLf +
                          writeFailure(file, errno));
        m_observer.Hinweis(Abgebrochen);
        return false;
    }
    m_observer.Hinweis(QStringLiteral("Die Datensicherung wurde erfolgreich durchgeführt!"));
    return true;
}

bool TBackupFile::WriteAllTables(QIODevice &file)
{
    TSilentConnection silent(m_db);
    std::unique_ptr<TRecordset> rs = m_db.OpenSQL(TableListSQL());
    if (!rs) {
        m_observer.Fehler(m_db.LastError);
        return false;
    }
    try {
        m_observer.ProcessMessages();
        QStringList tables;
        for (; !rs->Eof(); rs->MoveNext()) {
            tables << rs->Fields().Item(0).AsString();
            m_observer.ProcessMessages();
        }
        rs->Close();

        const int n = int(tables.size());
        if (!m_observer.SetProgress(1.0 / (n + 1))) {
            m_observer.Hinweis(Abgebrochen);
            return false;
        }
        for (int i = 0; i < n; ++i) {
            if (!WriteTable(tables[i], file, double(i + 1) / (n + 1), 1.0 / (n + 1)) ||
                !m_observer.SetProgress(double(i + 2) / (n + 1))) {
                m_observer.Hinweis(Abgebrochen);
                return false;
            }
        }
    } catch (const EDatabaseError &e) {
        m_observer.Fehler(e.Message());
        m_observer.Hinweis(Abgebrochen);
        return false;
    }
    return true;
}

bool TBackupFile::WriteTable(const QString &table, QIODevice &file, double start, double share)
{
    TSilentConnection silent(m_db);
    const QString name = FormatName(table);
    std::unique_ptr<TRecordset> identity = m_db.OpenSQL(IdentitySQL(table));
    if (!identity) {
        m_observer.Fehler(m_db.LastError);
        return false;
    }
    const bool hasIdentity = !identity->Eof();
    identity->Close();
    const QString opening =
        hasIdentity ? QStringLiteral("SET IDENTITY_INSERT ") + name + QStringLiteral(" ON;") + CrLf : QString();
    const QString closing =
        hasIdentity ? QStringLiteral("SET IDENTITY_INSERT ") + name + QStringLiteral(" OFF;") + CrLf : QString();

    std::unique_ptr<TRecordset> rs = m_db.OpenSQL(QStringLiteral("Select * From ") + name);
    if (!rs) {
        m_observer.Fehler(m_db.LastError);
        return false;
    }
    if (!m_observer.SetProgress(start + 0.3 * share)) {
        rs->Close();
        return false;
    }

    const TFields &fields = rs->Fields();
    QStringList columnNames;
    for (int c = 0; c < fields.Count(); ++c)
        columnNames << FormatName(fields.Item(c).Name());
    const QString head = QStringLiteral("INSERT INTO ") + name + QStringLiteral(" (") +
                         columnNames.join(QLatin1Char(',')) + QStringLiteral(") VALUES (");
    // The statements go to the file in blocks as they are made, not as one text of the whole table.
    QByteArray block = (QStringLiteral("DELETE FROM ") + name + QLatin1Char(';') + CrLf + opening).toUtf8();
    const auto writeBlock = [&] {
        errno = 0;
        if (file.write(block) != block.size()) {
            m_observer.Fehler(QStringLiteral("Die Sicherungsdatei konnte nicht geschrieben werden:") + CrLf +
                              writeFailure(file, errno));
            return false;
        }
        block.truncate(0);
        return true;
    };
    constexpr qsizetype BlockSize = 1 << 20;
    QString statement;
    for (; !rs->Eof(); rs->MoveNext()) {
        statement.truncate(0);
        statement += head;
        for (int c = 0; c < fields.Count(); ++c) {
            const TField field = fields.Item(c);
            QString literal;
            if (!isKnownType(field.Type())) {
                m_observer.Fehler(QStringLiteral("Unbekannter Typ für Feld ") + field.Name());
                rs->Close();
                return false;
            }
            if (!FormatValue(field.Value(), field.Type(), literal)) {
                m_observer.Fehler(QStringLiteral("Der Wert %1 im Feld %2 der Tabelle %3 lässt sich nicht sichern.")
                                      .arg(field.Value().toString(), field.Name(), table));
                rs->Close();
                return false;
            }
            if (c > 0)
                statement += QLatin1Char(',');
            statement += literal;
        }
        statement += QStringLiteral(");");
        statement += CrLf;
        block += statement.toUtf8();
        if (block.size() >= BlockSize && !writeBlock()) {
            rs->Close();
            return false;
        }
        m_observer.ProcessMessages();
    }
    rs->Close();
    if (!m_observer.SetProgress(start + 0.7 * share))
        return false;

    block += (closing + CrLf + CrLf).toUtf8();
    return writeBlock();
}

QString TBackupFile::DecodeText(const QByteArray &bytes)
{
    // Files of the old office computer are in its code page, ours in UTF-8.
    return TextVonDatei(bytes);
}

bool TBackupFile::ColumnTypes(const QString &table, QList<QPair<QString, int>> &columns, QString &error)
{
    std::unique_ptr<TRecordset> rs =
        m_db.OpenSQL(QStringLiteral("Select * From ") + FormatName(table) + QStringLiteral(" where 1=0"));
    if (!rs) {
        error = m_db.LastError;
        return false;
    }
    for (int c = 0; c < rs->Fields().Count(); ++c)
        columns.append({rs->Fields().Item(c).Name(), rs->Fields().Item(c).Type()});
    rs->Close();
    return true;
}

bool TBackupFile::CheckStatements(const QString &text, QStringList &statements, QString &error)
{
    TSilentConnection silent(m_db);
    statements.clear();

    // The database's tables by their names in lower case.
    QHash<QString, QString> tables;
    {
        std::unique_ptr<TRecordset> rs = m_db.OpenSQL(TableListSQL());
        if (!rs) {
            error = m_db.LastError;
            return false;
        }
        try {
            for (; !rs->Eof(); rs->MoveNext()) {
                const QString table = rs->Fields().Item(0).AsString();
                tables.insert(table.toLower(), table);
            }
        } catch (const EDatabaseError &e) {
            error = e.Message();
            return false;
        }
    }
    // The columns of each table by their names in lower case: their names as the database writes them, and types.
    QHash<QString, QHash<QString, QPair<QString, int>>> columnsOfTable;

    int line = 1;
    int counted = 0;
    int checked = 0;
    for (const StatementRange &range : statementRanges(text)) {
        line += countLineEnds(text, counted, range.begin);
        counted = range.begin;
        if (++checked % 256 == 0)
            m_observer.ProcessMessages();
        const QString statement = text.mid(range.begin, range.end - range.begin);
        auto refuse = [&](const QString &reason) {
            error = QStringLiteral("Zeile %1: %2").arg(line).arg(reason);
            statements.clear();
            return false;
        };
        auto notABackupStatement = [&] {
            return refuse(QStringLiteral("Diese Anweisung schreibt keine Datensicherung:") + CrLf +
                          statementHead(statement));
        };

        TStatementReader r;
        for (Token &t : tokenize(statement))
            if (significant(t))
                r.tokens.push_back(std::move(t));

        auto table = [&](const Token *token, QString &name) {
            if (!token)
                return false;
            const auto found = tables.constFind(plainName(*token).toLower());
            if (found == tables.constEnd())
                return refuse(QStringLiteral("Die Tabelle %1 gibt es in der Datenbank nicht.").arg(plainName(*token)));
            name = *found;
            return true;
        };

        QString name;
        if (r.word(QLatin1StringView("DELETE"))) {
            const Token *t = r.word(QLatin1StringView("FROM")) ? r.name() : nullptr;
            if (!t || !r.atEnd())
                return notABackupStatement();
            if (!table(t, name))
                return false;
            statements << QStringLiteral("DELETE FROM ") + FormatName(name);
        } else if (r.word(QLatin1StringView("SET"))) {
            const Token *t = r.word(QLatin1StringView("IDENTITY_INSERT")) ? r.name() : nullptr;
            const bool on = t && r.word(QLatin1StringView("ON"));
            const bool off = t && !on && r.word(QLatin1StringView("OFF"));
            if (!t || !(on || off) || !r.atEnd())
                return notABackupStatement();
            if (!table(t, name))
                return false;
            statements << QStringLiteral("SET IDENTITY_INSERT ") + FormatName(name) +
                              (on ? QStringLiteral(" ON") : QStringLiteral(" OFF"));
        } else if (r.word(QLatin1StringView("INSERT"))) {
            const Token *t = r.word(QLatin1StringView("INTO")) ? r.name() : nullptr;
            if (!t || !r.punct(QLatin1StringView("(")))
                return notABackupStatement();
            QList<const Token *> columnTokens;
            do {
                const Token *column = r.name();
                if (!column)
                    return notABackupStatement();
                columnTokens << column;
            } while (r.punct(QLatin1StringView(",")));
            if (!r.punct(QLatin1StringView(")")) || !r.word(QLatin1StringView("VALUES")) ||
                !r.punct(QLatin1StringView("(")))
                return notABackupStatement();
            QList<TValue> values;
            do {
                TValue value{TValue::Null, QString()};
                if (!readValue(r, value))
                    return notABackupStatement();
                values << value;
            } while (r.punct(QLatin1StringView(",")));
            if (!r.punct(QLatin1StringView(")")) || !r.atEnd())
                return notABackupStatement();
            if (!table(t, name))
                return false;
            if (values.size() != columnTokens.size())
                return refuse(QStringLiteral("Die Anweisung nennt %1 Spalten, aber %2 Werte.")
                                  .arg(columnTokens.size())
                                  .arg(values.size()));

            auto known = columnsOfTable.find(name);
            if (known == columnsOfTable.end()) {
                QList<QPair<QString, int>> columns;
                QString queryError;
                if (!ColumnTypes(name, columns, queryError))
                    return refuse(queryError);
                QHash<QString, QPair<QString, int>> byName;
                for (const auto &column : std::as_const(columns)) {
                    const QString key = column.first.toLower();
                    if (!byName.contains(key)) // the first column of a name, as the lookup always took
                        byName.insert(key, column);
                }
                known = columnsOfTable.insert(name, byName);
            }
            QStringList columnTexts;
            QStringList valueTexts;
            for (int c = 0; c < columnTokens.size(); ++c) {
                const QString column = plainName(*columnTokens[c]);
                int type = -1;
                QString columnName;
                if (const auto found = known->constFind(column.toLower()); found != known->constEnd()) {
                    columnName = found->first;
                    type = found->second;
                }
                if (type < 0)
                    return refuse(QStringLiteral("Die Tabelle %1 hat keine Spalte %2.").arg(name, column));
                TValue value = values[c];
                if (AdoType::IsDateType(type) && (value.kind == TValue::Text || value.kind == TValue::Number)) {
                    // Old files hold dates as regional literals, which a database would store as mere text.
                    QDateTime date;
                    const QString content = value.kind == TValue::Text ? literalContent(value.text) : value.text;
                    if (value.kind != TValue::Text || !readDateText(content, date))
                        return refuse(QStringLiteral("Der Wert %1 für die Datumsspalte %2.%3 ist kein lesbares "
                                                     "Datum.")
                                          .arg(value.text, name, columnName));
                    value = {TValue::Escape, dateEscape(date)};
                }
                columnTexts << FormatName(columnName);
                valueTexts << value.text;
            }
            statements << QStringLiteral("INSERT INTO ") + FormatName(name) + QStringLiteral(" (") +
                              columnTexts.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                              valueTexts.join(QLatin1Char(',')) + QLatin1Char(')');
        } else {
            return notABackupStatement();
        }
    }
    return true;
}

QStringList TBackupFile::Batches(const QStringList &statements)
{
    QStringList batches;
    for (int i = 0; i < statements.size();) {
        const int end = batchEnd(statements, i);
        batches << joinBatch(statements, i, end);
        i = end;
    }
    return batches;
}

bool TBackupFile::ExecuteLines(const QStringList &statements)
{
    TSilentConnection silent(m_db);
    m_sent = 0;
    const int count = int(statements.size());
    if (!m_observer.SetProgress(0.1))
        return false;
    int i = 0;
    for (;;) {
        if (i >= count)
            return m_observer.SetProgress(1.0);
        if (!m_observer.SetProgress(0.1 + 0.9 * i / count))
            return false;
        const int end = batchEnd(statements, i);
        m_sent = end;
        if (!m_db.execSQL(joinBatch(statements, i, end))) {
            m_observer.Fehler(m_db.LastError);
            return false;
        }
        i = end;
    }
}

void TBackupFile::SwitchIdentityInsertOff(const QStringList &statements, int executed)
{
    QStringList switchedOn;
    for (int i = 0; i < executed && i < statements.size(); ++i) {
        const QString &s = statements[i];
        if (!s.startsWith(QLatin1String("SET IDENTITY_INSERT ")))
            continue;
        const QString table = s.mid(20, s.lastIndexOf(QLatin1Char(' ')) - 20);
        if (s.endsWith(QLatin1String(" ON")))
            switchedOn << table;
        else
            switchedOn.removeAll(table);
    }
    for (const QString &table : std::as_const(switchedOn)) {
        if (m_db.execSQL(QStringLiteral("SET IDENTITY_INSERT ") + table + QStringLiteral(" OFF")))
            continue;
        // A connection that cannot switch it off is opened afresh, which ends the setting.
        if (!m_db.Connect())
            m_observer.Fehler(m_db.LastError);
        return;
    }
}

bool TBackupFile::Restore(const QString &fileName)
{
    TSilentConnection silent(m_db);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_observer.Fehler(QStringLiteral("Error opening ") + fileName + CrLf + file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_observer.Fehler(QStringLiteral("Error opening ") + fileName + CrLf + file.errorString());
        return false;
    }
    file.close();

    QStringList statements;
    QString error;
    if (!CheckStatements(DecodeText(bytes), statements, error)) {
        m_observer.Fehler(
            QStringLiteral("Die Datei %1 wird nicht eingespielt, die Datenbank bleibt unverändert.").arg(fileName) +
            CrLf + error);
        return false;
    }

    bool ok = false;
    m_sent = 0;
    {
        TTransaction transaction(m_db);
        if (!transaction.Active()) {
            m_observer.Fehler(m_db.LastError);
        } else {
            ok = ExecuteLines(statements);
            if (ok && !transaction.Commit()) {
                ok = false;
                m_observer.Fehler(m_db.LastError);
            }
        }
    }
    if (!ok) {
        SwitchIdentityInsertOff(statements, m_sent);
        m_observer.Hinweis(QStringLiteral("Datenimport abgebrochen!") + CrLf +
                           QStringLiteral("Führen Sie einen neuen Datenimport durch, ") + CrLf +
                           QStringLiteral("bevor Sie mit dem Programm arbeiten!"));
        return false;
    }
    m_observer.Hinweis(QStringLiteral("Datenimport erfolgreich!"));
    return true;
}
