// The four templates in templates/ rendered from the demonstration show
// (made by mivo-setupdb --demo): every field they name must be found by the
// engine's own lookups on every page, and every page must carry drawing.

#include "records/optionen.h"
#include "controls/fonts.h"
#include "data/recordset.h"
#include "data/zradotable.h"
#include "documents/katalogprintdata.h"
#include "documents/meldprintdata.h"
#include "documents/taekprintdata.h"
#include "documents/urkundeprintdata.h"
#include "print/plxprint.h"
#include "records/ausstellung.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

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

    bool CustomValue(const QString &name, QString &text) override
    {
        if (TDocument::CustomValue(name, text))
            return true;
        if (!this->HasRow())
            Missing << QStringLiteral("EOF or unknown Field \"%1\"").arg(name);
        else if (!this->CurrentRow().HasValue(name))
            Missing << QStringLiteral("Unknown Field \"%1\"").arg(name);
        return false;
    }

    QStringList Missing;
};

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
    for (int y = 0; y < page.height(); y += 2) {
        const QRgb *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        for (int x = 0; x < page.width(); x += 2) {
            if (qGray(line[x]) < 200)
                ++dark;
        }
    }
    return int(dark * 4000 / (qint64(page.width()) * page.height()));
}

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
    print.SetResolution(96 / 2.54, 96 / 2.54);
    print.PaginateOnScratchImage();
    result.PageCount = print.PageCount;
    result.RowCount = int(data.Rows.size());
    for (int page = 1; page <= print.PageCount; ++page)
        result.InkPerPage << Ink(print.RenderPageImage(page));
    result.Missing = data.Missing;
    return true;
}

int FirstInteger(const QString &sql)
{
    std::unique_ptr<TRecordset> rs = Optionen.DB().OpenSQL(sql);
    if (!rs || rs->Eof())
        return -1;
    return rs->Fields().Item(0).AsInteger();
}

} // namespace

class TestDocumentTemplates : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TAusStellung> m_show;
    int m_bigExhibitor = -1;
    int m_smallExhibitor = -1;
    int m_tierMeldung = -1;

private slots:
    void initTestCase()
    {
        RegisterFontSubstitutions();
        const QString file = m_dir.filePath(QStringLiteral("demo.db"));
        QProcess setup;
        setup.start(QStringLiteral(MIVO_SETUPDB), {file, QStringLiteral("--demo")});
        QVERIFY(setup.waitForFinished(120000));
        QVERIFY2(setup.exitCode() == 0, setup.readAllStandardError().constData());

        TZrADOTable &db = Optionen.DB();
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
    }

    void cleanupTestCase()
    {
        m_show.reset();
        Optionen.DB().Disconnect();
        Optionen.DB().Reset();
        Optionen.DB().Silent = false;
        Optionen.SetVorlagenPfad(QString());
    }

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
        QVERIFY(result.RowCount > 0);
        QVERIFY(result.PageCount >= 1);
        QVERIFY2(result.Missing.isEmpty(), qPrintable(result.Missing.join(QLatin1Char('\n'))));
        for (int ink : std::as_const(result.InkPerPage))
            QVERIFY2(ink > 5, qPrintable(QStringLiteral("page with %1 thousandths of ink").arg(ink)));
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
        for (const auto &row : data.Rows) {
            QVERIFY(row->Page >= page && row->Page <= result.PageCount);
            page = row->Page;
        }
    }
};

QTEST_MAIN(TestDocumentTemplates)
#include "tst_documenttemplates.moc"
