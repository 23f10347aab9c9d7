#pragma once
// A database with the program's schema, opened as Optionen.DB(): a SQLite
// file (kind 1), or a new database on the PostgreSQL test server (kind 0)
// when one is given; filled with a few
// shows, exhibitors and cats whose printed values the document tests know.
// The destructor closes it and puts the connection settings back.

#include "data/zradotable.h"
#include "records/ausstellung.h"
#include "records/optionen.h"
#include "tests/support/schemadatabase.h"

#include <QStringList>
#include <QTemporaryDir>

class TDocumentDatabase
{
public:
    TDocumentDatabase()
    {
        Path = m_fresh.Path;
        Error = m_fresh.Error;
        if (!m_fresh.Ok)
            return;
        Ok = m_fresh.Connect(Optionen.DB()) && Fill();
        if (!Ok && Error.isEmpty())
            Error = Optionen.DB().LastError;
    }

    ~TDocumentDatabase() { DisconnectSchemaDatabase(); }

    TDocumentDatabase(const TDocumentDatabase &) = delete;
    TDocumentDatabase &operator=(const TDocumentDatabase &) = delete;

    /** Runs a statement on the program's connection. */
    bool Exec(const QString &sql) { return Optionen.DB().execSQL(sql); }

    // Keys of the rows below. Every table has a range of its own, so that a
    // key used for the wrong table finds nothing.
    static constexpr int Herbst = 1;          // show on Saturday 03.10.2009 in Kassel
    static constexpr int Fruehjahr = 2;       // show on Saturday 17.04.2010 in Fulda
    static constexpr int Schmidt = 1001;      // Frau Anna Schmidt
    static constexpr int Meier = 1002;        // Herr Meier, no first name
    static constexpr int Leer = 1003;         // an exhibitor without registrations
    static constexpr int FelixTier = 2001;    // the cat Felix
    static constexpr int FelixMeldung = 4001; // Felix's cat registration in the autumn show

    /** The SQLite file (empty when the database is on the test server). */
    QString Path;
    bool Ok = false;
    QString Error;

private:
    bool Fill()
    {
        const QStringList statements{
            QStringLiteral("insert into Ausstellungen (AusstellungID, Bez, Ort, Datum) values "
                           "(1, 'Herbstausstellung', 'Kassel', {d '2009-10-03'})"),
            QStringLiteral("insert into Ausstellungen (AusstellungID, Bez, Ort, Datum) values "
                           "(2, 'Frühjahrsausstellung', 'Fulda', {d '2010-04-17'})"),
            Aussteller(1001, "Frau", "Anna", "Schmidt", "Hauptstraße 5", "34117", "Kassel"),
            Aussteller(1002, "Herr", "", "Meier", "Am Markt 1", "36037", "Fulda"),
            Aussteller(1003, "Frau", "Eva", "Leer", "Weg 2", "10115", "Berlin"),
            // Schmidt in the autumn show, fee 12.5; Meier there, fee 25; Schmidt in spring.
            Meldung(3001, 1001, 1, "12.5"),
            Meldung(3002, 1002, 1, "25"),
            Meldung(3003, 1001, 2, "30"),
            // id, name, title, sex, birth date
            Tier(2001, "Felix", "CH", "m", "2007-03-12"),
            Tier(2002, "Mira", "", "W", "2008-05-01"),
            Tier(2003, "Tom", "", "M", "2006-01-20"),
            Tier(2004, "Luna", "GIC", "w", "2005-11-30"),
            Tier(2005, "Wurf Sonne", "", "X", "2009-06-01"),
            Tier(2006, "Kiki", "", "", "2004-02-02"),
            Tier(2007, "Max", "", "M", "2007-07-07"),
            Tier(2008, "Nala", "", "W", "2008-08-08"),
            Tier(2009, "Sunny", "", "W", "2009-01-09"),
            // id, cat, registration, Samstag, cage Sa, Sonntag, cage So, classes
            TierMeldung(4001, 2001, 3001, "J", "10a", "N", "", "Offene Klasse"),
            TierMeldung(4002, 2002, 3001, "J", "101", "J", "12", "Champion, Jugend"),
            TierMeldung(4003, 2003, 3002, "J", "2", "N", "", "Offene Klasse"),
            TierMeldung(4004, 2004, 3002, "J", "10B", "N", "", "Ehrenklasse"),
            TierMeldung(4005, 2005, 3002, "J", "", "N", "", "Wurfklasse"),
            TierMeldung(4006, 2006, 3002, "J", "A3", "N", "", "Offene Klasse"),
            TierMeldung(4007, 2007, 3002, "J", "10", "N", "", "Offene Klasse"),
            TierMeldung(4008, 2008, 3002, "N", "", "J", "5", "Jugend"),
            TierMeldung(4009, 2009, 3003, "j", "44", "n", "", "Jugend"),
        };
        // One transaction: a file database syncs every single commit.
        TZrADOTable &db = Optionen.DB();
        if (!db.BeginTrans())
            return false;
        for (const QString &sql : statements) {
            if (!Exec(sql)) {
                db.RollbackTrans();
                return false;
            }
        }
        // The keys above were given explicitly: a server's key sequences move past them.
        for (const char *table : {"Ausstellungen", "Aussteller", "Meldungen", "Tiere", "TierMeldungen"}) {
            if (!Exec(QStringLiteral("SET IDENTITY_INSERT %1 OFF").arg(QLatin1String(table)))) {
                db.RollbackTrans();
                return false;
            }
        }
        return db.CommitTrans();
    }

    static QString Aussteller(int id, const char *anrede, const char *vorname, const char *nachname,
                              const char *strasse, const char *plz, const char *ort)
    {
        return QStringLiteral("insert into Aussteller (AusstellerID, Anrede, Vorname, Nachname, Strasse, Hausnummer, "
                              "PLZ, Ort, Land, Tel, Fax, email, Verein, active) values "
                              "(%1, '%2', '%3', '%4', '%5', '', '%6', '%7', 'Deutschland', '', '', '', 'KV Nord', 'J')")
            .arg(id)
            .arg(QString::fromUtf8(anrede), QString::fromUtf8(vorname), QString::fromUtf8(nachname),
                 QString::fromUtf8(strasse), QString::fromUtf8(plz), QString::fromUtf8(ort));
    }

    static QString Meldung(int id, int aussteller, int ausstellung, const char *preis)
    {
        return QStringLiteral("insert into Meldungen (MeldungID, AusStellerID, AusStellungID, EinzelKaefige, "
                              "DoppelKaefige, Preis, LetzteAenderung, Angelegtam, MeldeBestaetigungdruck) values "
                              "(%1, %2, %3, 1, 0, %4, {ts '1900-01-01 00:00:00'}, {ts '2009-09-01 10:00:00'}, "
                              "{ts '1901-01-01 00:00:00'})")
            .arg(id)
            .arg(aussteller)
            .arg(ausstellung)
            .arg(QLatin1String(preis));
    }

    static QString Tier(int id, const char *name, const char *titel, const char *geschlecht, const char *geboren)
    {
        return QStringLiteral("insert into Tiere (TierID, TierName, Titel, Geburtsdatum, Rasse, FellFarbe, Geschlecht, "
                              "Augenfarbe, Zuechter, ZuchtBuchNummer, Chipnummer, Vater, Mutter) values "
                              "(%1, '%2', '%3', {d '%4'}, 'Perser', 'blau', '%5', 'kupfer', 'Zucht vom Tal', '', "
                              "'27609810000%6', 'Vater %2', 'Mutter %2')")
            .arg(id)
            .arg(QString::fromUtf8(name), QString::fromUtf8(titel), QLatin1String(geboren),
                 QString::fromUtf8(geschlecht))
            .arg(id % 1000);
    }

    static QString TierMeldung(int id, int tier, int meldung, const char *samstag, const char *kaefigSa,
                               const char *sonntag, const char *kaefigSo, const char *klassen)
    {
        return QStringLiteral("insert into TierMeldungen (TierMeldungID, TierID, MeldungID, Samstag, Sonntag, "
                              "Ausklassen, KaefigNrSa, KaefigNrSo) values (%1, %2, %3, '%4', '%5', '%6', '%7', '%8')")
            .arg(id)
            .arg(tier)
            .arg(meldung)
            .arg(QLatin1String(samstag), QLatin1String(sonntag), QLatin1String(klassen), QLatin1String(kaefigSa),
                 QLatin1String(kaefigSo));
    }

    TFreshDatabase m_fresh;
};
