#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

/**
 * ADO data-type codes as the result set reports them in TField::Type().
 * Callers format by these codes (list window, backup).
 */
namespace AdoType {
constexpr int adEmpty = 0;
constexpr int adSmallInt = 2;
constexpr int adInteger = 3;
constexpr int adSingle = 4;
constexpr int adDouble = 5;
constexpr int adCurrency = 6;
constexpr int adDate = 7;
constexpr int adBoolean = 11;
constexpr int adDecimal = 14;
constexpr int adTinyInt = 16;
constexpr int adUnsignedTinyInt = 17;
constexpr int adBigInt = 20;
constexpr int adBinary = 128;
constexpr int adChar = 129;
constexpr int adWChar = 130;
constexpr int adNumeric = 131;
constexpr int adDBDate = 133;
constexpr int adDBTime = 134;
constexpr int adDBTimeStamp = 135;
constexpr int adVarChar = 200;
constexpr int adLongVarChar = 201;
constexpr int adVarWChar = 202;
constexpr int adLongVarWChar = 203;
constexpr int adVarBinary = 204;
constexpr int adLongVarBinary = 205;

/** True for 7, 133, 134, 135. */
bool IsDateType(int type);
/** True for 8, 129, 130, 200 to 203. */
bool IsTextType(int type);
/** True for the integer codes 2, 3, 16 to 21. */
bool IsIntegerType(int type);
/** True for 4, 5, 6, 14, 131, 139. */
bool IsFloatType(int type);
} // namespace AdoType

/**
 * Raised when a database value cannot be used as asked: a NULL converted to
 * text, number or Boolean, a text that is no number or date, a column name
 * that is not in the result set, reading a row while the position is after
 * the last row, or a search criterion that cannot be understood. Message()
 * is a German text meant for the user; the window that started the operation
 * catches it and shows it.
 */
class EDatabaseError : public std::exception
{
public:
    explicit EDatabaseError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    /** The German message, e.g. "Spalte 'Nachname' nicht gefunden". */
    const QString &Message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

/**
 * The conversions of a database value that TField offers, for a value of the
 * column name (named in the messages): the same rules wherever a value is read.
 */
namespace DbValue {
/** See TField::AsString. */
QString AsString(const QVariant &value, const QString &name);
/** See TField::AsInteger. */
int AsInteger(const QVariant &value, const QString &name);
/** See TField::AsFloat. */
double AsFloat(const QVariant &value, const QString &name);
/** See TField::AsDateTime. */
QDateTime AsDateTime(const QVariant &value, const QString &name);
/** See TField::AsBoolean. */
bool AsBoolean(const QVariant &value, const QString &name);
} // namespace DbValue

/** Name and ADO type of one result column. */
struct TColumnInfo
{
    QString Name;
    int Type = AdoType::adEmpty;
};

/** Columns and all rows of one query, as the back end delivered them. */
struct TQueryResult
{
    QList<TColumnInfo> Columns;
    std::vector<std::vector<QVariant>> Rows;
};

class TRecordset;

/**
 * One column of a result set, read at the result set's current row. A light
 * handle: it stays valid as long as its result set and follows MoveNext.
 */
class TField
{
public:
    TField(const TRecordset *recordset, int index) : m_recordset(recordset), m_index(index) {}

    /** Column name or alias as the server returned it. */
    QString Name() const;
    /** ADO data-type code of the column (see AdoType). */
    int Type() const;
    /** Zero-based place of the column in the select list. */
    int Index() const { return m_index; }

    /**
     * The value in the current row: a null QVariant for SQL NULL, otherwise
     * qlonglong, double, QDateTime, bool or QString (an empty text is not NULL).
     * Throws EDatabaseError when there is no current row.
     */
    QVariant Value() const;
    /** True when the current row holds NULL in this column. */
    bool IsNull() const;

    /**
     * The value as text with fixed German conventions: integers in decimal,
     * floating values with a decimal comma and no thousands separator, dates
     * as dd.MM.yyyy followed by " HH:mm:ss" unless the time is midnight.
     * Throws EDatabaseError for NULL.
     */
    QString AsString() const;
    /** The value as 32-bit integer; text is read as a decimal number. Throws EDatabaseError for NULL or non-numbers. */
    int AsInteger() const;
    /** The value as floating number; text accepts a decimal comma or point. Throws EDatabaseError for NULL or
     * non-numbers. */
    double AsFloat() const;
    /** The value as date and time; text is read as German (dd.MM.yyyy[ HH:mm:ss]) or ISO date. Throws EDatabaseError
     * for NULL. */
    QDateTime AsDateTime() const;
    /** The value as Boolean: numbers are true when not 0; texts "J", "Y", "1", "true", "wahr" are true. Throws for
     * NULL. */
    bool AsBoolean() const;

private:
    const TRecordset *m_recordset;
    int m_index;
};

/** The columns of a result set, by zero-based index or by name without regard to case. */
class TFields
{
public:
    explicit TFields(const TRecordset *recordset) : m_recordset(recordset) {}

    /** Number of columns. */
    int Count() const;
    /** The column at index; throws EDatabaseError when out of range. */
    TField Item(int index) const;
    /** The first column of that name (without regard to case); throws EDatabaseError when there is none. */
    TField Item(const QString &name) const;
    /** Index of the named column, -1 when there is none. */
    int IndexOf(const QString &name) const;

private:
    const TRecordset *m_recordset;
};

/**
 * The rows of one query, read completely into memory (a client-side cursor):
 * scrollable, with an exact RecordCount, searchable with Find. A freshly
 * opened result set stands on its first row; the reading loop is
 * "while (!rs->Eof()) { ...; rs->MoveNext(); }". Results are made by
 * TZrADOTable::OpenSQL / OpenSQLReadOnly; use from the user-interface thread only.
 */
class TRecordset
{
public:
    /** Runs the query again; false and a message text when it fails. */
    using TRequery = std::function<bool(TQueryResult &result, QString &error)>;

    TRecordset(QString source, TQueryResult result, TRequery requery);
    TRecordset(const TRecordset &) = delete;
    TRecordset &operator=(const TRecordset &) = delete;

    /** The SQL text the result set was opened with. */
    const QString &Source() const { return m_source; }

    /** True when the position is after the last row (at once for an empty result) or the result set is closed. */
    bool Eof() const;
    /** True when the position is before the first row (only after MovePrevious from the first row) or the set is empty.
     */
    bool Bof() const;
    /** Moves to the next row; after the last row Eof becomes true. */
    void MoveNext();
    /** Moves to the previous row; before the first row Bof becomes true. */
    void MovePrevious();
    /** Moves to the first row. */
    void MoveFirst();
    /** Moves to the last row. */
    void MoveLast();

    /**
     * Runs the query again and replaces the rows by the new result, then
     * stands on the first row. On failure the result set becomes empty, the
     * connection reports the error (as OpenSQL does) and the result is false.
     */
    bool Requery();

    /** Exact number of rows (0 for an empty result). */
    int RecordCount() const;

    /** The columns. */
    const TFields &Fields() const { return m_fields; }

    /**
     * Searches forward from the current row (included) for the first row that
     * matches criteria, as the list window builds it: "Name=value",
     * "Name='value'" or "Name like 'prefix%'" (text compared without regard
     * to case; numbers compared as numbers; a quoted value against a date
     * column read as a German date). Stands on that row and returns true, or
     * after the last row (Eof) and returns false. Throws EDatabaseError for a
     * criteria text it cannot read or an unknown column.
     */
    bool Find(const QString &criteria);

    /** One-based number of the current row; -3 (adPosEOF) after the last row, -2 (adPosBOF) before the first. */
    int AbsolutePosition() const;
    /** Moves to the one-based row position; out of range positions go to Eof. */
    void SetAbsolutePosition(int position);

    /** Ends the use of the result set: frees the rows; Eof is true afterwards. Closing twice is harmless. */
    void Close();
    /** True until Close. */
    bool IsOpen() const { return m_open; }

    // Used by TField.
    const QList<TColumnInfo> &Columns() const { return m_result.Columns; }
    const QVariant &CurrentValue(int index) const;

private:
    QString m_source;
    TQueryResult m_result;
    TRequery m_requery;
    TFields m_fields;
    int m_position = 0; // zero-based row; Rows.size() means Eof, -1 means Bof
    bool m_open = true;
};
