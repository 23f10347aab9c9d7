#pragma once

#include "dialogs/connectionfieldsdialog.h"

/** The connection data of the kind "IBM iSeries OLE DB für DA400": SQLServer, initialcatalog, SQLusername and
 * SQLpassword. */
class TFZrADODA400 : public TConnectionFieldsDialog
{
    Q_OBJECT

public:
    explicit TFZrADODA400(QWidget *parent = nullptr);

    /** Shows SQLServer, initialcatalog, SQLusername and SQLpassword of db; true when confirmed, and only then are the
     * edited values written back. */
    bool EditConnection(TZrADOTable &db);

    TOrvane2DEdit *EInitialCatalog;
};
