/*
 * Moves a date between a record's text column and a picker, converting on the way. For a control
 * of another type the cast gives null and the picker steps are skipped.
 */
#include "forms/sqlorvanedatepickerfield.h"

#include "base/textfunctions.h"
#include "controls/orvanedatetimepicker.h"
#include "records/sqlobj.h"

#include <exception>

namespace {

TOrvaneDateTimePicker *Picker(const TSqlField &field)
{
    return qobject_cast<TOrvaneDateTimePicker *>(field.Control);
}

} // namespace

bool TSQLOrvaneDatePickerfield::check()
{
    try {
        // Called only for the EConvertError it may throw; the date itself is not used.
        if (auto *picker = Picker(*this))
            picker->Date();
    } catch (const EConvertError &) {
        return Fail(QStringLiteral(": Das Datum ist ungültig!"));
    }
    return true;
}

void TSQLOrvaneDatePickerfield::savevalue(TSqlObj &record)
{
    TSQLstringfield::savevalue(record);
    // Must follow the base call, which writes the control's text to the same column; the formatted
    // date replaces it.
    if (auto *picker = Picker(*this))
        record.SetValue(FieldName, DatumText(picker->Date().date()));
}

void TSQLOrvaneDatePickerfield::loadvalue(TSqlObj &record)
{
    try {
        const QDate date = TextZuDatum(record.GetValue(FieldName));
        if (auto *picker = Picker(*this))
            picker->SetDate(date);
    } catch (const std::exception &) {
        // An unreadable column thus shows today's date, and a later savevalue stores that date.
        clearvalue();
    }
}

void TSQLOrvaneDatePickerfield::clearvalue()
{
    TSQLstringfield::clearvalue();
    if (auto *picker = Picker(*this))
        picker->SetDate(QDate::currentDate());
}
