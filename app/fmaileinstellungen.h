#pragma once

#include "mail/mailsettings.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

/**
 * The dialog "E-Mail-Versand" of the settings: the outgoing mail server, the
 * sender and the text of the confirmation mails, with "Testen" sending a test
 * mail to the sender. OK writes the settings file's section [Mail]; the
 * password is stored protected, and the field never shows a stored one.
 */
class TFMailEinstellungen : public QDialog
{
    Q_OBJECT

public:
    explicit TFMailEinstellungen(QWidget *parent = nullptr);

    /** Fills the controls from einstellungen. */
    void FillControls(const TMailEinstellungen &einstellungen);
    /** The settings as the controls give them. */
    TMailEinstellungen ReadControls() const;
    /** Sends a test mail to the sender with the settings of the controls; shows the outcome. */
    void TestenClick();
    /** Writes the settings to the settings file of Optionen and closes; stays open when that fails. */
    void OkClick();

    QLineEdit *EServer;
    QSpinBox *EPort;
    QComboBox *CbVerschluesselung;
    QLineEdit *EBenutzer;
    QLineEdit *EKennwort;
    QLineEdit *EAbsenderName;
    QLineEdit *EAbsenderAdresse;
    QLineEdit *EBetreff;
    QPlainTextEdit *MText;
    QLineEdit *EZertifikate;
    QPushButton *BtnTesten;
    QLabel *LabelTest;

private:
    TMailEinstellungen m_geladen;
};
