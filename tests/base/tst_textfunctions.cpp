#include "base/textfunctions.h"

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
        QTest::newRow("empty") << "" << "";
        QTest::newRow("none") << "C:\\Vorlagen" << "C:\\Vorlagen";
        QTest::newRow("one") << "C:\\Vorlagen\\" << "C:\\Vorlagen";
        QTest::newRow("two removes one") << "C:\\Vorlagen\\\\" << "C:\\Vorlagen\\";
        QTest::newRow("slash") << "/home/a/" << "/home/a";
        QTest::newRow("only separator") << "\\" << "";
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
        QTest::newRow("apostrophe doubled") << "O'Neil" << "'" << "''" << "O''Neil";
        QTest::newRow("decimal comma") << "12,50" << "," << "." << "12.50";
        QTest::newRow("no rescan") << "aaa" << "a" << "aa" << "aaaaaa";
        QTest::newRow("case-sensitive") << "Aa" << "a" << "b" << "Ab";
        QTest::newRow("left to right") << "aaa" << "aa" << "b" << "ba";
        QTest::newRow("empty old") << "abc" << "" << "x" << "abc";
        QTest::newRow("remove") << "a-b-c" << "-" << "" << "abc";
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
        QTest::newRow("last letter") << "abc" << 3 << "c";
        QTest::newRow("beyond end") << "abc" << 4 << "";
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
        QCOMPARE(LetztePos(QLatin1Char('.'), QStringLiteral("a.b.c")), 4);
        QCOMPARE(LetztePos(QLatin1Char('.'), QStringLiteral("abc")), -1);
        QCOMPARE(LetztePos(QLatin1Char('.'), QString()), -1);
        QCOMPARE(LetztePos(QLatin1Char('a'), QStringLiteral("a")), 1);
    }

    void programmName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "/opt/mivo/mivo" << "MIVO";
        QTest::newRow("extension") << "C:\\Programme\\Mivo.exe" << "MIVO";
        QTest::newRow("two points keep version") << "/x/mivo.2.exe" << "MIVO.2";
        QTest::newRow("renamed") << "/x/katzen" << "KATZEN";
    }
    void programmName()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(ProgrammNameVon(path), expected);
    }

    void datumText()
    {
        QCOMPARE(DatumText(QDate(2009, 2, 1)), QStringLiteral("01.02.2009"));
        QCOMPARE(DatumZeitText(QDateTime(QDate(2009, 2, 1), QTime(7, 5, 3))),
                 QStringLiteral("01.02.2009 07:05:03"));
        QCOMPARE(DatumText(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))), QStringLiteral("31.12.1999"));
    }

    void textZuDatum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("full") << "01.02.2009" << QDate(2009, 2, 1);
        QTest::newRow("short parts") << "1.2.2009" << QDate(2009, 2, 1);
        QTest::newRow("blanks") << " 24.12.2008 " << QDate(2008, 12, 24);
        QTest::newRow("two-digit year") << "1.2.09" << QDate(2009, 2, 1);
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
            QFAIL("no conversion error");
        } catch (const EConvertError &e) {
            QCOMPARE(e.Message(), QStringLiteral("'%1' ist kein gültiges Datum").arg(text));
        }
    }

    void textZuDatumZeit()
    {
        QCOMPARE(TextZuDatumZeit(QStringLiteral("01.02.2009 13:45:10")),
                 QDateTime(QDate(2009, 2, 1), QTime(13, 45, 10)));
        QCOMPARE(TextZuDatumZeit(QStringLiteral("01.02.2009")), QDateTime(QDate(2009, 2, 1), QTime(0, 0)));
        QCOMPARE(TextZuDatumZeit(QStringLiteral("1.2.2009 8:05")), QDateTime(QDate(2009, 2, 1), QTime(8, 5)));
        for (const QString &bad : {QStringLiteral(""), QStringLiteral("01.02.2009 25:00:00"), QStringLiteral("x")}) {
            try {
                TextZuDatumZeit(bad);
                QFAIL(qPrintable(bad));
            } catch (const EConvertError &e) {
                QCOMPARE(e.Message(), QStringLiteral("'%1' ist keine gültige Datums- und Uhrzeitangabe").arg(bad));
            }
        }
    }

    // The German conventions hold whatever the machine's locale says.
    void englishLocale()
    {
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QDate date = TextZuDatum(QStringLiteral("01.02.2009"));
        const QString text = DatumText(QDate(2009, 2, 1));
        QLocale::setDefault(previous);
        QCOMPARE(date, QDate(2009, 2, 1));
        QCOMPARE(text, QStringLiteral("01.02.2009"));
    }

    void geschlecht()
    {
        QCOMPARE(GeschlechtCodes, QStringLiteral("MmWwX"));
        QCOMPARE(GeschlechtText(QStringLiteral("M")), QStringLiteral("männlich"));
        QCOMPARE(GeschlechtText(QStringLiteral("m")), QStringLiteral("männlich (Kastrat)"));
        QCOMPARE(GeschlechtText(QStringLiteral("W")), QStringLiteral("weiblich"));
        QCOMPARE(GeschlechtText(QStringLiteral("w")), QStringLiteral("weiblich (Kastrat)"));
        QCOMPARE(GeschlechtText(QStringLiteral("X")), QStringLiteral("Wurf"));
        QCOMPARE(GeschlechtText(QStringLiteral("j")), QString());
        QCOMPARE(GeschlechtText(QString()), QString());
    }
};

QTEST_GUILESS_MAIN(TestTextFunctions)
#include "tst_textfunctions.moc"
