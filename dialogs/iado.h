#pragma once

#include "data/connectiondialogs.h"

#include <QObject>
#include <memory>

class QFileDialog;

/**
 * The data module: holds the open-file dialog for the database file and
 * gives TZrADOTable::Configure its windows (the kind dialog, the ODBC
 * connect dialog, the file dialog, the SQL Server and iSeries dialogs). It
 * installs itself as the connection dialogs while it lives. Nothing needs
 * initialising for the database libraries on this platform.
 */
class TIAdo : public QObject, public TConnectionDialogs
{
    Q_OBJECT

public:
    TIAdo();
    ~TIAdo() override;

    /** The database file dialog: any file name, an existing or a new one; made when first asked for. */
    QFileDialog *OpenDialog1();

    bool ChooseArt(QObject *owner, const QString &caption, int &typ) override;
    bool ODBCDriverConnect(QObject *owner, QString &connectText) override;
    /**
     * Shows OpenDialog1 in the folder of fileName with its name filled in.
     * A name of a file that does not exist yet is offered as a new, empty
     * database with the program's schema; a failure to create it is shown and
     * the dialog comes back. True with the file's full path in fileName.
     */
    bool ChooseDatabaseFile(QObject *owner, QString &fileName) override;
    bool EditSqlServer(TZrADOTable &db) override;
    bool EditDA400(TZrADOTable &db) override;

private:
    TConnectionDialogs *m_previous = nullptr;
    std::unique_ptr<QFileDialog> m_openDialog1;
};
