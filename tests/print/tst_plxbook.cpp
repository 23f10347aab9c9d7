// Several documents bound into one book: each part keeps its own first and
// last page, the book prints as one job (copies included) and hands the
// preview its view back, and parts that cannot go into one job are refused.

#include "plxtestsupport.h"
#include "print/plxbook.h"
#include "print/plxprintjob.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// A letter: its addressee on the first page, one row of 8 cm per entry, a closing line on the last page.
const QString Letter = QStringLiteral("SETFONT Arial,12pt\r\n"
                                      "IFFIRSTPAGE\r\n"
                                      "TEXTOUTRECT 1,1,4,1,LEFT,TOP,\"Anfang\",NONEWLINE\r\n"
                                      "TEXTOUTRECT 6,1,4,1,LEFT,TOP,$Name$\r\n"
                                      "ENDFIRSTPAGE\r\n"
                                      "MOVETO 1,3\r\n"
                                      "BEGINDETAIL 8\r\n"
                                      "TEXTOUTRECT 1,+0,4,1,LEFT,TOP,$Name$,NONEWLINE\r\n"
                                      "TEXTOUTRECT 6,+0,4,1,LEFT,TOP,$Nr$\r\n"
                                      "ENDDETAIL\r\n"
                                      "IFLASTPAGE\r\n"
                                      "TEXTOUTRECT 1,+0.5,4,1,LEFT,TOP,\"Ende\"\r\n"
                                      "ENDLASTPAGE\r\n");

// Gives the full path of a program found on the PATH, or an empty string when it is not installed;
// initTestCase relies on that to stop the suite early.
QString Tool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

/** The text of every page of the PDF file, one entry per page. */
QStringList PdfPageTexts(const QString &path)
{
    // Runs pdftotext with "-" as the output name, so that the text arrives on standard output and
    // no second file is needed.
    QProcess text;
    text.start(Tool("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    text.waitForFinished(60000);
    // pdftotext ends each page with a form feed, so three pages split into four entries, the last
    // of them empty.
    QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
    // Just the one entry behind the last form feed goes. A blank page at the end of the document
    // still counts, because it leaves an empty entry of its own in front of that one.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    // The layout mode pads with blanks and line breaks; collapsing them lets the tests compare
    // words in reading order, whatever the spacing.
    for (QString &page : pages)
        page = page.simplified();
    return pages;
}

} // namespace

// Binds letters made from small templates into a TPlxBook, prints the book with TPlxPrintJob and
// reads the pages back as text. The tests share nothing but the temporary folder, where each uses
// file names of its own.
class TestPlxBook : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Returns the path of the written template, or an empty path when writing fails.
    QString TemplateFile(const QString &name, const QString &text)
    {
        const QString path = m_dir.filePath(name);
        return WriteTemplate(path, text) ? path : QString();
    }

    // Inside the class this name hides the template text called Letter, which is why the tests
    // write ::Letter for the text. The key is upper case although the template says $Name$.
    // Ownership of the data goes to the caller, which hands it on to AddPart.
    static std::unique_ptr<TTestPrintData> Letter(const QString &name, int rows)
    {
        auto data = std::make_unique<TTestPrintData>();
        data->Computed.insert(QStringLiteral("NAME"), name);
        data->AddNumberedRows(rows);
        return data;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        RegisterFontSubstitutions();
        QVERIFY2(!Tool("pdftotext").isEmpty(), "pdftotext (package poppler-utils) is missing");
    }

    void partsKeepTheirPagesAndPrintAsOneJob()
    {
        const QString letter = TemplateFile(QStringLiteral("brief.plx"), ::Letter);
        // The scale of 2.5 and the zoom of 1.5 set below are unlike what a print job would use, so
        // the checks at the end notice a view that is not restored.
        TPlxBook book(QStringLiteral("Briefe"), 2.5);
        // Anna's letter takes two pages (three rows of 8 cm to a page), Bernd's one.
        QVERIFY(book.AddPart(Letter(QStringLiteral("Anna"), 4), letter));
        QVERIFY(book.AddPart(Letter(QStringLiteral("Bernd"), 1), letter));
        // 96 dots per inch are about 37.8 pixels per centimetre. Pages are assigned here so that
        // PageCount and PartOfPage can be checked before the job runs.
        book.SetResolution(96 / 2.54, 96 / 2.54);
        book.PaginateOnScratchImage();
        QCOMPARE(book.PageCount, 3);
        // Pages count from 1 and parts from 0; a page behind the last one belongs to no part and
        // gives -1.
        QCOMPARE(book.PartOfPage(2), 0);
        QCOMPARE(book.PartOfPage(3), 1);
        QCOMPARE(book.PartOfPage(4), -1);
        book.SetZoom(1.5);

        const QString path = m_dir.filePath(QStringLiteral("briefe.pdf"));
        QString error;
        QVERIFY2(TPlxPrintJob::WritePdf(book, path, 2, error), qPrintable(error));
        // Anna's rows start at 3, 11 and 19 cm; a fourth would run from 27 to 35 cm, so it moves
        // to her second page together with the closing line. Bernd's only page is both first and
        // last and carries both texts.
        const QString anna1 = QStringLiteral("Anfang Anna Anna 1 Anna 2 Anna 3");
        const QString anna2 = QStringLiteral("Anna 4 Ende");
        const QString bernd = QStringLiteral("Anfang Bernd Bernd 1 Ende");
        // Two copies of three pages make six, in collated order: the whole book once, then the
        // whole book again.
        QCOMPARE(PdfPageTexts(path), (QStringList{anna1, anna2, bernd, anna1, anna2, bernd}));
        // The preview's view is back after the job.
        QCOMPARE(book.Scale, 2.5);
        QCOMPARE(book.Zoom, 1.5);
        QCOMPARE(book.PageCount, 3);
    }

    // Each part counts its own pages: every exhibitor's confirmation says "Seite 1 von 2" on its own first page.
    void pageNumbersCountThePartsPages()
    {
        // IFNEWPAGE puts the footer on every page of a part. The last MOVETO takes the position
        // back up to 3 cm, since the footer leaves it near the bottom.
        const QString letter =
            TemplateFile(QStringLiteral("seiten.plx"),
                         ::Letter + QStringLiteral("IFNEWPAGE\r\n"
                                                   "TEXTOUTRECT 1,27,2,1,LEFT,TOP,\"Seite\",NONEWLINE\r\n"
                                                   "TEXTOUTRECT 4,27,2,1,LEFT,TOP,$Seite$,NONEWLINE\r\n"
                                                   "TEXTOUTRECT 7,27,2,1,LEFT,TOP,\"von\",NONEWLINE\r\n"
                                                   "TEXTOUTRECT 10,27,2,1,LEFT,TOP,$Seiten$\r\n"
                                                   "MOVETO 1,3\r\n"));
        TPlxBook book(QStringLiteral("Briefe"), 1.0);
        QVERIFY(book.AddPart(Letter(QStringLiteral("Anna"), 4), letter));
        QVERIFY(book.AddPart(Letter(QStringLiteral("Bernd"), 1), letter));
        const QString path = m_dir.filePath(QStringLiteral("seiten.pdf"));
        QString error;
        // The book is printed without being paginated first, so the totals behind $Seiten$ have to
        // come from the job itself.
        QVERIFY2(TPlxPrintJob::WritePdf(book, path, 1, error), qPrintable(error));
        const QStringList pages = PdfPageTexts(path);
        // A failed comparison leaves the test here, so the at() calls below cannot reach past the
        // end of the list.
        QCOMPARE(pages.size(), 3);
        // The footer stands at 27 cm, below the rest of the page, so its words come last in the
        // page's text.
        QVERIFY2(pages.at(0).endsWith(QStringLiteral("Seite 1 von 2")), qPrintable(pages.at(0)));
        QVERIFY2(pages.at(1).endsWith(QStringLiteral("Seite 2 von 2")), qPrintable(pages.at(1)));
        QVERIFY2(pages.at(2).endsWith(QStringLiteral("Seite 1 von 1")), qPrintable(pages.at(2)));
    }

    void partsThatCannotShareAJobAreRefused()
    {
        const QString letter = TemplateFile(QStringLiteral("hoch.plx"), ::Letter);
        const QString landscape =
            TemplateFile(QStringLiteral("quer.plx"), QStringLiteral("SETORIENTATION 1\r\n") + ::Letter);
        // MOVETO needs two arguments, so this template already fails on its first line.
        const QString broken = TemplateFile(QStringLiteral("kaputt.plx"), QStringLiteral("MOVETO 1\r\n"));
        TPlxBook book(QStringLiteral("Briefe"), 1.0);
        QVERIFY(!book.AddPart(Letter(QStringLiteral("Anna"), 1), m_dir.filePath(QStringLiteral("fehlt.plx"))));
        QVERIFY2(
            book.ErrorText.startsWith(QStringLiteral("Error opening ") + m_dir.filePath(QStringLiteral("fehlt.plx"))),
            qPrintable(book.ErrorText));
        QVERIFY(!book.AddPart(Letter(QStringLiteral("Anna"), 1), broken));
        QVERIFY2(book.ErrorText.contains(QStringLiteral("Line 1:")), qPrintable(book.ErrorText));
        // The first accepted part sets the orientation of the book. It is landscape here, so the
        // portrait letter that follows is refused although its template is valid.
        QVERIFY(book.AddPart(Letter(QStringLiteral("Anna"), 1), landscape));
        QVERIFY(!book.Portrait());
        QVERIFY(!book.AddPart(Letter(QStringLiteral("Bernd"), 1), letter));
        QVERIFY2(book.ErrorText.contains(QStringLiteral("Seitenausrichtungen")), qPrintable(book.ErrorText));
        // The three refused parts have left nothing behind in the book.
        QCOMPARE(book.PartCount(), 1);
    }
};

// Runs the private slots in the order of their declaration, with initTestCase before the others.
// The moc file is included below the class because its code needs the full class definition.
QTEST_MAIN(TestPlxBook)
#include "tst_plxbook.moc"
