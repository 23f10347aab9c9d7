/*
 * Checks a table model that keeps more texts and keys per row than it shows as columns. Fill
 * builds the same three rows for both tests: first the columns, then the tool tip and mark
 * settings, then the rows between BeginRows and EndRows. The tests read them back through the item
 * roles, through Text and Key, and through the two row searches.
 */
#include "forms/resulttablemodel.h"

#include <QSignalSpy>
#include <QTest>

class TestResultTableModel : public QObject
{
    Q_OBJECT

private:
    /** Two shown columns (the second right-aligned), a tool tip text behind them, two keys. */
    static void Fill(TResultTableModel &model)
    {
        model.SetColumns({QStringLiteral("Aussteller"), QStringLiteral("Käfig")}, {Qt::AlignLeft, Qt::AlignRight}, 3,
                         2);
        // The first column shows the third text as its tool tip; that text has no column of its
        // own.
        model.SetToolTipText(0, 2);
        model.SetMarkColor(0, Qt::red);
        // Three rows follow although 2 is passed, and all three must arrive, so the number does
        // not limit the rows.
        model.BeginRows(2);
        model.AppendRow({u"Müller, Anna", u"12", u"versandt"}, {7, 70});
        // The marked row, deliberately short: its third text and second key are missing.
        model.AppendRow({u"Özdemir, Ali", QString()}, {8}, true);
        model.AppendRow(QStringList{QStringLiteral("Zander"), QStringLiteral("3"), QString(), QStringLiteral("extra")},
                        {9, 90});
        model.EndRows();
    }

private slots:
    void rowsKeepTheirTextsKeysAndRoles()
    {
        TResultTableModel model;
        // Has to be attached before Fill, or the resets would go uncounted.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        Fill(model);
        // One reset for the columns, one for all the rows: a view is drawn once per fill.
        QCOMPARE(resets.count(), 2);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Käfig"));

        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Müller, Anna"));
        QCOMPARE(model.index(1, 1).data().toString(), QString());
        QCOMPARE(model.index(2, 1).data().toString(), QStringLiteral("3"));
        // A text beyond the stored ones is dropped, a missing one is empty, a missing key -1.
        QCOMPARE(model.Text(2, 2), QString());
        QCOMPARE(model.Key(1, 1), -1);
        QCOMPARE(model.Key(2, 1), 90);
        QCOMPARE(model.index(2, 1).data(TResultTableModel::KeyRole).toInt(), 90);
        // Three rows end at index 2, so this asks one past the end, and the next check one before
        // the start. Both must give the default value.
        QCOMPARE(model.Key(3, 0), -1);
        QCOMPARE(model.Text(-1, 0), QString());

        QCOMPARE(model.index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
        QCOMPARE(model.index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, int(Qt::AlignLeft));
        QCOMPARE(model.index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("versandt"));
        QVERIFY(!model.index(0, 1).data(Qt::ToolTipRole).isValid());
        // The colour needs both a marked row and a column with a mark colour. Row 0 is not marked
        // and column 1 has no colour, so neither returns one.
        QCOMPARE(model.index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QVERIFY(!model.index(0, 0).data(Qt::ForegroundRole).isValid());
        QVERIFY(!model.index(1, 1).data(Qt::ForegroundRole).isValid());

        // Clear drops the rows but keeps the column setup, so the model can be filled again
        // without SetColumns.
        model.Clear();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 2);
        QVERIFY(!model.index(0, 0).data().isValid());
    }

    // The first number selects a stored text, not a shown column, so 2 searches the hidden tool
    // tip text.
    void findsTheFirstRowByPrefixOrKey_data()
    {
        QTest::addColumn<int>("text");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("row");
        QTest::newRow("lower case umlaut") << 0 << QStringLiteral("mü") << 0;
        QTest::newRow("upper case umlaut") << 0 << QStringLiteral("ÖZ") << 1;
        // Case is ignored but an umlaut is a letter of its own: "ÖZ" finds "Özdemir, Ali", "oz"
        // does not.
        QTest::newRow("o is no ö") << 0 << QStringLiteral("oz") << -1;
        QTest::newRow("whole cell") << 0 << QStringLiteral("zander") << 2;
        QTest::newRow("longer than the cell") << 0 << QStringLiteral("Zanderer") << -1;
        // Numbers are compared as text here, so "1" finds the 12 in row 0.
        QTest::newRow("number column") << 1 << QStringLiteral("1") << 0;
        QTest::newRow("hidden text") << 2 << QStringLiteral("VERS") << 0;
    }

    void findsTheFirstRowByPrefixOrKey()
    {
        QFETCH(int, text);
        QFETCH(QString, prefix);
        QFETCH(int, row);
        TResultTableModel model;
        Fill(model);
        QCOMPARE(model.RowStartingWith(text, prefix), row);
        // Without a second argument the first key is searched, where 8 is in row 1. With 1 it is
        // the second key, where 90 is in row 2. A key that no row has gives -1.
        QCOMPARE(model.RowOfKey(8), 1);
        QCOMPARE(model.RowOfKey(90, 1), 2);
        QCOMPARE(model.RowOfKey(5), -1);
    }
};

// A QCoreApplication is enough, because the model is tested without any view.
QTEST_GUILESS_MAIN(TestResultTableModel)
#include "tst_resulttablemodel.moc"
