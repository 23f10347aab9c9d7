/*
 * Checks the text helpers: cutting and replacing text, program names, German dates and times,
 * decoding of file bytes, and the names of the sex codes. Most cases are tables, where a _data
 * function supplies rows and the function of the same name runs once for each. Helpers differ in
 * how they report bad input: TextZuDatum and TextZuDatumZeit throw EConvertError, while
 * WandUhrZeitAusText returns an invalid value. Two tests change a setting of the whole process,
 * the time zone and the default locale, and have to confine that change to themselves.
 */
#include "base/textfunctions.h"
#include "tests/support/timezonescope.h"

#include <QLocale>
#include <QTest>

class TestTextFunctions : public QObject
{
    Q_OBJECT

private slots:
    void ohneBackslash_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // The last character must not be looked at when there is none.
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("none") << "C:\\Vorlagen"
                              << "C:\\Vorlagen";
        QTest::newRow("one") << "C:\\Vorlagen\\"
                             << "C:\\Vorlagen";
        // Just one separator goes per call, so of two backslashes one remains.
        QTest::newRow("two removes one") << "C:\\Vorlagen\\\\"
                                         << "C:\\Vorlagen\\";
        // A slash counts as a separator as well as a backslash.
        QTest::newRow("slash") << "/home/a/"
                               << "/home/a";
        QTest::newRow("only separator") << "\\"
                                        << "";
    }
    void ohneBackslash()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(OhneBackslash(input), expected);
    }

    void ersetzeAlle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("expected");
        // Doubling the apostrophe is how SQL writes one inside a quoted text.
        QTest::newRow("apostrophe doubled") << "O'Neil"
                                            << "'"
                                            << "''"
                                            << "O''Neil";
        QTest::newRow("decimal comma") << "12,50"
                                       << ","
                                       << "."
                                       << "12.50";
        // Inserted text is not searched again, or this case would never end. Each of the three
        // letters becomes two, which makes six.
        QTest::newRow("no rescan") << "aaa"
                                   << "a"
                                   << "aa"
                                   << "aaaaaa";
        QTest::newRow("case-sensitive") << "Aa"
                                        << "a"
                                        << "b"
                                        << "Ab";
        // Matches are taken from the left and do not overlap: the first two letters become "b" and
        // the third stays, so the result is "ba" and not "ab".
        QTest::newRow("left to right") << "aaa"
                                       << "aa"
                                       << "b"
                                       << "ba";
        // An empty search text would match everywhere, so the text is returned unchanged.
        QTest::newRow("empty old") << "abc"
                                   << ""
                                   << "x"
                                   << "abc";
        QTest::newRow("remove") << "a-b-c"
                                << "-"
                                << ""
                                << "abc";
    }
    void ersetzeAlle()
    {
        QFETCH(QString, text);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, expected);
        QCOMPARE(ErsetzeAlle(text, oldText, newText), expected);
    }

    void textAb_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expected");
        // Positions count from 1, so 3 is the third letter.
        QTest::newRow("last letter") << "abc" << 3 << "c";
        // A position behind the last letter gives an empty text, not an error.
        QTest::newRow("beyond end") << "abc" << 4 << "";
        // " or " takes up positions 1 to 4, so 5 is where the rest begins. This removes the
        // leading operator from a condition.
        QTest::newRow("after ' or '") << " or Katze" << 5 << "Katze";
        QTest::newRow("whole") << "abc" << 1 << "abc";
        QTest::newRow("empty") << "" << 1 << "";
    }
    void textAb()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, expected);
        QCOMPARE(TextAb(text, position), expected);
    }

    void letztePos()
    {
        // Positions count from 1 here too: the second point of "a.b.c" is the fourth character.
        QCOMPARE(LetztePos(QLatin1Char('.'), QStringLiteral("a.b.c")), 4);
        // Not found is -1, not 0.
        QCOMPARE(LetztePos(QLatin1Char('.'), QStringLiteral("abc")), -1);
        QCOMPARE(LetztePos(QLatin1Char('.'), QString()), -1);
        QCOMPARE(LetztePos(QLatin1Char('a'), QStringLiteral("a")), 1);
    }

    void programmName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "/opt/mivo/mivo"
                               << "MIVO";
        // A backslash separates folders whatever system the test runs on. The extension goes and
        // the name is put in capitals.
        QTest::newRow("extension") << "C:\\Programme\\Mivo.exe"
                                   << "MIVO";
        // Only what follows the last point is dropped: "mivo.2.exe" gives "MIVO.2".
        QTest::newRow("two points keep version") << "/x/mivo.2.exe"
                                                 << "MIVO.2";
        // The name follows the file, so a renamed program gets a different one.
        QTest::newRow("renamed") << "/x/katzen"
                                 << "KATZEN";
    }
    void programmName()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(ProgrammNameVon(path), expected);
    }

    void datumText()
    {
        // Day and month are filled up to two digits; the next line asks the same of hours, minutes
        // and seconds.
        QCOMPARE(DatumText(QDate(2009, 2, 1)), QStringLiteral("01.02.2009"));
        QCOMPARE(DatumZeitText(QDateTime(QDate(2009, 2, 1), QTime(7, 5, 3))), QStringLiteral("01.02.2009 07:05:03"));
        // The time is cut off, not rounded: one second before midnight is still the 31st.
        QCOMPARE(DatumText(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))), QStringLiteral("31.12.1999"));
    }

    void textZuDatum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("full") << "01.02.2009" << QDate(2009, 2, 1);
        QTest::newRow("short parts") << "1.2.2009" << QDate(2009, 2, 1);
        QTest::newRow("blanks") << " 24.12.2008 " << QDate(2008, 12, 24);
        // A two-digit year falls in this century here: 09 becomes 2009, not 1909.
        QTest::newRow("two-digit year") << "1.2.09" << QDate(2009, 2, 1);
        // 2008 is a leap year. The same day in 2009 is among the failing rows below.
        QTest::newRow("leap day") << "29.02.2008" << QDate(2008, 2, 29);
    }
    void textZuDatum()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        QCOMPARE(TextZuDatum(text), expected);
    }

    void textZuDatumFails_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        // Slashes are refused, so an English date cannot be taken for a German one with day and
        // month exchanged.
        QTest::newRow("english") << "02/01/2009";
        QTest::newRow("no leap day") << "29.02.2009";
        QTest::newRow("month 13") << "01.13.2009";
        QTest::newRow("letters") << "heute";
    }
    void textZuDatumFails()
    {
        QFETCH(QString, text);
        try {
            TextZuDatum(text);
            // Reached only when nothing was thrown.
            QFAIL("no conversion error");
        } catch (const EConvertError &e) {
            // The message quotes the input as it was entered; for the empty row that leaves two
            // quotes with nothing between them.
            QCOMPARE(e.Message(), QStringLiteral("'%1' ist kein gültiges Datum").arg(text));
        }
    }

    void textZuDatumZeit()
    {
        QCOMPARE(TextZuDatumZeit(QStringLiteral("01.02.2009 13:45:10")),
                 WandUhrZeit(QDate(2009, 2, 1), QTime(13, 45, 10)));
        // Without a time the value is midnight.
        QCOMPARE(TextZuDatumZeit(QStringLiteral("01.02.2009")), WandUhrZeit(QDate(2009, 2, 1)));
        // Seconds may be left out and count as 0.
        QCOMPARE(TextZuDatumZeit(QStringLiteral("1.2.2009 8:05")), WandUhrZeit(QDate(2009, 2, 1), QTime(8, 5)));
        // A wrong part spoils the whole value: hour 25, minute 61 and the 31st of February are
        // refused, not carried over into the next hour, day or month.
        for (const QString &bad : {QStringLiteral(""), QStringLiteral("01.02.2009 25:00:00"), QStringLiteral("x"),
                                   QStringLiteral("31.02.2009 10:00:00"), QStringLiteral("01.02.2009 10:61")}) {
            try {
                TextZuDatumZeit(bad);
                // Names the text that was wrongly accepted, since the loop has no row names.
                QFAIL(qPrintable(bad));
            } catch (const EConvertError &e) {
                QCOMPARE(e.Message(), QStringLiteral("'%1' ist keine gültige Datums- und Uhrzeitangabe").arg(bad));
            }
        }
    }

    // Stored times are wall-clock values: the hour that summer time skips in the
    // machine's zone, and the hour it doubles, are read and written unchanged.
    void summerTimeHours()
    {
        // Must exist before the first conversion; the zone applies until the end of this function.
        const TTimeZoneScope berlin("Europe/Berlin");
        // In Berlin the clock goes from 02:00 to 03:00 on 29 March 2026, so 02:30 does not occur
        // that day. On 25 October it occurs twice.
        for (const QString &text : {QStringLiteral("29.03.2026 02:30:00"), QStringLiteral("25.10.2026 02:30:00")}) {
            const QDateTime value = TextZuDatumZeit(text);
            QVERIFY2(value.isValid(), qPrintable(text));
            // Read as local time, the skipped hour could come back as 03:30. The text must be the
            // one that went in.
            QCOMPARE(DatumZeitText(value), text);
        }
        // The same skipped hour, this time read with a given format instead of the German one.
        const QDateTime stored =
            WandUhrZeitAusText(QStringLiteral("2026-03-29 02:30:00"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QCOMPARE(DatumZeitText(stored), QStringLiteral("29.03.2026 02:30:00"));
        QCOMPARE(DatumZeitText(WandUhrZeitAusText(QStringLiteral("2026-03-29"), QStringLiteral("yyyy-MM-dd"))),
                 QStringLiteral("29.03.2026 00:00:00"));
        // Half a time makes the whole value invalid; it must not pass as midnight.
        QVERIFY(!WandUhrZeitAusText(QStringLiteral("2026-03-29 2x"), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());
    }

    void textVonDatei_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("Katze") << QStringLiteral("Katze");
        // "ä" takes two bytes and the euro sign three, so both lengths are covered.
        QTest::newRow("UTF-8") << QByteArray("K\xc3\xa4tzchen \xe2\x82\xac") << QStringLiteral("Kätzchen €");
        // The three bytes of the mark are not part of the text.
        QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xef\xbb\xbf\xc3\x84") << QStringLiteral("Ä");
        // 0xE4 followed by "t" is not valid UTF-8, so all bytes are read as Windows-1252, where
        // 0x80 is the euro sign.
        QTest::newRow("Windows-1252") << QByteArray("K\xe4tzchen \x80") << QStringLiteral("Kätzchen €");
        // 0xC3 announces a second byte that never comes. The text is then read as Windows-1252 as
        // a whole, and the byte becomes "Ã".
        QTest::newRow("UTF-8 cut in a character") << QByteArray("ab\xc3") << QStringLiteral("abÃ");
        // Two of the three bytes of the mark are no mark, so they stay as ordinary characters.
        QTest::newRow("Windows-1252 resembling a mark") << QByteArray("\xef\xbb") << QStringLiteral("ï»");
    }
    void textVonDatei()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(TextVonDatei(bytes), text);
    }

    // The German conventions hold whatever the machine's locale says.
    void englishLocale()
    {
        // A QLocale built without arguments copies the current default, which is needed below to
        // restore it.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QDate date = TextZuDatum(QStringLiteral("01.02.2009"));
        const QString text = DatumText(QDate(2009, 2, 1));
        // Restored before the comparisons, because a failed one leaves the function at once and
        // the later tests would run with the English locale.
        QLocale::setDefault(previous);
        QCOMPARE(date, QDate(2009, 2, 1));
        QCOMPARE(text, QStringLiteral("01.02.2009"));
    }

    void geschlecht()
    {
        QCOMPARE(GeschlechtCodes, QStringLiteral("MmWwX"));
        // Upper and lower case are different codes: the small letter adds "(Kastrat)".
        QCOMPARE(GeschlechtText(QStringLiteral("M")), QStringLiteral("männlich"));
        QCOMPARE(GeschlechtText(QStringLiteral("m")), QStringLiteral("männlich (Kastrat)"));
        QCOMPARE(GeschlechtText(QStringLiteral("W")), QStringLiteral("weiblich"));
        QCOMPARE(GeschlechtText(QStringLiteral("w")), QStringLiteral("weiblich (Kastrat)"));
        QCOMPARE(GeschlechtText(QStringLiteral("X")), QStringLiteral("Wurf"));
        // An unknown code gives an empty text instead of an error.
        QCOMPARE(GeschlechtText(QStringLiteral("j")), QString());
        QCOMPARE(GeschlechtText(QString()), QString());
    }
};

QTEST_GUILESS_MAIN(TestTextFunctions)
#include "tst_textfunctions.moc"
