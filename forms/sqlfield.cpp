#include "forms/sqlfield.h"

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
    if (auto *edit = qobject_cast<QLineEdit *>(field.Control))
        edit->setMaxLength(maxLength > 0 ? maxLength : 32767);
}
