#pragma once

#include "forms/fvordlg.h"

class TOrvane2DEdit;
class TPanel;
class TZrADOTable;

/**
 * What the SQL Server and the iSeries dialog share: a panel with four
 * captioned flat edits (server, one field of the kind's own, user name,
 * password shown as "*"), filled from a connection object and written back
 * only when the user confirms. No validation: empty fields are accepted.
 */
class TConnectionFieldsDialog : public TFVorDLG
{
    Q_OBJECT

public:
    TPanel *Panel1;
    TOrvane2DEdit *Eserver;
    TOrvane2DEdit *Eusername;
    TOrvane2DEdit *EPassword;

protected:
    /** Builds the window; secondName/secondCaption name the kind's own field (second row). */
    TConnectionFieldsDialog(QWidget *parent, const QString &objectName, const QString &caption,
                            const QString &secondName, const QString &secondCaption);

    /** Shows the dialog on db's fields; secondField is db's field of the second row. */
    bool Edit(TZrADOTable &db, QString &secondField);

    TOrvane2DEdit *SecondEdit;
};
