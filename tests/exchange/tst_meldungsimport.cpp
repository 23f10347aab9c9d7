// Files of entries (CSV in both encodings, workbooks of two writers) read,
// matched against a real SQLite file and taken into it in one transaction.
#include "base/inifile.h"
#include "base/notifier.h"
#include "base/textfunctions.h"
#include "data/zradotable.h"
#include "exchange/meldungsimport.h"
#include "exchangetestsupport.h"
#include "records/ausklasse.h"
#include "records/ausklassenliste.h"
#include "records/ausstellung.h"
#include "records/meldung.h"
#include "records/optionen.h"
#include "tests/support/schemadatabase.h"

#include <QTemporaryDir>
#include <QTest>
#include <xlsxwriter.h>

namespace {

// The macro is a string literal joined to the rest at compile time. The closing slash lets the
// tests append a bare file name.
const QString Fixtures = QStringLiteral(MIVO_TEST_DATA_DIR "/exchange/");

/** A database with one show and four classes, connected as Optionen.DB(). */
struct TImportDatabase
{
    // Declared first and therefore destroyed last among the members; the file at Path lives inside
    // it.
    QTemporaryDir Folder;
    QString Path;
    // Stays -1 until the show has been saved and has a number.
    int Show = -1;
    // From class name to saved number, so that entries can be typed with the numbers this database
    // gave out.
    QMap<QString, int> Classes;
    // A constructor cannot fail a test, so it returns early and leaves this false. Tests check it
    // before they use the database.
    bool Ok = false;

    explicit TImportDatabase(const QString &name = QStringLiteral("mivo.db"))
    {
        QString error;
        Path = Folder.filePath(name);
        // The connection must stand before the first record below, because the records save
        // themselves through it and are handed no database.
        if (!CreateSchemaDatabase(Path, true, error) || !ConnectSchemaDatabase(Path))
            return;
        TAusStellung show;
        show.SetValue(QStringLiteral("Bez"), QStringLiteral("Herbstschau"));
        show.SetValue(QStringLiteral("Ort"), QStringLiteral("Köln"));
        show.SetValue(QStringLiteral("Datum"), QStringLiteral("03.10.2026"));
        if (!show.Save())
            return;
        Show = show.ID;
        const QStringList names{QStringLiteral("Kitten"), QStringLiteral("Jugend"), QStringLiteral("Offene Klasse"),
                                QStringLiteral("Champion")};
        for (int i = 0; i < names.size(); ++i) {
            TAusKlasse klasse;
            klasse.SetValue(QStringLiteral("Bez"), names.at(i));
            klasse.SetValue(QStringLiteral("MeldebogenSpalte"), QStringLiteral("1"));
            // Gives each class its own row in column 1 of the form: Kitten gets row 1, Champion
            // row 4.
            klasse.SetValue(QStringLiteral("MeldebogenZeile"), QString::number(i + 1));
            if (!klasse.Save())
                return;
            Classes.insert(names.at(i), klasse.ID);
        }
        // Loads the shared class list after the four saves, so that it holds the classes of this
        // database and not those of the test before.
        Ok = Optionen.AusKlassen().Load();
    }
    // The destructor's body runs before the members are destroyed, so the connection is closed
    // before Folder removes the file.
    ~TImportDatabase() { DisconnectSchemaDatabase(); }
};

/** The tables with the registrations' creation and change times left out (every save sets them anew). */
QStringList Tables(const QString &path)
{
    QStringList lines = DumpDatabase(path);
    for (QString &line : lines) {
        // The separator belongs to the comparison, and the match is at the start of the line, so
        // lines of TierMeldungen stay as they are.
        if (line.startsWith(QStringLiteral("Meldungen|"))) {
            QStringList cells = line.split(QLatin1Char('|'));
            // cells[0] is the table name, so the two times are the seventh and eighth columns
            // after it. A column added before them in the schema would shift both numbers.
            cells[7] = cells[8] = QStringLiteral("<zeit>");
            line = cells.join(QLatin1Char('|'));
        }
    }
    return lines;
}

/** The fixture's entries as a person types them: exhibitor dialog, cat dialog, registration dialog, OK. */
bool TypeTheFixtureEntries(const TImportDatabase &db, QString &error)
{
    struct Cat
    {
        QStringList Values; // TierName, Rasse, Geschlecht, Geburtsdatum, Chipnummer
        // Kept in the order in which the file names the classes: Minka has Offene Klasse before
        // Jugend.
        QList<int> Classes;
        // Sa and So hold J or N for the two days, the other two the cage number of that day, empty
        // where the cat does not take part.
        QString Sa, So, KaefigSa, KaefigSo;
    };
    struct Person
    {
        QStringList Values; // Anrede .. Verein
        QList<Cat> Cats;
        // The fee of the whole registration, not of one cat: Anna's 45.50 for Minka and 40.00 for
        // Moritz make 85.50.
        QString Preis;
    };
    // Paired with Person::Values by position alone, so a field added here needs a value at the
    // same place in both people below.
    const QStringList personFields{QStringLiteral("Anrede"),  QStringLiteral("Vorname"),    QStringLiteral("Nachname"),
                                   QStringLiteral("Strasse"), QStringLiteral("Hausnummer"), QStringLiteral("PLZ"),
                                   QStringLiteral("Ort"),     QStringLiteral("email"),      QStringLiteral("Verein")};
    const QStringList catFields{QStringLiteral("TierName"), QStringLiteral("Rasse"), QStringLiteral("Geschlecht"),
                                QStringLiteral("Geburtsdatum"), QStringLiteral("Chipnummer")};
    // Anna's two cats stand together, so they are saved as Minka, Moritz, Öskar, although the
    // workbook has Jörg's row between them. The sexes are typed as W, M and m, while the workbook
    // spells two of them out as weiblich and Kastrat.
    const QList<Person> people{
        {{QStringLiteral("Frau"), QStringLiteral("Anna"), QStringLiteral("Müller"), QStringLiteral("Bachweg"),
          QStringLiteral("2"), QStringLiteral("50667"), QStringLiteral("Köln"), QStringLiteral("anna@example.org"),
          QString()},
         {{{QStringLiteral("Minka"), QStringLiteral("Perser"), QStringLiteral("W"), QStringLiteral("01.02.2020"),
            QStringLiteral("276000000000001")},
           {db.Classes[QStringLiteral("Offene Klasse")], db.Classes[QStringLiteral("Jugend")]},
           QStringLiteral("J"),
           QStringLiteral("J"),
           QStringLiteral("10"),
           QStringLiteral("10")},
          {{QStringLiteral("Moritz"), QStringLiteral("Perser"), QStringLiteral("M"), QStringLiteral("04.03.2021"),
            QString()},
           {db.Classes[QStringLiteral("Champion")]},
           QStringLiteral("N"),
           QStringLiteral("J"),
           QString(),
           QStringLiteral("11")}},
         QStringLiteral("85.50")},
        {{QStringLiteral("Herr"), QStringLiteral("Jörg"), QStringLiteral("Weiß"), QStringLiteral("Am Hang \"Süd\""),
          QStringLiteral("5"), QStringLiteral("48143"), QStringLiteral("Münster"), QString(),
          QStringLiteral("Katzenfreunde\nMünsterland")},
         {{{QStringLiteral("Öskar"), QStringLiteral("Maine Coon"), QStringLiteral("m"), QStringLiteral("15.06.2019"),
            QString()},
           {db.Classes[QStringLiteral("Champion")]},
           QStringLiteral("J"),
           QStringLiteral("N"),
           QStringLiteral("12"),
           QString()}},
         QStringLiteral("40.00")},
    };
    // Saves in the order of the references: the exhibitor, then the cats, then the registration
    // that joins them. The first failure ends the work with the record's own message; what was
    // saved before it stays in the database, and the calling test fails.
    for (const Person &p : people) {
        TAusSteller aussteller;
        for (int i = 0; i < personFields.size(); ++i)
            aussteller.SetValue(personFields[i], p.Values[i]);
        if (!aussteller.Save()) {
            error = aussteller.LastError;
            return false;
        }
        // Holds the saved cats until the registration exists and can take them over.
        std::vector<std::unique_ptr<TTier>> cats;
        for (const Cat &c : p.Cats) {
            auto tier = std::make_unique<TTier>();
            for (int i = 0; i < catFields.size(); ++i)
                tier->SetValue(catFields[i], c.Values[i]);
            if (!tier->Save()) {
                error = tier->LastError;
                return false;
            }
            cats.push_back(std::move(tier));
        }
        TMeldung meldung;
        // Needs the number the exhibitor received from Save() above, and the show's number from
        // the test database.
        if (!meldung.LadeFuer(aussteller.ID, db.Show)) {
            error = meldung.LastError;
            return false;
        }
        for (int k = 0; k < p.Cats.size(); ++k) {
            // Each entry is given the address of the exhibitor held by meldung, so the
            // registration has to be loaded first and must outlive its entries.
            auto tm = std::make_unique<TTierMeldung>(&meldung.Aussteller());
            // Hands the cat over for good; cats[k] is null afterwards and must not be used again.
            tm->SetTier(std::move(cats[std::size_t(k)]));
            tm->SetValue(QStringLiteral("KaefigNrSa"), p.Cats[k].KaefigSa);
            tm->SetValue(QStringLiteral("KaefigNrSo"), p.Cats[k].KaefigSo);
            tm->SetValue(QStringLiteral("Samstag"), p.Cats[k].Sa);
            tm->SetValue(QStringLiteral("Sonntag"), p.Cats[k].So);
            tm->Klassen = p.Cats[k].Classes;
            meldung.TierMeldungen.push_back(std::move(tm));
        }
        meldung.SetValue(QStringLiteral("Preis"), p.Preis);
        // One save writes the registration together with the entries collected in TierMeldungen;
        // they are not saved one by one.
        if (!meldung.Save()) {
            error = meldung.LastError;
            return false;
        }
    }
    return true;
}

/** The fixture's entries as a workbook written by libxlsxwriter: dates as day numbers and as text, numbers. */
bool WriteFixtureWorkbook(const QString &path, bool withFormula = false)
{
    // The library takes the path as bytes in the encoding of the file system, which encodeName
    // supplies.
    lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
    if (!workbook)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format *dateFormat = workbook_add_format(workbook);
    // A workbook stores a date as a plain number, and the cell's format is what marks it as a
    // date. Minka's cell gets this format, Jörg's deliberately does not.
    format_set_num_format(dateFormat, "dd.mm.yyyy");
    // The position of a heading is the column number used below: 9 is the cat's name, 12 the date
    // of birth, 19 the fee. Moving one means changing the numbers in all three rows.
    const QStringList headings{QStringLiteral("Anrede"),       QStringLiteral("Vorname"),
                               QStringLiteral("Nachname"),     QStringLiteral("Straße"),
                               QStringLiteral("Hausnummer"),   QStringLiteral("PLZ"),
                               QStringLiteral("Ort"),          QStringLiteral("E-Mail"),
                               QStringLiteral("Verein"),       QStringLiteral("Name der Katze"),
                               QStringLiteral("Rasse"),        QStringLiteral("Geschlecht"),
                               QStringLiteral("Geburtsdatum"), QStringLiteral("Chipnummer"),
                               QStringLiteral("Klassen"),      QStringLiteral("Samstag"),
                               QStringLiteral("Sonntag"),      QStringLiteral("Käfig Sa"),
                               QStringLiteral("Käfig So"),     QStringLiteral("Meldegebühr")};
    // Leaves out the cell for an empty text, so the reader also meets rows with gaps, such as
    // Jörg's missing e-mail address.
    auto text = [sheet](int row, int column, const QString &value) {
        if (!value.isEmpty())
            worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), value.toUtf8().constData(), nullptr);
    };
    for (int c = 0; c < headings.size(); ++c)
        text(0, c, headings[c]);
    const QStringList anna{
        QStringLiteral("Frau"), QStringLiteral("Anna"),  QStringLiteral("Müller"), QStringLiteral("Bachweg"),
        QStringLiteral("2"),    QStringLiteral("50667"), QStringLiteral("Köln"),   QStringLiteral("anna@example.org")};
    // Rows 1 and 3 carry the same address, so the import has to recognise one exhibitor and put
    // both cats into one registration, with Jörg's row in between.
    for (int c = 0; c < anna.size(); ++c) {
        text(1, c, anna[c]);
        text(3, c, anna[c]);
    }
    // Minka: a date cell, the chip as a number, Saturday as a tick box value, the fee as a number.
    text(1, 9, QStringLiteral("Minka"));
    text(1, 10, QStringLiteral("Perser"));
    text(1, 11, QStringLiteral("weiblich"));
    // The fields run year, month, day, so this is 1 February 2020, typed above as 01.02.2020.
    lxw_datetime born{2020, 2, 1, 0, 0, 0};
    worksheet_write_datetime(sheet, 1, 12, &born, dateFormat);
    // Fifteen digits are still exact in a double, which holds whole numbers up to about 9.007e15.
    // The reader must give all of them back, without an exponent.
    worksheet_write_number(sheet, 1, 13, 276000000000001.0, nullptr);
    text(1, 14, QStringLiteral("Offene Klasse, Jugend"));
    worksheet_write_boolean(sheet, 1, 15, 1, nullptr);
    text(1, 16, QStringLiteral("ja"));
    worksheet_write_number(sheet, 1, 17, 10, nullptr);
    worksheet_write_number(sheet, 1, 18, 10, nullptr);
    worksheet_write_number(sheet, 1, 19, 45.5, nullptr);
    // Jörg: the date as a bare day number, a line break in a cell.
    const QStringList joerg{QStringLiteral("Herr"),
                            QStringLiteral("Jörg"),
                            QStringLiteral("Weiß"),
                            QStringLiteral("Am Hang \"Süd\""),
                            QStringLiteral("5"),
                            QStringLiteral("48143"),
                            QStringLiteral("Münster"),
                            QString(),
                            QStringLiteral("Katzenfreunde\nMünsterland"),
                            QStringLiteral("Öskar"),
                            QStringLiteral("Maine Coon"),
                            QStringLiteral("Kastrat")};
    for (int c = 0; c < joerg.size(); ++c)
        text(2, c, joerg[c]);
    // Written without a format, so the cell alone does not say that it is a date. Day 43466 is
    // 01.01.2019, and 165 days later is 15.06.2019, the date typed for Öskar.
    worksheet_write_number(sheet, 2, 12, 43631, nullptr);
    text(2, 14, QStringLiteral("Champion"));
    // An x counts as yes. Sunday gets no cell at all and has to come out as the N that was typed.
    text(2, 15, QStringLiteral("x"));
    worksheet_write_number(sheet, 2, 17, 12, nullptr);
    // The formula also yields 40, so a file refused because of it is refused for being a formula
    // and not for its value.
    if (withFormula)
        worksheet_write_formula(sheet, 2, 19, "=20*2", nullptr);
    else
        worksheet_write_number(sheet, 2, 19, 40, nullptr);
    // Moritz: the date as text.
    text(3, 9, QStringLiteral("Moritz"));
    text(3, 10, QStringLiteral("Perser"));
    text(3, 11, QStringLiteral("M"));
    text(3, 12, QStringLiteral("04.03.2021"));
    text(3, 14, QStringLiteral("Champion"));
    text(3, 15, QStringLiteral("nein"));
    text(3, 16, QStringLiteral("ja"));
    text(3, 18, QStringLiteral("11"));
    // Text with a decimal comma, beside the number 45.5 in Minka's row; both must add up to Anna's
    // fee of 85.50.
    text(3, 19, QStringLiteral("40,00"));
    // The library writes the file and frees the workbook only in this call, so its result decides
    // whether there is a file to read.
    return workbook_close(workbook) == LXW_NO_ERROR;
}

/** Reads, matches and takes a file into the connected database; false with the reason in error. */
bool Import(const QString &file, int show, TMeldungsImport &import, QString &error)
{
    // The three steps depend on one another and run left to right; the first that fails stops the
    // rest, and LastError then holds its reason.
    if (!import.DateiLesen(file) || !import.Pruefen(show) || !import.Einlesen()) {
        error = import.LastError;
        return false;
    }
    return true;
}

QString Outcomes(const TMeldungsImport &import)
{
    QStringList lines;
    // Puts the row's line number in the file before its result, so one comparison checks order,
    // numbering and outcome together.
    for (const TImportZeile &row : import.Zeilen)
        lines << QString::number(row.Zeile) + QStringLiteral(": ") + row.ErgebnisText();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// The tests follow the import's own order: TMeldungsDatei turns a file into headings and rows,
// DateiLesen adds the assignment of columns, Pruefen compares the rows with the connected
// database, and Einlesen writes them. Many tests dump the database before and after a step to
// prove that it wrote nothing.
class TestMeldungsImport : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and is shared by its tests, so messages gathered in one are
    // still there in the next unless cleared.
    TRecordingNotifier m_notifier;

private slots:
    void initTestCase() { SetNotifier(&m_notifier); }
    // Takes the pointer back before the recorder is destroyed with the test object.
    void cleanupTestCase() { SetNotifier(nullptr); }

    // The two files differ in encoding and in separator, semicolon against comma. Headings and
    // rows must nevertheless be equal, which shows that both are recognised from the content.
    void readsBothEncodingsAlike()
    {
        TMeldungsDatei utf8, ansi;
        QVERIFY2(utf8.Lesen(Fixtures + QStringLiteral("meldungen-utf8.csv")), qPrintable(utf8.LastError));
        QVERIFY2(ansi.Lesen(Fixtures + QStringLiteral("meldungen-1252.csv")), qPrintable(ansi.LastError));
        QCOMPARE(utf8.Kodierung, QStringLiteral("UTF-8"));
        QCOMPARE(ansi.Kodierung, QStringLiteral("Windows-1252"));
        QCOMPARE(utf8.Trenner, QLatin1Char(';'));
        QCOMPARE(ansi.Trenner, QLatin1Char(','));
        QCOMPARE(utf8.Ueberschriften, ansi.Ueberschriften);
        QCOMPARE(utf8.Zeilen, ansi.Zeilen);
        QCOMPARE(utf8.Zeilen.size(), 3);
        QCOMPARE(utf8.Ueberschriften.at(3), QStringLiteral("Straße"));
        // Quotes doubled inside a quoted field, a line break inside one, and the line where each row begins.
        QCOMPARE(utf8.Zeilen[1][3], QStringLiteral("Am Hang \"Süd\""));
        QCOMPARE(utf8.Zeilen[1][8], QStringLiteral("Katzenfreunde\nMünsterland"));
        QCOMPARE(utf8.ZeilenNummern, (QList<int>{2, 3, 5}));
    }

    void readsTabsAndQuotedSeparators()
    {
        TMeldungsDatei datei;
        // The quoted commas must neither be taken for the separator nor split the field, and the
        // blank line at the end must not become a row.
        QVERIFY2(datei.LeseCsv("Nachname\tKatze\tKlassen\n\"Weiß\"\tMinka\t\"Jugend, Champion\"\n\n"),
                 qPrintable(datei.LastError));
        QCOMPARE(datei.Trenner, QLatin1Char('\t'));
        QCOMPARE(datei.Zeilen, (QList<QStringList>{{QStringLiteral("Weiß"), QStringLiteral("Minka"),
                                                    QStringLiteral("Jugend, Champion")}}));
    }

    void refusesBadFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << "csv"
                               << "Die Datei ist leer.";
        // A line holding nothing but a separator and blanks counts as empty too.
        QTest::newRow("blank lines") << QByteArray("\r\n ;\r\n") << "csv"
                                     << "Die Datei ist leer.";
        QTest::newRow("headings only") << QByteArray("Nachname;Katze\r\n") << "csv"
                                       << "nur die Überschriften";
        QTest::newRow("fewer fields") << QByteArray("a;b;c\n1;2;3\n1;2\n") << "csv"
                                      << "Zeile 3: 2 Felder";
        QTest::newRow("more fields") << QByteArray("a;b\n1;2;3\n") << "csv"
                                     << "Zeile 2: 3 Felder";
        QTest::newRow("open quote") << QByteArray("a;b\n1;\"2\n3;4\n") << "csv"
                                    << "Zeile 2: Ein Anführungszeichen wird nicht geschlossen.";
        QTest::newRow("text after quote") << QByteArray("a;b\n\"1\"x;2\n") << "csv"
                                          << "Zeile 2: Nach einem";
        // The line holds a proper UTF-8 ü and a lone byte F6. The valid character settles that the
        // file is UTF-8, so the stray byte is an error and no reason to fall back to Windows-1252.
        QTest::newRow("broken UTF-8") << QByteArray("Name;Ort\nM\xc3\xbcller;K\xf6ln\n") << "csv"
                                      << "Zeile 2: Die Datei enthält ungültige UTF-8-Zeichen";
        // Here the mark at the start settles the encoding, although no valid umlaut follows it.
        QTest::newRow("broken UTF-8 with mark") << QByteArray("\xef\xbb\xbfName;Ort\nMeier;K\xf6ln\n") << "csv"
                                                << "ungültige UTF-8-Zeichen";
        QTest::newRow("formula") << QByteArray("a;b\n1;=SUMME(A2)\n") << "csv"
                                 << "Zeile 2, Spalte B: Die Zelle enthält eine Formel";
        // The suffix picks the reader: the same kind of text that passes as CSV is refused under
        // the name of a workbook.
        QTest::newRow("no workbook") << QByteArray("a;b\n1;2\n") << "xlsx"
                                     << "ist keine Excel-Arbeitsmappe";
    }

    void refusesBadFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, suffix);
        QFETCH(QString, message);
        // Reading needs no database; it is here so that the dumps can show that a refused file
        // leaves it alone.
        TImportDatabase db;
        QVERIFY(db.Ok);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("meldungen.") + suffix);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing writes out the buffered bytes; before that the import could find a shorter file.
        file.close();
        const QStringList before = DumpDatabase(db.Path);
        TMeldungsImport import;
        QVERIFY(!import.DateiLesen(path));
        QVERIFY2(import.LastError.contains(message), qPrintable(import.LastError));
        QVERIFY(import.Zeilen.isEmpty() && import.Datei.Zeilen.isEmpty());
        // With no rows to take, either result of Einlesen is accepted, as long as no cat is
        // counted.
        QVERIFY(!import.Einlesen() || import.EingeleseneKatzen == 0);
        QCOMPARE(DumpDatabase(db.Path), before);
    }

    void refusesLargeFilesAndWorkbookFormulas()
    {
        QTemporaryDir folder;
        const QString large = folder.filePath(QStringLiteral("gross.csv"));
        QFile file(large);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Sets the length without writing content. Exactly 50 MB is already too large, so the
        // limit itself is not allowed.
        QVERIFY(file.resize(50LL * 1024 * 1024));
        file.close();
        TMeldungsDatei datei;
        QVERIFY(!datei.Lesen(large));
        QVERIFY2(datei.LastError.contains(QStringLiteral("ist zu groß (50 MB)")), qPrintable(datei.LastError));

        const QString formula = folder.filePath(QStringLiteral("formel.xlsx"));
        QVERIFY(WriteFixtureWorkbook(formula, true));
        // Uses the object whose last read failed, so its new error must replace the old one.
        QVERIFY(!datei.Lesen(formula));
        // The workbook writer counts from 0 and the message from 1: row 2, column 19 becomes Zeile
        // 3, Spalte T.
        QCOMPARE(datei.LastError, QStringLiteral("Zeile 3, Spalte T: Die Zelle enthält eine Formel. Bitte speichern "
                                                 "Sie die Datei mit Werten statt Formeln."));
    }

    void readsWorkbooks_data()
    {
        QTest::addColumn<QString>("file");
        // An empty name asks the test to write the workbook itself, since its temporary folder
        // does not exist yet while the rows are set up.
        QTest::newRow("libxlsxwriter") << QString();
        QTest::newRow("LibreOffice Calc") << Fixtures + QStringLiteral("meldungen-calc.xlsx");
    }

    void readsWorkbooks()
    {
        QFETCH(QString, file);
        QTemporaryDir folder;
        if (file.isEmpty()) {
            file = folder.filePath(QStringLiteral("meldungen.xlsx"));
            QVERIFY(WriteFixtureWorkbook(file));
        }
        TMeldungsDatei datei;
        QVERIFY2(datei.Lesen(file), qPrintable(datei.LastError));
        TMeldungsDatei csv;
        QVERIFY(csv.Lesen(Fixtures + QStringLiteral("meldungen-utf8.csv")));
        QCOMPARE(datei.Ueberschriften, csv.Ueberschriften);
        QCOMPARE(datei.Zeilen.size(), 3);
        QCOMPARE(datei.Zeilen[1][8], QStringLiteral("Katzenfreunde\nMünsterland"));
        // The writer stored this chip as a number; it has to come back as the same fifteen digits.
        QCOMPARE(datei.Zeilen[0][13], QStringLiteral("276000000000001"));
        QCOMPARE(datei.ZeilenNummern, (QList<int>{2, 3, 4}));
    }

    // Every kind of file gives exactly the tables that typing the same entries into the dialogs gives.
    void importEqualsTheEntriesTyped_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("CSV UTF-8") << Fixtures + QStringLiteral("meldungen-utf8.csv");
        QTest::newRow("CSV Windows-1252") << Fixtures + QStringLiteral("meldungen-1252.csv");
        QTest::newRow("libxlsxwriter") << QString();
        QTest::newRow("LibreOffice Calc") << Fixtures + QStringLiteral("meldungen-calc.xlsx");
    }

    void importEqualsTheEntriesTyped()
    {
        QFETCH(QString, file);
        QStringList typed;
        {
            // The inner block closes this database before the next one opens, because both are
            // connected as the one Optionen.DB(). The tables have to be read before the block
            // ends, as the file is removed with it.
            TImportDatabase db(QStringLiteral("typed.db"));
            QVERIFY(db.Ok);
            QString error;
            QVERIFY2(TypeTheFixtureEntries(db, error), qPrintable(error));
            typed = Tables(db.Path);
        }
        TImportDatabase db(QStringLiteral("imported.db"));
        QVERIFY(db.Ok);
        if (file.isEmpty()) {
            file = db.Folder.filePath(QStringLiteral("meldungen.xlsx"));
            QVERIFY(WriteFixtureWorkbook(file));
        }
        TMeldungsImport import;
        QString error;
        QVERIFY2(Import(file, db.Show, import, error), qPrintable(error));
        // The last number is filled in because it depends on the file: 5 for CSV, 4 for a
        // workbook. Both of Anna's rows call her new, but the second is added to the registration
        // the first one creates.
        QCOMPARE(Outcomes(import), QStringLiteral("2: Aussteller neu, Katze neu, Meldung neu\n"
                                                  "3: Aussteller neu, Katze neu, Meldung neu\n"
                                                  "%1: Aussteller neu, Katze neu, zur Meldung hinzugefügt")
                                       .arg(import.Zeilen.last().Zeile));
        // Counts records and not rows: Anna stands in two rows but is one new exhibitor with one
        // registration.
        QCOMPARE(import.NeueAussteller, 2);
        QCOMPARE(import.NeueKatzen, 3);
        QCOMPARE(import.NeueMeldungen, 2);
        QCOMPARE(import.EingeleseneKatzen, 3);
        // Equal tables mean that values were stored as typed, for instance 40,00 added into the
        // fee and Kastrat stored as m.
        QCOMPARE(Tables(db.Path), typed);

        // The same file again finds everything entered and takes nothing.
        const QStringList once = DumpDatabase(db.Path);
        TMeldungsImport again;
        QVERIFY2(Import(file, db.Show, again, error), qPrintable(error));
        for (const TImportZeile &row : std::as_const(again.Zeilen)) {
            QCOMPARE(row.Meldung, TImportZeile::BereitsGemeldet);
            QVERIFY(!row.Eingelesen);
        }
        QCOMPARE(again.EingeleseneKatzen, 0);
        QCOMPARE(DumpDatabase(db.Path), once);
    }

    void showsEveryOutcomeBeforeWriting()
    {
        TImportDatabase db;
        QVERIFY(db.Ok);
        // Known: Anna with Minka entered in the show; two exhibitors Peter Schmidt in 10115; Jörg with Öskar
        // entered in an earlier show only.
        QString error;
        QVERIFY2(TypeTheFixtureEntries(db, error), qPrintable(error));
        TAusStellung earlier;
        earlier.SetValue(QStringLiteral("Bez"), QStringLiteral("Frühjahrsschau"));
        earlier.SetValue(QStringLiteral("Datum"), QStringLiteral("04.04.2026"));
        QVERIFY(earlier.Save());
        // Moves Jörg's registration to the earlier show directly in the file. Öskar stays known
        // but is no longer entered in the show being checked.
        QVERIFY(ExecSqlite(
            db.Path, QStringLiteral("UPDATE Meldungen SET AusStellungID=%1 WHERE AusStellerID=1002").arg(earlier.ID)));
        for (int i = 0; i < 2; ++i) {
            TAusSteller peter;
            peter.SetValue(QStringLiteral("Vorname"), QStringLiteral("Peter"));
            peter.SetValue(QStringLiteral("Nachname"), QStringLiteral("Schmidt"));
            peter.SetValue(QStringLiteral("PLZ"), QStringLiteral("10115"));
            QVERIFY(peter.Save());
        }
        // In row 2 the e-mail address wins over the different spelling Mueller, and the chip over
        // another name and date of birth. In row 5 the date is refused because February has no
        // 31st day, and the other errors of the row are still looked for.
        const QByteArray csv =
            "Anrede;Vorname;Nachname;Strasse;PLZ;email;Katze;Geschlecht;Geburtsdatum;Chip;Klassen;Sa;So;Käfig Sa\n"
            // 2: found by e-mail (with a new street), the cat by its chip: already entered.
            "Frau;ANNA;Mueller;Neuer Weg;50667;Anna@Example.org;Mieze;W;01.01.2020;276000000000001;;ja;ja;1\n"
            // 3: found by name and postcode (case and umlauts as the German order), the cat by name and date.
            "Herr;jörg;weiß;Talweg;48143;;öskar;m;15.06.2019;;Champion;ja;nein;2\n"
            // 4: two exhibitors fit.
            "Herr;Peter;Schmidt;;10115;;Felix;M;01.01.2022;;;ja;ja;3\n"
            // 5: errors: unknown class, invalid date, unknown sex.
            "Herr;Karl;Neu;;11111;;Tom;Q;31.02.2020;;Supreme;ja;ja;4\n"
            // 6: a required field empty (the exhibitor is new and needs a salutation).
            ";Eva;Leer;;22222;;Lilly;W;01.01.2021;;;vielleicht;ja;5\n"
            // 7 and 8: the same cat twice in the file; 8 found the same exhibitor as 7.
            "Frau;Ida;Zwei;;33333;;Zwilling;W;01.01.2021;;Kitten;ja;ja;6\n"
            "Frau;Ida;Zwei;;33333;;zwilling;W;01.01.2021;;Kitten;ja;ja;7\n";
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("m.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(csv);
        file.close();
        const QStringList before = DumpDatabase(db.Path);
        TMeldungsImport import;
        QVERIFY2(import.DateiLesen(file.fileName()), qPrintable(import.LastError));
        QVERIFY2(import.Pruefen(db.Show), qPrintable(import.LastError));
        // Reading and checking must leave the file as it was; writing is left to Einlesen.
        QCOMPARE(DumpDatabase(db.Path), before);
        // A row lists all its errors at once, as row 5 does with three, so that the user can
        // correct them in one go. Row 8 is an error and row 7 is not: the first mention of a cat
        // stands.
        QCOMPARE(Outcomes(import),
                 QStringLiteral("2: Katze bereits gemeldet (übersprungen)\n"
                                "3: Aussteller gefunden, Katze gefunden, Meldung neu, Adresse weicht ab\n"
                                "4: Aussteller mehrdeutig (2 passen), Katze neu, Meldung neu\n"
                                "5: Fehler: Geburtsdatum \"31.02.2020\" ungültig; Geschlecht \"Q\" unbekannt; Klasse "
                                "\"Supreme\" unbekannt\n"
                                "6: Fehler: Pflichtfeld Anrede leer; Samstag \"vielleicht\" ist weder ja noch nein\n"
                                "7: Aussteller neu, Katze neu, Meldung neu\n"
                                "8: Fehler: dieselbe Katze wie Zeile 7"));
        QCOMPARE(import.Zeilen[0].AusstellerID, 1001);
        // The cats were typed in the order Minka, Moritz, Öskar and numbered from 2001, so Öskar
        // is 2003. He was found by name and date, since row 3 has no chip.
        QCOMPARE(import.Zeilen[1].TierID, 2003);
        // Case and umlauts as the German order compares them are no difference; a new street is.
        QCOMPARE(import.Zeilen[1].Abweichungen, QStringList{QStringLiteral("Straße: Talweg (bisher Am Hang \"Süd\")")});
    }

    void takesChoicesAndUpdatesOnlyWhenAsked()
    {
        TImportDatabase db;
        QVERIFY(db.Ok);
        // Two exhibitors alike in every field, numbered 1001 and 1002, so nothing in the file can
        // decide between them.
        for (int i = 0; i < 2; ++i) {
            TAusSteller peter;
            peter.SetValue(QStringLiteral("Anrede"), QStringLiteral("Herr"));
            peter.SetValue(QStringLiteral("Vorname"), QStringLiteral("Peter"));
            peter.SetValue(QStringLiteral("Nachname"), QStringLiteral("Schmidt"));
            peter.SetValue(QStringLiteral("PLZ"), QStringLiteral("10115"));
            peter.SetValue(QStringLiteral("Ort"), QStringLiteral("Berlin"));
            QVERIFY(peter.Save());
        }
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("m.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // There is no salutation column: it is required for a new exhibitor but not for one
        // already known. The dates are written year first, another form the import must accept.
        file.write("Vorname;Nachname;PLZ;Ort;Katze;Geschlecht;Geburtsdatum;Einzelkäfige;Preis\n"
                   "Peter;Schmidt;10115;Berlin-Mitte;Felix;M;2022-01-01;1;30,5\n"
                   "Peter;Schmidt;10115;Berlin-Mitte;Tiger;M;2022-01-02;2;30\n");
        file.close();
        TMeldungsImport import;
        QVERIFY(import.DateiLesen(file.fileName()));
        QVERIFY(import.Pruefen(db.Show));
        QVERIFY(!import.Zeilen[0].Einlesbar() && !import.Zeilen[1].Einlesbar());
        // Nothing is taken while the exhibitor is in doubt.
        QVERIFY(import.Einlesen());
        QCOMPARE(import.EingeleseneKatzen, 0);
        QCOMPARE(SchemaDatabaseCount(QStringLiteral("Tiere"), QStringLiteral("1=1")), 0);

        import.Zeilen[0].AusstellerWahl = 1002;
        // The choice takes effect only through another check, which works out the rows again.
        QVERIFY(import.Pruefen(db.Show));
        QVERIFY(import.Zeilen[0].Einlesbar() && import.Zeilen[1].Einlesbar());
        // The choice was made in the first row alone; the second names the same exhibitor and
        // follows it.
        QCOMPARE(import.Zeilen[1].AusstellerID, 1002);
        QCOMPARE(import.Zeilen[0].Abweichungen, QStringList{QStringLiteral("Ort: Berlin-Mitte (bisher Berlin)")});
        import.Zeilen[1].Angekreuzt = false;
        // The second row has been unticked, so it is left out although it could be taken.
        QVERIFY2(import.Einlesen(), qPrintable(import.LastError));
        QCOMPARE(import.EingeleseneKatzen, 1);
        // The differing town was reported but not written, because updating the exhibitor was not
        // asked for.
        QCOMPARE(SchemaDatabaseValue(QStringLiteral("SELECT Ort FROM Aussteller WHERE AusstellerID=1002")),
                 QStringLiteral("Berlin"));
        // Joins both columns into one text for a single comparison; the 30,5 of the file is stored
        // as 30.5.
        QCOMPARE(SchemaDatabaseValue(QStringLiteral("SELECT EinzelKaefige || '/' || Preis FROM Meldungen")),
                 QStringLiteral("1/30.5"));

        // The second row added to the registration, and this time the address taken over.
        import.Zeilen[1].Angekreuzt = true;
        import.Zeilen[1].AusstellerAktualisieren = true;
        // Checking again after the first import changes both outcomes: Felix is now entered, and
        // Tiger can join the registration that exists.
        QVERIFY(import.Pruefen(db.Show));
        QCOMPARE(import.Zeilen[0].Meldung, TImportZeile::BereitsGemeldet);
        QCOMPARE(import.Zeilen[1].Meldung, TImportZeile::MeldungErgaenzt);
        QVERIFY2(import.Einlesen(), qPrintable(import.LastError));
        QCOMPARE(import.ErgaenzteMeldungen, 1);
        QCOMPARE(import.GeaenderteAussteller, 1);
        QCOMPARE(SchemaDatabaseValue(QStringLiteral("SELECT Ort FROM Aussteller WHERE AusstellerID=1002")),
                 QStringLiteral("Berlin-Mitte"));
        // The added row is summed into the registration and does not replace its values: 1 + 2
        // cages are 3, and 30.5 + 30 are 60.5.
        QCOMPARE(SchemaDatabaseValue(QStringLiteral("SELECT EinzelKaefige || '/' || Preis FROM Meldungen")),
                 QStringLiteral("3/60.5"));
        QCOMPARE(SchemaDatabaseCount(QStringLiteral("Meldungen"), QStringLiteral("1=1")), 1);
    }

    void failureInTheMiddleWritesNothing()
    {
        TImportDatabase db;
        QVERIFY(db.Ok);
        // The third cat's entry (cage 12 on Saturday) cannot be written: the first exhibitor's were already.
        QVERIFY(ExecSqlite(db.Path, QStringLiteral("CREATE TRIGGER Gesperrt BEFORE INSERT ON TierMeldungen WHEN "
                                                   "NEW.KaefigNrSa='12' BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")));
        // Taken after the trigger was created, so that the later comparison shows just what the
        // import did.
        const QStringList before = DumpDatabase(db.Path);
        TMeldungsImport import;
        QVERIFY(import.DateiLesen(Fixtures + QStringLiteral("meldungen-utf8.csv")));
        QVERIFY(import.Pruefen(db.Show));
        QVERIFY(!import.Einlesen());
        QVERIFY2(import.LastError.contains(QStringLiteral("gesperrt")), qPrintable(import.LastError));
        QCOMPARE(DumpDatabase(db.Path), before);
        // The counter must not keep the cats written before the failure, as they were rolled back
        // with the rest.
        QCOMPARE(import.EingeleseneKatzen, 0);
        // The report covers the rows that had already gone through too, since none of them remains
        // in the database.
        for (const TImportZeile &row : std::as_const(import.Zeilen))
            QVERIFY2(row.Bericht.startsWith(QStringLiteral("nicht eingelesen: ")), qPrintable(row.Bericht));
        // The recorder is shared by the whole class, so it is emptied here and later tests start
        // without messages from this failure.
        m_notifier.Messages.clear();
    }

    void catEnteredMeanwhileTakesNothing()
    {
        TImportDatabase db;
        QVERIFY(db.Ok);
        const QString file = Fixtures + QStringLiteral("meldungen-utf8.csv");
        QString error;
        {
            TMeldungsImport earlier;
            QVERIFY2(Import(file, db.Show, earlier, error), qPrintable(error));
        }
        // The cats are known, but their registrations belong to another show.
        TAusStellung other;
        other.SetValue(QStringLiteral("Bez"), QStringLiteral("Frühjahrsschau"));
        other.SetValue(QStringLiteral("Datum"), QStringLiteral("04.04.2026"));
        QVERIFY(other.Save());
        // Without a WHERE clause, both registrations move to the other show, which leaves the cats
        // known but free to be entered again.
        QVERIFY(ExecSqlite(db.Path, QStringLiteral("UPDATE Meldungen SET AusStellungID=%1").arg(other.ID)));

        TMeldungsImport here, elsewhere;
        // The check happens now, the writing further down; the second import in between makes its
        // result out of date.
        QVERIFY(here.DateiLesen(file) && here.Pruefen(db.Show));
        for (const TImportZeile &row : std::as_const(here.Zeilen))
            QVERIFY(row.Einlesbar() && row.Tier == TImportZeile::Gefunden);
        // Another desk takes the same file first.
        QVERIFY2(Import(file, db.Show, elsewhere, error), qPrintable(error));
        const QStringList before = DumpDatabase(db.Path);
        QVERIFY(!here.Einlesen());
        QCOMPARE(here.LastError, QStringLiteral("Zeile 2: Die Katze wurde inzwischen an einem anderen Arbeitsplatz "
                                                "gemeldet. Bitte prüfen Sie die Datei erneut."));
        QCOMPARE(DumpDatabase(db.Path), before);
    }

    void refusesTextsLongerThanTheirColumn()
    {
        TImportDatabase db;
        QVERIFY(db.Ok);
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("m.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Both texts are one character over their limit: 51 letters against 50 for the surname, 11
        // digits against 10 for the cage.
        file.write("Anrede;Nachname;Katze;Geschlecht;Geburtsdatum;Käfig Sa\n"
                   "Frau;" +
                   QByteArray(51, 'x') + ";Mimi;W;01.01.2020;12345678901\n");
        file.close();
        TMeldungsImport import;
        QVERIFY(import.DateiLesen(file.fileName()) && import.Pruefen(db.Show));
        // The length is already refused by the check, with both fields named, before anything is
        // written.
        QCOMPARE(import.Zeilen[0].ErgebnisText(),
                 QStringLiteral("Fehler: Nachname zu lang (höchstens 50 Zeichen); Käfig Samstag zu lang (höchstens 10 "
                                "Zeichen)"));
    }

    void keepsTheAssignmentInTheSettings()
    {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("m.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Four headings are other words for known fields, partly in English; "Unser Feld" matches
        // none and gets an empty assignment.
        file.write("Familienname;E-Mail-Adresse;Unser Feld;Date of birth;Sex\nMeier;m@example.org;Mimi;1.1.2020;F\n");
        file.close();
        TMeldungsImport import;
        QVERIFY(import.DateiLesen(file.fileName()));
        QCOMPARE(import.Zuordnung, (QStringList{QStringLiteral("Nachname"), QStringLiteral("email"), QString(),
                                                QStringLiteral("Geburtsdatum"), QStringLiteral("Geschlecht")}));
        import.Zuordnung[2] = QStringLiteral("TierName");
        import.Zuordnung[4].clear();
        TIniFile ini(folder.filePath(QStringLiteral("MIVO.INI")));
        // Two changes made by hand are saved: an unknown column given a field, and a recognised
        // one set to be ignored.
        QVERIFY(import.ZuordnungSpeichern(ini));

        TMeldungsImport next;
        QVERIFY(next.DateiLesen(file.fileName()));
        // Must follow DateiLesen, which fills the assignment with its own proposal that the saved
        // one then replaces. The settings file is opened anew, so the values come from disk.
        next.ZuordnungLaden(TIniFile(folder.filePath(QStringLiteral("MIVO.INI"))));
        // The cleared column has to stay empty; a fresh proposal would assign the sex to it again.
        QCOMPARE(next.Zuordnung, import.Zuordnung);
    }
};

QTEST_GUILESS_MAIN(TestMeldungsImport)
#include "tst_meldungsimport.moc"
