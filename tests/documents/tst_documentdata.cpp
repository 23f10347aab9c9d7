// The data sources of the four show documents: their rows, the order of the
// catalogue and every computed field, on a real SQLite database.

#include "documentdatabase.h"

#include "base/textfunctions.h"
#include "data/recordset.h"
#include "documents/documentregistry.h"
#include "documents/katalogprintdata.h"
#include "documents/meldprintdata.h"
#include "documents/taekprintdata.h"
#include "documents/urkundeprintdata.h"

#include <QTest>
#include <memory>

namespace {

// The CRLF in the middle is deliberate: the certificate row of computedFields_data expects this
// same constant back, so a data source that trimmed the text or turned the line break into a bare
// LF would fail there.
const QString Bewertung = QStringLiteral("Sehr typvoll.\r\nFell in bester Kondition.");

/** The document named kind for the test database's rows; key is the exhibitor, the cat registration or the day. */
std::unique_ptr<TPrintData> MakeDocument(const QString &kind, TAusStellung *show, int key)
{
    // One key fills all three number arguments, because which of them counts depends on the
    // document: the catalogue takes the day (0 Saturday, 1 Sunday), the confirmation and the entry
    // control the exhibitor, the certificate the cat registration.
    TDocumentArguments arguments;
    arguments.Tag = key;
    arguments.AusstellerID = key;
    arguments.TierMeldungID = key;
    arguments.Klasse = QStringLiteral("Champion");
    arguments.Bewertung = Bewertung;
    // FindDocument's result is used unchecked, so kind must be the name of a registered document
    // that has a MakeData. The object comes back without rows; the caller has to call Load before
    // it seeks or reads columns.
    return FindDocument(kind)->MakeData(show, arguments);
}

/** Makes the row of the cat named katze current; false when there is none. */
bool SeekCat(TPrintData &data, const QString &katze)
{
    // SeekPage(-1) puts the cursor back on the first row, so the search covers all rows wherever
    // an earlier call left it. On success the cursor stays on the cat, and that is the row a
    // following Field call reads.
    for (data.SeekPage(-1); data.HasRow(); data.Next()) {
        // Compares the raw column of the row instead of going through FieldValue, so finding the
        // cat does not depend on the computed fields the tests are about.
        if (data.CurrentRow().ValueByName(QStringLiteral("KatzeName")).Text == katze)
            return true;
    }
    return false;
}

// Ignores the result of FieldValue on purpose: when a lookup fails, the returned text is the
// engine's error message, which combinedFieldsWithoutRowShowTheLookupMessages compares directly.
QString Field(TPrintData &data, const QString &name)
{
    QString text;
    data.FieldValue(name, text);
    return text;
}

// Walks all rows in the order the data source holds them and leaves the cursor behind the last
// one. A Field call made afterwards therefore runs without a current row, unless the caller seeks
// again.
QStringList Column(TPrintData &data, const QString &name)
{
    QStringList values;
    for (data.SeekPage(-1); data.HasRow(); data.Next())
        values << Field(data, name);
    return values;
}

} // namespace

// One database and two loaded shows serve all test functions; Qt Test runs these in the order of
// their declaration and calls the function ending in _data before its partner. Documents are made
// anew inside the tests, so cursors do not leak between them. The one test that writes to the
// database, nullColumnStopsLoading, has to put its change back before it returns.
class TestDocumentData : public QObject
{
    Q_OBJECT

private:
    // Declared before the shows, so that it is destroyed after them even when cleanupTestCase has
    // not run.
    std::unique_ptr<TDocumentDatabase> m_db;
    std::unique_ptr<TAusStellung> m_herbst;
    // The second show supplies the registrations whose day flags are written in small letters (cat
    // Sunny); the other rows use the autumn show.
    std::unique_ptr<TAusStellung> m_fruehjahr;

private slots:
    // Runs once before all tests. When a check fails here, Qt Test skips the test functions, so
    // they may use the three members without testing them for null.
    void initTestCase()
    {
        m_db = std::make_unique<TDocumentDatabase>();
        // A constructor cannot return a failure, so the database reports it through Ok and Error,
        // and this must be checked before a show is loaded from it.
        QVERIFY2(m_db->Ok, qPrintable(m_db->Error));
        m_herbst = std::make_unique<TAusStellung>();
        QVERIFY2(m_herbst->Load(TDocumentDatabase::Herbst), qPrintable(m_herbst->LastError));
        m_fruehjahr = std::make_unique<TAusStellung>();
        QVERIFY2(m_fruehjahr->Load(TDocumentDatabase::Fruehjahr), qPrintable(m_fruehjahr->LastError));
    }

    void cleanupTestCase()
    {
        // The shows go first and the database last, the reverse of the order in which initTestCase
        // made them.
        m_herbst.reset();
        m_fruehjahr.reset();
        m_db.reset();
    }

    // The rows pin down a two-step comparison: first the leading digits as a number, then, for
    // equal numbers, the remaining text without regard to case. The column expected holds the
    // result for a against b; the test derives the opposite direction itself.
    void kaefigNrOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("expected");
        // As plain text "10" would come before "2"; the row holds only when the digits are
        // compared as the numbers 2 and 10.
        QTest::newRow("2 before 10") << "2"
                                     << "10" << -1;
        QTest::newRow("10 before 10a") << "10"
                                       << "10a" << -1;
        // Both have the number 10, so the rest decides: a before b. A comparison by character code
        // would give the opposite, since capital B (66) lies before small a (97).
        QTest::newRow("10a before 10B") << "10a"
                                        << "10B" << -1;
        // The numbers 10 and 101 already differ, so the letter behind the 10 has no say.
        QTest::newRow("10B before 101") << "10B"
                                        << "101" << -1;
        QTest::newRow("rest without regard to case") << "10a"
                                                     << "10A" << 0;
        QTest::newRow("same number") << "7"
                                     << "7" << 0;
        QTest::newRow("empty before 1") << ""
                                        << "1" << -1;
        // Neither text starts with a digit, so the numbers are equal and the empty rest comes
        // before "A3".
        QTest::newRow("empty before A3") << ""
                                         << "A3" << -1;
        // Without leading digits "A3" has the number 0, which puts it before 1 although a letter
        // sorts behind a digit in plain text.
        QTest::newRow("A3 before 1") << "A3"
                                     << "1" << -1;
        QTest::newRow("shorter rest first") << "5A"
                                            << "5AB" << -1;
        // In Windows code page 1252 Z is 0x5A and Ä is 0xC4. A dictionary order would place Ä
        // beside A and so turn this result round.
        QTest::newRow("rest by code page: Z before Ä") << "5Z"
                                                       << "5Ä" << -1;
        // Tells the code page from Unicode: in code page 1252 € is 0x80 and lies before Ä (0xC4),
        // while in Unicode U+20AC lies behind U+00C4.
        QTest::newRow("rest by code page: € before Ä") << "5€"
                                                       << "5Ä" << -1;
        // 99999999999 is larger than 2147483647, the largest signed 32-bit number. It counts as 0,
        // and 0 comes before 1.
        QTest::newRow("number beyond 32 bits counts as 0") << "99999999999"
                                                           << "1" << -1;
        QTest::newRow("leading zeros") << "007"
                                       << "7" << 0;
    }

    void kaefigNrOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, expected);
        // Compared for equality, not just for the sign, so the function must return exactly -1, 0
        // or 1. The swapped call below checks that the order is antisymmetric, which a sort needs
        // to give a defined result.
        QCOMPARE(TKatalogPrintData::CompareKaefigNr(a, b), expected);
        QCOMPARE(TKatalogPrintData::CompareKaefigNr(b, a), -expected);
    }

    // The column tag is the day index, 0 for Saturday and 1 for Sunday; the expected date text
    // differs with it, so a catalogue that mixed up the days fails on both the cages and the date.
    void katalogListsTheDaysCatsInCageOrder_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QStringList>("kaefige");
        QTest::addColumn<QString>("datum");
        // Traced through the cage order: "" and "A3" have the number 0 and the empty one leads,
        // then come 2, the three with number 10 ("10", "10a", "10B") and finally 101.
        QTest::newRow("Samstag") << 0 << QStringList{"", "A3", "2", "10", "10a", "10B", "101"}
                                 << QStringLiteral("Samstag, 03.10.2009");
        QTest::newRow("Sonntag") << 1 << QStringList{"5", "12"} << QStringLiteral("Sonntag, 04.10.2009");
    }

    void katalogListsTheDaysCatsInCageOrder()
    {
        QFETCH(int, tag);
        QFETCH(QStringList, kaefige);
        QFETCH(QString, datum);
        TKatalogPrintData katalog(m_herbst.get(), tag);
        QVERIFY2(katalog.Load(), qPrintable(katalog.ErrorText));
        // Compares the whole list, so a missing cat, one of the other day, or a wrong position all
        // fail. Column leaves the cursor behind the last row, which means that the date below is
        // read without a current row and has to come from the show.
        QCOMPARE(Column(katalog, QStringLiteral("KaefigNr")), kaefige);
        QCOMPARE(Field(katalog, QStringLiteral("Datum")), datum);
    }

    // What key means changes with the document: a day for "katalog", an exhibitor for "meld" and
    // "taek", a cat registration for "urkunde". The column katze selects the row on which field is
    // read, so the cat must belong to that key.
    void computedFields_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("show");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("katze");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");

        const int herbst = TDocumentDatabase::Herbst;
        const int schmidt = TDocumentDatabase::Schmidt;
        const int felix = TDocumentDatabase::FelixMeldung;
        const int meier = TDocumentDatabase::Meier;

        // Catalogue of Saturday.
        QTest::newRow("katalog Ausstellungsbezeichnung") << "katalog" << herbst << 0 << "Felix"
                                                         << "Ausstellungsbezeichnung"
                                                         << "Herbstausstellung";
        // The same field name has different contents in different documents: here the place alone,
        // in the entry control the dates and the place. The exhibition's name varies too, and
        // carries the place in the confirmation only.
        QTest::newRow("katalog AusstellungsOrt is the place alone") << "katalog" << herbst << 0 << "Felix"
                                                                    << "AusstellungsOrt"
                                                                    << "Kassel";
        QTest::newRow("katalog Tierhaltername") << "katalog" << herbst << 0 << "Felix"
                                                << "Tierhaltername"
                                                << "Anna Schmidt";
        // Meier has no first name. The expected text has no leading blank, so the separator may be
        // written only when there is something before it.
        QTest::newRow("katalog Tierhaltername without first name") << "katalog" << herbst << 0 << "Tom"
                                                                   << "Tierhaltername"
                                                                   << "Meier";
        // Name and title are joined by a comma and a blank. The confirmation's row for Mira, who
        // has no title, checks that the comma then disappears.
        QTest::newRow("katalog KatzeNameTitel") << "katalog" << herbst << 0 << "Felix"
                                                << "KatzeNameTitel"
                                                << "Felix, CH";
        QTest::newRow("katalog Katzegeschlecht Wurf") << "katalog" << herbst << 0 << "Wurf Sonne"
                                                      << "Katzegeschlecht"
                                                      << "Wurf";
        // A missing sex code gives an empty text and must not fall back to "Wurf", which the row
        // above expects for a litter.
        QTest::newRow("katalog Katzegeschlecht without code") << "katalog" << herbst << 0 << "Kiki"
                                                              << "Katzegeschlecht"
                                                              << "";
        // The field is asked for in capitals, so names have to be matched without regard to case.
        QTest::newRow("katalog name in another case") << "katalog" << herbst << 0 << "Felix"
                                                      << "KATZEKLASSE"
                                                      << "Offene Klasse";
        QTest::newRow("katalog AusstellerOrt") << "katalog" << herbst << 0 << "Felix"
                                               << "AusstellerOrt"
                                               << "34117 Kassel";
        QTest::newRow("katalog KatzeGeburtsdatum") << "katalog" << herbst << 0 << "Felix"
                                                   << "KatzeGeburtsdatum"
                                                   << "12.03.2007";

        // Confirmation.
        QTest::newRow("meld Ausstellungsbezeichnung with place") << "meld" << herbst << schmidt << "Felix"
                                                                 << "Ausstellungsbezeichnung"
                                                                 << "Herbstausstellung Kassel";
        // The first date is written without its year, since the second one ends the range with it.
        QTest::newRow("meld AusstellungsZeitraum") << "meld" << herbst << schmidt << "Felix"
                                                   << "AusstellungsZeitraum"
                                                   << "03.10 - 04.10.2009";
        // Checks the decimal comma and the padding to two places: 12.5 becomes "12,50 €", and the
        // row below turns 25 into "25,00 €".
        QTest::newRow("meld Meldegebuehrbetrag 12,5") << "meld" << herbst << schmidt << "Felix"
                                                      << "Meldegebuehrbetrag"
                                                      << "12,50 €";
        QTest::newRow("meld Meldegebuehrbetrag 25") << "meld" << herbst << meier << "Tom"
                                                    << "Meldegebuehrbetrag"
                                                    << "25,00 €";
        QTest::newRow("meld Ausstellername") << "meld" << herbst << schmidt << "Felix"
                                             << "Ausstellername"
                                             << "Anna Schmidt";
        QTest::newRow("meld Ausstellername without first name") << "meld" << herbst << meier << "Tom"
                                                                << "Ausstellername"
                                                                << "Meier";
        // The field holds the date of the day when the cat is registered for it and stays empty
        // otherwise. Felix comes on Saturday only, so his Sunday field in the next row is empty;
        // Mira comes on both days.
        QTest::newRow("meld Saturday only: KatzeMeldungSa") << "meld" << herbst << schmidt << "Felix"
                                                            << "KatzeMeldungSa"
                                                            << "03.10.2009";
        QTest::newRow("meld Saturday only: KatzeMeldungSo empty") << "meld" << herbst << schmidt << "Felix"
                                                                  << "KatzeMeldungSo"
                                                                  << "";
        QTest::newRow("meld both days: KatzeMeldungSo") << "meld" << herbst << schmidt << "Mira"
                                                        << "KatzeMeldungSo"
                                                        << "04.10.2009";
        // Sunny's Saturday flag is a small j. It has to count like J, or the date would be missing
        // from her confirmation.
        QTest::newRow("meld j counts as J") << "meld" << TDocumentDatabase::Fruehjahr << schmidt << "Sunny"
                                            << "KatzeMeldungSa"
                                            << "17.04.2010";
        QTest::newRow("meld KatzeNameTitel without title") << "meld" << herbst << schmidt << "Mira"
                                                           << "KatzeNameTitel"
                                                           << "Mira";
        QTest::newRow("meld Katzegeschlecht") << "meld" << herbst << schmidt << "Felix"
                                              << "Katzegeschlecht"
                                              << "männlich (Kastrat)";
        QTest::newRow("meld KatzeKlasse") << "meld" << herbst << schmidt << "Mira"
                                          << "KatzeKlasse"
                                          << "Champion, Jugend";

        // Veterinary entry control.
        QTest::newRow("taek Ausstellungsbezeichnung") << "taek" << herbst << schmidt << "Felix"
                                                      << "Ausstellungsbezeichnung"
                                                      << "Herbstausstellung";
        QTest::newRow("taek AusstellungsOrt is dates and place") << "taek" << herbst << schmidt << "Felix"
                                                                 << "AusstellungsOrt"
                                                                 << "03.10 - 04.10.2009 Kassel";
        // Cage numbers follow the day flags as the dates do: Felix shows 10a for Saturday and
        // nothing for Sunday, Nala the reverse with cage 5.
        QTest::newRow("taek Saturday only: KatzeKaefigNrSa") << "taek" << herbst << schmidt << "Felix"
                                                             << "KatzeKaefigNrSa"
                                                             << "10a";
        QTest::newRow("taek Saturday only: KatzeKaefigNrSo empty") << "taek" << herbst << schmidt << "Felix"
                                                                   << "KatzeKaefigNrSo"
                                                                   << "";
        QTest::newRow("taek Sunday only: KatzeKaefigNrSa empty") << "taek" << herbst << meier << "Nala"
                                                                 << "KatzeKaefigNrSa"
                                                                 << "";
        QTest::newRow("taek Sunday only: KatzeKaefigNrSo") << "taek" << herbst << meier << "Nala"
                                                           << "KatzeKaefigNrSo"
                                                           << "5";
        QTest::newRow("taek j counts as J") << "taek" << TDocumentDatabase::Fruehjahr << schmidt << "Sunny"
                                            << "KatzeKaefigNrSa"
                                            << "44";
        // A flag that is filled is not yet a yes: n leaves Sunday's cage number empty, while the j
        // of the row above shows Saturday's 44.
        QTest::newRow("taek n is no J") << "taek" << TDocumentDatabase::Fruehjahr << schmidt << "Sunny"
                                        << "KatzeKaefigNrSo"
                                        << "";
        QTest::newRow("taek Tierhaltername without first name") << "taek" << herbst << meier << "Tom"
                                                                << "Tierhaltername"
                                                                << "Meier";
        QTest::newRow("taek Katzegeschlecht") << "taek" << herbst << meier << "Luna"
                                              << "Katzegeschlecht"
                                              << "weiblich (Kastrat)";

        // Certificate of Felix (cat registration 4001).
        QTest::newRow("urkunde KatzeKlasse is the chosen class") << "urkunde" << herbst << felix << "Felix"
                                                                 << "KatzeKlasse"
                                                                 << "Champion";
        QTest::newRow("urkunde Bewertung as typed") << "urkunde" << herbst << felix << "Felix"
                                                    << "Bewertung" << Bewertung;
        QTest::newRow("urkunde AusstellungsZeitraum") << "urkunde" << herbst << felix << "Felix"
                                                      << "AusstellungsZeitraum"
                                                      << "03.10 - 04.10.2009";
        QTest::newRow("urkunde Tierhaltername") << "urkunde" << herbst << felix << "Felix"
                                                << "Tierhaltername"
                                                << "Anna Schmidt";
        QTest::newRow("urkunde Katzegeschlecht") << "urkunde" << herbst << felix << "Felix"
                                                 << "Katzegeschlecht"
                                                 << "männlich (Kastrat)";
        QTest::newRow("urkunde KatzeChipNummer") << "urkunde" << herbst << felix << "Felix"
                                                 << "KatzeChipNummer"
                                                 << "276098100001";
    }

    void computedFields()
    {
        QFETCH(QString, document);
        QFETCH(int, show);
        QFETCH(int, key);
        QFETCH(QString, katze);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        // Any value other than Herbst selects the spring show, so a third show would need its own
        // branch here.
        TAusStellung *ausstellung = show == TDocumentDatabase::Herbst ? m_herbst.get() : m_fruehjahr.get();
        std::unique_ptr<TPrintData> data = MakeDocument(document, ausstellung, key);
        QVERIFY2(data->Load(), qPrintable(data->ErrorText));
        // Must follow Load, which fetches the rows. A cat that is not found stops the test with
        // its name as the message, before a field of no row is compared.
        QVERIFY2(SeekCat(*data, katze), qPrintable(katze));
        QCOMPARE(Field(*data, field), expected);
    }

    void meldDatumIsToday()
    {
        TMeldPrintData meld(m_herbst.get(), TDocumentDatabase::Schmidt);
        QVERIFY(meld.Load());
        QCOMPARE(Field(meld, QStringLiteral("Datum")), DatumText(QDate::currentDate()));
    }

    // Meier's list includes Nala, who comes on Sunday only, next to cats of the Saturday
    // catalogue: these documents follow the exhibitor and not the day. An exhibitor without
    // registrations is no error; Load succeeds and yields no rows.
    void rowsOfOneExhibitorInOneShow_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("aussteller");
        QTest::addColumn<QStringList>("katzen");
        QTest::newRow("meld Schmidt") << "meld" << int(TDocumentDatabase::Schmidt) << QStringList{"Felix", "Mira"};
        QTest::newRow("taek Meier") << "taek" << int(TDocumentDatabase::Meier)
                                    << QStringList{"Tom", "Luna", "Wurf Sonne", "Kiki", "Max", "Nala"};
        QTest::newRow("meld without registrations") << "meld" << int(TDocumentDatabase::Leer) << QStringList{};
    }

    void rowsOfOneExhibitorInOneShow()
    {
        QFETCH(QString, document);
        QFETCH(int, aussteller);
        QFETCH(QStringList, katzen);
        std::unique_ptr<TPrintData> data = MakeDocument(document, m_herbst.get(), aussteller);
        QVERIFY2(data->Load(), qPrintable(data->ErrorText));
        // Both lists are sorted because the order of the rows is not the subject here. Equality of
        // the lists still catches a missing, foreign or doubled cat.
        QStringList found = Column(*data, QStringLiteral("KatzeName"));
        found.sort();
        katzen.sort();
        QCOMPARE(found, katzen);
    }

    // Without a current row the fields fall into three groups: values of the exhibitor or the show
    // stay filled, day fields become empty, and fields that need the cat's columns show the
    // engine's message.
    void combinedFieldsWithoutRowShowTheLookupMessages()
    {
        TTaekPrintData taek(m_herbst.get(), TDocumentDatabase::Schmidt);
        QVERIFY(taek.Load());
        taek.SeekPage(99); // past the last row, as on the extra last page
        QVERIFY(!taek.HasRow());
        // The exhibitor's name heads every page, the extra last page too: it comes from the first row.
        QCOMPARE(Field(taek, QStringLiteral("Tierhaltername")), QStringLiteral("Anna Schmidt"));
        TMeldPrintData meld(m_herbst.get(), TDocumentDatabase::Schmidt);
        QVERIFY(meld.Load());
        meld.SeekPage(99);
        QCOMPARE(Field(meld, QStringLiteral("Ausstellername")), QStringLiteral("Anna Schmidt"));
        // Both halves fail separately, and since the title's message is not an empty text, the
        // comma that joins name and title is written as well.
        QCOMPARE(Field(meld, QStringLiteral("KatzeNameTitel")),
                 QStringLiteral("EOF or unknown Field \"KatzeName\", EOF or unknown Field \"KatzeTitel\""));
        QCOMPARE(Field(taek, QStringLiteral("KatzeKaefigNrSa")), QString());
        QCOMPARE(Field(taek, QStringLiteral("Ausstellungsbezeichnung")), QStringLiteral("Herbstausstellung"));
        QString text;
        // A plain column reports failure through the result and still fills text with the message,
        // which is why both are checked.
        QVERIFY(!taek.FieldValue(QStringLiteral("KatzeName"), text));
        QCOMPARE(text, QStringLiteral("EOF or unknown Field \"KatzeName\""));
    }

    // The titles are read without Load, so they have to be set by the constructors.
    void titles()
    {
        QCOMPARE(TKatalogPrintData(m_herbst.get(), 0).Title, QStringLiteral("Katalog"));
        QCOMPARE(TUrkundePrintData(m_herbst.get(), TDocumentDatabase::FelixMeldung, QString(), QString()).Title,
                 QStringLiteral("Urkunde"));
        QCOMPARE(TMeldPrintData(m_herbst.get(), TDocumentDatabase::Schmidt).Title, QStringLiteral("Meldebestätigung"));
        QCOMPARE(TTaekPrintData(m_herbst.get(), TDocumentDatabase::Schmidt).Title,
                 QStringLiteral("Tierärztliche Einlasskontrolle"));
    }

    // Makes eight rows, four documents times two columns. The column value is a piece of SQL,
    // quotes included, that restores the old contents; column is the name in the table and field
    // the name under which the message reports it.
    void nullColumnStopsLoading_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("field");
        struct TDocument
        {
            const char *name;
            int key;
        };
        for (const TDocument document :
             {TDocument{"katalog", 0}, TDocument{"urkunde", TDocumentDatabase::FelixMeldung},
              TDocument{"meld", TDocumentDatabase::Schmidt}, TDocument{"taek", TDocumentDatabase::Schmidt}}) {
            QTest::addRow("%s Chipnummer", document.name) << document.name << document.key << "Chipnummer"
                                                          << "'276098100001'"
                                                          << "KatzeChipNummer";
            QTest::addRow("%s Geburtsdatum", document.name) << document.name << document.key << "Geburtsdatum"
                                                            << "{d '2007-03-12'}"
                                                            << "KatzeGeburtsdatum";
        }
    }

    void nullColumnStopsLoading()
    {
        QFETCH(QString, document);
        QFETCH(int, key);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, field);
        // TierID 2001 is Felix, the cat that the expected message names. The column name is
        // inserted as text, since SQL does not allow a bound parameter in that place.
        QVERIFY(m_db->Exec(QStringLiteral("update Tiere set %1=NULL where TierID=2001").arg(column)));
        // The destructor restores the column however the function is left. QVERIFY2 returns from
        // the function when it fails, so a plain statement at the end would be skipped, and the
        // following rows would then run on a cat that still has the NULL.
        struct TRestore
        {
            TDocumentDatabase &Db;
            QString Sql;
            ~TRestore() { Db.Exec(Sql); }
        } restore{*m_db, QStringLiteral("update Tiere set %1=%2 where TierID=2001").arg(column, value)};
        std::unique_ptr<TPrintData> data = MakeDocument(document, m_herbst.get(), key);
        // Stays empty when Load returns without throwing, whatever its result, and the comparison
        // with the expected message then fails.
        QString message;
        try {
            data->Load();
        } catch (const EDatabaseError &error) {
            message = error.Message();
        }
        // The message says which cat, in which cage, of which exhibitor, and which particular is missing (a server
        // gives the column's name in lower case).
        const QString expected =
            QStringLiteral("Katze \u201EFelix\u201C (K\u00E4fig-Nr. 10a, Aussteller Schmidt, Anna): Das Feld '%1' "
                           "enth\u00E4lt keinen Wert (NULL) und kann nicht umgewandelt werden")
                .arg(field);
        QVERIFY2(message.compare(expected, Qt::CaseInsensitive) == 0, qPrintable(message));
        // The comparison above ignores case in the whole message. This one takes the part before
        // the first quotation mark, up to "Das Feld ", and demands it exactly, so that only the
        // field's name may differ in case.
        QVERIFY2(message.startsWith(expected.section(QLatin1Char('\''), 0, 0)), qPrintable(message));
    }
};

// Starts a QCoreApplication without a graphical part, so loading rows and computing fields must
// work without fonts or windows.
QTEST_GUILESS_MAIN(TestDocumentData)
#include "tst_documentdata.moc"
