// The registry of documents: every entry is complete enough for the main
// window, the bulk job and mivo-render to use it without knowing the document.

#include "documents/documentregistry.h"
#include "print/printdata.h"

#include <QFileInfo>
#include <QSet>
#include <QTest>

class TestDocumentRegistry : public QObject
{
    Q_OBJECT

private slots:
    void entryIsComplete_data()
    {
        QTest::addColumn<QString>("name");
        for (const TDocumentEntry &entry : DocumentRegistry())
            QTest::newRow(qPrintable(entry.Name)) << entry.Name;
    }

    void entryIsComplete()
    {
        QFETCH(QString, name);
        const TDocumentEntry *entry = FindDocument(name);
        QVERIFY(entry);
        QVERIFY(!entry->Caption.isEmpty());
        QVERIFY(!entry->ObjectName.isEmpty());
        // A button without a letter gets no picture underline; a menu entry has no use for one.
        QCOMPARE(!entry->HotKey.isEmpty(), entry->Place == TDocumentPlace::Button);
        if (entry->Kind == TDocumentKind::PrintData) {
            QVERIFY(entry->MakeData);
            QVERIFY2(QFileInfo::exists(QStringLiteral(MIVO_SOURCE_DIR "/templates/") + entry->Template),
                     qPrintable(entry->Template));
            // Made without a database: the data source reads its rows only in Load.
            QVERIFY(entry->MakeData(nullptr, TDocumentArguments()));
        } else {
            QVERIFY(!entry->MakeData);
            QVERIFY(entry->Template.isEmpty());
        }
    }

    void namesAndPlacesAreUnique()
    {
        QSet<QString> names;
        QSet<QString> objectNames;
        for (const TDocumentEntry &entry : DocumentRegistry()) {
            names << entry.Name;
            objectNames << entry.ObjectName;
        }
        QCOMPARE(names.size(), qsizetype(DocumentRegistry().size()));
        QCOMPARE(objectNames.size(), qsizetype(DocumentRegistry().size()));
        QVERIFY(!FindDocument(QStringLiteral("rechnung")));

        // Each place lists its documents at the positions 0, 1, 2, ...: two at one place would swap at random.
        for (TDocumentPlace place : {TDocumentPlace::ExtrasMenu, TDocumentPlace::RowMenu, TDocumentPlace::Button}) {
            const std::vector<const TDocumentEntry *> entries = DocumentsAt(place);
            QVERIFY(!entries.empty());
            for (size_t i = 0; i < entries.size(); ++i)
                QCOMPARE(entries[i]->Position, int(i));
        }
    }
};

QTEST_GUILESS_MAIN(TestDocumentRegistry)
#include "tst_documentregistry.moc"
