#include "data/sqlitedatabase.h"

#include "base/germanorder.h"
#include "base/textfunctions.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStringDecoder>
#include <cerrno>
#include <limits>
#include <sqlite3.h>
#include <vector>

namespace {

// Statements wait this long for a lock held by another program; then the user is told and may try again.
constexpr int BusyTimeoutMs = 5 * 1000;

QString fromSqlite(sqlite3_value *v)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// One element of a LIKE pattern with escapes already resolved; ch has a meaning only for Literal.
struct PatternItem
{
    enum Type { Literal, One, Any } type;
    QChar ch;
};

// Matches the whole text, not a part of it. Both texts must already be folded, since characters
// are compared exactly. A null escape means that there is no escape character.
bool likeMatch(const QString &pattern, const QString &text, QChar escape)
{
    std::vector<PatternItem> p;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // Tested before the wildcards, so that an escaped % or _ becomes a plain character. An
        // escape character at the very end of the pattern has nothing to protect and stands for
        // itself.
        if (!escape.isNull() && c == escape && i + 1 < pattern.size())
            p.push_back({PatternItem::Literal, pattern.at(++i)});
        else if (c == QLatin1Char('%'))
            p.push_back({PatternItem::Any, QChar()});
        else if (c == QLatin1Char('_'))
            p.push_back({PatternItem::One, QChar()});
        else
            p.push_back({PatternItem::Literal, c});
    }
    size_t pi = 0;
    size_t si = 0;
    // Index of the last % met, with size_t(-1) for none yet; mark is the text position up to which
    // that % has taken characters.
    size_t star = size_t(-1);
    size_t mark = 0;
    const size_t n = size_t(text.size());
    while (si < n) {
        if (pi < p.size() && (p[pi].type == PatternItem::One ||
                              (p[pi].type == PatternItem::Literal && p[pi].ch == text.at(qsizetype(si))))) {
            ++pi;
            ++si;
        } else if (pi < p.size() && p[pi].type == PatternItem::Any) {
            // The % takes nothing at first and is extended only when a later comparison fails.
            star = pi++;
            mark = si;
        } else if (star != size_t(-1)) {
            // Let the last % take one more character and try again behind it. With "%ab" on "aab",
            // the first "a" matches but "b" fails against the second "a"; mark goes from 0 to 1
            // and "ab" then matches.
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    // The text is used up, so only % items may remain, as they also match nothing: "a%" finds "a",
    // while "a_" does not.
    while (pi < p.size() && p[pi].type == PatternItem::Any)
        ++pi;
    return pi == p.size();
}

// Applied to pattern and text alike. Composing lets a single _ stand for "ü" even when it was
// stored as a letter and a combining mark.
QString foldForLike(const QString &s)
{
    return s.normalized(QString::NormalizationForm_C).toCaseFolded();
}

// SQLite turns "x LIKE y" into like(y, x), so argv[0] is the pattern and argv[1] the text; an
// ESCAPE clause adds the third argument. A NULL in any argument gives NULL.
void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    QChar escape;
    if (argc == 3) {
        const QString e = fromSqlite(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        // The pattern is folded before matching, so the escape character must be folded too, or an
        // escape written as a capital letter would not be found in it.
        escape = e.at(0).toCaseFolded();
    }
    sqlite3_result_int(ctx, likeMatch(foldForLike(fromSqlite(argv[0])), foldForLike(fromSqlite(argv[1])), escape));
}

// The storage classes of the two values decide, not their look: text '01' and text '2' give '012',
// text '5' and the integer 3 give 8.
void addFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_value *a = argv[0];
    sqlite3_value *b = argv[1];
    if (sqlite3_value_type(a) == SQLITE_NULL || sqlite3_value_type(b) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // This test must come before sqlite3_value_numeric_type, which may turn number-like text into
    // a number, so that '01' and '2' would be added.
    if (sqlite3_value_type(a) == SQLITE_TEXT && sqlite3_value_type(b) == SQLITE_TEXT) {
        const QByteArray joined =
            QByteArray(reinterpret_cast<const char *>(sqlite3_value_text(a)), sqlite3_value_bytes(a)) +
            QByteArray(reinterpret_cast<const char *>(sqlite3_value_text(b)), sqlite3_value_bytes(b));
        // SQLITE_TRANSIENT makes SQLite copy the bytes, as joined is gone when the function
        // returns.
        sqlite3_result_text(ctx, joined.constData(), int(joined.size()), SQLITE_TRANSIENT);
        return;
    }
    // Text beside a number is converted to a number, as SQL Server does.
    const int ta = sqlite3_value_numeric_type(a);
    const int tb = sqlite3_value_numeric_type(b);
    for (sqlite3_value *v : {a, b}) {
        const int t = v == a ? ta : tb;
        // Text that is not a number, and a blob too, stops the statement with an error instead of
        // counting as 0.
        if (t != SQLITE_INTEGER && t != SQLITE_FLOAT) {
            const QByteArray msg =
                QStringLiteral("Der Wert '%1' kann nicht in eine Zahl umgewandelt werden").arg(fromSqlite(v)).toUtf8();
            sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
            return;
        }
    }
    if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER) {
        sqlite3_int64 sum = 0;
        // A sum beyond 64 bits falls through to the floating-point addition: 9223372036854775807 +
        // 1 becomes a real number of about 9.22e18 rather than wrapping round.
        if (!__builtin_add_overflow(sqlite3_value_int64(a), sqlite3_value_int64(b), &sum)) {
            sqlite3_result_int64(ctx, sum);
            return;
        }
    }
    sqlite3_result_double(ctx, sqlite3_value_double(a) + sqlite3_value_double(b));
}

/** The ADO type of a declared SQLite column type; adEmpty when nothing is declared. */
int adoTypeOfDecl(const char *decl)
{
    // SQLite reports no declared type for an expression such as count(*); normaliseColumn then
    // judges by the values.
    if (!decl || !*decl)
        return AdoType::adEmpty;
    const QString d = QString::fromUtf8(decl).toUpper();
    // Has to come before the TIME test, since TIMESTAMP also starts with TIME. DATETIME is caught
    // here through DATE.
    if (d.contains(QLatin1String("DATE")) || d.contains(QLatin1String("TIMESTAMP")))
        return AdoType::adDBTimeStamp;
    if (d.startsWith(QLatin1String("TIME")))
        return AdoType::adDBTime;
    if (d.startsWith(QLatin1String("BIT")) || d.startsWith(QLatin1String("BOOL")))
        return AdoType::adBoolean;
    // The sized names are told apart inside this branch; INT, INTEGER and other names containing
    // INT end as adInteger.
    if (d.contains(QLatin1String("INT"))) {
        if (d.startsWith(QLatin1String("BIGINT")))
            return AdoType::adBigInt;
        if (d.startsWith(QLatin1String("SMALLINT")))
            return AdoType::adSmallInt;
        if (d.startsWith(QLatin1String("TINYINT")))
            return AdoType::adUnsignedTinyInt;
        return AdoType::adInteger;
    }
    if (d.startsWith(QLatin1String("NVARCHAR")))
        return AdoType::adVarWChar;
    if (d.startsWith(QLatin1String("NCHAR")))
        return AdoType::adWChar;
    if (d.startsWith(QLatin1String("NTEXT")))
        return AdoType::adLongVarWChar;
    if (d.startsWith(QLatin1String("VARCHAR")))
        return AdoType::adVarChar;
    if (d.startsWith(QLatin1String("CHAR")))
        return AdoType::adChar;
    // Takes the text types the prefix tests above left over. Moved further up, it would swallow
    // NVARCHAR and VARCHAR.
    if (d.contains(QLatin1String("CHAR")) || d.contains(QLatin1String("CLOB")) || d.contains(QLatin1String("TEXT")))
        return AdoType::adLongVarChar;
    if (d.contains(QLatin1String("MONEY")))
        return AdoType::adCurrency;
    if (d.contains(QLatin1String("NUMERIC")) || d.contains(QLatin1String("DECIMAL")))
        return AdoType::adNumeric;
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) || d.contains(QLatin1String("DOUB")))
        return AdoType::adDouble;
    if (d.contains(QLatin1String("BLOB")) || d.contains(QLatin1String("BINARY")))
        return AdoType::adLongVarBinary;
    // A declared but unknown type is treated like none at all, so its values decide.
    return AdoType::adEmpty;
}

/** Names and ADO types of the columns of a prepared statement. */
QList<TColumnInfo> columnsOf(sqlite3_stmt *stmt)
{
    const int count = sqlite3_column_count(stmt);
    QList<TColumnInfo> columns;
    columns.reserve(count);
    for (int c = 0; c < count; ++c)
        columns.append(
            {QString::fromUtf8(sqlite3_column_name(stmt, c)), adoTypeOfDecl(sqlite3_column_decltype(stmt, c))});
    return columns;
}

QVariant readValue(sqlite3_stmt *stmt, int col)
{
    // SQLite types each value, not the column, so rows may differ within one column. Text and
    // blobs are copied, because SQLite's pointers hold only until the next step.
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, col));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, col)),
                                          sqlite3_column_bytes(stmt, col)));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, col)), sqlite3_column_bytes(stmt, col)));
    default:
        return QVariant();
    }
}

QDateTime parseStoredDate(const QString &text)
{
    // Nearly every value has one of the two stored forms, which are tried first.
    if (text.size() == 19 || text.size() == 10) {
        const QDateTime stored = WandUhrZeitAusText(text, text.size() == 19 ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                                                            : QStringLiteral("yyyy-MM-dd"));
        if (stored.isValid())
            return stored;
    }

    static const QStringList formats = {
        QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"),
        QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm"),
        QStringLiteral("yyyy-MM-dd"),          QStringLiteral("dd.MM.yyyy HH:mm:ss"),
        QStringLiteral("dd.MM.yyyy")};
    const QString t = text.trimmed();
    for (const QString &f : formats) {
        const QDateTime dt = WandUhrZeitAusText(t, f);
        if (dt.isValid())
            return dt;
    }
    return {};
}

/** Brings a value read from SQLite into the form the ADO type of its column promises. */
void toColumnType(QVariant &v, int type)
{
    if (v.isNull())
        return;
    const int id = v.typeId();
    if (AdoType::IsDateType(type)) {
        if (id == QMetaType::QString) {
            const QDateTime dt = parseStoredDate(v.toString());
            if (dt.isValid())
                v = dt;
        }
    } else if (AdoType::IsTextType(type)) {
        if (id == QMetaType::LongLong)
            v = QString::number(v.toLongLong());
        else if (id == QMetaType::Double)
            v = QString::number(v.toDouble(), 'g', 15);
    } else if (AdoType::IsFloatType(type)) {
        if (id == QMetaType::LongLong)
            v = double(v.toLongLong());
    } else if (AdoType::IsIntegerType(type)) {
        if (id == QMetaType::Double && v.toDouble() == double(qlonglong(v.toDouble())))
            v = qlonglong(v.toDouble());
    } else if (type == AdoType::adBoolean) {
        if (id == QMetaType::LongLong)
            v = v.toLongLong() != 0;
    }
}

/** Brings the values of a column into the form its ADO type promises. */
void normaliseColumn(TQueryResult &result, int col)
{
    int &type = result.Columns[col].Type;
    if (type == AdoType::adEmpty) {
        // An expression: judge by the values.
        bool anyText = false, anyInt = false, anyFloat = false, anyBlob = false, anyBig = false;
        for (const auto &row : result.Rows) {
            const QVariant &v = row[col];
            switch (v.typeId()) {
            case QMetaType::LongLong:
                anyInt = true;
                anyBig = anyBig || v.toLongLong() > std::numeric_limits<int>::max() ||
                         v.toLongLong() < std::numeric_limits<int>::min();
                break;
            case QMetaType::Double:
                anyFloat = true;
                break;
            case QMetaType::QString:
                anyText = true;
                break;
            case QMetaType::QByteArray:
                anyBlob = true;
                break;
            default:
                break;
            }
        }
        if (anyBlob)
            type = AdoType::adLongVarBinary;
        else if (anyText || (!anyInt && !anyFloat))
            type = AdoType::adVarChar;
        else if (anyFloat)
            type = AdoType::adDouble;
        else
            type = anyBig ? AdoType::adBigInt : AdoType::adInteger;
    }
    for (auto &row : result.Rows)
        toColumnType(row[col], type);
}

/**
 * The error of the last call on db. Faults of the file and the disk get a
 * German reason in front of SQLite's own text, since that reason is what the
 * user has to act on; other errors keep SQLite's text alone.
 */
QString lastError(sqlite3 *db)
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    QString reason;
    const int errnoValue = sqlite3_system_errno(db);
    // Open switches on extended result codes; the low byte is the basic code. SQLITE_IOERR_WRITE,
    // 778, gives 10, which is SQLITE_IOERR.
    switch (sqlite3_errcode(db) & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
        reason = QStringLiteral("Die Datenbankdatei ist schreibgeschützt, es kann nichts gespeichert werden.");
        break;
    case SQLITE_FULL:
        reason = QStringLiteral("Auf dem Datenträger der Datenbank ist kein Platz mehr frei.");
        break;
    case SQLITE_IOERR:
        // A file that reached its size limit (EFBIG) is as full as a full disk.
        if (errnoValue == ENOSPC || errnoValue == EFBIG || errnoValue == EDQUOT)
            reason = QStringLiteral("Auf dem Datenträger der Datenbank ist kein Platz mehr frei.");
        else if (errnoValue == EROFS || errnoValue == EACCES)
            reason = QStringLiteral("Die Datenbankdatei ist schreibgeschützt, es kann nichts gespeichert werden.");
        else
            reason = QStringLiteral("Die Datenbankdatei kann nicht gelesen oder geschrieben werden.");
        break;
    case SQLITE_CANTOPEN:
        reason = QStringLiteral("Die Datenbankdatei oder ihre Hilfsdatei kann nicht geöffnet werden.");
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        // This text must stay at the front of the message, as Open recognises a locked database by
        // it.
        reason = TSQLiteDatabase::LockedText();
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        reason = QStringLiteral("Die Datenbankdatei ist beschädigt.");
        break;
    default:
        return text;
    }
    return reason + QStringLiteral(" (") + text + QLatin1Char(')');
}

/** The value of a declared column type, brought into the form its ADO type promises (as normaliseColumn does). */
QVariant typedValue(sqlite3_stmt *stmt, int col, int type)
{
    QVariant v = readValue(stmt, col);
    if (type != AdoType::adEmpty)
        toColumnType(v, type);
    return v;
}

/** The parts of a stored date in UTF-8 (see StoredDateParts). */
bool storedDateParts(const unsigned char *s, int n, int (&parts)[6])
{
    return StoredDateParts(QByteArrayView(s, n), parts);
}

/**
 * A stored date appended as TField::AsString shows it (dd.MM.yyyy, then " HH:mm:ss" unless midnight,
 * or never without withTime); false, and nothing appended, for any other text.
 */
bool appendStoredDate(const unsigned char *s, int n, QString &text, bool withTime = true)
{
    int parts[6];
    if (!storedDateParts(s, n, parts))
        return false;
    const auto put = [&text, s](int from, int count) {
        for (int i = from; i < from + count; ++i)
            text += QLatin1Char(char(s[i]));
    };
    put(8, 2);
    text += QLatin1Char('.');
    put(5, 2);
    text += QLatin1Char('.');
    put(0, 4);
    if (withTime && (parts[3] != 0 || parts[4] != 0 || parts[5] != 0)) {
        text += QLatin1Char(' ');
        put(11, 8);
    }
    return true;
}

/** The rows of one prepared statement, stepped through as they are asked for. */
class TSQLiteRowReader : public TRowReader
{
public:
    TSQLiteRowReader(sqlite3 *db, sqlite3_stmt *stmt, QList<TColumnInfo> columns)
        : TRowReader(std::move(columns)), m_db(db), m_stmt(stmt)
    {
    }
    ~TSQLiteRowReader() override { sqlite3_finalize(m_stmt); }

    bool Next() override
    {
        if (m_done)
            return false;
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) {
            m_onRow = true;
            return true;
        }
        m_done = true;
        m_onRow = false;
        if (rc != SQLITE_DONE)
            SetError(lastError(m_db));
        return false;
    }

    bool IsNull(int column) const override { return sqlite3_column_type(current(column), column) == SQLITE_NULL; }

    QVariant Value(int column) const override { return typedValue(current(column), column, m_columns.at(column).Type); }

    void AppendText(int column, QString &text) const override
    {
        sqlite3_stmt *stmt = current(column);
        const int type = m_columns.at(column).Type;
        switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_NULL:
            return;
        case SQLITE_TEXT: {
            const auto *utf8 = sqlite3_column_text(stmt, column);
            const int n = sqlite3_column_bytes(stmt, column);
            if (!AdoType::IsDateType(type))
                appendUtf8(utf8, n, text);
            else if (!appendStoredDate(utf8, n, text))
                TRowReader::AppendText(column, text);
            return;
        }
        case SQLITE_INTEGER:
            if (type == AdoType::adEmpty || AdoType::IsIntegerType(type) || AdoType::IsTextType(type) ||
                AdoType::IsDateType(type)) {
                text += QString::number(sqlite3_column_int64(stmt, column));
                return;
            }
            break;
        default:
            break;
        }
        TRowReader::AppendText(column, text);
    }

    TStoredValue Stored(int column) const override
    {
        sqlite3_stmt *stmt = current(column);
        TStoredValue value;
        switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_NULL:
            value.Kind = TStoredValue::Null;
            break;
        case SQLITE_INTEGER:
            value.Kind = TStoredValue::Integer;
            value.IntegerValue = sqlite3_column_int64(stmt, column);
            break;
        case SQLITE_FLOAT:
            value.Kind = TStoredValue::Float;
            value.FloatValue = sqlite3_column_double(stmt, column);
            break;
        case SQLITE_TEXT: {
            value.Kind = TStoredValue::Text;
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
            value.Utf8 = QByteArrayView(text, sqlite3_column_bytes(stmt, column));
            break;
        }
        default:
            break;
        }
        return value;
    }

    bool AppendDate(int column, QString &text) const override
    {
        sqlite3_stmt *stmt = current(column);
        if (AdoType::IsDateType(m_columns.at(column).Type) && sqlite3_column_type(stmt, column) == SQLITE_TEXT &&
            appendStoredDate(sqlite3_column_text(stmt, column), sqlite3_column_bytes(stmt, column), text, false))
            return true;
        return TRowReader::AppendDate(column, text);
    }

    QDateTime DateTime(int column) const override
    {
        sqlite3_stmt *stmt = current(column);
        int parts[6];
        if (AdoType::IsDateType(m_columns.at(column).Type) && sqlite3_column_type(stmt, column) == SQLITE_TEXT &&
            storedDateParts(sqlite3_column_text(stmt, column), sqlite3_column_bytes(stmt, column), parts))
            return WandUhrZeit(QDate(parts[0], parts[1], parts[2]), QTime(parts[3], parts[4], parts[5]));
        return TRowReader::DateTime(column);
    }

    int Integer(int column, int fallback) const override
    {
        sqlite3_stmt *stmt = current(column);
        const int storage = sqlite3_column_type(stmt, column);
        if (storage == SQLITE_NULL)
            return fallback;
        if (storage == SQLITE_INTEGER && m_columns.at(column).Type != AdoType::adBoolean) {
            const sqlite3_int64 n = sqlite3_column_int64(stmt, column);
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
                return int(n);
        }
        return TRowReader::Integer(column, fallback);
    }

private:
    sqlite3_stmt *current(int column) const
    {
        if (!m_onRow)
            throw EDatabaseError(
                QStringLiteral("Kein aktueller Datensatz: die Position liegt vor dem ersten oder nach dem letzten"));
        if (column < 0 || column >= m_columns.size())
            throw EDatabaseError(QStringLiteral("Spaltennummer %1 gibt es nicht (die Abfrage hat %2 Spalten)")
                                     .arg(column)
                                     .arg(m_columns.size()));
        return m_stmt;
    }

    /** UTF-8 appended as UTF-16 in place, without a text in between. */
    void appendUtf8(const unsigned char *utf8, int n, QString &text) const
    {
        const qsizetype at = text.size();
        // A byte of UTF-8 never gives more than one code unit of UTF-16. The room grows by doubling, not by
        // the cell.
        if (text.capacity() < at + n)
            text.reserve(qMax(2 * text.capacity(), at + n));
        text.resize(at + n);
        QChar *out = text.data() + at;
        unsigned char any = 0;
        for (int i = 0; i < n; ++i)
            any |= utf8[i];
        if (any < 0x80) {
            // Plain ASCII, the most names: each byte is its character.
            for (int i = 0; i < n; ++i)
                out[i] = QChar(char16_t(utf8[i]));
            return;
        }
        QChar *end = m_decoder.appendToBuffer(out, QByteArrayView(utf8, n));
        text.resize(end - text.constData());
    }

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt;
    bool m_onRow = false;
    bool m_done = false;
    mutable QStringDecoder m_decoder{QStringDecoder::Utf8};
};

/** NOCASE: the German order of base/germanorder.h. */
int collateGerman(void *, int lenA, const void *a, int lenB, const void *b)
{
    return CompareGerman(QByteArrayView(static_cast<const char *>(a), lenA),
                         QByteArrayView(static_cast<const char *>(b), lenB));
}

} // namespace

int TSQLiteDatabase::CompareGerman(const QString &a, const QString &b)
{
    return ::CompareGerman(QStringView(a), QStringView(b));
}

// Must run before statements that rely on these names are compiled. Indexes on NOCASE columns are
// stored in this order, so after a change to the comparison rules existing files need a REINDEX.
bool TSQLiteDatabase::RegisterFunctions(sqlite3 *db)
{
    // NOCASE can only be replaced under SQLITE_UTF8 (the built-in one is registered so).
    bool ok = sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, collateGerman) == SQLITE_OK;
    // Deterministic holds because both functions depend on their arguments alone; SQLite may then
    // reuse a result for constant arguments.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Two registrations are needed, since LIKE with an ESCAPE clause calls the function with three
    // arguments.
    ok = ok && sqlite3_create_function(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(db, "mivo_add", 2, flags, nullptr, addFunction, nullptr, nullptr) == SQLITE_OK;
    return ok;
}

std::unique_ptr<TSQLiteDatabase> TSQLiteDatabase::Open(const QString &fileName, QString &error)
{
    if (fileName.trimmed().isEmpty()) {
        error = QStringLiteral("Es ist keine Datenbankdatei angegeben.");
        return nullptr;
    }
    const QFileInfo info(fileName);
    if (!info.exists()) {
        error = QStringLiteral("Die Datenbankdatei '%1' wurde nicht gefunden.").arg(fileName);
        return nullptr;
    }
    if (!info.isFile()) {
        error = QStringLiteral("'%1' ist keine Datei.").arg(fileName);
        return nullptr;
    }
    sqlite3 *raw = nullptr;
    // One connection serves one thread: SQLite need not lock it around every call.
    const int rc =
        sqlite3_open_v2(fileName.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<TSQLiteDatabase> db(new TSQLiteDatabase(raw));
    if (rc != SQLITE_OK) {
        error = QStringLiteral("Die Datenbankdatei '%1' kann nicht geöffnet werden: %2")
                    .arg(fileName, raw ? lastError(raw) : QString::fromUtf8(sqlite3_errstr(rc)));
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, BusyTimeoutMs);
    // A club's twenty years fill some 30 MB: SQLite's default cache of 2 MB would read the pages of the open
    // show's overview from the file again for every grid filled.
    sqlite3_exec(raw, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
    if (!RegisterFunctions(raw)) {
        error = lastError(raw);
        return nullptr;
    }
    // SQLite reads the file lazily: make sure now that it is a database.
    TQueryResult probe;
    QString probeError;
    if (!db->Query(QStringLiteral("SELECT count(*) FROM sqlite_master"), probe, probeError)) {
        if (probeError.startsWith(LockedText())) {
            error = probeError;
            return nullptr;
        }
        error = QStringLiteral("Die Datei '%1' ist keine gültige Datenbank: %2").arg(fileName, probeError);
        return nullptr;
    }
    return db;
}

const QString &TSQLiteDatabase::LockedText()
{
    static const QString text = QStringLiteral("Die Datenbank wird gerade von einem anderen Programm benutzt.");
    return text;
}

// The kept statements go first; with statements left over, sqlite3_close_v2 would only postpone
// closing the connection.
TSQLiteDatabase::~TSQLiteDatabase()
{
    for (sqlite3_stmt *stmt : std::as_const(m_prepared))
        sqlite3_finalize(stmt);
    if (m_db)
        sqlite3_close_v2(m_db);
}

// The true promises mivo_add and the collation, which holds because Open returns no connection
// without them.
TSqlDialect::TTarget TSQLiteDatabase::Target() const
{
    return {TSqlBackend::SQLite, true};
}

bool TSQLiteDatabase::run(const QString &sql, TQueryResult *result, QString &error)
{
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = utf8.constData();
    const char *end = tail + utf8.size();
    bool haveResult = false;
    while (tail < end) {
        sqlite3_stmt *stmt = nullptr;
        const char *next = nullptr;
        if (sqlite3_prepare_v2(m_db, tail, int(end - tail), &stmt, &next) != SQLITE_OK) {
            error = lastError(m_db);
            sqlite3_finalize(stmt);
            return false;
        }
        tail = next;
        if (!stmt)
            continue; // blanks or a comment
        const int columns = sqlite3_column_count(stmt);
        const bool collect = result && !haveResult && columns > 0;
        if (collect) {
            haveResult = true;
            result->Columns = columnsOf(stmt);
            result->Rows.clear();
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (!collect)
                continue;
            std::vector<QVariant> row;
            row.reserve(size_t(columns));
            for (int c = 0; c < columns; ++c)
                row.push_back(readValue(stmt, c));
            result->Rows.push_back(std::move(row));
        }
        if (rc != SQLITE_DONE) {
            error = lastError(m_db);
            sqlite3_finalize(stmt);
            return false;
        }
        sqlite3_finalize(stmt);
    }
    if (result) {
        if (!haveResult) {
            error = QStringLiteral("Die Anweisung liefert keine Datensätze.");
            return false;
        }
        for (int c = 0; c < result->Columns.size(); ++c)
            normaliseColumn(*result, c);
    }
    return true;
}

std::unique_ptr<TRowReader> TSQLiteDatabase::Read(const QString &sql, QString &error)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, &tail) != SQLITE_OK) {
        error = lastError(m_db);
        sqlite3_finalize(stmt);
        return nullptr;
    }
    const QByteArray rest = QByteArray(tail).trimmed();
    const int columns = stmt ? sqlite3_column_count(stmt) : 0;
    if (columns == 0 || !(rest.isEmpty() || rest == ";")) {
        // Not one plain query: run as a whole, the way Query does.
        sqlite3_finalize(stmt);
        return TDbBackend::Read(sql, error);
    }
    return std::make_unique<TSQLiteRowReader>(m_db, stmt, columnsOf(stmt));
}

bool TSQLiteDatabase::ExecuteParams(const QString &sql, const QVariantList &values, QString &error)
{
    sqlite3_stmt *stmt = m_prepared.value(sql);
    if (!stmt) {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
                SQLITE_OK ||
            !stmt) {
            error = stmt ? lastError(m_db) : QStringLiteral("Die Anweisung ist leer.");
            sqlite3_finalize(stmt);
            return false;
        }
        m_prepared.insert(sql, stmt);
    }
    if (sqlite3_bind_parameter_count(stmt) != values.size()) {
        error = QStringLiteral("Die Anweisung erwartet %1 Werte, erhalten hat sie %2.")
                    .arg(sqlite3_bind_parameter_count(stmt))
                    .arg(values.size());
        return false;
    }
    int rc = SQLITE_OK;
    // Texts go as UTF-8, in which the program's database files keep them (no conversion inside SQLite), and stay
    // here until the statement has run.
    std::vector<QByteArray> texts;
    texts.reserve(size_t(values.size()));
    for (int i = 0; i < values.size() && rc == SQLITE_OK; ++i) {
        const QVariant &value = values[i];
        if (!value.isValid() || value.isNull()) {
            rc = sqlite3_bind_null(stmt, i + 1);
            continue;
        }
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(stmt, i + 1, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, i + 1, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob64(stmt, i + 1, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            texts.push_back(value.toString().toUtf8());
            rc = sqlite3_bind_text(stmt, i + 1, texts.back().constData(), int(texts.back().size()), SQLITE_STATIC);
            break;
        }
        }
    }
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
    }
    if (rc != SQLITE_DONE)
        error = lastError(m_db);
    // Reset at once: a kept statement must hold no lock and no value after its run.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

bool TSQLiteDatabase::Execute(const QString &sql, QString &error)
{
    return run(sql, nullptr, error);
}

// Counts the last completed INSERT, UPDATE or DELETE on this connection. Other statements do not
// set it back to 0, so it should be read straight after the change in question.
long long TSQLiteDatabase::RowsAffected() const
{
    return sqlite3_changes64(m_db);
}

// Fails when no statement in sql has columns. After a failure result may hold part of the rows and
// must not be used.
bool TSQLiteDatabase::Query(const QString &sql, TQueryResult &result, QString &error)
{
    return run(sql, &result, error);
}

// A plain BEGIN takes no lock yet; the first access to the data does, so a locked database can
// show up only later. SQLite does not nest transactions, and a second BEGIN fails.
bool TSQLiteDatabase::Begin(QString &error)
{
    return run(QStringLiteral("BEGIN"), nullptr, error);
}

// If the database is busy the transaction stays open, so Commit can be tried again or Rollback
// called.
bool TSQLiteDatabase::Commit(QString &error)
{
    return run(QStringLiteral("COMMIT"), nullptr, error);
}

// Fails when no transaction is open, which can also be so after an error such as a full disk,
// where SQLite may have rolled back by itself.
bool TSQLiteDatabase::Rollback(QString &error)
{
    return run(QStringLiteral("ROLLBACK"), nullptr, error);
}
