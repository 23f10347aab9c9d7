#include "print/printdata.h"

#include "data/recordset.h"
#include "data/zradotable.h"
#include "records/optionen.h"

QString PlxUpperName(const QString &name)
{
    QString upper = name;
    for (QChar &c : upper) {
        // Umlauts and other letters outside a to z stay as they are: "Höhe" becomes "HöHE", which
        // does not match "HÖHE".
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    }
    return upper;
}

bool PlxNameEquals(const QString &name, const QString &upperName)
{
    if (name.size() != upperName.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char16_t c = name.at(i).unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - (u'a' - u'A'));
        if (c != upperName.at(i).unicode())
            return false;
    }
    return true;
}

bool TPlxDataRow::HasValue(const QString &name) const
{
    return FindValue(name) != nullptr;
}

const TPlxDataValue *TPlxDataRow::FindValue(const QString &name) const
{
    for (const auto &value : Values) {
        if (PlxNameEquals(name, value->Name))
            return value.get();
    }
    return nullptr;
}

TPlxDataValue &TPlxDataRow::ValueByName(const QString &name)
{
    for (const auto &value : Values) {
        if (PlxNameEquals(name, value->Name))
            return *value;
    }
    auto value = std::make_unique<TPlxDataValue>();
    value->Name = PlxUpperName(name);
    Values.push_back(std::move(value));
    return *Values.back();
}

TPrintData::TPrintData(const QString &title, bool portrait, bool excelExport)
    : Title(title), Portrait(portrait), ExcelExport(excelExport)
{
}

TPrintData::~TPrintData() = default;

void TPrintData::ExportExcel(lxw_workbook *, lxw_worksheet *) {}

void TPrintData::AfterLoad() {}

bool TPrintData::CustomValue(const QString &, QString &text)
{
    text.clear();
    return false;
}

bool TPrintData::LoadFromSql(const QString &sql)
{
    TZrADOTable &db = Connection();
    std::unique_ptr<TRecordset> result = db.OpenSQL(sql);
    if (!result) {
        ErrorText = db.LastError;
        return false;
    }
    // The result set is closed on every way out, a failing conversion included.
    struct TCloser
    {
        TRecordset &Set;
        // closer is declared after result and so destroyed before it; the set still exists when
        // Close runs.
        ~TCloser() { Set.Close(); }
    } closer{*result};

    const TFields &fields = result->Fields();
    const int count = fields.Count();
    while (!result->Eof()) {
        auto row = std::make_unique<TPlxDataRow>();
        try {
            for (int i = 0; i < count; ++i) {
                const TField field = fields.Item(i);
                // Two columns with the same name share one value, and the later column wins.
                row->ValueByName(field.Name()).Text = field.AsString();
            }
        } catch (const EDatabaseError &error) {
            // One empty particular stops the document: say whose it is, so that it can be found and filled in.
            const QString which = RowDescription(*result);
            // Without a description the original exception travels on unchanged. Either way the
            // unfinished row is dropped and AfterLoad does not run.
            if (which.isEmpty())
                throw;
            throw EDatabaseError(which + QStringLiteral(": ") + error.Message());
        }
        Rows.push_back(std::move(row));
        result->MoveNext();
    }
    AfterLoad();
    return true;
}

QString TPrintData::RowDescription(const TRecordset &)
{
    return {};
}

bool TPrintData::FieldValue(const QString &name, QString &text)
{
    text.clear();
    if (CustomValue(name, text))
        return true;
    if (HasRow()) {
        if (const TPlxDataValue *value = CurrentRow().FindValue(name)) {
            text = value->Text;
            return true;
        }
        text = QStringLiteral("Unknown Field \"%1\"").arg(name);
        return false;
    }
    text = QStringLiteral("EOF or unknown Field \"%1\"").arg(name);
    return false;
}

void TPrintData::SeekPage(int page)
{
    // Starts from the top, so it can also go back. With pages 1, 1, 2, 2, page 2 gives Current 2,
    // and page 3 gives 4, which is Eof.
    Current = 0;
    while (Current < int(Rows.size()) && Rows[size_t(Current)]->Page < page)
        ++Current;
}

bool TPrintData::Eof() const
{
    return Current >= int(Rows.size());
}

bool TPrintData::HasRow() const
{
    return Current >= 0 && Current < int(Rows.size());
}

void TPrintData::Next()
{
    if (!Eof())
        ++Current;
}

TPlxDataRow &TPrintData::CurrentRow()
{
    return *Rows[size_t(Current)];
}

TZrADOTable &TPrintData::Connection()
{
    return m_connection ? *m_connection : Optionen.DB();
}
