#pragma once

#include "records/sqlobj.h"

/** One cat, a row of Tiere. Works on Optionen.DB(). */
class TTier : public TSqlObj
{
public:
    /** Registers the cat's columns; Geschlecht defaults to "M". */
    TTier();

    QString ClassName() const override { return QStringLiteral("TTier"); }
    QString Benennung() const override { return QStringLiteral("Die Katze"); }

    /** TierName, followed by ", " + Titel when there is a title. */
    QString NameTitel() const;
    /**
     * The cat's description for the selection and registration dialogs, lines
     * joined by CR LF. Throws EConvertError when Geburtsdatum is empty or invalid.
     */
    QString Beschreibung() const;
};
