#pragma once

#include "records/sqlobj.h"

/** One exhibitor, a row of Aussteller. Works on Optionen.DB(). */
class TAusSteller : public TSqlObj
{
public:
    /** Registers the thirteen text columns; Land defaults to "Deutschland", active to "J". */
    TAusSteller();

    QString ClassName() const override { return QStringLiteral("TAusSteller"); }
    QString Benennung() const override { return QStringLiteral("Der Aussteller"); }

    /** Vorname and a blank (when there is a first name), then Nachname. */
    QString VollerName() const;
    /** The address block of the registration dialog, lines joined by CR LF, no break at the end. */
    QString Adresse() const;
};
