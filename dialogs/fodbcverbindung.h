#pragma once

#include "forms/fvordlg.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class TOrvane2DEdit;
class TOrvaneImageButton;
class TPanel;

/**
 * The ODBC connect dialog: the user edits an ODBC connect text, picking an
 * installed driver or a configured data source from the driver manager's
 * lists, with the password in a field of its own that shows "*". "Testen"
 * tries the connection; OK tries it too and closes only when it opened, so
 * that only a text that connects is taken over: the driver manager's
 * completed text (CompletedText). A failure shows the driver's diagnostic
 * records, passwords removed.
 */
class TFODBCVerbindung : public TFVorDLG
{
    Q_OBJECT

public:
    explicit TFODBCVerbindung(QWidget *parent = nullptr);

    /** Fills the window from a connect text: the password entry goes to EPassword, the rest to MemoVerbindung. */
    void SetConnectText(const QString &text);
    /** The connect text of the window: MemoVerbindung with the password entry added. */
    QString ConnectText() const;

    /** The completed connect text after a confirmed dialog. */
    QString CompletedText;

    /** Tries the connection; closes with Confirmed only when it opened. */
    void OKButtonClick() override;
    /** Tries the connection and says whether it opened. */
    void btnTestenClick();

    TPanel *Panel1;
    QComboBox *cbTreiber;
    QComboBox *cbDatenquelle;
    QPlainTextEdit *MemoVerbindung;
    TOrvane2DEdit *EPassword;
    TOrvaneImageButton *btnTesten;

private:
    void cbTreiberActivated(int index);
    void cbDatenquelleActivated(int index);
    /** Sets key=value in the memo's text (value empty: removes the entry) and removes the entry of otherKey. */
    void SetEntry(const QString &key, const QString &value, const QString &otherKey);

    QString m_passwordKey = QStringLiteral("PWD");
};

/**
 * Lets the user edit and test an ODBC connect text in TFODBCVerbindung,
 * owned by owner. True when the user confirmed a text that connects;
 * connectText then holds the driver manager's completed text. False on
 * cancel, connectText unchanged.
 */
bool ODBCDriverConnect(QWidget *owner, QString &connectText);
