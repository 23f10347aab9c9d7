// A deleted registration put back by "Rückgängig": only into a show that still
// exists, and only while the exhibitor has no other registration in it. Real
// database files (or the PostgreSQL test server when one is given).
#include "data/zradotable.h"
#include "exchange/geloeschtemeldung.h"
#include "tests/support/schemadatabase.h"

#include <QTest>

namespace {

/** The first column of the first row of sql on db, or "<error>". */
QString Value(TZrADOTable &db, const QString &sql)
{
    std::unique_ptr<TRecordset> rs = db.OpenSQL(sql);
    // A failed query and one without rows both give "<error>", which equals none of the expected
    // numbers, so neither can pass for a count of 0.
    if (!rs || rs->Eof())
        return QStringLiteral("<error>");
    return rs->Fields().Item(0).AsString();
}

} // namespace

// Each row runs the same path: build a small database, capture the registration, delete it, let
// something happen meanwhile, then restore. The restore must either bring back the registration
// with its cat or change nothing and say why.
class TestGeloeschteMeldung : public QObject
{
    Q_OBJECT

private slots:
    // An empty meanwhile means that no statement is run in between; an empty error means that the
    // restore has to succeed.
    void restoreRefusesWhatNoLongerFits_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("error");
        QTest::newRow("nothing changed") << QString() << QString();
        QTest::newRow("show deleted") << "DELETE FROM Ausstellungen WHERE AusstellungID=1"
                                      << "Die Ausstellung der Meldung wurde inzwischen gelöscht.";
        QTest::newRow("exhibitor registered anew")
            << "INSERT INTO Meldungen (AusStellerID, AusStellungID) VALUES (1001, 1)"
            << "Der Aussteller hat in dieser Ausstellung inzwischen eine neue Meldung; es gibt nur eine Meldung je "
               "Aussteller und Ausstellung.";
    }
    void restoreRefusesWhatNoLongerFits()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, error);
        // Declared before db, so that db, destroyed in reverse order, is gone before the database
        // it was connected to.
        TFreshDatabase fresh;
        QVERIFY2(fresh.Ok, qPrintable(fresh.Error));
        TZrADOTable db;
        QVERIFY2(fresh.Connect(db), qPrintable(db.LastError));
        // A database from before one registration per exhibitor and show was kept by an index.
        for (const char *sql : {"DROP INDEX Meldungen_AusstellerAusstellung",
                                "INSERT INTO Ausstellungen (Bez, Datum) VALUES ('Herbstschau', {d '2026-10-03'})",
                                "INSERT INTO Aussteller (Nachname) VALUES ('Müller')",
                                "INSERT INTO Tiere (TierName, Geburtsdatum) VALUES ('Luna', {d '2020-01-01'})",
                                "INSERT INTO Meldungen (AusStellerID, AusStellungID) VALUES (1001, 1)",
                                "INSERT INTO TierMeldungen (TierID, MeldungID) VALUES (2001, 3001)"})
            QVERIFY2(db.execSQL(QString::fromUtf8(sql)), qPrintable(db.LastError));

        // The numbers 1, 1001, 2001 and 3001 are those a fresh database gives its first show,
        // exhibitor, cat and registration. The inserts above rely on them and must keep their
        // order.
        TGeloeschteMeldung geloescht;
        QString message;
        // Has to come before the two deletes, as the restore later works from what was captured
        // here. The cat's entry is deleted before the registration it refers to.
        QVERIFY2(geloescht.Capture(db, 3001, message), qPrintable(message));
        QVERIFY(db.execSQL(QStringLiteral("DELETE FROM TierMeldungen WHERE MeldungID=3001")));
        QVERIFY(db.execSQL(QStringLiteral("DELETE FROM Meldungen WHERE MeldungID=3001")));
        if (!meanwhile.isEmpty())
            QVERIFY2(db.execSQL(meanwhile), qPrintable(db.LastError));
        // Counted after the change in between: with the exhibitor registered anew it is 1, and a
        // refused restore must leave it at 1.
        const QString before = Value(db, QStringLiteral("Select count(*) from Meldungen"));

        // One comparison covers both directions: true is expected exactly when the row names no
        // error, and the message must then be empty as well.
        QCOMPARE(geloescht.Restore(db, message), error.isEmpty());
        QCOMPARE(message, error);
        // Holds after success and after refusal, so a caller can start its next transaction either
        // way.
        QVERIFY(!db.InTransaction());
        if (error.isEmpty()) {
            QCOMPARE(Value(db, QStringLiteral("Select AusStellerID from Meldungen where MeldungID=3001")),
                     QStringLiteral("1001"));
            QCOMPARE(Value(db, QStringLiteral("Select count(*) from TierMeldungen where MeldungID=3001")),
                     QStringLiteral("1"));
        } else {
            QCOMPARE(Value(db, QStringLiteral("Select count(*) from Meldungen")), before);
            // The cat's entry was deleted above, so a count other than 0 would mean that a refused
            // restore had written half of its data.
            QCOMPARE(Value(db, QStringLiteral("Select count(*) from TierMeldungen")), QStringLiteral("0"));
        }
    }
};

QTEST_GUILESS_MAIN(TestGeloeschteMeldung)
#include "tst_geloeschtemeldung.moc"
