// A restore stores what its statements store when run one by one as text: a table of awkward values of every
// kind of column, inserted statement by statement, read back as the database's own text of each value, then
// restored from a backup file of the same statements and read again. On the PostgreSQL test server the rows go
// as arrays (with the rows that must keep their literals as text); on a SQLite file they are bound.

#include "exchangetestsupport.h"
#include "tests/support/schemadatabase.h"

#include "data/recordset.h"
#include "data/zradotable.h"
#include "exchange/backupfile.h"
#include "records/optionen.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QStringList Columns = {QStringLiteral("WertID"), QStringLiteral("Ganz"),    QStringLiteral("Gross"),
                             QStringLiteral("Klein"),  QStringLiteral("Betrag"),  QStringLiteral("Zahl"),
                             QStringLiteral("Fliess"), QStringLiteral("Einfach"), QStringLiteral("Txt"),
                             QStringLiteral("Roh"),    QStringLiteral("Kurz"),    QStringLiteral("Zeit"),
                             QStringLiteral("Tag"),    QStringLiteral("Schalter")};

const char *const PostgresTable =
    "CREATE TABLE Werte (WertID INTEGER PRIMARY KEY, Ganz INTEGER, Gross BIGINT, Klein SMALLINT, "
    "Betrag NUMERIC(10,2), Zahl NUMERIC, Fliess DOUBLE PRECISION, Einfach REAL, Txt CITEXT, Roh TEXT, "
    "Kurz VARCHAR(5), Zeit TIMESTAMP(0), Tag DATE, Schalter BOOLEAN)";
const char *const SqliteTable =
    "CREATE TABLE Werte (WertID INTEGER PRIMARY KEY, Ganz INTEGER, Gross BIGINT, Klein SMALLINT, "
    "Betrag NUMERIC(10,2), Zahl NUMERIC, Fliess DOUBLE, Einfach REAL, Txt TEXT, Roh TEXT, Kurz VARCHAR(5), "
    "Zeit DATETIME, Tag DATE, Schalter VARCHAR(1))";

/**
 * The values of each row, in the order of Columns. The rows with a number where the column's input reads it
 * otherwise than the literal (1.5 in an integer column, 007 in a text column, -0 in a floating one) stand between
 * the others, so that the rows of the table go in several parts.
 */
const QStringList Rows = {
    "1,0,0,0,0,0,0,0,'','','',NULL,NULL,NULL",
    "2,-2147483648,9223372036854775807,-32768,12.5,1.50,1.5E3,.5,N'Dvořák ‘x’','a\\b','ab  ',"
    "{ts '2016-03-15 10:00:00'},{d '2016-03-15'},'t'",
    "3,007,-9223372036854775808,+5,-0.005,123456789012345678901234567890,1e-300,3.4028235e38,"
    "'Er sagte \"Hallo\" {x}, [y]','NULL',NULL,{ts '2016-03-15 10:00:00.600'},{d '2010-09-26'},'f'",
    "4,'42',' 17 ',- 6,'1.005','2.5e1','-1.5','1e10',N'Zeile 1\r\nZeile 2\t\\\"','  führend ','x,y',"
    "'2016-03-15 10:00:59',{d '2016-03-15'},NULL",
    "5,1.5,2.5,-1.5,1,1,1,1,'a','b','c',NULL,NULL,NULL",
    "6,1,1,1,1,1,1,1,0123,1.50,-7,NULL,NULL,NULL",
    "7,-0,-0,-0,-0,-0.0,-0,-0.0,'-0','{}','\"',NULL,NULL,NULL",
    "8,True,False,1,True,False,1e3,-2.5E-3,'''','''''','abcde   ',{ts '1900-01-01 00:00:00'},{d '9999-12-31'},'1'",
    "9,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL",
    "10,2147483647,-1,32767,99999999.99,0.000000000000000000001,-1.7976931348623157E308,1.17549435E-38,"
    "N'😺 Katze','NULL ','ä',{ts '2024-02-29 23:59:59'},{d '2000-02-29'},NULL",
};

} // namespace

class TestPostgresRows : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TFreshDatabase> m_db;

    /** Every row of Werte as the database's own text of each value (NULL as "<null>"), in key order. */
    QStringList Stored()
    {
        QStringList expressions;
        for (const QString &column : Columns)
            expressions
                << (m_db->OnServer() ? QStringLiteral("CAST(%1 AS text)") : QStringLiteral("quote(%1)")).arg(column);
        std::unique_ptr<TRecordset> rs =
            Optionen.DB().OpenSQL(QStringLiteral("SELECT ") + expressions.join(QLatin1Char(',')) +
                                  QStringLiteral(" FROM Werte ORDER BY WertID"));
        if (!rs)
            return {QStringLiteral("<error> ") + Optionen.DB().LastError};
        QStringList rows;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList values;
            for (int c = 0; c < rs->Fields().Count(); ++c)
                values << (rs->Fields().Item(c).IsNull() ? QStringLiteral("<null>") : rs->Fields().Item(c).AsString());
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }

    static QString Insert(const QString &values)
    {
        return QStringLiteral("INSERT INTO Werte (") + Columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
               values + QLatin1Char(')');
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_db = std::make_unique<TFreshDatabase>();
        QVERIFY2(m_db->Ok, qPrintable(m_db->Error));
        QVERIFY2(m_db->Connect(Optionen.DB()), qPrintable(Optionen.DB().LastError));
        QVERIFY2(Optionen.DB().execScript(QString::fromLatin1(m_db->OnServer() ? PostgresTable : SqliteTable)),
                 qPrintable(Optionen.DB().LastError));
    }

    void cleanupTestCase()
    {
        Optionen.DB().Disconnect();
        Optionen.DB().Reset();
        m_db.reset();
    }

    void restoredRowsAreTheRowsOfTheStatements()
    {
        // The old program's True and False are 1 and 0 to a restore.
        for (QString row : Rows)
            QVERIFY2(Optionen.DB().execSQL(Insert(row.replace(QStringLiteral("True"), QStringLiteral("1"))
                                                      .replace(QStringLiteral("False"), QStringLiteral("0")))),
                     qPrintable(Optionen.DB().LastError));
        const QStringList expected = Stored();
        QVERIFY2(expected.size() == Rows.size(), qPrintable(expected.join(u'\n')));

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("werte.mvx"));
        QString text = QStringLiteral("-- Mivo-Sicherung\r\nDELETE FROM Werte;\r\n");
        for (const QString &row : Rows)
            text += Insert(row) + QStringLiteral(";\r\n");
        text += QStringLiteral("\r\n\r\n-- Ende der Mivo-Sicherung: 1 Tabellen, %1 Zeilen\r\n").arg(Rows.size());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();
        QVERIFY(Optionen.DB().execSQL(QStringLiteral("UPDATE Werte SET Txt = 'geändert'")));

        TRecordingObserver observer;
        QVERIFY2(TBackupFile(Optionen.DB(), observer).Restore(path), qPrintable(observer.Errors.join(u'\n')));
        const QStringList restored = Stored();
        QCOMPARE(restored.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QCOMPARE(restored[i], expected[i]);
    }
};

QTEST_GUILESS_MAIN(TestPostgresRows)
#include "tst_postgresrows.moc"
