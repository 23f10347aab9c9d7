#pragma once

#include <QString>
#include <memory>
#include <vector>

class TRecordset;
class TZrADOTable;
struct lxw_workbook;
struct lxw_worksheet;

/** One named value of a data row. */
class TPlxDataValue
{
public:
    /** The column name in upper case. */
    QString Name;
    /** The value as text. */
    QString Text;
};

/** One data row: its values in the order of the result set's columns, and the page it is printed on. */
class TPlxDataRow
{
public:
    /** True when the row holds a value of that name (compared case-insensitively). */
    bool HasValue(const QString &name) const;
    /** The value of that name (compared case-insensitively); null when there is none. */
    const TPlxDataValue *FindValue(const QString &name) const;
    /** The value of that name; a new empty value with the upper-cased name is appended when there is none. */
    TPlxDataValue &ValueByName(const QString &name);

    std::vector<std::unique_ptr<TPlxDataValue>> Values;
    /** Page on which the row is printed; 0 until pagination. */
    int Page = 0;
};

/**
 * What a template reads: data rows, each a set of named text values, and the
 * computed values of a document. Each document has a subclass that knows its
 * SQL text, its keys and its computed values. The interpreter walks the rows
 * page by page and asks FieldValue for every field reference.
 */
class TPrintData
{
public:
    TPrintData(const QString &title, bool portrait, bool excelExport);
    virtual ~TPrintData();
    TPrintData(const TPrintData &) = delete;
    TPrintData &operator=(const TPrintData &) = delete;

    /** Writes the document into a new workbook and its first worksheet. The base class writes nothing. */
    virtual void ExportExcel(lxw_workbook *workbook, lxw_worksheet *worksheet);
    /** Runs once after all rows are loaded. The base class does nothing. */
    virtual void AfterLoad();
    /** Loads the rows (a subclass formats its SQL text and calls LoadFromSql). */
    virtual bool Load() = 0;
    /** Supplies a computed value; false when name is none of the subclass's names. The base class has none. */
    virtual bool CustomValue(const QString &name, QString &text);
    /**
     * Names the result set's current row for a message (the cat, its cage
     * number and its exhibitor); empty when there is nothing to name. The
     * base class names nothing.
     */
    virtual QString RowDescription(const TRecordset &rs);

    /**
     * Appends one row for every row of the result of sql, opened through
     * the data source's connection, then runs AfterLoad. False with the
     * connection's LastError in ErrorText when the query cannot be opened.
     * A NULL column raises the conversion's EDatabaseError, its message led
     * by RowDescription of the failing row; the rows read before it stay.
     */
    bool LoadFromSql(const QString &sql);

    /**
     * The value of name: a computed value first, then the current row's
     * column. False when neither has it; text is then "Unknown Field \"name\""
     * or, without a current row, "EOF or unknown Field \"name\"".
     */
    bool FieldValue(const QString &name, QString &text);

    /** Makes the first row whose Page is at least page current (the row count when none); -1 for the first row. */
    void SeekPage(int page);
    /** Current is at or beyond the row count. */
    bool Eof() const;
    /** Current lies on a row. */
    bool HasRow() const;
    /** Moves to the next row unless Eof. */
    void Next();
    /** The row at Current; only while HasRow. */
    TPlxDataRow &CurrentRow();

    /** The connection rows are loaded through; by default the settings' Optionen.DB(). Not owned. */
    void SetConnection(TZrADOTable *connection) { m_connection = connection; }
    /** The connection rows are loaded through. */
    TZrADOTable &Connection();

    QString Title;
    bool Portrait;
    bool ExcelExport;
    std::vector<std::unique_ptr<TPlxDataRow>> Rows;
    int Current = 0;
    QString ErrorText;

private:
    TZrADOTable *m_connection = nullptr;
};

/** Upper-cases the letters a to z only, the way names of data values are compared. */
QString PlxUpperName(const QString &name);

/** PlxUpperName(name) == upperName, compared in place without the upper-cased copy. */
bool PlxNameEquals(const QString &name, const QString &upperName);
