/*
 * Maps one table row to a list of typed text fields and builds the SQL to load, insert, update and
 * delete it. A derived class registers its columns with AddField before anything else is called.
 * Each field carries its current Value and the Loaded value last known from the database; SetValue
 * changes only the first. Save inserts when ID is negative, otherwise it updates on condition that
 * the row still matches the Loaded values. Database errors arrive in LastError with the class name
 * in front.
 */
#include "records/sqlobj.h"

#include "base/textfunctions.h"
#include "data/recordset.h"
#include "data/zradotable.h"

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The message of a failed conversion, whatever layer raised it.
QString ErrorText(const std::exception &e)
{
    if (const auto *convert = dynamic_cast<const EConvertError *>(&e))
        return convert->Message();
    return QString::fromUtf8(e.what());
}

} // namespace

// Surrounding blanks are allowed, so " 42 " gives 42. Empty text, "4,5" and numbers beyond the
// range of int throw EConvertError. The fixed base 10 reads "010" as ten.
int TextZuInt(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' ist kein gültiger ganzzahliger Wert").arg(text));
    return value;
}

// --- TSqlObjItem ---

TSqlObjItem::TSqlObjItem(const QString &name, quint8 typ, const QString &defaultValue)
    : Name(name.toLower()), Value(defaultValue), Typ(typ), Default(defaultValue), Loaded(defaultValue)
{
}

void TSqlObjItem::Reset()
{
    Value = Default;
    // Loaded goes back too, so that nothing of the former row remains to be compared with.
    Loaded = Default;
}

QString TSqlObjItem::AsText() const
{
    // A date is brought into the one form DatumText writes, whatever form was set. Empty text is
    // passed through, as the conversion would throw on it.
    if (Typ == sqlDate && !Value.isEmpty())
        return DatumText(TextZuDatum(Value));
    return Value;
}

QString TSqlObjItem::AsSQL() const
{
    return Literal(Value);
}

QString TSqlObjItem::Literal(const QString &value) const
{
    switch (Typ) {
    case sqlInteger:
        return value;
    case sqlDecimal:
        // A decimal comma would separate two values in an INSERT list: "147,5" has to go out as
        // 147.5.
        return ErsetzeAlle(value, QStringLiteral(","), QStringLiteral("."));
    case sqlDate:
        // TextZuDatum also rejects the empty value with its conversion error.
        return QStringLiteral("{d '%1'}").arg(TextZuDatum(value).toString(QStringLiteral("yyyy-MM-dd")));
    // The ODBC escape forms {d ...} and {ts ...} do not depend on the date format set on the
    // server.
    case sqlDateTime:
        return QStringLiteral("{ts '%1'}").arg(TextZuDatumZeit(value).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    default:
        return QLatin1Char('\'') + ErsetzeAlle(value, QStringLiteral("'"), QStringLiteral("''")) + QLatin1Char('\'');
    }
}

// Gives the part of the WHERE clause that is true while the column still holds the loaded value.
// Literals carry whole seconds only, so a time is compared as a range of one second: loaded as
// 14:05:09, it matches from 14:05:09 up to but not including 14:05:10. A column holding
// 14:05:09.320 is thus still found.
QString TSqlObjItem::LoadedCondition() const
{
    // A number column read as empty text (a file database keeps what it was given) has no number literal.
    if ((Typ == sqlInteger || Typ == sqlDecimal) && Loaded.isEmpty())
        return Name + QStringLiteral("=''");
    if (Typ != sqlDateTime)
        return Name + QLatin1Char('=') + Literal(Loaded);
    const QDateTime loaded = TextZuDatumZeit(Loaded);
    return Name + QStringLiteral(">=") + Literal(Loaded) + QStringLiteral(" AND ") + Name + QLatin1Char('<') +
           QStringLiteral("{ts '%1'}").arg(loaded.addSecs(1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void TSqlObjItem::SetFromDB(const QString &text)
{
    switch (Typ) {
    case sqlDecimal:
        // Values are kept with a decimal comma, as they are shown; Literal turns it back into a
        // point for the statement.
        Value = ErsetzeAlle(text, QStringLiteral("."), QStringLiteral(","));
        break;
    case sqlDate:
        Value = DatumText(TextZuDatum(text));
        break;
    case sqlDateTime:
        Value = DatumZeitText(TextZuDatumZeit(text));
        break;
    default:
        Value = text;
        break;
    }
    // Taken from the converted Value, so both have the same form. When a conversion above throws,
    // neither has changed.
    Loaded = Value;
}

// --- TSqlObj ---

TSqlObj::TSqlObj(TZrADOTable &db, const QString &keyField, const QString &tableName)
    : KeyField(keyField), TableName(tableName), m_db(&db)
{
}

TSqlObj::~TSqlObj() = default;

QString TSqlObj::ClassName() const
{
    return QStringLiteral("TSqlObj");
}

QString TSqlObj::Benennung() const
{
    return QStringLiteral("Der Datensatz");
}

QString TSqlObj::GeaendertText() const
{
    // "Der Aussteller ... öffnen Sie den Aussteller neu": the accusative differs only for masculine nouns.
    const QString name = Benennung();
    // "Der Aussteller" becomes "den Aussteller", where mid(4) skips the article and its blank;
    // "Die Meldung" only gets a small first letter.
    const QString object = name.startsWith(QStringLiteral("Der ")) ? QStringLiteral("den ") + name.mid(4)
                                                                   : name.left(1).toLower() + name.mid(1);
    return ClassName() + QStringLiteral(": ") + name +
           QStringLiteral(" wurde inzwischen an einem anderen Arbeitsplatz geändert oder gelöscht. Ihre Änderungen "
                          "wurden nicht gespeichert; bitte öffnen Sie ") +
           object + QStringLiteral(" neu.");
}

void TSqlObj::AddField(const QString &name, quint8 typ, const QString &defaultValue)
{
    // The order of these calls is the order of the columns in the statements and of the index in
    // Items. The fields are held by pointer, so one returned by FieldByName stays valid when more
    // are added.
    m_fields.push_back(std::make_unique<TSqlObjItem>(name, typ, defaultValue));
}

TSqlObjItem *TSqlObj::FieldByName(const QString &name) const
{
    for (const auto &field : m_fields) {
        // Stored names are lower case while callers write them as in "AusStellerID", hence the
        // comparison without regard to case.
        if (field->Name.compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    return nullptr;
}

TSqlObjItem &TSqlObj::Items(int index) const
{
    // A negative index turns into a huge unsigned number, so at() throws for it just as for one
    // past the end.
    return *m_fields.at(std::size_t(index));
}

QString TSqlObj::GetValue(const QString &name) const
{
    const TSqlObjItem *field = FieldByName(name);
    if (!field)
        throw EFeldNichtGefunden(ClassName() + QStringLiteral(": Feld ") + name + QStringLiteral(" nicht gefunden!"));
    return field->AsText();
}

void TSqlObj::SetValue(const QString &name, const QString &text)
{
    TSqlObjItem *field = FieldByName(name);
    if (!field)
        throw EFeldNichtGefunden(ClassName() + QStringLiteral(": Feld ") + name + QStringLiteral(" nicht gefunden!"));
    // The text is not checked here. A date that cannot be read only throws when it is converted,
    // in GetValue or while Save builds its statement.
    field->Value = text;
}

int TSqlObj::IntValue(const QString &name) const
{
    return TextZuInt(GetValue(name));
}

void TSqlObj::Clear()
{
    // A negative ID marks a record without a row, so the next Save inserts.
    ID = -1;
    for (const auto &field : m_fields)
        field->Reset();
}

bool TSqlObj::execSQL(const QString &sql)
{
    // A statement that touches no row also counts as success; where that matters, the caller looks
    // at RowsAffected, as Save does.
    if (m_db->execSQL(sql))
        return true;
    LastError = ClassName() + QStringLiteral(": ") + m_db->LastError;
    return false;
}

std::unique_ptr<TRecordset> TSqlObj::OpenSQL(const QString &sql)
{
    std::unique_ptr<TRecordset> rs = m_db->OpenSQL(sql);
    if (!rs)
        LastError = ClassName() + QStringLiteral(": ") + m_db->LastError;
    return rs;
}

bool TSqlObj::Load(int id)
{
    Clear();
    // A negative key asks for a new record: the defaults set by Clear are the result, and no query
    // runs.
    if (id < 0)
        return true;
    std::unique_ptr<TRecordset> rs = OpenSQL(QStringLiteral("Select * from ") + TableName + QStringLiteral(" where ") +
                                             KeyField + QStringLiteral(" = ") + QString::number(id));
    if (!rs)
        return false;
    // LoadFromRecordset is virtual, so a derived class such as TMeldung loads its dependent
    // records here too, while this recordset is still open.
    bool result = false;
    if (rs->Eof())
        LastError = ClassName() + QStringLiteral(" #") + QString::number(id) + QStringLiteral(" nicht gefunden!");
    else
        result = LoadFromRecordset(*rs);
    rs->Close();
    return result;
}

// Reads the current row without moving on, so a caller can walk through a recordset and fill one
// object per row. After a failure the fields before the faulty one already hold the new row.
bool TSqlObj::LoadFromRecordset(TRecordset &rs)
{
    try {
        ID = rs.Fields().Item(KeyField).AsInteger();
    } catch (const std::exception &e) {
        LastError = ClassName() + QStringLiteral(" Fehler beim Lesen von Feld ") + KeyField + CrLf + ErrorText(e);
        return false;
    }
    for (const auto &field : m_fields) {
        try {
            field->SetFromDB(rs.Fields().Item(field->Name).AsString());
        } catch (const std::exception &e) {
            LastError = ClassName() + QStringLiteral(" ID=") + QString::number(ID) +
                        QStringLiteral(" Fehler beim Lesen von Feld ") + field->Name + CrLf + ErrorText(e);
            return false;
        }
    }
    return true;
}

bool TSqlObj::Save()
{
    if (ID < 0) {
        QString names;
        QString values;
        QString condition;
        for (const auto &field : m_fields) {
            const QString literal = field->AsSQL();
            names += field->Name + QLatin1Char(',');
            values += literal + QLatin1Char(',');
            // The new key is found by searching for the values just written, so the column must
            // give them back unchanged. TMeldung rounds its fee to two decimals before saving for
            // this reason.
            condition += field->Name + QLatin1Char('=') + literal + QStringLiteral(" AND ");
        }
        names.chop(1);
        values.chop(1);
        // Five characters are the length of the last " AND ".
        condition.chop(5);
        if (!execSQL(QStringLiteral("INSERT INTO ") + TableName + QStringLiteral(" (") + names +
                     QStringLiteral(") VALUES (") + values + QLatin1Char(')')))
            return false;

        // Among identical rows the newest, the one with the highest key, is ours.
        std::unique_ptr<TRecordset> rs = OpenSQL(QStringLiteral("SELECT TOP 1 ") + KeyField + QStringLiteral(" FROM ") +
                                                 TableName + QStringLiteral(" WHERE ") + condition +
                                                 QStringLiteral(" order by ") + KeyField + QStringLiteral(" DESC "));
        if (!rs)
            return false;
        bool result = false;
        if (rs->Eof()) {
            LastError = QStringLiteral("Cannot refind DATA in Table ") + TableName;
        } else {
            try {
                ID = rs->Fields().Item(0).AsInteger();
                result = true;
            } catch (const std::exception &e) {
                LastError =
                    ClassName() + QStringLiteral(" Fehler beim Lesen von Feld ") + KeyField + CrLf + ErrorText(e);
            }
        }
        rs->Close();
        // On failure ID stays negative and the Loaded values stay as they were.
        if (result)
            TakeValuesAsLoaded();
        return result;
    }

    // The row is written only while it still holds what this object loaded, so that a save never
    // overwrites what another desk saved in the meantime (the update also locks the row until the
    // end of a surrounding transaction).
    QString sql = QStringLiteral("UPDATE ") + TableName + QStringLiteral(" SET ");
    QString condition;
    for (const auto &field : m_fields) {
        sql += field->Name + QLatin1Char('=') + field->AsSQL() + QLatin1Char(',');
        // Each part begins with " AND " because it follows the key, as in "WHERE MeldungID=7 AND
        // preis=120"; nothing has to be cut off at the end.
        condition += QStringLiteral(" AND ") + field->LoadedCondition();
    }
    sql.chop(1);
    sql += QStringLiteral(" WHERE ") + KeyField + QLatin1Char('=') + QString::number(ID) + condition;
    if (!execSQL(sql))
        return false;
    // The key alone would match any existing row, so no row means that it was deleted or that one
    // of its columns has changed. The count belongs to the last statement and must be read before
    // another one runs.
    if (m_db->RowsAffected() == 0) {
        LastError = GeaendertText();
        return false;
    }
    // Without this a second Save of the same object would compare the row with values it has just
    // replaced, and be refused.
    TakeValuesAsLoaded();
    return true;
}

// Assumes that the write lasts. When a surrounding transaction is rolled back, its owner has to
// put the Loaded values back, as TKeySnapshot does for TMeldung.
void TSqlObj::TakeValuesAsLoaded()
{
    for (const auto &field : m_fields)
        field->Loaded = field->Value;
}

bool TSqlObj::Delete(int id)
{
    // Goes by the key alone, without the comparison Save makes. The object keeps its ID and
    // values, and a key without a row still gives true.
    return execSQL(QStringLiteral("DELETE FROM ") + TableName + QStringLiteral(" WHERE ") + KeyField +
                   QLatin1Char('=') + QString::number(id));
}
