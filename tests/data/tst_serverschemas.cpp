// The server schema scripts hold every value the dialogs accept: each text
// column is at least as long as its dialog's limit and keeps any letter.
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// The declared type of table.column in a schema script, in upper case; empty when not found.
QString ColumnType(const QString &script, const QString &table, const QString &column)
{
    const QRegularExpression tablePattern(QStringLiteral("CREATE TABLE %1 \\((.*?)\\n\\);").arg(table),
                                          QRegularExpression::DotMatchesEverythingOption |
                                              QRegularExpression::CaseInsensitiveOption);
    const auto tableMatch = tablePattern.match(script);
    if (!tableMatch.hasMatch())
        return {};
    const QRegularExpression columnPattern(QStringLiteral("^\\s*%1\\s+(\\w+(?:\\s*\\([^)]*\\))?)").arg(column),
                                           QRegularExpression::MultilineOption |
                                               QRegularExpression::CaseInsensitiveOption);
    const auto columnMatch = columnPattern.match(tableMatch.captured(1));
    return columnMatch.hasMatch() ? columnMatch.captured(1).toUpper().remove(QLatin1Char(' ')) : QString();
}

// Characters a column of this type holds, -1 for unbounded; 0 when it cannot hold
// every letter (a type of one code page) or is unknown.
int UnicodeLength(const QString &type)
{
    if (type == QLatin1String("CITEXT") || type == QLatin1String("TEXT") || type == QLatin1String("NVARCHAR(MAX)"))
        return -1;
    static const QRegularExpression bounded(
        QStringLiteral("^(?:NVARCHAR|NCHAR|VARCHAR|CHARACTERVARYING)\\((\\d+)\\)$"));
    const auto m = bounded.match(type);
    if (!m.hasMatch())
        return 0;
    // On SQL Server VARCHAR keeps one code page; PostgreSQL's VARCHAR is Unicode.
    if (type.startsWith(QLatin1String("VARCHAR")))
        return 0;
    return m.captured(1).toInt();
}

} // namespace

class TestServerSchemas : public QObject
{
    Q_OBJECT

private slots:
    void textColumnsHoldWhatTheDialogsAllow_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("length"); // -1: the dialog sets no limit
        struct TLimit
        {
            const char *table, *column;
            int length;
        };
        // The limits of the edit dialogs; combo boxes take any length.
        const TLimit limits[] = {
            {"Ausstellungen", "Bez", 255},
            {"Ausstellungen", "Ort", 255},
            {"AusKlassen", "Bez", 255},
            {"Aussteller", "Anrede", -1},
            {"Aussteller", "Vorname", 100},
            {"Aussteller", "Nachname", 100},
            {"Aussteller", "Strasse", 100},
            {"Aussteller", "Hausnummer", 50},
            {"Aussteller", "PLZ", 6},
            {"Aussteller", "Ort", 100},
            {"Aussteller", "Land", -1},
            {"Aussteller", "Tel", 25},
            {"Aussteller", "Fax", 25},
            {"Aussteller", "email", 100},
            {"Aussteller", "Verein", 100},
            {"Tiere", "TierName", 255},
            {"Tiere", "Titel", 200},
            {"Tiere", "Rasse", 100},
            {"Tiere", "FellFarbe", 100},
            {"Tiere", "Augenfarbe", 100},
            {"Tiere", "Zuechter", 100},
            {"Tiere", "ZuchtBuchNummer", 50},
            {"Tiere", "Chipnummer", 50},
            {"Tiere", "Vater", 100},
            {"Tiere", "Mutter", 100},
            {"TierMeldungen", "Ausklassen", -1},
            {"TierMeldungen", "KaefigNrSa", 50},
            {"TierMeldungen", "KaefigNrSo", 50},
        };
        for (const char *script : {"sqlserver.sql", "postgresql.sql"})
            for (const TLimit &limit : limits)
                QTest::addRow("%s %s.%s", script, limit.table, limit.column)
                    << QString::fromLatin1(script) << QString::fromLatin1(limit.table)
                    << QString::fromLatin1(limit.column) << limit.length;
    }

    void textColumnsHoldWhatTheDialogsAllow()
    {
        QFETCH(QString, script);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, length);
        QFile file(QStringLiteral(MIVO_SOURCE_DIR "/schema/") + script);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString type = ColumnType(QString::fromUtf8(file.readAll()), table, column);
        QVERIFY2(!type.isEmpty(), "column not found");
        const int holds = UnicodeLength(type);
        QVERIFY2(holds != 0, qPrintable(type + QStringLiteral(" does not keep every letter")));
        if (length < 0)
            QVERIFY2(holds < 0, qPrintable(type + QStringLiteral(" is bounded")));
        else
            QVERIFY2(holds < 0 || holds >= length, qPrintable(type));
    }
};

QTEST_GUILESS_MAIN(TestServerSchemas)
#include "tst_serverschemas.moc"
