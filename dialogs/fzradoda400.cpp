/*
 * Adapts the shared connection fields dialog to the iSeries kind: the second field is captioned
 * "Bibliothek" and is bound to initialcatalog.
 */
#include "dialogs/fzradoda400.h"

#include "data/zradotable.h"

TFZrADODA400::TFZrADODA400(QWidget *parent)
    : TConnectionFieldsDialog(parent, QStringLiteral("FZrADODA400"), QStringLiteral("IBM iSeries OLE DB für DA400"),
                              QStringLiteral("EInitialCatalog"), QStringLiteral("&Bibliothek"))
{
    EInitialCatalog = SecondEdit;
}

bool TFZrADODA400::EditConnection(TZrADOTable &db)
{
    return Edit(db, db.initialcatalog);
}
