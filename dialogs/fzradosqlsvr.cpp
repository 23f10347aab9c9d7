/*
 * Adapts the shared connection fields dialog to SQL Server: the second field is captioned
 * "Datenbank" and edits SQLDataBase.
 */
#include "dialogs/fzradosqlsvr.h"

#include "data/zradotable.h"

TFZrAdoSqlSVR::TFZrAdoSqlSVR(QWidget *parent)
    : TConnectionFieldsDialog(parent, QStringLiteral("FZrAdoSqlSVR"), QStringLiteral("SQL-Server"),
                              QStringLiteral("EDataBase"), QStringLiteral("&Datenbank"))
{
    EDataBase = SecondEdit;
}

bool TFZrAdoSqlSVR::EditConnection(TZrADOTable &db)
{
    return Edit(db, db.SQLDataBase);
}
