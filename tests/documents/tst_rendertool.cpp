// mivo-render: its arguments, its failures and the PNG and PDF files it
// writes, run in-process on a real database file and real templates.

#include "base/filemodes.h"
#include "documentdatabase.h"
#include "tests/support/pagecomparison.h"
#include "tests/support/toolrun.h"
#include "tools/render/rendertool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Qt also reports the rights of the current user in separate flags, so permissions() can hold more
// than owner, group and other. Masking with these nine bits first lets the result be compared with
// FileModes::UsualPermissions() by plain equality.
const QFileDevice::Permissions AllModeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                             QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Runs the tool inside the test process, so a test gets the exit code, the standard output and the
// error text together in one TRun and can check them without starting a program.
TRun RunTool(const QStringList &arguments)
{
    return RunToolInProcess<TRenderTool>(arguments);
}

/** A template of tall detail rows: three catalogue rows fill a page. */
const char TallRows[] = "SETFONT Arial,12PT,BOLD\r\n"
                        "TEXTOUTRECT 2,1,17,1,LEFT,CENTER,$Ausstellungsbezeichnung$\r\n"
                        "MOVETO 2,3\r\n"
                        "BEGINDETAIL 8\r\n"
                        "TEXTOUTRECT 2,+0,17,1,LEFT,CENTER,$KatzeNameTitel$\r\n"
                        "ENDDETAIL\r\n";

} // namespace

// The test slots run the tool against one database and one temporary folder, both shared by the
// whole class. A test that changes a row has to put it back, and output names have to differ
// wherever a test relies on a file being absent.
class TestRenderTool : public QObject
{
    Q_OBJECT

private:
    // Held by pointer so that initTestCase can build the database and report its Error as a test
    // failure, and cleanupTestCase can take it down at a fixed point.
    std::unique_ptr<TDocumentDatabase> m_db;
    QTemporaryDir m_dir;
    // Folder whose KATALOG.PLX holds TallRows; catalogue tests use it when they need a known
    // number of pages.
    QString m_tall;

    // A complete, valid catalogue command line for show 1 on day 0, the Saturday. failures()
    // replaces the element after an option's name, so each option has to stay in the list once,
    // with its value directly behind it.
    QStringList Katalog(const QString &templates, const QString &out) const
    {
        return {QStringLiteral("--db"),        m_db->Path,
                QStringLiteral("--templates"), templates,
                QStringLiteral("--document"),  QStringLiteral("katalog"),
                QStringLiteral("--show"),      QStringLiteral("1"),
                QStringLiteral("--day"),       QStringLiteral("0"),
                QStringLiteral("--out"),       out};
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TDocumentDatabase>();
        QVERIFY2(m_db->Ok, qPrintable(m_db->Error));
        m_tall = m_dir.filePath(QStringLiteral("tall"));
        QVERIFY(QDir().mkpath(m_tall));
        QFile file(m_tall + QStringLiteral("/KATALOG.PLX"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Writes up to the terminating null of TallRows. The file is closed, and so flushed, when
        // it goes out of scope at the end of this slot, before a test reads the template.
        file.write(TallRows);
    }

    void cleanupTestCase() { m_db.reset(); }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString db = QStringLiteral("x.db");
        const QString out = QStringLiteral("x.pdf");
        // A command line without --document. Rows add the document and whatever else they need, so
        // that what they leave out or spoil is the thing the expected message names.
        const QStringList base{"--db", db, "--templates", "t", "--show", "1", "--out", out};
        QTest::newRow("nothing") << QStringList{} << "Die Angabe --db fehlt.";
        QTest::newRow("unknown option") << (base +
                                            QStringList{"--document", "meld", "--exhibitor", "1", "--farbe", "x"})
                                        << "Unbekannte Angabe: \"--farbe\"";
        // --db stands last, with nothing behind it to take as its value.
        QTest::newRow("value missing") << QStringList{"--document", "meld", "--db"}
                                       << "Zur Angabe --db fehlt der Wert.";
        // base already holds --show 1, so adding --show 2 makes the repetition.
        QTest::newRow("option twice") << (base + QStringList{"--show", "2"}) << "Die Angabe --show steht mehrfach da.";
        QTest::newRow("unknown document")
            << (base + QStringList{"--document", "rechnung"}) << "Unbekanntes Dokument \"rechnung\"";
        // Just the faulty option is given here, and the expected message is still about its value,
        // not about the missing --db. A bad value therefore has to be reported even when the
        // command line is incomplete.
        QTest::newRow("show no number") << QStringList{"--show", "eins"}
                                        << "Der Wert von --show ist keine gültige Nummer: \"eins\"";
        QTest::newRow("exhibitor negative")
            << QStringList{"--exhibitor", "-3"} << "Der Wert von --exhibitor ist keine gültige Nummer";
        QTest::newRow("day 2") << QStringList{"--day", "2"} << "--day erwartet 0 (Samstag) oder 1 (Sonntag)";
        QTest::newRow("catalogue without day")
            << (base + QStringList{"--document", "katalog"}) << "Für das Dokument katalog fehlt die Angabe --day.";
        QTest::newRow("control without exhibitor")
            << (base + QStringList{"--document", "taek"}) << "Für das Dokument taek fehlt die Angabe --exhibitor.";
        // The cat's entry is supplied with --tiermeldung so that the class is what remains
        // missing.
        QTest::newRow("certificate without class")
            << (base + QStringList{"--document", "urkunde", "--tiermeldung", "1"})
            << "Für das Dokument urkunde fehlt die Angabe --klasse.";
        QTest::newRow("control lists neither yes nor no")
            << QStringList{"--taek", "vielleicht"} << "--taek erwartet ja oder nein, nicht \"vielleicht\".";
        // Spelled out instead of built on base, because base already has --out x.pdf and a second
        // --out would be a repeated option.
        QTest::newRow("output neither pdf nor png")
            << QStringList{"--db",  db,      "--templates", "t",    "--show",      "1",
                           "--out", "x.txt", "--document",  "taek", "--exhibitor", "1"}
            << "Die Ausgabedatei muss auf .pdf oder .png enden: \"x.txt\"";
        // The table needs no templates folder, so none is given. The row after the next one shows
        // that a printed document without --templates is refused.
        const QStringList tabelle{"--db", db, "--document", "tabelle", "--show", "1"};
        QTest::newRow("table as PDF") << (tabelle + QStringList{"--out", "x.pdf"})
                                      << "Die Tabelle wird als .xlsx geschrieben: \"x.pdf\"";
        QTest::newRow("printed document without templates")
            << QStringList{"--db", db, "--document", "taek", "--exhibitor", "1", "--show", "1", "--out", out}
            << "Für das Dokument taek fehlt die Angabe --templates.";
    }

    void tableOfExhibitedCats()
    {
        // The workbook itself is read back in the exchange tests; here the tool writes it where it is told.
        const QString out = m_dir.filePath(QStringLiteral("tiere.xlsx"));
        const TRun run = RunTool({"--db", m_db->Path, "--document", "tabelle", "--show", "1", "--out", out});
        QCOMPARE(run.ExitCode, int(TRenderTool::Ok));
        // On success the tool prints the path of the file it wrote; trimmed() takes off the line
        // end.
        QCOMPARE(run.Out.trimmed(), out);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // An .xlsx workbook is a ZIP archive, and those begin with the letters PK.
        QCOMPARE(file.read(2), QByteArray("PK"));
        QCOMPARE(QFileInfo(out).permissions() & AllModeBits, FileModes::UsualPermissions());
        // Show 99 is not in the database. The command line itself is well formed, so the exit code
        // has to be Failed and not BadArguments.
        const TRun missing = RunTool({"--db", m_db->Path, "--document", "tabelle", "--show", "99", "--out", out});
        QCOMPARE(missing.ExitCode, int(TRenderTool::Failed));
    }

    void everyDocumentTakesEveryOption_data()
    {
        QTest::addColumn<QString>("document");
        for (const char *document : {"katalog", "urkunde", "meld", "taek", "pruef", "alle", "tabelle"})
            QTest::newRow(document) << QString::fromLatin1(document);
    }

    // One command line serves every document: what a document does not need it passes over.
    void everyDocumentTakesEveryOption()
    {
        QFETCH(QString, document);
        // The extension follows the document, since the table is accepted as .xlsx only. For
        // example, meld gives jedes-meld.pdf and tabelle gives jedes-tabelle.xlsx.
        const QString out =
            m_dir.filePath(QStringLiteral("jedes-%1.%2").arg(document, document == "tabelle" ? "xlsx" : "pdf"));
        const TRun run = RunTool({"--db",          m_db->Path,
                                  "--templates",   QStringLiteral(MIVO_SOURCE_DIR "/templates"),
                                  "--document",    document,
                                  "--show",        "1",
                                  "--day",         "1",
                                  "--exhibitor",   "1001",
                                  "--tiermeldung", "4002",
                                  "--klasse",      "Champion",
                                  "--bewertung",   "Sehr typvoll.",
                                  "--taek",        "ja",
                                  "--out",         out});
        // Checked with QVERIFY2 so that a failing row shows the tool's own error text and not just
        // two differing numbers.
        QVERIFY2(run.ExitCode == int(TRenderTool::Ok), qPrintable(run.Err));
        QCOMPARE(run.Out.trimmed(), out);
        QVERIFY(QFileInfo(out).size() > 0);
    }

    // Besides the message, a refused command line has to bring the usage text on the error output
    // and leave standard output empty, so that a caller reading paths from there gets none.
    void badArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const TRun run = RunTool(arguments);
        QCOMPARE(run.ExitCode, int(TRenderTool::BadArguments));
        QVERIFY2(run.Err.contains(message), qPrintable(run.Err));
        QVERIFY(run.Err.contains(QLatin1String("Aufruf: mivo-render")));
        QVERIFY(run.Out.isEmpty());
    }

    // Each row names one option of the Katalog() command line and the value that replaces its good
    // one; everything else stays valid, so the failure comes from that one change.
    void failures_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("no database file")
            << "--db" << m_dir.filePath(QStringLiteral("fehlt.db"))
            << "Die Datenbankdatei \"" + m_dir.filePath(QStringLiteral("fehlt.db")) + "\" gibt es nicht.";
        QTest::newRow("no templates folder")
            << "--templates" << m_dir.filePath(QStringLiteral("fehlt")) << "Den Vorlagenordner";
        // The temporary folder itself exists but has no KATALOG.PLX at its top level, as the tall
        // template lies one folder deeper. The run thus gets past the folder check and fails on
        // opening the template.
        QTest::newRow("no template file") << "--templates" << m_dir.path() << "Error opening ";
        QTest::newRow("unknown show") << "--show"
                                      << "99"
                                      << "TAusStellung #99 nicht gefunden!";
    }

    void failures()
    {
        QFETCH(QString, option);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QStringList arguments = Katalog(m_tall, m_dir.filePath(QStringLiteral("fehler.pdf")));
        // The value sits one place behind its option. The option has to occur in Katalog(): for an
        // unknown one indexOf gives -1, and -1 + 1 would overwrite element 0, the name --db.
        arguments[arguments.indexOf(option) + 1] = value;
        const TRun run = RunTool(arguments);
        QCOMPARE(run.ExitCode, int(TRenderTool::Failed));
        QVERIFY2(run.Err.contains(message), qPrintable(run.Err));
        // A failed run must leave no output behind. No other test may write fehler.pdf, or this
        // check would lose its meaning.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("fehler.pdf"))));
    }

    void templateErrorNamesTheLine()
    {
        const QString folder = m_dir.filePath(QStringLiteral("kaputt"));
        QVERIFY(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("/KATALOG.PLX"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("# Kommentar\r\nMOVETO 1,2\r\nFOO 1\r\n");
        // The file object lives on until the end of the test, so it is closed by hand to get the
        // text onto disk before the tool reads it.
        file.close();
        const TRun run = RunTool(Katalog(folder, m_dir.filePath(QStringLiteral("kaputt.png"))));
        QCOMPARE(run.ExitCode, int(TRenderTool::Failed));
        QVERIFY2(run.Err.contains(QLatin1String("Line 3: Unknown Command FOO")), qPrintable(run.Err));
    }

    void pngPagesAtPreviewResolution()
    {
        // PNG output becomes one file per page, with the page number put before the extension:
        // katalog.png becomes katalog-1.png and so on. The folder of its own lets the files be
        // counted below.
        const QString out = m_dir.filePath(QStringLiteral("seiten/katalog.png"));
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("seiten"))));
        const TRun run = RunTool(Katalog(m_tall, out));
        QCOMPARE(run.ExitCode, int(TRenderTool::Ok));
        // Seven Saturday cats, three rows of 8 cm to a page.
        const QStringList expected{m_dir.filePath(QStringLiteral("seiten/katalog-1.png")),
                                   m_dir.filePath(QStringLiteral("seiten/katalog-2.png")),
                                   m_dir.filePath(QStringLiteral("seiten/katalog-3.png"))};
        // The paths are printed one to a line in page order. Seven rows at three a page make pages
        // of 3, 3 and 1, hence three names.
        QCOMPARE(run.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
        // Exactly three files also means that no unnumbered katalog.png was left beside the pages.
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("seiten"))).entryList(QDir::Files).size(), 3);
        for (const QString &file : expected) {
            const QImage page(file);
            // An image that cannot be loaded has size 0 by 0, so this also proves that each page
            // is a readable picture.
            QCOMPARE(page.size(), QSize(794, 1122));
        }
    }

    void pdfFileOfA4Pages()
    {
        const QString out = m_dir.filePath(QStringLiteral("katalog.pdf"));
        const TRun run = RunTool(Katalog(m_tall, out));
        QCOMPARE(run.ExitCode, int(TRenderTool::Ok));
        QCOMPARE(run.Out.trimmed(), out);
        QProcess info;
        // pdfinfo has to be installed and on the search path; if it cannot be started,
        // waitForFinished returns false and the test fails.
        info.start(QStringLiteral("pdfinfo"), {out});
        QVERIFY(info.waitForFinished(30000));
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        // pdfinfo pads its values with blanks, hence \s+. The line end after the 3 keeps a count
        // such as 30 from matching.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("(A4)")), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("Katalog")), qPrintable(text));
        // A file the user asked for: the umask decides who may read it, as for any other program's file.
        QCOMPARE(QFileInfo(out).permissions() & AllModeBits, FileModes::UsualPermissions());
    }

    void allConfirmationsInOnePdf()
    {
        // No --exhibitor is given: the document alle covers the exhibitors of the show in one
        // file.
        const QString out = m_dir.filePath(QStringLiteral("alle.pdf"));
        const QStringList arguments{"--db",   m_db->Path, "--templates", MIVO_SOURCE_DIR "/templates",
                                    "--show", "1",        "--document",  "alle",
                                    "--taek", "ja",       "--out",       out};
        const TRun run = RunTool(arguments);
        QCOMPARE(run.ExitCode, int(TRenderTool::Ok));
        QCOMPARE(run.Out.trimmed(), out);
        // Meier before Schmidt, each with a confirmation and a control list of one page.
        QProcess text;
        // The final dash sends the text to standard output, and -layout keeps words that stand
        // side by side on the page on one line, so that label and name stay together.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), out, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        QStringList heads;
        for (QString line : QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            // Collapses the runs of blanks that -layout leaves between columns and strips the form
            // feed pdftotext puts between pages, which would otherwise stand before the first line
            // of a page and defeat startsWith.
            line = line.simplified();
            if (line.startsWith(QLatin1String("Aussteller: ")))
                heads << line;
        }
        QCOMPARE(heads, (QStringList{"Aussteller: Meier", "Aussteller: Meier", "Aussteller: Anna Schmidt",
                                     "Aussteller: Anna Schmidt"}));

        // A cat that stops its exhibitor's papers stops the job: no file, the exhibitor named.
        QVERIFY(QFile::remove(out));
        // The tool closes the program's connection when it ends; the test opens it again for its changes.
        const auto exec = [this](const QString &sql) {
            TZrADOTable &db = Optionen.DB();
            db.Silent = true;
            db.Typ = 1;
            db.FileName = m_db->Path;
            // Connects only when no connection is open, and runs the statement only when there is
            // one. The lambda is called both before and after the second run, so it cannot assume
            // either state.
            return (db.Connected() || db.Connect()) && m_db->Exec(sql);
        };
        // Without a date of birth for this cat, Meier's confirmation cannot be made.
        QVERIFY(exec(QStringLiteral("update Tiere set Geburtsdatum=NULL where TierID=2003")));
        const TRun stopped = RunTool(arguments);
        // Puts the date back before the checks below. A failing QCOMPARE or QVERIFY leaves the
        // function at once, and later tests would then find the cat without its date.
        QVERIFY(exec(QStringLiteral("update Tiere set Geburtsdatum={d '2006-01-20'} where TierID=2003")));
        QCOMPARE(stopped.ExitCode, int(TRenderTool::Failed));
        QVERIFY2(stopped.Err.contains(QStringLiteral("Meier (Meldebestätigung)")), qPrintable(stopped.Err));
        QVERIFY(!QFile::exists(out));
    }

    // The certificate as the shipped template draws it, compared with a
    // reference page. Run with MIVO_UPDATE_GOLDEN=1 to write a new reference
    // after an intended change of the template or the engine.
    void certificateMatchesReference()
    {
        // Written beside the test program, so that a differing page can be looked at afterwards.
        const QString out = QStringLiteral(MIVO_BINARY_DIR "/tests/documents/golden/urkunde.png");
        QVERIFY(QDir().mkpath(QFileInfo(out).path()));
        const TRun run =
            RunTool({"--db", m_db->Path, "--templates", QStringLiteral(MIVO_SOURCE_DIR "/templates"), "--document",
                     "urkunde", "--show", "1", "--tiermeldung", "4001", "--klasse", "Offene Klasse", "--bewertung",
                     "Sehr typvoller Kater mit ausdrucksstarken Augen.\nFell in bester Kondition.", "--out", out});
        QCOMPARE(run.ExitCode, int(TRenderTool::Ok));
        // The tool is told urkunde.png but numbers its PNG pages, so the single page is found as
        // urkunde-1.png.
        const QString page = QStringLiteral(MIVO_BINARY_DIR "/tests/documents/golden/urkunde-1.png");
        const QString reference = QStringLiteral(MIVO_TEST_DATA_DIR "/documents/urkunde-1.png");
        if (qEnvironmentVariableIsSet("MIVO_UPDATE_GOLDEN")) {
            // QFile::copy does not overwrite, so the old reference has to go first. The result of
            // remove is ignored because there may be no reference yet.
            QFile::remove(reference);
            QVERIFY(QFile::copy(page, reference));
        }
        const QImage expected(reference);
        // A missing or unreadable reference gives a null image; the message then names its path.
        QVERIFY2(!expected.isNull(), qPrintable(reference));
        const TPageDifference difference = ComparePages(QImage(page), expected, 8);
        // Both conditions are needed: the pages must have the same size and no differing block. On
        // failure the message describes the difference and says where the rendered page lies.
        QVERIFY2(difference.SameSize && difference.Blocks == 0,
                 qPrintable(difference.Describe() + QStringLiteral("; see ") + page));
    }

    // In each row --document has to come first, because the test takes arguments[1] as the name of
    // the output file.
    void shippedTemplatesRenderEveryDocument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("katalog") << QStringList{"--document", "katalog", "--day", "1"};
        QTest::newRow("urkunde") << QStringList{
            "--document", "urkunde",  "--tiermeldung", "4002",
            "--klasse",   "Champion", "--bewertung",   "Sehr typvoll.\nGutes Fell."};
        QTest::newRow("meld") << QStringList{"--document", "meld", "--exhibitor", "1002"};
        QTest::newRow("taek") << QStringList{"--document", "taek", "--exhibitor", "1001"};
    }

    void shippedTemplatesRenderEveryDocument()
    {
        QFETCH(QStringList, arguments);
        // For the row meld this gives meld.pdf. It has to be read before the common options are
        // appended, although those go to the end and leave index 1 as it is.
        const QString out = m_dir.filePath(QStringLiteral("%1.pdf").arg(arguments[1]));
        arguments << QStringList{"--db",   m_db->Path, "--templates", QStringLiteral(MIVO_SOURCE_DIR "/templates"),
                                 "--show", "1",        "--out",       out};
        const TRun run = RunTool(arguments);
        QCOMPARE(run.ExitCode, int(TRenderTool::Ok));
        QFile pdf(out);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // A PDF file begins with these five characters. This test checks that the shipped
        // templates yield a PDF at all; page content is compared elsewhere.
        QVERIFY(pdf.read(5) == "%PDF-");
    }
};

// Supplies main(), which runs initTestCase first, the test slots in the order of their declaration
// and cleanupTestCase last. The .moc include below is needed because the Q_OBJECT class is defined
// in a .cpp file.
QTEST_MAIN(TestRenderTool)
#include "tst_rendertool.moc"
