// The record-object base: column conversions and the generated statements,
// run against a real SQLite database file.
#include "base/textfunctions.h"
#include "records/ausklasse.h"
#include "records/aussteller.h"
#include "records/ausstellung.h"
#include "records/tier.h"
#include "testdatabase.h"

#include <QTest>

namespace {

// A registration row seen with Preis as a decimal column.
class TPreisProbe : public TSqlObj
{
public:
    // The table name is a parameter so that a test can address the same table in another
    // capitalisation. The key column is handed to the base class apart from the data columns
    // registered below.
    explicit TPreisProbe(const QString &table = QStringLiteral("Meldungen"))
        : TSqlObj(Optionen.DB(), QStringLiteral("MeldungID"), table)
    {
        // Every column gets a default, so a test can save a probe after setting Preis alone. An
        // integer or date column left empty would make Save fail.
        AddField(QStringLiteral("AusStellerID"), sqlInteger, QStringLiteral("1"));
        AddField(QStringLiteral("AusStellungID"), sqlInteger, QStringLiteral("1"));
        AddField(QStringLiteral("EinzelKaefige"), sqlInteger, QStringLiteral("0"));
        AddField(QStringLiteral("DoppelKaefige"), sqlInteger, QStringLiteral("0"));
        // As a decimal the price is held with a comma and written to SQL with a point.
        AddField(QStringLiteral("Preis"), sqlDecimal, QStringLiteral("0"));
        AddField(QStringLiteral("LetzteAenderung"), sqlDateTime, QStringLiteral("01.01.1900"));
        // A full time down to the second shows whether the time part survives saving and loading.
        // The two neighbouring columns give a date alone, which is stored as midnight.
        AddField(QStringLiteral("Angelegtam"), sqlDateTime, QStringLiteral("03.10.2009 14:05:09"));
        AddField(QStringLiteral("MeldeBestaetigungdruck"), sqlDateTime, QStringLiteral("01.01.1901"));
    }
    // The class name opens the messages in LastError, so it is part of what callers see and not
    // just a label.
    QString ClassName() const override { return QStringLiteral("TPreisProbe"); }
};

// The columns of an exhibition on a table of the test's own.
class TProbe : public TSqlObj
{
public:
    // The key is called ProbeID whatever the table is. Whether that column exists in the given
    // table or view decides which of the generated statements fails.
    explicit TProbe(const QString &table) : TSqlObj(Optionen.DB(), QStringLiteral("ProbeID"), table)
    {
        // The registration order fixes the column order in the INSERT, the UPDATE and the
        // conditions, and the statement texts compared further down depend on it.
        AddField(QStringLiteral("Bez"), sqlText, QStringLiteral("Herbstschau"));
        AddField(QStringLiteral("Ort"), sqlText);
        // The day is left unpadded on purpose: the statements must still carry {d '2009-10-03'}.
        AddField(QStringLiteral("Datum"), sqlDate, QStringLiteral("3.10.2009"));
    }
    QString ClassName() const override { return QStringLiteral("TProbe"); }
};

// Returns an empty text on success and the record's LastError otherwise, so that comparing the
// result with QString() prints the reason when a save fails. A date that cannot be converted is
// not reported this way; it leaves as an exception.
QString NewShow(const QString &bez, const QString &ort, const QString &datum, int &id)
{
    TAusStellung show;
    show.SetValue(QStringLiteral("Bez"), bez);
    show.SetValue(QStringLiteral("Ort"), ort);
    show.SetValue(QStringLiteral("Datum"), datum);
    const bool ok = show.Save();
    // The key is handed out even after a failed save; it is then whatever the record holds, -1 for
    // one that was never stored.
    id = show.ID;
    return ok ? QString() : show.LastError;
}

/** A new record object of one of the classes the data dialogs edit, saved with values a dialog would give it. */
std::unique_ptr<TSqlObj> NewRecord(const QString &kind)
{
    // The object comes back unsaved, with its key still unset. Callers either save it or use it as
    // a target for Load, which replaces the values filled in here.
    std::unique_ptr<TSqlObj> record;
    if (kind == u"exhibitor") {
        record = std::make_unique<TAusSteller>();
        record->SetValue(QStringLiteral("Nachname"), QStringLiteral("Becker"));
    } else if (kind == u"cat") {
        record = std::make_unique<TTier>();
        record->SetValue(QStringLiteral("TierName"), QStringLiteral("Minka"));
        // The birth date is required: an empty date column raises a conversion error as soon as
        // the INSERT is composed.
        record->SetValue(QStringLiteral("Geburtsdatum"), QStringLiteral("01.02.2019"));
    } else if (kind == u"show") {
        record = std::make_unique<TAusStellung>();
        record->SetValue(QStringLiteral("Bez"), QStringLiteral("Herbstschau"));
        record->SetValue(QStringLiteral("Datum"), QStringLiteral("03.10.2009"));
    } else {
        // Reached by "class" and by any other text as well, so a further kind needs its own branch
        // above. Column and row of the entry form must be numbers here, because an empty integer
        // produces an INSERT that the database rejects.
        record = std::make_unique<TAusKlasse>();
        record->SetValue(QStringLiteral("Bez"), QStringLiteral("Kitten"));
        record->SetValue(QStringLiteral("MeldebogenSpalte"), QStringLiteral("1"));
        record->SetValue(QStringLiteral("MeldebogenZeile"), QStringLiteral("1"));
    }
    return record;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls the matching _data slot
// first to fill the table of rows. Tests that need a database create a local TTestDatabase and
// check Ok before they touch a record; the probes above reach their connection through
// Optionen.DB(). No test builds on rows left by another.
class TestSqlObj : public QObject
{
    Q_OBJECT

private slots:
    // --- conversions of one column, no database ---

    void itemLiterals_data()
    {
        // The column type travels as a plain int and is cast back where the item is built. An
        // expected text that begins with <error> stands for an EConvertError with the message that
        // follows.
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("asText");
        QTest::addColumn<QString>("asSql");
        QTest::newRow("text") << int(sqlText) << "Herbstschau"
                              << "Herbstschau"
                              << "'Herbstschau'";
        // Only the SQL form doubles apostrophes. O'Neil's has two, so the literal holds four
        // between its enclosing quotes.
        QTest::newRow("text apostrophes") << int(sqlText) << "O'Neil's"
                                          << "O'Neil's"
                                          << "'O''Neil''s'";
        QTest::newRow("text empty") << int(sqlText) << ""
                                    << ""
                                    << "''";
        QTest::newRow("integer") << int(sqlInteger) << "-12"
                                 << "-12"
                                 << "-12";
        // Integers are passed on as held, without a check or a conversion. That is why an empty
        // integer column reaches the database as nothing between two commas.
        QTest::newRow("integer as held") << int(sqlInteger) << "12.50"
                                         << "12.50"
                                         << "12.50";
        QTest::newRow("decimal") << int(sqlDecimal) << "12,5"
                                 << "12,5"
                                 << "12.5";
        // Both forms go through the parsed date: 1.2.2009 is shown padded and is written with the
        // year first.
        QTest::newRow("date normalised") << int(sqlDate) << "1.2.2009"
                                         << "01.02.2009"
                                         << "{d '2009-02-01'}";
        // An empty date can be shown but not written. A record without a date can therefore be
        // displayed, while Save raises.
        QTest::newRow("date empty text") << int(sqlDate) << ""
                                         << ""
                                         << "<error>'' ist kein gültiges Datum";
        // The day is checked against the calendar, so 31 February fails in both directions and is
        // not moved on into March.
        QTest::newRow("date invalid") << int(sqlDate) << "31.02.2009"
                                      << "<error>'31.02.2009' ist kein gültiges Datum"
                                      << "<error>'31.02.2009' ist kein gültiges Datum";
        QTest::newRow("date-time") << int(sqlDateTime) << "03.10.2009 14:05:09"
                                   << "03.10.2009 14:05:09"
                                   << "{ts '2009-10-03 14:05:09'}";
        // The displayed text stays as it was entered, but the literal always has a time, midnight
        // when none was given.
        QTest::newRow("date-time, date alone") << int(sqlDateTime) << "01.01.1900"
                                               << "01.01.1900"
                                               << "{ts '1900-01-01 00:00:00'}";
        // The same empty text gives a different message here than in a pure date column.
        QTest::newRow("date-time invalid") << int(sqlDateTime) << ""
                                           << ""
                                           << "<error>'' ist keine gültige Datums- und Uhrzeitangabe";
    }
    void itemLiterals()
    {
        QFETCH(int, typ);
        QFETCH(QString, value);
        QFETCH(QString, asText);
        QFETCH(QString, asSql);
        TSqlObjItem item(QStringLiteral("Spalte"), quint8(typ), QString());
        // The value is assigned directly and not through SetFromDB, so the conversions start from
        // exactly the text in the data row.
        item.Value = value;
        // Turns the exception into a text, so that results and errors fit in the same expected
        // column. Both return statements must yield the same type for the lambda's return type to
        // be deduced, which is why the error is built as a QString.
        auto guarded = [](auto call) {
            try {
                return call();
            } catch (const EConvertError &e) {
                return QStringLiteral("<error>") + e.Message();
            }
        };
        QCOMPARE(guarded([&] { return item.AsText(); }), asText);
        QCOMPARE(guarded([&] { return item.AsSQL(); }), asSql);
    }

    void itemFromDatabase_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        // Only decimal columns swap the point for a comma; a point inside a text must survive.
        QTest::newRow("text kept") << int(sqlText) << "a.b,c"
                                   << "a.b,c";
        QTest::newRow("integer kept") << int(sqlInteger) << "42"
                                      << "42";
        QTest::newRow("decimal gets comma") << int(sqlDecimal) << "12.5"
                                            << "12,5";
        QTest::newRow("date") << int(sqlDate) << "1.2.2009"
                              << "01.02.2009";
        // A time in a pure date column is refused, not cut off. Load turns this error into a
        // failed load, as a later test shows.
        QTest::newRow("date with time is no date") << int(sqlDate) << "03.10.2009 10:00:00"
                                                   << "<error>'03.10.2009 10:00:00' ist kein gültiges Datum";
        QTest::newRow("date-time") << int(sqlDateTime) << "03.10.2009 14:05:09"
                                   << "03.10.2009 14:05:09";
        // Unlike a value typed in, one that comes from the database always receives its time:
        // 01.01.1900 becomes 01.01.1900 00:00:00.
        QTest::newRow("date-time at midnight") << int(sqlDateTime) << "01.01.1900"
                                               << "01.01.1900 00:00:00";
    }
    void itemFromDatabase()
    {
        QFETCH(int, typ);
        QFETCH(QString, text);
        QFETCH(QString, value);
        // The default "vorher" is the item's value at first, so a SetFromDB that did nothing would
        // be noticed.
        TSqlObjItem item(QStringLiteral("Spalte"), quint8(typ), QStringLiteral("vorher"));
        try {
            item.SetFromDB(text);
            QCOMPARE(item.Value, value);
        } catch (const EConvertError &e) {
            QCOMPARE(QStringLiteral("<error>") + e.Message(), value);
        }
    }

    void itemNameLowerCaseAndReset()
    {
        TSqlObjItem item(QStringLiteral("MeldebogenSpalte"), sqlInteger, QStringLiteral("3"));
        // The name is lowered when the item is created. Lookups can thus ignore case, and it is
        // the lower-case form that appears in the statements and in the messages about reading a
        // field.
        QCOMPARE(item.Name, QStringLiteral("meldebogenspalte"));
        QCOMPARE(item.Value, QStringLiteral("3"));
        item.Value = QStringLiteral("7");
        // Reset goes back to the default given at creation, not to an empty text.
        item.Reset();
        QCOMPARE(item.Value, QStringLiteral("3"));
    }

    void unregisteredColumnRaisesError()
    {
        TTier tier;
        try {
            tier.GetValue(QStringLiteral("Farbe"));
            QFAIL("no error for GetValue");
        } catch (const EFeldNichtGefunden &e) {
            // The message repeats the name as the caller wrote it, with its capitals, and names
            // the record's class.
            QCOMPARE(e.Message(), QStringLiteral("TTier: Feld Farbe nicht gefunden!"));
        }
        try {
            tier.SetValue(QStringLiteral("Farbe"), QStringLiteral("rot"));
            QFAIL("no error for SetValue");
        } catch (const EFeldNichtGefunden &e) {
            QCOMPARE(e.Message(), QStringLiteral("TTier: Feld Farbe nicht gefunden!"));
        }
        // Names are found without regard to case.
        tier.SetValue(QStringLiteral("FELLFARBE"), QStringLiteral("rot"));
        QCOMPARE(tier.GetValue(QStringLiteral("fellfarbe")), QStringLiteral("rot"));
        // FieldByName returns the address of the record's own item, not a copy. Index 4 counts
        // from zero in TTier's order of registration, so a column registered ahead of FellFarbe
        // would shift it.
        QCOMPARE(tier.FieldByName(QStringLiteral("FellFarbe")), &tier.Items(4));
        // This lookup answers an unknown name with null, where GetValue and SetValue raise; a
        // caller has to test the pointer.
        QVERIFY(!tier.FieldByName(QStringLiteral("Farbe")));
    }

    void loadMinusOneNeedsNoDatabase()
    {
        // The connection is closed here: Load(-1) must not use it.
        TAusKlasse klasse;
        // The object is filled with a key and values first, to show that Load(-1) really resets
        // it. It stands for opening a new record: it succeeds, sets the key to -1 and restores the
        // defaults, here J for active and an empty Bez.
        klasse.ID = 9;
        klasse.SetValue(QStringLiteral("Bez"), QStringLiteral("Kitten"));
        klasse.SetValue(QStringLiteral("active"), QStringLiteral("N"));
        QVERIFY(klasse.Load(-1));
        QCOMPARE(klasse.ID, -1);
        QCOMPARE(klasse.GetValue(QStringLiteral("Bez")), QString());
        QCOMPARE(klasse.GetValue(QStringLiteral("active")), QStringLiteral("J"));
        QVERIFY(klasse.LastError.isEmpty());
    }

    // --- against the database ---

    void loadMissingKey()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TTier tier;
        QVERIFY(!tier.Load(5));
        // A missing row is reported through the return value and LastError, not by an exception,
        // and the requested key 5 is not left in the object.
        QCOMPARE(tier.LastError, QStringLiteral("TTier #5 nicht gefunden!"));
        QCOMPARE(tier.ID, -1);
    }

    void insertFindsKeyAndLoadsBack_data()
    {
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QString>("ort");
        QTest::newRow("plain") << "Schmidt"
                               << "Kassel";
        // The values pass through two statements, the INSERT and the SELECT that looks up the new
        // key, and the apostrophes must be doubled in both.
        QTest::newRow("apostrophes") << "O'Neil"
                                     << "'s-Hertogenbosch";
        QTest::newRow("umlauts") << "Müßiggang"
                                 << "Görlitz";
        // Empty texts have to be stored as '' and not as NULL, since a NULL column makes Load
        // fail.
        QTest::newRow("empty texts") << ""
                                     << "";
    }
    void insertFindsKeyAndLoadsBack()
    {
        QFETCH(QString, nachname);
        QFETCH(QString, ort);
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        // A row that is already there keeps the new key from being simply the first one, so the
        // lookup has to pick the right row.
        QVERIFY(db.Exec(QStringLiteral("INSERT INTO Aussteller (Nachname, Ort) VALUES ('Vorgänger', 'X')")));

        TAusSteller saved;
        saved.SetValue(QStringLiteral("Anrede"), QStringLiteral("Frau"));
        saved.SetValue(QStringLiteral("Nachname"), nachname);
        saved.SetValue(QStringLiteral("Ort"), ort);
        QVERIFY2(saved.Save(), qPrintable(saved.LastError));
        QVERIFY(saved.ID > 0);
        // The new row has the highest key in the table, which gives a check independent of the
        // record's own lookup.
        QCOMPARE(db.Value(QStringLiteral("Select max(AusstellerID) from Aussteller")), QString::number(saved.ID));

        TAusSteller loaded;
        QVERIFY2(loaded.Load(saved.ID), qPrintable(loaded.LastError));
        QCOMPARE(loaded.ID, saved.ID);
        // Both objects are of the same class, so the same index means the same column. All columns
        // are compared, including those never set, whose defaults must have been stored too.
        for (int i = 0; i < saved.Count(); ++i)
            QCOMPARE(loaded.Items(i).Value, saved.Items(i).Value);
        QCOMPARE(loaded.GetValue(QStringLiteral("Land")), QStringLiteral("Deutschland"));
    }

    void identicalRowsEachGetTheNewerKey()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        int first = -1;
        int second = -1;
        // After an INSERT the record finds its key by searching for a row with all its values,
        // highest key first. For two rows with equal contents that order alone makes the second
        // save return its own key and not the first one's.
        QCOMPARE(NewShow(QStringLiteral("Herbstschau"), QString(), QStringLiteral("03.10.2009"), first), QString());
        QCOMPARE(NewShow(QStringLiteral("Herbstschau"), QString(), QStringLiteral("03.10.2009"), second), QString());
        QVERIFY(first > 0);
        QVERIFY(second > first);
        QCOMPARE(db.Count(QStringLiteral("Ausstellungen")), 2);
    }

    void updateAndDelete()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        int id = -1;
        int other = -1;
        // The date is given unpadded here and must come back from the database as 01.02.2009.
        QCOMPARE(NewShow(QStringLiteral("Herbstschau"), QStringLiteral("Kassel"), QStringLiteral("1.2.2009"), id),
                 QString());
        QCOMPARE(NewShow(QStringLiteral("Frühjahr"), QStringLiteral("Bonn"), QStringLiteral("01.04.2009"), other),
                 QString());

        TAusStellung show;
        QVERIFY2(show.Load(id), qPrintable(show.LastError));
        QCOMPARE(show.GetValue(QStringLiteral("Datum")), QStringLiteral("01.02.2009"));
        show.SetValue(QStringLiteral("Ort"), QStringLiteral("Kassel-Wilhelmshöhe"));
        show.SetValue(QStringLiteral("Datum"), QStringLiteral("31.12.2009"));
        QVERIFY2(show.Save(), qPrintable(show.LastError));
        // A record that already has a key is updated in place; a changed key would mean that a
        // second row had been inserted.
        QCOMPARE(show.ID, id);

        TAusStellung loaded;
        QVERIFY(loaded.Load(id));
        QCOMPARE(loaded.Ort(), QStringLiteral("Kassel-Wilhelmshöhe"));
        QCOMPARE(loaded.GetValue(QStringLiteral("Datum")), QStringLiteral("31.12.2009"));
        // Loading into an object already in use replaces its contents. The untouched second row
        // proves that the update was limited to its own key.
        QVERIFY(loaded.Load(other));
        QCOMPARE(loaded.Ort(), QStringLiteral("Bonn"));

        QVERIFY(show.Delete(id));
        // Delete works on the key it is given and leaves the object's own key alone. The Save that
        // follows is therefore still an UPDATE and does not bring the row back as a new one.
        QCOMPARE(show.ID, id);
        QCOMPARE(db.Count(QStringLiteral("Ausstellungen")), 1);
        QVERIFY(!loaded.Load(id));
        QCOMPARE(loaded.LastError, QStringLiteral("TAusStellung #%1 nicht gefunden!").arg(id));

        // A row deleted since it was loaded is not written again.
        QVERIFY(!show.Save());
        // Changed and deleted share one message: in both cases the UPDATE, which asks for the key
        // and the loaded values, matches no row, and that does not tell which of the two happened.
        QCOMPARE(show.LastError,
                 QStringLiteral("TAusStellung: Die Ausstellung wurde inzwischen an einem anderen Arbeitsplatz geändert "
                                "oder gelöscht. Ihre Änderungen wurden nicht gespeichert; bitte öffnen Sie die "
                                "Ausstellung neu."));
        QCOMPARE(db.Count(QStringLiteral("Ausstellungen")), 1);
    }

    void secondDeskCannotOverwriteAFirstDesksChange_data()
    {
        // The two desks change different columns, so a lost change shows up as the first column
        // falling back to its old value. Together the rows have text, date and integer columns in
        // these roles. The message differs by class in noun, article and case, so it is written
        // out in full.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("firstColumn");
        QTest::addColumn<QString>("firstValue");
        QTest::addColumn<QString>("secondColumn");
        QTest::addColumn<QString>("secondValue");
        QTest::addColumn<QString>("message");
        QTest::newRow("exhibitor") << "exhibitor"
                                   << "Tel"
                                   << "0561 12345"
                                   << "Strasse"
                                   << "Hauptstraße"
                                   << "TAusSteller: Der Aussteller wurde inzwischen an einem anderen Arbeitsplatz "
                                      "geändert oder gelöscht. Ihre Änderungen wurden nicht gespeichert; bitte öffnen "
                                      "Sie den Aussteller neu.";
        QTest::newRow("cat") << "cat"
                             << "FellFarbe"
                             << "rot"
                             << "Geburtsdatum"
                             << "05.05.2020"
                             << "TTier: Die Katze wurde inzwischen an einem anderen Arbeitsplatz geändert oder "
                                "gelöscht. Ihre Änderungen wurden nicht gespeichert; bitte öffnen Sie die Katze neu.";
        QTest::newRow("show") << "show"
                              << "Datum"
                              << "10.10.2009"
                              << "Ort"
                              << "Kassel"
                              << "TAusStellung: Die Ausstellung wurde inzwischen an einem anderen Arbeitsplatz "
                                 "geändert oder gelöscht. Ihre Änderungen wurden nicht gespeichert; bitte öffnen Sie "
                                 "die Ausstellung neu.";
        QTest::newRow("class") << "class"
                               << "Bez"
                               << "Jugend"
                               << "MeldebogenZeile"
                               << "3"
                               << "TAusKlasse: Die Ausstellungsklasse wurde inzwischen an einem anderen Arbeitsplatz "
                                  "geändert oder gelöscht. Ihre Änderungen wurden nicht gespeichert; bitte öffnen Sie "
                                  "die Ausstellungsklasse neu.";
    }
    void secondDeskCannotOverwriteAFirstDesksChange()
    {
        QFETCH(QString, kind);
        QFETCH(QString, firstColumn);
        QFETCH(QString, firstValue);
        QFETCH(QString, secondColumn);
        QFETCH(QString, secondValue);
        QFETCH(QString, message);
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        std::unique_ptr<TSqlObj> created = NewRecord(kind);
        QVERIFY2(created->Save(), qPrintable(created->LastError));
        const int id = created->ID;
        // This value is compared later with one read by Load. The values in NewRecord must
        // therefore already have the form that Load gives them, such as 01.02.2019 with its zeros.
        const QString secondBefore = created->GetValue(secondColumn);

        // Both desks open the row; the first changes one column and saves.
        std::unique_ptr<TSqlObj> first = NewRecord(kind);
        // The values prepared by NewRecord do not matter for these two objects; the loads below
        // replace them.
        std::unique_ptr<TSqlObj> second = NewRecord(kind);
        QVERIFY(first->Load(id));
        QVERIFY(second->Load(id));
        first->SetValue(firstColumn, firstValue);
        QVERIFY2(first->Save(), qPrintable(first->LastError));

        // The second desk's save of another column is refused: it would write the first column back as it loaded it.
        second->SetValue(secondColumn, secondValue);
        QVERIFY(!second->Save());
        QCOMPARE(second->LastError, message);
        QCOMPARE(second->GetValue(secondColumn), secondValue); // what was typed stays in the object
        std::unique_ptr<TSqlObj> stored = NewRecord(kind);
        QVERIFY(stored->Load(id));
        QCOMPARE(stored->GetValue(firstColumn), firstValue);
        // The refused save must not have written its own column either.
        QCOMPARE(stored->GetValue(secondColumn), secondBefore);

        // Opened anew, the second desk saves on top of the first desk's change, and saves again.
        QVERIFY(second->Load(id));
        second->SetValue(secondColumn, secondValue);
        QVERIFY2(second->Save(), qPrintable(second->LastError));
        // The second save in a row works only if the first one also renewed the values remembered
        // as loaded. Otherwise its condition would still ask for the old contents, find no row,
        // and the desk would be refused because of its own change.
        QVERIFY2(second->Save(), qPrintable(second->LastError));
        QVERIFY(stored->Load(id));
        QCOMPARE(stored->GetValue(firstColumn), firstValue);
        QCOMPARE(stored->GetValue(secondColumn), secondValue);
        // Now the first desk's copy is the stale one; a save of the unchanged copy is refused as well.
        QVERIFY(!first->Save());
        // Being refused does not depend on having edited anything: the old contents in the first
        // desk's condition no longer match the row.
        QCOMPARE(first->LastError, message);
    }

    void rowChangedThroughAnotherConnectionIsNotOverwritten_data()
    {
        // The text is the SET part of an UPDATE sent by the other connection; an empty text means
        // that the row is deleted instead.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a text") << "Tel='0561 999'" << true;
        // The record holds an empty Fax, but in SQL a comparison of NULL with '' is not true. The
        // change must count even though both look empty to a user.
        QTest::newRow("a text set to NULL") << "Fax=NULL" << true;
        QTest::newRow("the key's row deleted") << "" << true;
        // The row is written but its contents stay the same. What counts is the contents and not
        // whether somebody wrote, so this save must go through.
        QTest::newRow("nothing changed") << "Tel=Tel" << false;
    }
    void rowChangedThroughAnotherConnectionIsNotOverwritten()
    {
        QFETCH(QString, change);
        QFETCH(bool, refused);
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TZrADOTable otherDesk;
        // The second connection changes the row behind the record's back, so the record can learn
        // of it only from the database when it saves.
        QVERIFY2(db.ConnectOther(otherDesk), qPrintable(otherDesk.LastError));
        TAusSteller aussteller;
        aussteller.SetValue(QStringLiteral("Nachname"), QStringLiteral("O'Neil"));
        aussteller.SetValue(QStringLiteral("Tel"), QStringLiteral("0561 1"));
        QVERIFY2(aussteller.Save(), qPrintable(aussteller.LastError));
        const QString where = QStringLiteral(" WHERE AusstellerID=") + QString::number(aussteller.ID);
        QVERIFY2(otherDesk.execSQL(change.isEmpty() ? QStringLiteral("DELETE FROM Aussteller") + where
                                                    : QStringLiteral("UPDATE Aussteller SET ") + change + where),
                 qPrintable(otherDesk.LastError));

        // A column that none of the changes touches, so a count of Ort='Kassel' shows whether this
        // save reached the table.
        aussteller.SetValue(QStringLiteral("Ort"), QStringLiteral("Kassel"));
        QCOMPARE(aussteller.Save(), !refused);
        // The table is checked as well as the return value: a refused save must not have written
        // anything.
        QCOMPARE(db.Count(QStringLiteral("Aussteller"), QStringLiteral("Ort='Kassel'")), refused ? 0 : 1);
        if (refused)
            QVERIFY2(aussteller.LastError.startsWith(QStringLiteral("TAusSteller: Der Aussteller wurde inzwischen")),
                     qPrintable(aussteller.LastError));
    }

    void dateTimeStoredWithMillisecondsCanBeSavedOver()
    {
        // A restored backup may hold times with milliseconds, which the record reads without them.
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        // One fraction lies below half a second and one above, so cutting off and rounding would
        // give different seconds for the second time. The times are written directly because the
        // record's own literals stop at whole seconds.
        QVERIFY(db.Exec(QStringLiteral("INSERT INTO Meldungen (AusStellerID, AusStellungID, Preis, LetzteAenderung, "
                                       "Angelegtam) VALUES (1, 1, 5, '2009-10-03 14:05:09.250', "
                                       "'2009-10-03 14:05:09.750')")));
        const int id = db.Value(QStringLiteral("Select max(MeldungID) from Meldungen")).toInt();
        TPreisProbe probe;
        QVERIFY2(probe.Load(id), qPrintable(probe.LastError));
        // The object now holds 14:05:09 for both times, while the table has fractions. The save
        // succeeds only if the comparison with the loaded values allows for that difference; an
        // exact one would treat the row as changed by somebody else.
        probe.SetValue(QStringLiteral("Preis"), QStringLiteral("7,5"));
        QVERIFY2(probe.Save(), qPrintable(probe.LastError));
        QCOMPARE(db.Value(QStringLiteral("Select count(*) from Meldungen where Preis = 7.5")), QStringLiteral("1"));
    }

    void decimalWrittenWithPointReadWithComma()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TPreisProbe probe;
        probe.SetValue(QStringLiteral("Preis"), QStringLiteral("12,5"));
        QVERIFY2(probe.Save(), qPrintable(probe.LastError));
        QVERIFY(probe.ID > 0);
        // The comparison is made by the database with a number, so a price stored as the text 12,5
        // would not be counted. 12.5 has an exact binary form, which makes the test for equality
        // reliable.
        QCOMPARE(db.Value(QStringLiteral("Select count(*) from Meldungen where Preis = 12.5")), QStringLiteral("1"));

        TPreisProbe loaded;
        QVERIFY2(loaded.Load(probe.ID), qPrintable(loaded.LastError));
        QCOMPARE(loaded.GetValue(QStringLiteral("Preis")), QStringLiteral("12,5"));
        QCOMPARE(loaded.GetValue(QStringLiteral("Angelegtam")), QStringLiteral("03.10.2009 14:05:09"));
        // The default was a date alone. It went to the database as midnight and comes back with
        // the time written out.
        QCOMPARE(loaded.GetValue(QStringLiteral("LetzteAenderung")), QStringLiteral("01.01.1900 00:00:00"));
    }

    void nullColumnFailsTheLoad()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        // The row is inserted directly because the record itself would store an empty text, never
        // a NULL.
        QVERIFY(db.Exec(QStringLiteral("INSERT INTO Ausstellungen (Bez, Ort, Datum) VALUES ('Neu', NULL, "
                                       "{d '2009-10-03'})")));
        const int id = db.Value(QStringLiteral("Select max(AusstellungID) from Ausstellungen")).toInt();
        TAusStellung show;
        // Load gives up at the first column it cannot read. The object is then partly filled and
        // is not put back to its earlier state, so callers have to heed the return value.
        QVERIFY(!show.Load(id));
        // The field name is in lower case because it comes from the item. The reason follows on a
        // second line, and only its presence is checked below.
        const QString prefix = QStringLiteral("TAusStellung ID=%1 Fehler beim Lesen von Feld ort\r\n").arg(id);
        QVERIFY2(show.LastError.startsWith(prefix), qPrintable(show.LastError));
        QVERIFY(show.LastError.size() > prefix.size());
        // The columns before the failing one have been read.
        QCOMPARE(show.Bez(), QStringLiteral("Neu"));
    }

    void dateColumnWithTimeFailsTheLoad()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        // The date column also accepts a time in the table, so the refusal comes from the record's
        // conversion and not from the database.
        QVERIFY(db.Exec(QStringLiteral("INSERT INTO Ausstellungen (Bez, Ort, Datum) VALUES ('Neu', 'Bonn', "
                                       "{ts '2009-10-03 10:30:00'})")));
        const int id = db.Value(QStringLiteral("Select max(AusstellungID) from Ausstellungen")).toInt();
        TAusStellung show;
        QVERIFY(!show.Load(id));
        QVERIFY2(show.LastError.startsWith(
                     QStringLiteral("TAusStellung ID=%1 Fehler beim Lesen von Feld datum\r\n").arg(id)),
                 qPrintable(show.LastError));
    }

    void emptyIntegerFailsWithTheConnectionsText()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TAusKlasse klasse;
        klasse.SetValue(QStringLiteral("Bez"), QStringLiteral("Kitten"));
        klasse.SetValue(QStringLiteral("MeldebogenZeile"), QStringLiteral("1"));
        // MeldebogenSpalte was left out and has no default, so its place in the VALUES list stays
        // empty, as in 'J',,1. The database rejects the statement, and Save reports that through
        // its return value.
        QVERIFY(!klasse.Save());
        QCOMPARE(klasse.ID, -1);
        // The message has three parts: the class with the failed step, the connection's own
        // reason, and the complete statement. Only the first and last are compared, as the reason
        // is worded by the database.
        QVERIFY2(klasse.LastError.startsWith(QStringLiteral("TAusKlasse: execSQL fehlgeschlagen! Grund:\r\n")),
                 qPrintable(klasse.LastError));
        // Column names in lower case, the table as passed at creation.
        QVERIFY2(klasse.LastError.endsWith(QStringLiteral("\r\nINSERT INTO AusKlassen (bez,active,meldebogenspalte,"
                                                          "meldebogenzeile) VALUES ('Kitten','J',,1)")),
                 qPrintable(klasse.LastError));
        QCOMPARE(db.Count(QStringLiteral("AusKlassen")), 0);
    }

    void emptyDateRaisesConversionErrorAndWritesNothing()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        TAusStellung show;
        show.SetValue(QStringLiteral("Bez"), QStringLiteral("Ohne Datum"));
        try {
            // A date that cannot be converted leaves Save as an exception, not as a false result
            // with LastError. It is raised while the statement is being composed, so nothing has
            // been sent; code that calls Save has to be ready for both ways of failing.
            show.Save();
            QFAIL("no conversion error");
        } catch (const EConvertError &e) {
            QCOMPARE(e.Message(), QStringLiteral("'' ist kein gültiges Datum"));
        }
        QCOMPARE(db.Count(QStringLiteral("Ausstellungen")), 0);
    }

    void generatedStatements()
    {
        // A view whose insert trigger writes elsewhere lets each statement run
        // and fail where its text can be read in the connection's message.
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        if (db.OnServer())
            QSKIP("the statement texts do not depend on the database; SQLite's views show them");
        QVERIFY(db.Exec(QStringLiteral("CREATE TABLE ProbeDaten (bez TEXT, ort TEXT, datum DATETIME)")));
        // The view has no ProbeID column. The INSERT does not name the key and goes through, while
        // the statements that do name it fail and leave their text in LastError.
        QVERIFY(db.Exec(QStringLiteral("CREATE VIEW Probe AS SELECT bez, ort, datum FROM ProbeDaten")));
        // A view cannot be written to in SQLite without such a trigger; this one passes the row on
        // to the table behind it.
        QVERIFY(db.Exec(QStringLiteral("CREATE TRIGGER ProbeInsert INSTEAD OF INSERT ON Probe BEGIN "
                                       "INSERT INTO ProbeDaten VALUES (NEW.bez, NEW.ort, NEW.datum); END")));
        // This view does have the key column, but its condition is never true. The search for the
        // new key is therefore valid SQL that finds nothing, which is a different failure from the
        // one above.
        QVERIFY(db.Exec(QStringLiteral("CREATE VIEW ProbeLeer AS SELECT rowid AS ProbeID, bez, ort, datum "
                                       "FROM ProbeDaten WHERE 1=0")));
        // The trigger accepts the INSERT and stores nothing, so the statement itself succeeds.
        QVERIFY(db.Exec(QStringLiteral("CREATE TRIGGER ProbeLeerInsert INSTEAD OF INSERT ON ProbeLeer BEGIN "
                                       "SELECT 1; END")));

        TProbe probe(QStringLiteral("Probe"));
        QVERIFY(!probe.Save());
        QCOMPARE(probe.ID, -1);
        // Save returned false and the key is still -1, yet the row was stored: a failed key lookup
        // does not take the INSERT back.
        QCOMPARE(db.Count(QStringLiteral("ProbeDaten")), 1);
        QVERIFY2(probe.LastError.startsWith(QStringLiteral("TProbe: OpenSQL fehlgeschlagen! Grund:\r\n")),
                 qPrintable(probe.LastError));
        // The lookup compares all columns, with an empty Ort as '', and takes the highest key. The
        // blank after DESC belongs to the composed text, so it has to stay in the expected one.
        QVERIFY2(probe.LastError.endsWith(
                     QStringLiteral("\r\nSELECT TOP 1 ProbeID FROM Probe WHERE bez='Herbstschau' AND ort='' AND "
                                    "datum={d '2009-10-03'} order by ProbeID DESC ")),
                 qPrintable(probe.LastError));

        // Any key other than -1 turns Save into an UPDATE. Nothing has been changed in the object
        // since it was created, so the new values and those in the condition are the same here.
        probe.ID = 5;
        QVERIFY(!probe.Save());
        // The update names the row by its key and by the values the object holds as loaded.
        QVERIFY2(probe.LastError.endsWith(QStringLiteral(
                     "\r\nUPDATE Probe SET bez='Herbstschau',ort='',datum={d '2009-10-03'} WHERE ProbeID=5 AND "
                     "bez='Herbstschau' AND ort='' AND datum={d '2009-10-03'}")),
                 qPrintable(probe.LastError));
        // Deleting asks for the key alone, without the loaded values, so it does not notice a
        // change made at another desk. The statement carries the 7 that was passed in and not the
        // object's own 5.
        QVERIFY(!probe.Delete(7));
        QVERIFY2(probe.LastError.endsWith(QStringLiteral("\r\nDELETE FROM Probe WHERE ProbeID=7")),
                 qPrintable(probe.LastError));
        QCOMPARE(probe.ID, 5);

        // The row is written but cannot be found again.
        TProbe lost(QStringLiteral("ProbeLeer"));
        QVERIFY(!lost.Save());
        // This message names the table but does not begin with the class name like the others, so
        // code that looks for that prefix would miss it.
        QCOMPARE(lost.LastError, QStringLiteral("Cannot refind DATA in Table ProbeLeer"));
        QCOMPARE(lost.ID, -1);
    }

    void otherCapitalisationAddressesTheSameTable()
    {
        TTestDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        // The row is saved under the upper-case name and read back by a probe with the usual
        // spelling. Finding it shows that both names lead to one table, both for the INSERT and
        // for the key lookup after it.
        TPreisProbe probe(QStringLiteral("MELDUNGEN"));
        probe.SetValue(QStringLiteral("Preis"), QStringLiteral("7,25"));
        QVERIFY2(probe.Save(), qPrintable(probe.LastError));
        TPreisProbe loaded;
        QVERIFY(loaded.Load(probe.ID));
        QCOMPARE(loaded.GetValue(QStringLiteral("Preis")), QStringLiteral("7,25"));
    }
};

// The records and the database need no GUI, so a core application suffices. The moc output is
// included below because the test class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestSqlObj)
#include "tst_sqlobj.moc"
