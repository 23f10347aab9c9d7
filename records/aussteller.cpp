/*
 * Registers the exhibitor's columns with TSqlObj and joins their values into a full name and an
 * address block. Both texts are built anew from the current field values at each call, so they
 * follow a change to a field at once.
 */
#include "records/aussteller.h"

#include "records/optionen.h"

namespace {
const QString CrLf = QStringLiteral("\r\n");
}

TAusSteller::TAusSteller() : TSqlObj(Optionen.DB(), QStringLiteral("AusstellerID"), QStringLiteral("Aussteller"))
{
    AddField(QStringLiteral("Anrede"), sqlText);
    AddField(QStringLiteral("Vorname"), sqlText);
    AddField(QStringLiteral("Nachname"), sqlText);
    AddField(QStringLiteral("Strasse"), sqlText);
    AddField(QStringLiteral("Hausnummer"), sqlText);
    AddField(QStringLiteral("PLZ"), sqlText);
    AddField(QStringLiteral("Ort"), sqlText);
    AddField(QStringLiteral("Land"), sqlText, QStringLiteral("Deutschland"));
    AddField(QStringLiteral("Tel"), sqlText);
    AddField(QStringLiteral("Fax"), sqlText);
    AddField(QStringLiteral("email"), sqlText);
    AddField(QStringLiteral("Verein"), sqlText);
    AddField(QStringLiteral("active"), sqlText, QStringLiteral("J"));
}

QString TAusSteller::VollerName() const
{
    const QString vorname = GetValue(QStringLiteral("Vorname"));
    const QString nachname = GetValue(QStringLiteral("Nachname"));
    // "Eva" and "Beispiel" give "Eva Beispiel"; without a first name the result is "Beispiel",
    // with no blank in front.
    return vorname.isEmpty() ? nachname : vorname + QLatin1Char(' ') + nachname;
}

QString TAusSteller::Adresse() const
{
    QString text = GetValue(QStringLiteral("Anrede")) + QLatin1Char(' ');
    const QString vorname = GetValue(QStringLiteral("Vorname"));
    // The first name is the one part tested for being empty. The other parts keep their blanks,
    // labels and line breaks, so the block has seven lines whichever columns are empty.
    if (!vorname.isEmpty())
        text += vorname + QLatin1Char(' ');
    text += GetValue(QStringLiteral("Nachname")) + CrLf;
    text += GetValue(QStringLiteral("Strasse")) + QLatin1Char(' ') + GetValue(QStringLiteral("Hausnummer")) + CrLf;
    text += GetValue(QStringLiteral("PLZ")) + QLatin1Char(' ') + GetValue(QStringLiteral("Ort")) + CrLf;
    text += GetValue(QStringLiteral("Land")) + CrLf;
    text += QStringLiteral("Tel: ") + GetValue(QStringLiteral("Tel")) + QStringLiteral("   Fax: ") +
            GetValue(QStringLiteral("Fax")) + CrLf;
    text += QStringLiteral("email: ") + GetValue(QStringLiteral("email")) + CrLf;
    text += QStringLiteral("Verein: ") + GetValue(QStringLiteral("Verein"));
    return text;
}
