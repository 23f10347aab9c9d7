#include "forms/sqlfield.h"

#include "controls/orvane2dedit.h"
#include "controls/orvanecombobox.h"

#include <QLineEdit>

TSqlField::TSqlField(QWidget *control, int maxLength, const QString &fieldName, const QString &displayName,
                     bool allowEmpty)
    : MaxLength(maxLength), DisplayName(displayName), FieldName(fieldName), AllowEmpty(allowEmpty), Control(control)
{
}

TSqlField::~TSqlField() = default;

QString GetControlText(const TSqlField &field)
{
    if (auto *combo = qobject_cast<TOrvaneComboBox *>(field.Control))
        return combo->Text();
    if (auto *edit = qobject_cast<QLineEdit *>(field.Control))
        return edit->text();
    return QString();
}

void SetControlText(const TSqlField &field, const QString &text)
{
    if (auto *combo = qobject_cast<TOrvaneComboBox *>(field.Control))
        combo->SetText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(field.Control))
        edit->setText(text);
}

void SetControlMaxLength(const TSqlField &field, int maxLength)
{
    // Only typing stops at the limit: QLineEdit's own maximum would cut a longer stored or pasted text without a
    // word (an emoji split in two at the end), so the edit keeps it whole and the adapter's check refuses it.
    if (auto *flat = qobject_cast<TOrvane2DEdit *>(field.Control))
        flat->SetTypingLimit(maxLength > 0 ? maxLength : 0);
    if (auto *edit = qobject_cast<QLineEdit *>(field.Control))
        edit->setMaxLength(32767);
}
