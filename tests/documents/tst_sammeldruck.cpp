// All papers of a show in one job: which exhibitors, in which order, each
// exhibitor's papers on pages of their own, and a job that stops rather than
// leave an exhibitor out. The pages are read back from the text the engine
// drew on them.

#include "documentdatabase.h"

#include "controls/fonts.h"
#include "data/recordset.h"
#include "documents/sammeldruck.h"
#include "print/plxbook.h"
#include "print/printdata.h"

#include <QProcess>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

/** What a page of a bound book shows. */
struct TBookPage
{
    /** "Meldebestätigung" or "Einlasskontrolle". */
    QString Document;
    /** The exhibitor printed in the page's head. */
    QString Aussteller;
    /** The page carries the document's first-page text, its last-page text. */
    bool First = false;
    bool Last = false;

    /** The page in one line, "Document Aussteller" followed by " Anfang" and " Ende" where they apply. */
    QString Line() const
    {
        return Document + QLatin1Char(' ') + Aussteller + (First ? QStringLiteral(" Anfang") : QString()) +
               (Last ? QStringLiteral(" Ende") : QString());
    }
};

/** Every page of book, read from the text boxes drawn on it. */
QList<TBookPage> Pages(TPlxBook &book)
{
    QList<QPair<QRect, QString>> boxes;
    book.DrawnTextBoxes = &boxes;
    book.SetResolution(96 / 2.54, 96 / 2.54);
    book.PaginateOnScratchImage();
    QList<TBookPage> pages;
    for (int page = 1; page <= book.PageCount; ++page) {
        boxes.clear();
        book.RenderPageImage(page);
        QStringList texts;
        for (const auto &box : std::as_const(boxes))
            texts << box.second;
        TBookPage shown;
        const bool meld = texts.contains(QStringLiteral("Meldebestätigung"));
        shown.Document = meld ? QStringLiteral("Meldebestätigung") : QStringLiteral("Einlasskontrolle");
        shown.Aussteller = texts.value(texts.indexOf(QStringLiteral("Aussteller:")) + 1);
        shown.First = meld ? texts.contains(QStringLiteral("Bestätigung Ihrer Meldung"))
                           : !texts.filter(QStringLiteral("Bitte halten Sie")).isEmpty();
        shown.Last =
            texts.contains(meld ? QStringLiteral("Meldegebühr gesamt:") : QStringLiteral("Ergebnis der Kontrolle"));
        pages << shown;
    }
    book.DrawnTextBoxes = nullptr;
    return pages;
}

QStringList Lines(const QList<TBookPage> &pages)
{
    QStringList lines;
    for (const TBookPage &page : pages)
        lines << page.Line();
    return lines;
}

} // namespace

class TestSammeldruck : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_demo;

    bool ConnectDemo()
    {
        TZrADOTable &db = Optionen.DB();
        db.Reset();
        db.Silent = true;
        db.Typ = 1;
        db.FileName = m_demo;
        return db.Connect();
    }

private slots:
    void initTestCase()
    {
        RegisterFontSubstitutions();
        m_demo = m_dir.filePath(QStringLiteral("demo.db"));
        QCOMPARE(QProcess::execute(QStringLiteral(MIVO_SETUPDB), {m_demo, QStringLiteral("--demo")}), 0);
        Optionen.SetVorlagenPfad(QStringLiteral(MIVO_SOURCE_DIR "/templates"));
    }

    void cleanup() { DisconnectSchemaDatabase(); }

    void demoShowHasOneConfirmationPerExhibitorWithCatsInOrder()
    {
        QVERIFY2(ConnectDemo(), qPrintable(Optionen.DB().LastError));
        // The exhibitors with cats in show 1 and their number of cats, as the overview sorts them.
        QStringList expected;
        {
            std::unique_ptr<TRecordset> rs = Optionen.DB().OpenSQL(QStringLiteral(
                "Select Aussteller.Vorname, Aussteller.Nachname, count(*) Katzen from (Aussteller inner join "
                "Meldungen on Aussteller.AusstellerID=Meldungen.AusstellerID) inner join TierMeldungen on "
                "TierMeldungen.MeldungID=Meldungen.MeldungID where Meldungen.AusstellungID=1 "
                "group by Aussteller.AusstellerID, Aussteller.Vorname, Aussteller.Nachname "
                "order by Aussteller.Nachname, Aussteller.Vorname"));
            QVERIFY(rs);
            for (; !rs->Eof(); rs->MoveNext())
                expected << QStringLiteral("%1 %2: %3")
                                .arg(rs->Fields().Item(0).AsString(), rs->Fields().Item(1).AsString(),
                                     rs->Fields().Item(2).AsString());
            rs->Close();
        }
        QVERIFY(expected.size() > 5);
        TAusStellung show;
        QVERIFY(show.Load(1));

        for (const bool mitEinlasskontrolle : {false, true}) {
            TSammeldruck job(&show, mitEinlasskontrolle);
            const std::unique_ptr<TPlxBook> book = job.Build(1.0);
            QVERIFY2(book, qPrintable(job.LastError));
            QCOMPARE(book->Title(), TSammeldruck::Titel(mitEinlasskontrolle));

            // Each exhibitor's papers in turn, each beginning on a page of its own.
            const QList<TBookPage> pages = Pages(*book);
            QStringList begun;
            const TBookPage *current = nullptr;
            for (const TBookPage &page : pages) {
                if (page.First)
                    current = &page;
                QVERIFY2(current && page.Document == current->Document && page.Aussteller == current->Aussteller,
                         qPrintable(Lines(pages).join(QLatin1Char('\n'))));
                if (page.First && page.Document == QStringLiteral("Meldebestätigung"))
                    begun << page.Aussteller;
            }
            QStringList seen;
            for (int i = 0; i < book->PartCount(); ++i) {
                if (book->PartData(i).Title != QStringLiteral("Meldebestätigung")) {
                    // The control list follows the exhibitor's confirmation and lists the same cats.
                    QVERIFY(mitEinlasskontrolle);
                    QCOMPARE(book->PartData(i).Title, QStringLiteral("Tierärztliche Einlasskontrolle"));
                    QCOMPARE(book->PartData(i).Rows.size(), book->PartData(i - 1).Rows.size());
                    continue;
                }
                seen << QStringLiteral("%1: %2").arg(begun.value(seen.size())).arg(book->PartData(i).Rows.size());
            }
            QCOMPARE(seen, expected);
            QCOMPARE(book->PartCount(), expected.size() * (mitEinlasskontrolle ? 2 : 1));
            QCOMPARE(int(std::count_if(pages.begin(), pages.end(), [](const TBookPage &p) { return p.Last; })),
                     book->PartCount());
        }
    }

    void exhibitorsInNameOrderEachOnPagesOfTheirOwn()
    {
        TDocumentDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        // Leer has a registration without cats; Meier, registered after Schmidt, gets enough cats for two pages.
        QVERIFY(db.Exec(QStringLiteral(
            "insert into Meldungen (MeldungID, AusStellerID, AusStellungID, EinzelKaefige, DoppelKaefige, Preis, "
            "LetzteAenderung, Angelegtam, MeldeBestaetigungdruck) values (3010, 1003, 1, 0, 0, 0, "
            "{ts '1900-01-01 00:00:00'}, {ts '2009-09-01 10:00:00'}, {ts '1901-01-01 00:00:00'})")));
        for (int i = 0; i < 12; ++i)
            QVERIFY(db.Exec(QStringLiteral("insert into TierMeldungen (TierMeldungID, TierID, MeldungID, Samstag, "
                                           "Sonntag, Ausklassen, KaefigNrSa, KaefigNrSo) values "
                                           "(%1, 2003, 3002, 'J', 'N', 'Offene Klasse', '%2', '')")
                                .arg(4100 + i)
                                .arg(20 + i)));
        TAusStellung show;
        QVERIFY(show.Load(TDocumentDatabase::Herbst));
        TSammeldruck job(&show, true);
        const std::unique_ptr<TPlxBook> book = job.Build(1.0);
        QVERIFY2(book, qPrintable(job.LastError));
        // Joined, so that a failure shows the whole book.
        QCOMPARE(
            Lines(Pages(*book)).join(QStringLiteral(" | ")),
            QStringLiteral("Meldebestätigung Meier Anfang | Meldebestätigung Meier Ende | "
                           "Einlasskontrolle Meier Anfang | Einlasskontrolle Meier Ende | "
                           "Meldebestätigung Anna Schmidt Anfang Ende | Einlasskontrolle Anna Schmidt Anfang Ende"));
    }

    void jobStopsAndSaysWhy_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QStringList>("named");
        QTest::addColumn<QStringList>("notNamed");
        // A cat without birth date stops the confirmation data from loading: the exhibitor is named, with both papers,
        // and the cat with its cage.
        QTest::newRow("cat without birth date")
            << QStringList{QStringLiteral("update Tiere set Geburtsdatum=NULL where TierID=2001")}
            << QStringList{QStringLiteral("Schmidt, Anna (Meldebestätigung): Katze „Felix“ (Käfig-Nr. 10a, "
                                          "Aussteller Schmidt, Anna): Das Feld 'KatzeGeburtsdatum'"),
                           QStringLiteral("Schmidt, Anna (Tierärztliche Einlasskontrolle)"),
                           QStringLiteral("Prüfbericht")}
            << QStringList{QStringLiteral("Meier")};
        QTest::newRow("no cat in the show")
            << QStringList{QStringLiteral("delete from TiermeldungAusklassen"),
                           QStringLiteral("delete from TierMeldungen")}
            << QStringList{QStringLiteral("keine Katze gemeldet")} << QStringList{QStringLiteral("Meier")};
    }

    void jobStopsAndSaysWhy()
    {
        QFETCH(QStringList, statements);
        QFETCH(QStringList, named);
        QFETCH(QStringList, notNamed);
        TDocumentDatabase db;
        QVERIFY2(db.Ok, qPrintable(db.Error));
        for (const QString &sql : std::as_const(statements))
            QVERIFY2(db.Exec(sql), qPrintable(Optionen.DB().LastError));
        TAusStellung show;
        QVERIFY(show.Load(TDocumentDatabase::Herbst));
        TSammeldruck job(&show, true);
        QVERIFY(!job.Build(1.0));
        for (const QString &text : std::as_const(named))
            QVERIFY2(job.LastError.contains(text), qPrintable(job.LastError));
        for (const QString &text : std::as_const(notNamed))
            QVERIFY2(!job.LastError.contains(text), qPrintable(job.LastError));
    }
};

QTEST_MAIN(TestSammeldruck)
#include "tst_sammeldruck.moc"
