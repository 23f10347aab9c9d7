#include "exchange/postgresrows.h"

#include "data/recordset.h"
#include "data/zradotable.h"
#include "exchange/backupfile.h"

#include <QHash>
#include <algorithm>

using namespace BackupLiterals;

namespace {

/** The catalogue's word on each column of table in the connection's schema. */
QString columnTypesSQL(const QString &table)
{
    QString name = table;
    name.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("SELECT a.attname::text, format_type(a.atttypid, a.atttypmod), t.typname::text, "
                          "t.typcategory::text, t.typdelim::text, CASE WHEN t.typarray <> 0 THEN 1 ELSE 0 END "
                          "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_type t ON t.oid = a.atttypid "
                          "WHERE a.attnum > 0 AND NOT a.attisdropped AND a.attrelid = (SELECT c.oid FROM "
                          "pg_catalog.pg_class c JOIN pg_catalog.pg_namespace s ON s.oid = c.relnamespace "
                          "WHERE c.relname = '") +
           name + QStringLiteral("' AND s.nspname = current_schema())");
}

bool isIntegerText(QStringView text)
{
    const QStringView digits = text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
    return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
}

/** -0, -0.0, -0e5: the server reads the literal as a number without sign, a floating column's input keeps it. */
bool isNegativeZero(QStringView text)
{
    if (!text.startsWith(QLatin1Char('-')))
        return false;
    for (const QChar c : text.mid(1)) {
        if (c == u'e' || c == u'E')
            break;
        if (c.isDigit() && c != u'0')
            return false;
    }
    return true;
}

/** Appends text as a quoted element of an array literal. */
void appendElement(QString &array, QStringView text)
{
    array += QLatin1Char('"');
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            array += QLatin1Char('\\');
        array += c;
    }
    array += QLatin1Char('"');
}

} // namespace

TPostgresRows::TPostgresRows(TZrADOTable &db, const QString &table, const QStringList &columns) : m_db(db)
{
    struct TColumnType
    {
        QString name;
        TKind kind;
    };
    QHash<QString, TColumnType> types;
    {
        std::unique_ptr<TRecordset> rs = m_db.OpenSQL(columnTypesSQL(table));
        if (!rs)
            return;
        try {
            for (; !rs->Eof(); rs->MoveNext()) {
                const TFields &f = rs->Fields();
                const QString typeName = f.Item(1).AsString();
                const QString plainType = f.Item(2).AsString();
                // Only element types that read each element with the type's own input, delimited by commas.
                if (typeName.contains(QLatin1Char('"')) || f.Item(3).AsString() == u"A" ||
                    f.Item(4).AsString() != u"," || f.Item(5).AsInteger() == 0)
                    continue;
                TKind kind = TKind::TextOnly;
                if (plainType == u"int2" || plainType == u"int4" || plainType == u"int8")
                    kind = TKind::Integer;
                else if (plainType == u"numeric" || plainType == u"float4" || plainType == u"float8")
                    kind = TKind::Decimal;
                types.insert(f.Item(0).AsString(), {typeName, kind});
            }
        } catch (const EDatabaseError &) {
            return;
        }
    }
    QStringList names;
    QStringList casts;
    for (const QString &column : columns) {
        const auto found = types.constFind(column);
        if (found == types.constEnd())
            return;
        names << TBackupFile::FormatName(column);
        casts << QStringLiteral("CAST(? AS %1 ARRAY)").arg(found->name);
        m_kinds.push_back(found->kind);
    }
    m_sql = QStringLiteral("INSERT INTO ") + TBackupFile::FormatName(table) + QStringLiteral(" (") +
            names.join(QLatin1Char(',')) + QStringLiteral(") SELECT * FROM unnest(") + casts.join(QLatin1Char(',')) +
            QLatin1Char(')');
    m_arrays.resize(m_kinds.size());
    m_usable = !m_kinds.empty();
    Clear();
}

void TPostgresRows::Clear()
{
    for (QString &array : m_arrays) {
        array.resize(0); // keeps its room for the next set
        array += QLatin1Char('{');
    }
    m_rows = 0;
    m_size = 0;
}

bool TPostgresRows::Append(const QString &statement, int from)
{
    m_reader.read(statement, from, int(statement.size()));
    if (!readValues(m_reader, m_values) || m_values.size() != m_kinds.size())
        return false;
    // First whether every value goes as an element just as its literal goes, so that a refused row leaves no part.
    m_escapes.resize(m_values.size());
    for (size_t c = 0; c < m_values.size(); ++c) {
        const TValue &v = m_values[c];
        if (v.kind == TValue::Escape) {
            // The stored text the rewriter makes of the escape.
            QVariant text;
            if (!parameterValue(v, text))
                return false;
            m_escapes[c] = text.toString();
            continue;
        }
        if (v.kind != TValue::Number && v.kind != TValue::Boolean)
            continue;
        // A literal number is a number to the server, an element is the column's input: in a text column 007
        // would keep its zeros, in an integer column 1.5 would be refused where the literal is rounded.
        if (m_kinds[c] == TKind::TextOnly || (m_kinds[c] == TKind::Integer && !isIntegerText(v.text())) ||
            (m_kinds[c] == TKind::Decimal && isNegativeZero(v.text())))
            return false;
    }
    for (size_t c = 0; c < m_values.size(); ++c) {
        const TValue &v = m_values[c];
        QString &array = m_arrays[c];
        const qsizetype before = array.size();
        if (m_rows > 0)
            array += QLatin1Char(',');
        switch (v.kind) {
        case TValue::Null:
            array += QLatin1String("NULL");
            break;
        case TValue::Number:
        case TValue::Boolean:
            array += v.text();
            break;
        case TValue::Text:
            appendElement(array, textContent(v.text()));
            break;
        case TValue::Escape:
            appendElement(array, m_escapes[c]);
            break;
        }
        m_size += array.size() - before;
    }
    ++m_rows;
    return true;
}

bool TPostgresRows::Insert(const QString &shown)
{
    m_parameters.clear();
    for (QString &array : m_arrays) {
        array += QLatin1Char('}');
        m_parameters << QVariant(array);
    }
    const bool done = m_db.execParams(m_sql, m_parameters, shown);
    m_parameters.clear();
    Clear();
    return done;
}
