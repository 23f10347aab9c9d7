#pragma once

#include "dialogs/connectionfieldsdialog.h"

/** The connection data of the kind "SQL-Server": SQLServer, SQLDataBase, SQLusername and SQLpassword. */
class TFZrAdoSqlSVR : public TConnectionFieldsDialog
{
    Q_OBJECT

public:
    explicit TFZrAdoSqlSVR(QWidget *parent = nullptr);

    /** Shows SQLServer, SQLDataBase, SQLusername and SQLpassword of db; true when confirmed, and only then are the
     * edited values written back. */
    bool EditConnection(TZrADOTable &db);

    TOrvane2DEdit *EDataBase;
};
