// The list of all exhibition classes and its loading when the settings
// object connects.
#include "base/notifier.h"
#include "records/ausklassenliste.h"
#include "testdatabase.h"

#include <QTest>

namespace {

// The form arg(bez, active) fills %1 and %2 in one step; the two calls after it fill the lowest
// numbers left, %3 and %4. The texts are put between quotes as they are, so they must not contain
// an apostrophe.
bool AddClass(TTestDatabase &db, const QString &bez, const QString &active, int spalte, int zeile)
{
    return db.Exec(QStringLiteral("INSERT INTO AusKlassen (Bez, active, MeldebogenSpalte, MeldebogenZeile) "
                                  "VALUES ('%1', '%2', %3, %4)")
                       .arg(bez, active)
                       .arg(spalte)
                       .arg(zeile));
}

int KeyOf(TTestDatabase &db, const QString &bez)
{
    return db.Value(QStringLiteral("Select AusKlasseID from AusKlassen where Bez='%1'").arg(bez)).toInt();
}

// Keeps the order of the list, so one comparison checks both the content and the sorting.
QStringList Names(const TAusKlassenListe &list)
{
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names << list.Items(i).Bez();
    return names;
}

} // namespace

// Each test opens its own fresh database. The destructor of TTestDatabase also empties the global
// class list, so no classes reach the next test.
class TestAusKlassenListe : public QObject
{
    Q_OBJECT

private slots:
    // The list is sorted by sheet row, then by column: Kitten (row 1, column 1), Champion (1, 2),
    // Jugend (2, 1), Veteran (2, 2). The rows are inserted in another order, and the inactive
    // Veteran is loaded as well.
    void loadsAllClassesInSheetOrder()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        QVERIFY(AddClass(db, QStringLiteral("Champion"), QStringLiteral("J"), 2, 1));
        QVERIFY(AddClass(db, QStringLiteral("Jugend"), QStringLiteral("J"), 1, 2));
        QVERIFY(AddClass(db, QStringLiteral("Kitten"), QStringLiteral("J"), 1, 1));
        QVERIFY(AddClass(db, QStringLiteral("Veteran"), QStringLiteral("N"), 2, 2));

        TRecordingNotifier notifier;
        TAusKlassenListe list;
        QVERIFY(list.Load());
        QCOMPARE(Names(list), (QStringList{"Kitten", "Champion", "Jugend", "Veteran"}));
        QCOMPARE(list.Items(1).Spalte(), 2);
        QCOMPARE(list.Items(1).Zeile(), 1);
        QCOMPARE(list.Items(3).GetValue(QStringLiteral("active")), QStringLiteral("N"));

        // The key is read from the database, as it is assigned there on insert.
        const int jugend = KeyOf(db, QStringLiteral("Jugend"));
        QVERIFY(list.FindByID(jugend));
        QCOMPARE(list.FindByID(jugend)->Bez(), QStringLiteral("Jugend"));
        QVERIFY(!list.FindByID(-1));
        QVERIFY(!list.FindByID(9999));

        // Loading again (after the class list window) keeps each class once, with its new name.
        QVERIFY(db.Exec(QStringLiteral("UPDATE AusKlassen SET Bez='Jugendklasse' WHERE AusKlasseID=%1").arg(jugend)));
        // Load on a filled list replaces its content; appending would give eight names here.
        QVERIFY(list.Load());
        QCOMPARE(Names(list), (QStringList{"Kitten", "Champion", "Jugendklasse", "Veteran"}));
        QVERIFY(notifier.Messages.isEmpty());
    }

    // The sheet rows 1, 2 and 3 fix the reading order: Kitten is kept, the class without a name
    // stops the load, and Champion is not reached.
    void brokenClassRowStopsTheLoad()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        QVERIFY(AddClass(db, QStringLiteral("Kitten"), QStringLiteral("J"), 1, 1));
        QVERIFY(db.Exec(QStringLiteral("INSERT INTO AusKlassen (Bez, active, MeldebogenSpalte, MeldebogenZeile) "
                                       "VALUES (NULL, 'J', 1, 2)")));
        QVERIFY(AddClass(db, QStringLiteral("Champion"), QStringLiteral("J"), 1, 3));
        // KeyOf searches by name, so the nameless row needs its own query.
        const int broken = db.Value(QStringLiteral("Select AusKlasseID from AusKlassen where Bez is null")).toInt();

        TRecordingNotifier notifier;
        TAusKlassenListe list;
        QVERIFY(!list.Load());
        QCOMPARE(Names(list), QStringList{"Kitten"});
        QCOMPARE(notifier.Messages.size(), 1);
        QCOMPARE(notifier.Kinds.first(), TMessageKind::Fehler);
        const QString prefix = QStringLiteral("Fehler beim Laden einer Ausstellungsklasse:\r\n"
                                              "TAusKlasse ID=%1 Fehler beim Lesen von Feld bez\r\n")
                                   .arg(broken);
        // Only the beginning is compared; after the field name follows the text of the underlying
        // error.
        QVERIFY2(notifier.Messages.first().startsWith(prefix), qPrintable(notifier.Messages.first()));
    }

    // The fixture has already connected. Disconnecting and switching Silent off first means that
    // Connect must open the database, set Silent and load the classes by itself.
    void connectLoadsTheClasses()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        QVERIFY(AddClass(db, QStringLiteral("Kitten"), QStringLiteral("J"), 1, 1));
        QVERIFY(AddClass(db, QStringLiteral("Jugend"), QStringLiteral("J"), 1, 2));
        Optionen.DB().Disconnect();
        Optionen.DB().Silent = false;

        TRecordingNotifier notifier;
        QVERIFY(Optionen.Connect());
        QVERIFY(Optionen.DB().Connected());
        QVERIFY(Optionen.DB().Silent);
        QCOMPARE(Names(Optionen.AusKlassen()), (QStringList{"Kitten", "Jugend"}));
        QVERIFY(notifier.Messages.isEmpty());
    }

    // The file opens without trouble, but the class table is missing. Connect then closes the
    // connection again, so that the program does not go on with an open database and no classes.
    void connectClosesTheConnectionWhenClassesCannotBeRead()
    {
        TTestDatabase db(false); // a database file without tables
        QVERIFY2(db.Ok, qPrintable(db.Error));
        Optionen.DB().Disconnect();
        Optionen.DB().Silent = false;

        TRecordingNotifier notifier;
        QVERIFY(!Optionen.Connect());
        QVERIFY(!Optionen.DB().Connected());
        QCOMPARE(notifier.Messages.size(), 1);
        // The single message is put together from a heading, the connection's error text and, at
        // its end, the statement that failed.
        QVERIFY2(notifier.Messages.first().startsWith(
                     QStringLiteral("Fehler beim Laden der Ausstellungsklassen:OpenSQL fehlgeschlagen! Grund:\r\n")),
                 qPrintable(notifier.Messages.first()));
        QVERIFY(notifier.Messages.first().endsWith(
            QStringLiteral("\r\nSelect * from Ausklassen order by MeldebogenZeile,MeldeBogenSpalte")));
    }
};

// No window is needed, so the test runs with a QCoreApplication.
QTEST_GUILESS_MAIN(TestAusKlassenListe)
#include "tst_ausklassenliste.moc"
