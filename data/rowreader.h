#pragma once

#include "data/recordset.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

/** A value as the back end stores it, before any conversion: valid until its reader moves on. */
struct TStoredValue
{
    enum TKind { Unknown, Null, Integer, Float, Text };
    /** Unknown: the back end keeps no such form, the value is to be had through TRowReader::Value. */
    TKind Kind = Unknown;
    qint64 IntegerValue = 0;
    double FloatValue = 0;
    /** The text as UTF-8 (not checked to be valid). */
    QByteArrayView Utf8;
};

/**
 * The rows of one query read forward, one at a time, as the back end steps
 * through them: for filling a grid or writing a file, where a scrollable
 * result set would first copy every value. A fresh reader stands before the
 * first row; the reading loop is "while (reader->Next()) { ... }", then
 * Failed() tells whether the rows ended or a fault stopped them.
 *
 * Values follow the rules of TRecordset and TField (types by the columns'
 * declared types, texts as AsString shows them), with one difference: a
 * computed column (no declared type) is not typed by all of its rows, each
 * value comes as the back end gives it (so an integer stays an integer in a
 * column that also holds texts). Made by TZrADOTable::OpenReader; use from
 * the user-interface thread only.
 */
class TRowReader
{
public:
    virtual ~TRowReader() = default;
    TRowReader(const TRowReader &) = delete;
    TRowReader &operator=(const TRowReader &) = delete;

    /** The SQL text the reader was opened with. */
    const QString &Source() const { return m_source; }
    void SetSource(const QString &sql) { m_source = sql; }

    /** The columns with their names and types. */
    const QList<TColumnInfo> &Columns() const { return m_columns; }
    /** Index of the named column without regard to case; throws EDatabaseError "Spalte '…' nicht gefunden". */
    int Column(const QString &name) const;

    /** Moves to the next row: false after the last one or when reading failed (see Failed). */
    virtual bool Next() = 0;
    /** True when reading stopped at a fault; Error() holds the back end's reason. */
    bool Failed() const { return !m_error.isEmpty(); }
    const QString &Error() const { return m_error; }

    /** True when the current row holds NULL in column. */
    virtual bool IsNull(int column) const = 0;
    /** The value as TField::Value gives it: null, qlonglong, double, QDateTime, bool, QString or QByteArray. */
    virtual QVariant Value(int column) const = 0;
    /** Appends the value as TField::AsString gives it; NULL appends nothing. */
    virtual void AppendText(int column, QString &text) const;
    /** The value as the back end stores it; Unknown where it keeps no such form (the default). */
    virtual TStoredValue Stored(int column) const;
    /** The value as TField::AsString gives it; empty for NULL. */
    QString Text(int column) const;
    /** When the value is a date (and time), appends its date as dd.MM.yyyy and gives true; otherwise false. */
    virtual bool AppendDate(int column, QString &text) const;
    /** The value as TField::AsInteger gives it; fallback for NULL. Throws EDatabaseError as AsInteger does. */
    virtual int Integer(int column, int fallback = -1) const;
    /** The value as TField::AsDateTime gives it; invalid for NULL. Throws EDatabaseError as AsDateTime does. */
    virtual QDateTime DateTime(int column) const;

protected:
    explicit TRowReader(QList<TColumnInfo> columns) : m_columns(std::move(columns)) {}
    void SetError(const QString &error) { m_error = error; }

    QList<TColumnInfo> m_columns;

private:
    QString m_source;
    QString m_error;
};

/** A reader over rows already read whole (the way of back ends that read nothing forward). */
std::unique_ptr<TRowReader> ReaderOverResult(TQueryResult result);
