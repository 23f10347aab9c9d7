#pragma once

#include "records/sqlobj.h"

/** One exhibition class with its place on the registration sheet, a row of AusKlassen. Works on Optionen.DB(). */
class TAusKlasse : public TSqlObj
{
public:
    /** Registers Bez, active (default "J"), MeldebogenSpalte and MeldebogenZeile. */
    TAusKlasse();

    QString ClassName() const override { return QStringLiteral("TAusKlasse"); }
    QString Benennung() const override { return QStringLiteral("Die Ausstellungsklasse"); }

    /** The column Bez. */
    QString Bez() const;
    /** Column of the class on the registration sheet (MeldebogenSpalte); throws EConvertError when it is no number. */
    int Spalte() const;
    /** Row of the class on the registration sheet (MeldebogenZeile); throws EConvertError when it is no number. */
    int Zeile() const;
};
