/*
 * Registers a cat's columns and builds two display texts from them. Both text methods fetch each
 * part through GetValue, so a column they use must stay registered in the constructor; otherwise
 * they throw EFeldNichtGefunden. Neither changes the record. Loading, saving and deleting are
 * inherited from the base, which works on the same registered columns.
 */
#include "records/tier.h"

#include "records/optionen.h"
#include "base/textfunctions.h"

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The wording of the description, which differs from the sex texts of the lists.
QString SexText(const QString &code)
{
    if (code.isEmpty())
        return QString();
    // The first character decides and case matters: "M" and "m" give different texts, and a code
    // such as "1.0" falls to the default. Each text brings its own leading space, so after " - "
    // the description reads "Mimi -  männlich" with two spaces.
    switch (code.at(0).unicode()) {
    case 'M':
        return QStringLiteral(" männlich");
    case 'W':
        return QStringLiteral(" weiblich");
    case 'm':
        return QStringLiteral(" männlich (Kastrat)");
    case 'w':
        return QStringLiteral(" weiblich (Kastrat)");
    default:
        return QStringLiteral(" alles (Wurf)");
    }
}

} // namespace

TTier::TTier() : TSqlObj(Optionen.DB(), QStringLiteral("TierID"), QStringLiteral("Tiere"))
{
    AddField(QStringLiteral("TierName"), sqlText);
    AddField(QStringLiteral("Titel"), sqlText);
    // Without a default this starts empty, and an empty date has no SQL literal: Save throws
    // EConvertError until a birth date is set.
    AddField(QStringLiteral("Geburtsdatum"), sqlDate);
    AddField(QStringLiteral("Rasse"), sqlText);
    AddField(QStringLiteral("FellFarbe"), sqlText);
    AddField(QStringLiteral("Geschlecht"), sqlText, QStringLiteral("M"));
    AddField(QStringLiteral("Augenfarbe"), sqlText);
    AddField(QStringLiteral("Zuechter"), sqlText);
    AddField(QStringLiteral("ZuchtBuchNummer"), sqlText);
    AddField(QStringLiteral("Chipnummer"), sqlText);
    AddField(QStringLiteral("Vater"), sqlText);
    AddField(QStringLiteral("Mutter"), sqlText);
}

QString TTier::NameTitel() const
{
    const QString titel = GetValue(QStringLiteral("Titel"));
    const QString name = GetValue(QStringLiteral("TierName"));
    return titel.isEmpty() ? name : name + QStringLiteral(", ") + titel;
}

QString TTier::Beschreibung() const
{
    QString text = GetValue(QStringLiteral("TierName")) + QStringLiteral(" - ") +
                   SexText(GetValue(QStringLiteral("Geschlecht"))) + CrLf;
    text += GetValue(QStringLiteral("Titel"));
    text += CrLf + GetValue(QStringLiteral("Rasse")) + QLatin1Char(' ') + GetValue(QStringLiteral("FellFarbe")) + CrLf;
    text += QStringLiteral("Augenfarbe: ") + GetValue(QStringLiteral("Augenfarbe")) + CrLf;
    text += QStringLiteral("Geb.: ") + DatumText(TextZuDatumZeit(GetValue(QStringLiteral("Geburtsdatum")))) + CrLf;
    text += QStringLiteral("Züchter: ") + GetValue(QStringLiteral("Zuechter"));
    const QString zuchtBuch = GetValue(QStringLiteral("ZuchtBuchNummer"));
    if (!zuchtBuch.isEmpty())
        text += QStringLiteral("   ") + zuchtBuch;
    text += CrLf + QStringLiteral("Chipnummer: ") + GetValue(QStringLiteral("Chipnummer")) + CrLf;
    const QString vater = GetValue(QStringLiteral("Vater"));
    if (!vater.isEmpty())
        text += QStringLiteral("Vater: ") + vater;
    const QString mutter = GetValue(QStringLiteral("Mutter"));
    // The leading space parts the mother from the father on the same line. With neither parent the
    // text ends with the CR LF after the chip number.
    if (!mutter.isEmpty())
        text += QStringLiteral(" Mutter: ") + mutter;
    return text;
}
