#include "records/listen.h"

#include "data/recordset.h"
#include "data/zradotable.h"

QString LikePrefix(const QString &typed)
{
    QString pattern;
    for (const QChar c : typed) {
        // SQL Server also reads [ as the start of a character class.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('[') || c == QLatin1Char('!'))
            pattern += QLatin1Char('!');
        // The escape character has to stand before the character it protects: "5%_" becomes
        // '5!%!_%' escape '!', where only the last % is still a wildcard. A typed ! is escaped as
        // well, since it would otherwise act on the character after it.
        pattern += c;
        if (c == QLatin1Char('\''))
            pattern += QLatin1Char('\'');
    }
    return QLatin1Char('\'') + pattern + QStringLiteral("%' escape '!'");
}

QString UebersichtSQL(int ausstellungID, int sortColumn, bool ascending)
{
    // The cats are attached with left joins, so a registration without cats keeps its row, and
    // isnull fills the gaps. The -1 as TiermeldungID tells such a row from a real cat
    // registration.
    const QString sql =
        QStringLiteral(
            " Select Aussteller.vorname Vorname,Aussteller.Nachname Nachname,Aussteller.AusstellerID, "
            "Meldungen.Meldebestaetigungdruck meldedruck,  Meldungen.LetzteAenderung letzteaenderung,  "
            "Meldungen.MeldungID MeldungID,  isnull(Tiermeldungen.TiermeldungID,-1) TiermeldungID,  "
            "isnull(TierMeldungen.Samstag,'?') Samstag,  "
            "isnull(Tiermeldungen.Sonntag,'?') Sonntag,  isnull(Tiermeldungen.KaefigNrSa,'-') KaefigNrSa,  "
            "isnull(Tiermeldungen.KaefigNrSo,'-') KaefigNrSo,  isnull(Tiermeldungen.Ausklassen,'-') Ausklassen,  "
            "isnull(Tiere.Tiername,'noch keine Katze') Tiername, isnull(Tiere.Rasse,'-') Tierrasse, "
            "isnull(Tiere.Titel,'') "
            "Titel from (( Meldungen inner join Aussteller on Meldungen.AusstellerID=Aussteller.AusstellerID)  left "
            "join "
            "Tiermeldungen on Tiermeldungen.MeldungID=Meldungen.MeldungID)  left join Tiere on "
            "Tiere.TierID=TierMeldungen.TierID  WHERE Meldungen.AusstellungID=") +
        QString::number(ausstellungID);
    const QString direction = ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    // Rows equal in the sort column come in the order of their keys: a server returns them in
    // whatever order it finds them, which changes with every save.
    const QString keys = QStringLiteral(",MeldungID,TiermeldungID");
    switch (sortColumn) {
    case 0:
        // SQL applies a direction to one column at a time, so it stands after both names. With a
        // single one at the end, a descending sort would still list the surnames ascending.
        return sql + QStringLiteral(" ORDER BY Nachname ") + direction + QStringLiteral(",Vorname") + direction + keys;
    case 1:
        return sql + QStringLiteral(" ORDER BY KaefigNrSa ") + direction + keys;
    case 2:
        return sql + QStringLiteral(" ORDER BY KaefigNrSo ") + direction + keys;
    case 3:
        return sql + QStringLiteral(" ORDER BY Tiername ") + direction + keys;
    case 4:
        return sql + QStringLiteral(" ORDER BY TierRasse ") + direction + keys;
    default:
        // The leading comma of keys only fits behind another column, so mid(1) drops it: "ORDER BY
        // MeldungID,TiermeldungID". The value of ascending has no effect here.
        return sql + QStringLiteral(" ORDER BY ") + keys.mid(1);
    }
}

std::unique_ptr<TRowReader> OeffneUebersicht(TZrADOTable &db, int ausstellungID, int sortColumn, bool ascending)
{
    return db.OpenReader(UebersichtSQL(ausstellungID, sortColumn, ascending));
}

QString AusstellerSucheSQL(const QString &nachname, const QString &ort)
{
    QString sql = QStringLiteral("Select Nachname,Vorname,Plz,ort,Strasse,Hausnummer,Land,Verein,AusstellerID from "
                                 "Aussteller where active='J' ");
    // An empty text adds no condition at all. The pattern '%' would not be the same, because LIKE
    // does not match a NULL column.
    if (!nachname.isEmpty())
        sql += QStringLiteral(" and Nachname like ") + LikePrefix(nachname);
    if (!ort.isEmpty())
        sql += QStringLiteral(" and Ort like ") + LikePrefix(ort);
    return sql + QStringLiteral(" ORDER BY Nachname,Vorname,Plz,Ort,AusstellerID");
}

std::unique_ptr<TRowReader> SucheAussteller(TZrADOTable &db, const QString &nachname, const QString &ort)
{
    return db.OpenReader(AusstellerSucheSQL(nachname, ort));
}

QString TierSucheSQL(int ausstellerID, int ausstellungID, const QString &tiername, bool onlyTheirs)
{
    const QString ausstellerKey = QString::number(ausstellerID);
    QString conditions;
    if (!tiername.isEmpty())
        conditions += QStringLiteral(" and Tiere.Tiername like ") + LikePrefix(tiername);
    // This condition accepts a registration in any show, while the one below shuts out the present
    // show. Together they leave the cats this exhibitor has registered in other shows only.
    if (onlyTheirs)
        conditions += QStringLiteral(" and (exists (Select * from TierMeldungen left join Meldungen ") +
                      QStringLiteral(" on Meldungen.MeldungID=Tiermeldungen.MeldungID where "
                                     "TierMeldungen.TierID=Tiere.TierID ") +
                      QStringLiteral(" and Meldungen.AusstellerID=") + ausstellerKey + QStringLiteral("))");
    // The test on AusstellerID discards rows that the left join filled with NULL. It names this
    // exhibitor, so a cat that someone else registered in the show stays in the result.
    return QStringLiteral("Select Tiere.* from Tiere where (not exists (Select * from TierMeldungen left join "
                          "Meldungen  on Meldungen.MeldungID=Tiermeldungen.MeldungID where "
                          "TierMeldungen.TierID=Tiere.TierID  and Meldungen.AusstellerID=") +
           ausstellerKey + QStringLiteral(" and Meldungen.AusstellungID=") + QString::number(ausstellungID) +
           QStringLiteral(")) ") + conditions + QStringLiteral(" ORDER BY Tiername,TierID");
}

std::unique_ptr<TRowReader> SucheTiere(TZrADOTable &db, int ausstellerID, int ausstellungID, const QString &tiername,
                                       bool onlyTheirs)
{
    return db.OpenReader(TierSucheSQL(ausstellerID, ausstellungID, tiername, onlyTheirs));
}

QString AusstellungslisteSQL()
{
    return QStringLiteral("Select * from AusStellungen");
}

QString AusklassenlisteSQL()
{
    // A class retired by AusklasseStilllegen no longer meets this condition and is gone the next
    // time the list is opened.
    return QStringLiteral("Select * from AusKlassen where active='J'");
}

int MeldungenDerAusstellung(TZrADOTable &db, int key)
{
    std::unique_ptr<TRecordset> rs =
        db.OpenSQL(QStringLiteral("Select count(*) from Meldungen where AusstellungID=") + QString::number(key));
    // -1 keeps a failed count apart from 0, a show without registrations.
    if (!rs || rs->Eof())
        return -1;
    try {
        const int count = rs->Fields().Item(0).AsInteger();
        rs->Close();
        return count;
    } catch (const EDatabaseError &e) {
        // The failure arises while reading the value, after OpenSQL has succeeded, so its message
        // is put into LastError here.
        db.LastError = e.Message();
        return -1;
    }
}

bool AusklasseStilllegen(TZrADOTable &db, int key)
{
    // The result tells whether the statement ran, not whether a row had this key.
    return db.execSQL(QStringLiteral("Update AusKlassen set active='N' where AusKlasseID=") + QString::number(key));
}
