/*
 * Describes the columns of AusKlassen to TSqlObj and reads some of them back by name. The getters
 * use the names registered in the constructor, so a renamed column must be changed in both places.
 */
#include "records/ausklasse.h"

#include "records/optionen.h"

TAusKlasse::TAusKlasse() : TSqlObj(Optionen.DB(), QStringLiteral("AusKlasseID"), QStringLiteral("AusKlassen"))
{
    AddField(QStringLiteral("Bez"), sqlText);
    AddField(QStringLiteral("active"), sqlText, QStringLiteral("J"));
    AddField(QStringLiteral("MeldebogenSpalte"), sqlInteger);
    AddField(QStringLiteral("MeldebogenZeile"), sqlInteger);
}

QString TAusKlasse::Bez() const
{
    return GetValue(QStringLiteral("Bez"));
}

int TAusKlasse::Spalte() const
{
    return IntValue(QStringLiteral("MeldebogenSpalte"));
}

int TAusKlasse::Zeile() const
{
    return IntValue(QStringLiteral("MeldebogenZeile"));
}
