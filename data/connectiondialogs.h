#pragma once

#include <QString>

class QObject;
class TZrADOTable;

/**
 * The windows through which TZrADOTable::Configure asks the user for the
 * kind of database and its connection data. They live in a layer above;
 * the program installs them once (its data module does), before any window
 * calls Configure. owner is the window Configure was called from.
 */
class TConnectionDialogs
{
public:
    virtual ~TConnectionDialogs() = default;

    /** The kind dialog with caption; typ in: preselected kind (-1 none), out: the chosen kind 0 to 3. True when
     * confirmed. */
    virtual bool ChooseArt(QObject *owner, const QString &caption, int &typ) = 0;
    /** The ODBC connect dialog starting from connectText; true with the completed, tested text in connectText. */
    virtual bool ODBCDriverConnect(QObject *owner, QString &connectText) = 0;
    /** The database file dialog starting at fileName; true with the chosen full path in fileName. */
    virtual bool ChooseDatabaseFile(QObject *owner, QString &fileName) = 0;
    /** The SQL Server dialog on db's fields; true (fields written back) when confirmed. */
    virtual bool EditSqlServer(TZrADOTable &db) = 0;
    /** The IBM iSeries dialog on db's fields; true (fields written back) when confirmed. */
    virtual bool EditDA400(TZrADOTable &db) = 0;
};

/** Installs the dialogs (not owned; nullptr removes them). Returns the ones installed before. */
TConnectionDialogs *SetConnectionDialogs(TConnectionDialogs *dialogs);
/** The installed dialogs, or nullptr. */
TConnectionDialogs *ConnectionDialogs();
