#pragma once
/**
 * The record-object base: one object stands for one row of one table. A
 * subclass registers its columns in its constructor; the base loads the row
 * by its key, keeps every column as text, writes it back with a generated
 * INSERT or UPDATE and deletes rows by key.
 */

#include <QByteArray>
#include <QString>
#include <exception>
#include <memory>
#include <vector>

class TZrADOTable;
class TRecordset;

/** Column kinds of a registered column. */
enum TSqlFieldKind : quint8 {
    sqlText = 0,
    sqlInteger = 1,
    sqlDecimal = 2,
    sqlDate = 3,
    sqlDateTime = 4,
};

/**
 * Raised when code asks a record object for a column it never registered.
 * This is a programming error; it is not turned into LastError.
 */
class EFeldNichtGefunden : public std::exception
{
public:
    explicit EFeldNichtGefunden(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    /** The German message, e.g. "TTier: Feld Farbe nicht gefunden!". */
    const QString &Message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

/**
 * One registered column of a record object. Value holds the column in its
 * internal text form: integers as digits, decimals with a comma, dates as
 * "DD.MM.YYYY", date-times as "DD.MM.YYYY HH:NN:SS" (or a date alone).
 * Loaded holds, in the same form, what the row held when the object last
 * read or wrote it.
 */
class TSqlObjItem
{
public:
    /** Registers a column; the name is kept in lower case and Value starts as defaultValue. */
    TSqlObjItem(const QString &name, quint8 typ, const QString &defaultValue);

    /** Value := Default. */
    void Reset();

    /**
     * The value as shown to the user: a date column normalised to "DD.MM.YYYY"
     * (empty stays empty), every other kind unchanged. Throws EConvertError for
     * a date column whose value is no date.
     */
    QString AsText() const;

    /**
     * The literal written into generated statements: quoted text with doubled
     * apostrophes, integers unquoted, decimals with a point, dates and
     * date-times as ODBC escapes {d '...'} / {ts '...'}. Throws EConvertError
     * when a date or date-time column holds no valid date (also when empty).
     */
    QString AsSQL() const;

    /**
     * Takes a value read from the database as text: decimals get a comma,
     * dates and date-times are brought into the internal form. Throws
     * EConvertError when a date column's text is no date.
     */
    void SetFromDB(const QString &text);

    /**
     * The condition under which the row still holds Loaded in this column,
     * for the WHERE clause of an update: name=literal, and for a date-time
     * the whole second (a value stored with milliseconds is read without
     * them). Throws EConvertError as AsSQL does.
     */
    QString LoadedCondition() const;

    QString Name;
    QString Value;
    quint8 Typ;
    QString Default;
    /** The value as the row held it when last read or written; Reset sets it to Default. */
    QString Loaded;

private:
    /** The literal of value in this column's kind (see AsSQL). */
    QString Literal(const QString &value) const;
};

/**
 * Base of every record class. Reaches the database only through the
 * connection given at creation (not owned). Every database failure becomes
 * a false result and a German text in LastError that begins with the class
 * name; asking for an unregistered column throws EFeldNichtGefunden.
 */
class TSqlObj
{
public:
    /** Stores the connection, the key column and the table; ID starts at -1. */
    TSqlObj(TZrADOTable &db, const QString &keyField, const QString &tableName);
    virtual ~TSqlObj();
    TSqlObj(const TSqlObj &) = delete;
    TSqlObj &operator=(const TSqlObj &) = delete;

    /** The record class's name, used at the start of its messages ("TTier"). */
    virtual QString ClassName() const;
    /** What the record is called in messages, with its article: "Der Aussteller", "Die Ausstellung". */
    virtual QString Benennung() const;

    /** ID := -1 and every column back to its default. */
    virtual void Clear();
    /** Takes ID and every registered column from the current row of rs; the row is not moved. */
    virtual bool LoadFromRecordset(TRecordset &rs);
    /**
     * Inserts the object as a new row (ID < 0) and finds the generated key
     * again, or updates the row ID, but only while the row still holds what
     * this object loaded: when another desk has changed or deleted it since,
     * nothing is written and the result is false with a German message in
     * LastError. After a successful save the values written count as loaded.
     * Throws EConvertError when a date column cannot be written; nothing is
     * written then.
     */
    virtual bool Save();
    /** Deletes the row with key id; ID is not changed. */
    virtual bool Delete(int id);

    /** Clear, then (for id >= 0) reads the row with key id. */
    bool Load(int id);

    /** The first column named name, without regard to case, or nullptr. */
    TSqlObjItem *FieldByName(const QString &name) const;
    /** Column by position from 0, in registration order. */
    TSqlObjItem &Items(int index) const;
    /** Number of registered columns. */
    int Count() const { return int(m_fields.size()); }

    /** The column's AsText; throws EFeldNichtGefunden for an unregistered column. */
    QString GetValue(const QString &name) const;
    /** Sets the column's Value unchanged (internal text form); throws EFeldNichtGefunden when unregistered. */
    void SetValue(const QString &name, const QString &text);

    /** Runs a statement on the record's connection; on failure LastError := ClassName + ": " + the connection's text.
     */
    bool execSQL(const QString &sql);
    /** Opens a query on the record's connection; on failure nullptr and LastError as for execSQL. */
    std::unique_ptr<TRecordset> OpenSQL(const QString &sql);

    /** The connection the record works on. */
    TZrADOTable &DB() const { return *m_db; }

    /** The message of a save refused because another desk changed or deleted the row (begins with ClassName). */
    QString GeaendertText() const;

    /** Name of the identity key column, as passed at creation. */
    const QString KeyField;
    /** Key of the row; -1 while the object stands for no stored row. */
    int ID = -1;
    /** Text of the last failure. */
    QString LastError;
    /** Name of the table, as passed at creation. */
    const QString TableName;

protected:
    /** Registers a column (subclass constructors only); its Value starts as defaultValue. */
    void AddField(const QString &name, quint8 typ, const QString &defaultValue = QString());

    /** The column's value converted to an integer; throws EConvertError when it is none. */
    int IntValue(const QString &name) const;

    /** Every column's Loaded := its Value: the row now holds what the object holds. */
    void TakeValuesAsLoaded();

private:
    TZrADOTable *m_db;
    std::vector<std::unique_ptr<TSqlObjItem>> m_fields;
};

/** Reads a whole decimal number (optional minus sign); throws EConvertError otherwise. */
int TextZuInt(const QString &text);
