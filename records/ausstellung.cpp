/*
 * Formats the dates and place of a show and guards its deletion. Zeitraum and Beschreibung both
 * build on Datum, so a date that cannot be read stops them with its exception.
 * LoescheOhneMeldungen runs delete, count and commit in one transaction and explains a refusal in
 * LastError; each return before Commit leaves the show in place.
 */
#include "records/ausstellung.h"

#include "base/textfunctions.h"
#include "data/recordset.h"
#include "data/transaction.h"
#include "data/zradotable.h"
#include "records/optionen.h"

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
    // A show that starts on 30 April gives "30.04 - 01.05." and the year: addDays carries the
    // second day over the end of the month, and the width of 2 filled with '0' keeps the leading
    // zeros.
    return QStringLiteral("%1.%2")
               .arg(first.day(), 2, 10, QLatin1Char('0'))
               .arg(first.month(), 2, 10, QLatin1Char('0')) +
           QStringLiteral(" - ") + DatumText(first.addDays(1));
}

QString TAusStellung::Beschreibung() const
{
    return Zeitraum() + QLatin1Char(' ') + Ort();
}

bool TAusStellung::LoescheOhneMeldungen(int id)
{
    TZrADOTable &db = DB();
    TTransaction trans(db);
    if (!trans.Active()) {
        LastError = ClassName() + QStringLiteral(": ") + db.LastError;
        return false;
    }
    // Deleted first and counted after: the delete waits for a registration save that holds the
    // show's row, and a save that starts later finds the show gone.
    if (!TSqlObj::Delete(id))
        return false;
    std::unique_ptr<TRecordset> rs =
        OpenSQL(QStringLiteral("Select count(*) from Meldungen where AusstellungID=") + QString::number(id));
    if (!rs)
        return false;
    int count = 0;
    try {
        // The conversion to a number can throw, so it is caught here to close the set and to
        // report the failure through LastError like the others.
        count = rs->Eof() ? 0 : rs->Fields().Item(0).AsInteger();
    } catch (const EDatabaseError &e) {
        LastError = ClassName() + QStringLiteral(": ") + e.Message();
        rs->Close();
        return false;
    }
    rs->Close();
    // Even one registration ends the method without Commit, which takes back the delete made
    // above.
    if (count > 0) {
        LastError = ClassName() + QStringLiteral(": Für die Ausstellung wurde inzwischen an einem anderen Arbeitsplatz "
                                                 "eine Meldung gespeichert. Die Ausstellung wurde nicht gelöscht.");
        return false;
    }
    if (!trans.Commit()) {
        LastError = ClassName() + QStringLiteral(": ") + db.LastError;
        return false;
    }
    return true;
}

// The result has three states, so test has_value() before the value: an optional that holds false
// still counts as true in a condition.
std::optional<bool> TAusStellung::Vorhanden(int id)
{
    std::unique_ptr<TRecordset> rs = Optionen.DB().OpenSQL(
        QStringLiteral("select AusstellungID from Ausstellungen where AusstellungID=") + QString::number(id));
    if (!rs)
        return std::nullopt;
    const bool found = !rs->Eof();
    rs->Close();
    return found;
}
