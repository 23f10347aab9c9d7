/*
 * Builds one message box on the stack for each call and blocks in exec() until the user answers.
 * Only a question can return true.
 */
#include "forms/messageboxnotifier.h"

#include "base/textfunctions.h"

#include <QMessageBox>
#include <QPushButton>

bool TMessageBoxNotifier::Show(TMessageKind kind, const QString &text)
{
    QMessageBox box;
    box.setWindowTitle(ProgrammName());
    box.setText(text);
    switch (kind) {
    case TMessageKind::Frage: {
        box.setIcon(QMessageBox::Question);
        QPushButton *ja = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
        QPushButton *nein = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
        box.setDefaultButton(ja);
        box.setEscapeButton(nein);
        box.exec();
        // Escape or closing the box counts as Nein, because that is the escape button; Enter
        // initially triggers Ja.
        return box.clickedButton() == ja;
    }
    case TMessageKind::Hinweis:
        box.setIcon(QMessageBox::Information);
        break;
    case TMessageKind::Fehler:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
    return false;
}
