#include "records/ausstellung.h"

#include "records/optionen.h"
#include "base/textfunctions.h"

TAusStellung::TAusStellung() : TSqlObj(Optionen.DB(), QStringLiteral("AusstellungID"), QStringLiteral("Ausstellungen"))
{
    AddField(QStringLiteral("Bez"), sqlText);
    AddField(QStringLiteral("Ort"), sqlText);
    AddField(QStringLiteral("Datum"), sqlDate);
}

QString TAusStellung::Bez() const
{
    return GetValue(QStringLiteral("Bez"));
}

QString TAusStellung::Ort() const
{
    return GetValue(QStringLiteral("Ort"));
}

QDate TAusStellung::Datum() const
{
    return TextZuDatum(GetValue(QStringLiteral("Datum")));
}

QString TAusStellung::Zeitraum() const
{
    const QDate first = Datum();
    return QStringLiteral("%1.%2")
               .arg(first.day(), 2, 10, QLatin1Char('0'))
               .arg(first.month(), 2, 10, QLatin1Char('0')) +
           QStringLiteral(" - ") + DatumText(first.addDays(1));
}

QString TAusStellung::Beschreibung() const
{
    return Zeitraum() + QLatin1Char(' ') + Ort();
}
