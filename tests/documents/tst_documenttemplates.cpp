// The four templates in templates/ rendered from the demonstration show
// (made by mivo-setupdb --demo): every field they name must be found by the
// engine's own lookups on every page, and every page must carry drawing.

#include "controls/fonts.h"
#include "data/recordset.h"
#include "data/zradotable.h"
#include "documents/katalogprintdata.h"
#include "documents/meldprintdata.h"
#include "documents/taekprintdata.h"
#include "documents/urkundeprintdata.h"
#include "print/plxprint.h"
#include "records/ausstellung.h"
#include "records/optionen.h"

#include "tests/support/pagecomparison.h"
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <type_traits>

namespace {

/**
 * A document whose failed field lookups are written down. Computed values
 * are asked first, so a name that no computed value claims and that the
 * current row does not hold is exactly a lookup that prints an error text.
 */
template <class TDocument> class TRecordingDocument : public TDocument
{
public:
    using TDocument::TDocument;

    // Watches the lookups without changing them: the result of the document's own CustomValue is
    // passed on, and a failed name is noted before false sends the engine on to its usual search
    // in the row.
    bool CustomValue(const QString &name, QString &text) override
    {
        if (TDocument::CustomValue(name, text))
            return true;
        // The test for a row has to come first, because CurrentRow is asked only when there is
        // one. The two messages keep apart a page without a row and a name that the row lacks.
        if (!this->HasRow())
            Missing << QStringLiteral("EOF or unknown Field \"%1\"").arg(name);
        else if (!this->CurrentRow().HasValue(name))
            Missing << QStringLiteral("Unknown Field \"%1\"").arg(name);
        return false;
    }

    // Grows over pagination and drawing alike, so one wrong name may be listed several times. Read
    // it after the last page has been rendered.
    QStringList Missing;
};

// Carries the figures out of Render, whose print object is gone when it returns. InkPerPage starts
// with page 1 at index 0.
struct TRenderResult
{
    int PageCount = 0;
    int RowCount = 0;
    QStringList Missing;
    QList<int> InkPerPage;
};

/** Share of non-white pixels in a page, in thousandths. */
int Ink(const QImage &page)
{
    qint64 dark = 0;
    // Looks at every second pixel of every second line, a quarter of the page, which is enough to
    // tell a drawn page from an empty one.
    for (int y = 0; y < page.height(); y += 2) {
        // Reading the line as QRgb requires an image with 32 bits per pixel.
        const QRgb *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        for (int x = 0; x < page.width(); x += 2) {
            // Counts a pixel as drawn when its grey value is below 200, so very pale shades such
            // as 220 are treated like paper.
            if (qGray(line[x]) < 200)
                ++dark;
        }
    }
    // The factor is 4000 and not 1000 because a quarter of the pixels was sampled. On 800 by 1000
    // pixels, 2000 dark samples out of 200000 give 2000 * 4000 / 800000 = 10 thousandths, that is
    // one percent. The width is widened first so that the product is computed in 64 bits.
    return int(dark * 4000 / (qint64(page.width()) * page.height()));
}

// Takes the document by reference, since the caller goes on to use its rows and their page
// numbers. On failure error holds the reason and result is not filled.
template <class TDocument>
bool Render(TRecordingDocument<TDocument> &data, const QString &templateName, TRenderResult &result, QString &error)
{
    if (!data.Load()) {
        error = data.ErrorText;
        return false;
    }
    TPlxPrint print(&data, 2.5);
    if (!print.LoadTemplate(Optionen.VorlagenPfad() + QLatin1Char('/') + templateName)) {
        error = print.ErrorText;
        return false;
    }
    // 96 / 2.54 is about 37.8, which is 96 dots per inch expressed per centimetre.
    print.SetResolution(96 / 2.54, 96 / 2.54);
    // Pagination comes before anything that reads PageCount, and after the resolution it measures
    // with.
    print.PaginateOnScratchImage();
    result.PageCount = print.PageCount;
    result.RowCount = int(data.Rows.size());
    for (int page = 1; page <= print.PageCount; ++page)
        result.InkPerPage << Ink(print.RenderPageImage(page));
    // Copied after the last page, so that names looked up only while drawing are included.
    result.Missing = data.Missing;
    return true;
}

/** A document whose date of printing is fixed, so that its pages can be compared with a reference. */
template <class TDocument> class TFixedDateDocument : public TRecordingDocument<TDocument>
{
public:
    using TRecordingDocument<TDocument>::TRecordingDocument;

    // Replaces the date of printing in the confirmation only; the catalogue's field of the same
    // name is the day of the show and does not change from run to run. PlxUpperName makes the
    // match independent of how the template spells the name.
    bool CustomValue(const QString &name, QString &text) override
    {
        if (std::is_same_v<TDocument, TMeldPrintData> && PlxUpperName(name) == QLatin1String("DATUM")) {
            text = QStringLiteral("14.12.2026");
            return true;
        }
        return TRecordingDocument<TDocument>::CustomValue(name, text);
    }
};

/** Text of exactly length characters made of long German words, for the longest values the dialogs allow. */
QString Longest(const QString &start, int length)
{
    // The same arguments give the same text, and the test relies on this when it rebuilds the
    // exhibitor's name for its comparison.
    QString text = start;
    const QStringList words{QStringLiteral("Großglocknerhochalpenstraße"), QStringLiteral("Wälder"),
                            QStringLiteral("Kätzchenfreundeskreis"), QStringLiteral("Überlänge")};
    // Appends whole words until the length is reached or passed; left then cuts in the middle of a
    // word. For "Sankt" and 20, one word makes 33 characters, which are cut to "Sankt
    // Großglocknerho".
    for (int i = 0; text.size() < length; ++i)
        text += QLatin1Char(' ') + words.at(i % words.size());
    return text.left(length);
}

QString Quoted(const QString &text)
{
    // Doubles each single quote as SQL requires, so O'Neil becomes 'O''Neil'. The work is done on
    // a copy, because replace changes the string it is called on.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The two lists run in parallel: index 0 of both belongs to page 1.
struct TPages
{
    QList<QImage> Images;
    // Each entry is the rectangle of a drawn text with its wording, in the order of drawing. The
    // search for the page foot needs that order, as it looks for neighbouring entries.
    QList<QList<QPair<QRect, QString>>> Boxes;
};

/** Every page of the document as a picture, with the text boxes drawn on it. */
template <class TDocument> bool RenderPages(TDocument &data, const QString &templateName, TPages &pages, QString &error)
{
    // Unlike Render, this treats a failed lookup as an error, so the document type must have the
    // list Missing of TRecordingDocument.
    if (!data.Load()) {
        error = data.ErrorText;
        return false;
    }
    TPlxPrint print(&data, 1.0);
    if (!print.LoadTemplate(Optionen.VorlagenPfad() + QLatin1Char('/') + templateName)) {
        error = print.ErrorText;
        return false;
    }
    print.SetResolution(96 / 2.54, 96 / 2.54);
    print.PaginateOnScratchImage();
    for (int page = 1; page <= print.PageCount; ++page) {
        QList<QPair<QRect, QString>> boxes;
        // The print object gets the address of a local list. The pointer is cleared again before
        // the list ends with this pass of the loop, so it does not outlive its target.
        print.DrawnTextBoxes = &boxes;
        pages.Images << print.RenderPageImage(page);
        print.DrawnTextBoxes = nullptr;
        pages.Boxes << boxes;
    }
    // Checked only now, because lookups happen during pagination and drawing. The pages are
    // already filled at this point, but the caller must not use them after false.
    if (!data.Missing.isEmpty()) {
        error = data.Missing.join(QLatin1Char('\n'));
        return false;
    }
    return true;
}

int FirstInteger(const QString &sql)
{
    std::unique_ptr<TRecordset> rs = Optionen.DB().OpenSQL(sql);
    // A failed query and one without rows both give -1. Callers test for a value above 0 and so
    // catch either.
    if (!rs || rs->Eof())
        return -1;
    return rs->Fields().Item(0).AsInteger();
}

} // namespace

// The tests share the program-wide Optionen, whose database is pointed at a temporary
// demonstration file and whose template path is pointed at the source tree. initTestCase sets
// both, picks the records the tests print and adds the show of longest values; cleanupTestCase
// undoes the global settings. The tests themselves only read from the database.
class TestDocumentTemplates : public QObject
{
    Q_OBJECT

private:
    // Deletes the directory and the database file in it on destruction, which is after
    // cleanupTestCase has disconnected.
    QTemporaryDir m_dir;
    std::unique_ptr<TAusStellung> m_show;
    // The ids are -1 until initTestCase has found them, the same value FirstInteger returns when
    // it finds nothing.
    int m_bigExhibitor = -1;
    int m_smallExhibitor = -1;
    int m_tierMeldung = -1;

    /**
     * A show of the longest values the dialogs allow: its name and place, its
     * exhibitor's names and address, the cats' names, titles, breeds, cage
     * and chip numbers, and many classes per cat; 24 cats, so that the
     * exhibitor's documents run over more than one page.
     */
    int m_longShow = -1;
    int m_longExhibitor = -1;
    // The first of the 24 cat registrations, used for the certificate.
    int m_longTierMeldung = -1;

    // Builds the chain from the outside in: show, exhibitor, registration, then each cat with its
    // cat registration, since every later row needs the ids of the earlier ones. Stops at the
    // first failed statement, and the caller reads the reason from LastError.
    bool CreateLongestShow()
    {
        TZrADOTable &db = Optionen.DB();
        auto exec = [&db](const QString &sql) { return db.execSQL(sql); };
        if (!exec(QStringLiteral("INSERT INTO Ausstellungen (Bez,Ort,Datum) VALUES (%1,%2,{d '2026-10-03'})")
                      .arg(Quoted(Longest(QStringLiteral("Internationale"), 255)),
                           Quoted(Longest(QStringLiteral("Sankt"), 255)))))
            return false;
        // The insert does not hand back the new id, so the highest one is taken. This holds as
        // long as ids grow and nothing else writes to the file, which lies in this test's own
        // directory.
        m_longShow = FirstInteger(QStringLiteral("Select max(AusstellungID) from Ausstellungen"));
        // The e-mail address loses its blanks after being cut to 100 characters. It is a little
        // shorter than the other values but forms a single word that offers no blank to wrap at.
        if (!exec(QStringLiteral("INSERT INTO Aussteller (Anrede,Vorname,Nachname,Strasse,Hausnummer,PLZ,Ort,Land,"
                                 "Tel,Fax,email,Verein,active) VALUES ('Frau Professorin Doktorin',%1,%2,%3,%4,"
                                 "'012345',%5,'Deutschland','0123456789012345678901234','0123456789012345678901234',"
                                 "%6,%7,'J')")
                      .arg(Quoted(Longest(QStringLiteral("Anna-Theresa"), 100)),
                           Quoted(Longest(QStringLiteral("Müller-Lüdenscheidt"), 100)),
                           Quoted(Longest(QStringLiteral("Hauptstraße"), 100)), Quoted(QString(50, QLatin1Char('9'))),
                           Quoted(Longest(QStringLiteral("Bad"), 100)),
                           Quoted(Longest(QStringLiteral("katzen"), 100).remove(QLatin1Char(' '))),
                           Quoted(Longest(QStringLiteral("Verein"), 100)))))
            return false;
        m_longExhibitor = FirstInteger(QStringLiteral("Select max(AusstellerID) from Aussteller"));
        // The 24 single cages match the 24 cats made below, and the large fee tests the width of
        // the amount.
        if (!exec(QStringLiteral("INSERT INTO Meldungen (AusStellerID,AusStellungID,EinzelKaefige,DoppelKaefige,Preis,"
                                 "LetzteAenderung,Angelegtam,MeldeBestaetigungdruck) VALUES (%1,%2,24,0,123456.78,"
                                 "{d '1900-01-01'},{ts '2026-09-01 10:00:00'},{d '1901-01-01'})")
                      .arg(m_longExhibitor)
                      .arg(m_longShow)))
            return false;
        const int meldung = FirstInteger(QStringLiteral("Select max(MeldungID) from Meldungen"));
        const QString klassen = Longest(QStringLiteral("Offene Klasse, Championklasse, Premiorklasse"), 400);
        for (int i = 0; i < 24; ++i) {
            // The number of the cat stands before the filler words, so it survives the cut to 255
            // characters and the names stay different. All ten values go into one arg call, and
            // QString reads %10 as marker ten and not as %1 followed by a zero.
            if (!exec(
                    QStringLiteral("INSERT INTO Tiere (TierName,Titel,Geburtsdatum,Rasse,FellFarbe,Geschlecht,"
                                   "Augenfarbe,Zuechter,ZuchtBuchNummer,Chipnummer,Vater,Mutter) VALUES "
                                   "(%1,%2,{d '2024-05-17'},%3,%4,'w',%5,%6,%7,%8,%9,%10)")
                        .arg(Quoted(Longest(
                                 QStringLiteral("Schnurrdiburr vom Großen Kätzchenfreundeskreis %1").arg(i + 1), 255)),
                             Quoted(Longest(QStringLiteral("Grand International Champion"), 200)),
                             Quoted(Longest(QStringLiteral("Europäisch Kurzhaar"), 100)),
                             Quoted(Longest(QStringLiteral("schwarz-silber"), 100)),
                             Quoted(Longest(QStringLiteral("kupfer"), 100)),
                             Quoted(Longest(QStringLiteral("Zucht"), 100)), Quoted(QString(50, QLatin1Char('7'))),
                             Quoted(QString(50, QLatin1Char('2'))), Quoted(Longest(QStringLiteral("Vater"), 100)),
                             Quoted(Longest(QStringLiteral("Mutter"), 100)))))
                return false;
            const int tier = FirstInteger(QStringLiteral("Select max(TierID) from Tiere"));
            // Three digits from 900 to 923 and 47 repeated ones make a cage number of 50
            // characters. Saturday ends in eights and Sunday in sixes, so a mix-up of the days
            // would show in the picture. The two ids are filled in first, the texts afterwards in
            // a single call.
            if (!exec(
                    QStringLiteral("INSERT INTO TierMeldungen (TierID,MeldungID,Samstag,Sonntag,Ausklassen,KaefigNrSa,"
                                   "KaefigNrSo) VALUES (%1,%2,'J','J',%3,%4,%5)")
                        .arg(tier)
                        .arg(meldung)
                        .arg(Quoted(klassen), Quoted(QString::number(900 + i) + QString(47, QLatin1Char('8'))),
                             Quoted(QString::number(900 + i) + QString(47, QLatin1Char('6'))))))
                return false;
        }
        m_longTierMeldung = FirstInteger(
            QStringLiteral("Select min(TierMeldungID) from TierMeldungen where MeldungID=%1").arg(meldung));
        return m_longTierMeldung > 0;
    }

private slots:
    void initTestCase()
    {
        // Comes before any text is measured, because both the page breaks and the reference
        // pictures depend on the fonts in use.
        RegisterFontSubstitutions();
        const QString file = m_dir.filePath(QStringLiteral("demo.db"));
        QProcess setup;
        setup.start(QStringLiteral(MIVO_SETUPDB), {file, QStringLiteral("--demo")});
        // Allows two minutes. The result is also false when the program could not be started, so
        // the exit code below is read only after a real end.
        QVERIFY(setup.waitForFinished(120000));
        QVERIFY2(setup.exitCode() == 0, setup.readAllStandardError().constData());

        TZrADOTable &db = Optionen.DB();
        // Clears the shared connection settings first; the values set below then apply to the
        // connection made by Connect.
        db.Reset();
        db.Silent = true;
        db.Typ = 1;
        db.FileName = file;
        QVERIFY2(db.Connect(), qPrintable(db.LastError));
        Optionen.SetVorlagenPfad(QStringLiteral(MIVO_SOURCE_DIR "/templates"));

        // The show with the most cats, its exhibitors with the most and the fewest cats.
        const int show = FirstInteger(QStringLiteral(
            "Select Meldungen.AusstellungID from Meldungen inner Join TierMeldungen on "
            "TierMeldungen.MeldungID=Meldungen.MeldungID group by Meldungen.AusstellungID order by count(*) desc"));
        m_show = std::make_unique<TAusStellung>();
        QVERIFY2(m_show->Load(show), qPrintable(m_show->LastError));
        // The first arg call replaces %1 with the show and leaves %2, which the later calls fill
        // with desc or asc. The exhibitor's id as second sort key settles ties, so the same
        // exhibitors are chosen on every run.
        const QString perExhibitor =
            QStringLiteral("Select Meldungen.AusstellerID from Meldungen inner Join TierMeldungen on "
                           "TierMeldungen.MeldungID=Meldungen.MeldungID where Meldungen.AusstellungID=%1 "
                           "group by Meldungen.AusstellerID order by count(*) %2, Meldungen.AusstellerID")
                .arg(show);
        m_bigExhibitor = FirstInteger(perExhibitor.arg(QStringLiteral("desc")));
        m_smallExhibitor = FirstInteger(perExhibitor.arg(QStringLiteral("asc")));
        m_tierMeldung =
            FirstInteger(QStringLiteral("Select TierMeldungen.TierMeldungID from TierMeldungen inner Join Meldungen on "
                                        "TierMeldungen.MeldungID=Meldungen.MeldungID where Meldungen.AusstellungID=%1 "
                                        "order by TierMeldungen.TierMeldungID")
                             .arg(show));
        QVERIFY(m_bigExhibitor > 0 && m_smallExhibitor > 0 && m_tierMeldung > 0);
        // Comes after the demonstration records have been picked. Added earlier, its 24 cats would
        // take part in the search for the show with the most cats.
        QVERIFY2(CreateLongestShow(), qPrintable(Optionen.DB().LastError));
    }

    // Ends the connection before the temporary directory goes and puts the shared settings back,
    // with the template path empty again.
    void cleanupTestCase()
    {
        m_show.reset();
        Optionen.DB().Disconnect();
        Optionen.DB().Reset();
        Optionen.DB().Silent = false;
        Optionen.SetVorlagenPfad(QString());
    }

    // The test reads the choice from the end of the string: 0 or 1 is the day of the catalogue,
    // Big or Small the exhibitor.
    void templatesFindEveryField_data()
    {
        QTest::addColumn<QString>("document");
        QTest::newRow("KATALOG.PLX Samstag") << "katalog0";
        QTest::newRow("KATALOG.PLX Sonntag") << "katalog1";
        QTest::newRow("URKUNDE.PLX") << "urkunde";
        QTest::newRow("MELD.PLX, many cats") << "meldBig";
        QTest::newRow("MELD.PLX, few cats") << "meldSmall";
        QTest::newRow("TAEK.PLX, many cats") << "taekBig";
        QTest::newRow("TAEK.PLX, few cats") << "taekSmall";
    }

    void templatesFindEveryField()
    {
        QFETCH(QString, document);
        TRenderResult result;
        QString error;
        bool ok = false;
        // Each document needs its own branch, because the recording class is a template over the
        // document's type. All branches leave their outcome in the same three variables.
        if (document.startsWith(QLatin1String("katalog"))) {
            TRecordingDocument<TKatalogPrintData> data(m_show.get(), document.endsWith(QLatin1Char('1')) ? 1 : 0);
            ok = Render(data, QStringLiteral("KATALOG.PLX"), result, error);
        } else if (document == QLatin1String("urkunde")) {
            TRecordingDocument<TUrkundePrintData> data(m_show.get(), m_tierMeldung, QStringLiteral("Offene Klasse"),
                                                       QStringLiteral("Sehr typvoll.\r\nGutes Fell."));
            ok = Render(data, QStringLiteral("URKUNDE.PLX"), result, error);
        } else {
            const int aussteller = document.endsWith(QLatin1String("Big")) ? m_bigExhibitor : m_smallExhibitor;
            if (document.startsWith(QLatin1String("meld"))) {
                TRecordingDocument<TMeldPrintData> data(m_show.get(), aussteller);
                ok = Render(data, QStringLiteral("MELD.PLX"), result, error);
            } else {
                TRecordingDocument<TTaekPrintData> data(m_show.get(), aussteller);
                ok = Render(data, QStringLiteral("TAEK.PLX"), result, error);
            }
        }
        QVERIFY2(ok, qPrintable(error));
        // Without rows there would be few lookups to fail, and an empty list of missing names
        // would prove nothing.
        QVERIFY(result.RowCount > 0);
        QVERIFY(result.PageCount >= 1);
        QVERIFY2(result.Missing.isEmpty(), qPrintable(result.Missing.join(QLatin1Char('\n'))));
        // An empty page has 0 thousandths. The limit asks for more than half a percent, so a stray
        // line or two does not pass for a drawn page.
        for (int ink : std::as_const(result.InkPerPage))
            QVERIFY2(ink > 5, qPrintable(QStringLiteral("page with %1 thousandths of ink").arg(ink)));
    }

    void longestValuesKeepEveryTextInItsBox_data()
    {
        QTest::addColumn<QString>("document");
        QTest::newRow("KATALOG.PLX") << "KATALOG.PLX";
        QTest::newRow("URKUNDE.PLX") << "URKUNDE.PLX";
        QTest::newRow("MELD.PLX") << "MELD.PLX";
        QTest::newRow("TAEK.PLX") << "TAEK.PLX";
    }

    // No text box paints over another, the exhibitor's documents name the
    // exhibitor on every page, and the first page matches its reference
    // (tests/data/documents/<template>-longest.png; MIVO_UPDATE_GOLDEN=1 writes it).
    void longestValuesKeepEveryTextInItsBox()
    {
        QFETCH(QString, document);
        // Loaded separately from m_show, which stays on the demonstration show for the other
        // tests.
        TAusStellung show;
        QVERIFY(show.Load(m_longShow));
        TPages pages;
        QString error;
        bool ok = false;
        if (document == QLatin1String("KATALOG.PLX")) {
            TFixedDateDocument<TKatalogPrintData> data(&show, 0);
            ok = RenderPages(data, document, pages, error);
        } else if (document == QLatin1String("URKUNDE.PLX")) {
            TFixedDateDocument<TUrkundePrintData> data(&show, m_longTierMeldung,
                                                       Longest(QStringLiteral("Offene Klasse"), 255),
                                                       Longest(QStringLiteral("Sehr typvoll."), 600));
            ok = RenderPages(data, document, pages, error);
        } else if (document == QLatin1String("MELD.PLX")) {
            TFixedDateDocument<TMeldPrintData> data(&show, m_longExhibitor);
            ok = RenderPages(data, document, pages, error);
        } else {
            TFixedDateDocument<TTaekPrintData> data(&show, m_longExhibitor);
            ok = RenderPages(data, document, pages, error);
        }
        QVERIFY2(ok, qPrintable(error));

        for (int page = 0; page < pages.Boxes.size(); ++page) {
            // Compares each pair of a page once. Shrinking both boxes by one pixel at the right
            // and the bottom permits one shared column: a box ending at 100 and one starting at
            // 100 pass, but a start at 99 is reported.
            const auto &boxes = pages.Boxes.at(page);
            for (int i = 0; i < boxes.size(); ++i)
                for (int k = i + 1; k < boxes.size(); ++k)
                    // Boxes that touch may share a pixel through rounding; more is painting over.
                    QVERIFY2(
                        !boxes.at(i).first.adjusted(0, 0, -1, -1).intersects(boxes.at(k).first.adjusted(0, 0, -1, -1)),
                        qPrintable(QStringLiteral("page %1: \"%2\" over \"%3\"")
                                       .arg(page + 1)
                                       .arg(boxes.at(i).second.left(40), boxes.at(k).second.left(40))));
        }

        if (document == QLatin1String("MELD.PLX") || document == QLatin1String("TAEK.PLX")) {
            // Proves that the 24 cats do run over the first page; with a single page the check of
            // the later ones would be empty.
            QVERIFY(pages.Boxes.size() >= 2);
            // Rebuilt with the same calls that CreateLongestShow used, 100 + 1 + 100 = 201
            // characters. The box must hold exactly this text, so a shortened name does not count.
            const QString name = Longest(QStringLiteral("Anna-Theresa"), 100) + QLatin1Char(' ') +
                                 Longest(QStringLiteral("Müller-Lüdenscheidt"), 100);
            for (int page = 0; page < pages.Boxes.size(); ++page) {
                bool named = false;
                for (const auto &box : pages.Boxes.at(page))
                    named = named || box.second == name;
                QVERIFY2(named, qPrintable(QStringLiteral("page %1 does not name the exhibitor").arg(page + 1)));
            }
        }

        // The reference is named after the template without its extension: MELD.PLX becomes
        // meld-longest.png.
        const QString reference = QStringLiteral(MIVO_TEST_DATA_DIR "/documents/%1-longest.png")
                                      .arg(document.section(QLatin1Char('.'), 0, 0).toLower());
        const QString actual = QStringLiteral(MIVO_BINARY_DIR "/%1-longest-actual.png")
                                   .arg(document.section(QLatin1Char('.'), 0, 0).toLower());
        // Written before the comparison, so that the picture named in the failure message exists
        // when it is needed.
        pages.Images.first().save(actual);
        // With the variable set, the reference is replaced first and the comparison below then
        // reads the file just written.
        if (qEnvironmentVariableIsSet("MIVO_UPDATE_GOLDEN"))
            QVERIFY(pages.Images.first().save(reference));
        const TPageDifference difference = ComparePages(pages.Images.first(), QImage(reference), 8);
        QVERIFY2(difference.SameSize && difference.Blocks == 0,
                 qPrintable(difference.Describe() + QStringLiteral("; see ") + actual));
    }

    void catalogueOfManyCatsSpansPages()
    {
        TRecordingDocument<TKatalogPrintData> data(m_show.get(), 0);
        TRenderResult result;
        QString error;
        QVERIFY2(Render(data, QStringLiteral("KATALOG.PLX"), result, error), qPrintable(error));
        QVERIFY2(result.RowCount > 12, "the demonstration show should fill more than one catalogue page");
        QVERIFY(result.PageCount > 1);
        // Every cat gets a page, and the pages never go back.
        int page = 1;
        // Rendering has given each row its page. The pages may repeat but not fall: 1, 1, 2 passes
        // and 1, 2, 1 fails.
        for (const auto &row : data.Rows) {
            QVERIFY(row->Page >= page && row->Page <= result.PageCount);
            page = row->Page;
        }

        // The foot of each page says "Seite n von m", on one line.
        TRecordingDocument<TKatalogPrintData> drawn(m_show.get(), 0);
        TPages pages;
        QString pagesError;
        QVERIFY2(RenderPages(drawn, QStringLiteral("KATALOG.PLX"), pages, pagesError), qPrintable(pagesError));
        // Both helpers have to arrive at the same number of pages, or the expected "von m" taken
        // from the first pass would be wrong.
        QCOMPARE(pages.Boxes.size(), result.PageCount);
        for (int n = 1; n <= pages.Boxes.size(); ++n) {
            const QList<QPair<QRect, QString>> &boxes = pages.Boxes.at(n - 1);
            const QStringList wanted{QStringLiteral("Seite"), QString::number(n), QStringLiteral("von"),
                                     QString::number(result.PageCount)};
            qsizetype at = -1;
            // Slides a window of four entries over the boxes and stops at the first match. With 10
            // boxes the last start is index 6; with fewer than four the loop does not run, and at
            // stays -1.
            for (qsizetype i = 0; i + wanted.size() <= boxes.size() && at < 0; ++i) {
                bool same = true;
                for (qsizetype k = 0; k < wanted.size(); ++k)
                    same = same && boxes.at(i + k).second == wanted.at(k);
                if (same)
                    at = i;
            }
            QVERIFY2(at >= 0,
                     qPrintable(QStringLiteral("page %1 has no \"Seite %1 von %2\"").arg(n).arg(result.PageCount)));
            // Equal top edges mean one line. Each part must also start no further left than the
            // right edge of the one before it, which gives the reading order and excludes
            // overlaps.
            for (qsizetype k = 1; k < wanted.size(); ++k) {
                QCOMPARE(boxes.at(at + k).first.top(), boxes.at(at).first.top());
                QVERIFY(boxes.at(at + k).first.left() >= boxes.at(at + k - 1).first.right());
            }
            // At the foot, below every cat.
            QVERIFY(boxes.at(at).first.top() > 28 * 96 / 2.54);
        }
    }
};

// Needs the graphical application object, unlike the tests of the plain data, because fonts are
// measured and pages painted.
QTEST_MAIN(TestDocumentTemplates)
#include "tst_documenttemplates.moc"
