// The texts that the exhibition, exhibitor and cat records compose for the
// windows and documents, byte for byte.
#include "base/textfunctions.h"
#include "records/aussteller.h"
#include "records/ausstellung.h"
#include "records/tier.h"

#include <QTest>

namespace {

using Values = QList<QPair<QString, QString>>;

// The pairs are applied in list order, so a name given twice ends with its later value. SetValue
// raises EFeldNichtGefunden for a column the record has not registered, so a misspelt name in a
// data row cannot pass unnoticed.
void SetAll(TSqlObj &record, const Values &values)
{
    for (const auto &[name, value] : values)
        record.SetValue(name, value);
}

} // namespace

// The macro specialises a template of Qt's, so it has to stand outside the anonymous namespace.
// The alias also spares it a type with a comma in it, which the preprocessor would split into two
// arguments.
Q_DECLARE_METATYPE(Values)

class TestRecordTexts : public QObject
{
    Q_OBJECT

private slots:
    void ausstellung_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("ort");
        QTest::addColumn<QString>("zeitraum");
        QTest::addColumn<QString>("beschreibung");
        // The period runs from the stored date to the day after it, and only the end carries the
        // year: 03.10.2009 gives 03.10 and 04.10.2009.
        QTest::newRow("october") << "03.10.2009"
                                 << "Kassel"
                                 << "03.10 - 04.10.2009"
                                 << "03.10 - 04.10.2009 Kassel";
        // The year shown belongs to the second day, so a show that starts in 2009 is printed with
        // 2010 alone.
        QTest::newRow("turn of the year") << "31.12.2009"
                                          << "Bonn"
                                          << "31.12 - 01.01.2010"
                                          << "31.12 - 01.01.2010 Bonn";
        // The date is parsed and written anew, which turns 31.1. into 31.01. The blank before the
        // place is added even when the place is empty, hence the trailing blank in the
        // description.
        QTest::newRow("end of month, no leading zeros") << "31.1.2010"
                                                        << ""
                                                        << "31.01 - 01.02.2010"
                                                        << "31.01 - 01.02.2010 ";
        // 2012 has a 29 February, so the second day must not jump to 01.03.
        QTest::newRow("leap day") << "28.02.2012"
                                  << "Köln"
                                  << "28.02 - 29.02.2012"
                                  << "28.02 - 29.02.2012 Köln";
    }
    void ausstellung()
    {
        QFETCH(QString, datum);
        QFETCH(QString, ort);
        QFETCH(QString, zeitraum);
        QFETCH(QString, beschreibung);
        TAusStellung show;
        show.SetValue(QStringLiteral("Bez"), QStringLiteral("Herbstschau"));
        show.SetValue(QStringLiteral("Ort"), ort);
        show.SetValue(QStringLiteral("Datum"), datum);
        QCOMPARE(show.Bez(), QStringLiteral("Herbstschau"));
        QCOMPARE(show.Ort(), ort);
        QCOMPARE(show.Zeitraum(), zeitraum);
        QCOMPARE(show.Beschreibung(), beschreibung);
    }

    void ausstellungWithoutDateRaisesConversionError()
    {
        // A new exhibition has an empty date. The period is computed from the date, so the call
        // raises instead of returning a partial text.
        TAusStellung show;
        try {
            show.Zeitraum();
            QFAIL("no conversion error");
        } catch (const EConvertError &e) {
            QCOMPARE(e.Message(), QStringLiteral("'' ist kein gültiges Datum"));
        }
    }

    void aussteller_data()
    {
        QTest::addColumn<Values>("values");
        QTest::addColumn<QString>("vollerName");
        QTest::addColumn<QString>("adresse");
        // No Land is given here, so the Deutschland line comes from the column's default.
        QTest::newRow("complete") << Values{{"Anrede", "Frau"},
                                            {"Vorname", "Anna"},
                                            {"Nachname", "Müller"},
                                            {"Strasse", "Hauptstr."},
                                            {"Hausnummer", "5a"},
                                            {"PLZ", "34117"},
                                            {"Ort", "Kassel"},
                                            {"Tel", "0561 1234"},
                                            {"Fax", "0561 1235"},
                                            {"email", "anna@example.org"},
                                            {"Verein", "Katzenfreunde e.V."}}
                                  << "Anna Müller"
                                  << "Frau Anna Müller\r\nHauptstr. 5a\r\n34117 Kassel\r\nDeutschland\r\n"
                                     "Tel: 0561 1234   Fax: 0561 1235\r\nemail: anna@example.org\r\n"
                                     "Verein: Katzenfreunde e.V.";
        // Lines without data are kept: street and number, like postcode and place, shrink to the
        // single blank that joins them. VollerName, by contrast, drops its blank when the first
        // name is missing.
        QTest::newRow("no first name") << Values{{"Anrede", "Herr"}, {"Nachname", "O'Neil"}, {"Land", "Irland"}}
                                       << "O'Neil"
                                       << "Herr O'Neil\r\n \r\n \r\nIrland\r\nTel:    Fax: \r\nemail: \r\nVerein: ";
        // With no values at all, the first line is just the blank between form of address and
        // name.
        QTest::newRow("new exhibitor") << Values{} << ""
                                       << " \r\n \r\n \r\nDeutschland\r\nTel:    Fax: \r\nemail: \r\nVerein: ";
    }
    void aussteller()
    {
        QFETCH(Values, values);
        QFETCH(QString, vollerName);
        QFETCH(QString, adresse);
        TAusSteller aussteller;
        SetAll(aussteller, values);
        QCOMPARE(aussteller.VollerName(), vollerName);
        QCOMPARE(aussteller.Adresse(), adresse);
    }

    void ausstellerDefaultsAndClear()
    {
        TAusSteller aussteller;
        QCOMPARE(aussteller.GetValue(QStringLiteral("Land")), QStringLiteral("Deutschland"));
        QCOMPARE(aussteller.GetValue(QStringLiteral("active")), QStringLiteral("J"));
        aussteller.SetValue(QStringLiteral("Land"), QStringLiteral("Österreich"));
        aussteller.SetValue(QStringLiteral("active"), QStringLiteral("N"));
        // The key is set by hand, so that Clear has something other than -1 to reset. Columns go
        // back to their registered defaults, not to empty texts.
        aussteller.ID = 17;
        aussteller.Clear();
        QCOMPARE(aussteller.ID, -1);
        QCOMPARE(aussteller.GetValue(QStringLiteral("Land")), QStringLiteral("Deutschland"));
        QCOMPARE(aussteller.GetValue(QStringLiteral("active")), QStringLiteral("J"));
    }

    void tier_data()
    {
        QTest::addColumn<Values>("values");
        QTest::addColumn<QString>("nameTitel");
        QTest::addColumn<QString>("beschreibung");
        // The order of the pairs matters, because the next data row changes two of them by
        // position.
        const Values full{{"TierName", "Minka"},    {"Titel", "CH"},         {"Geburtsdatum", "1.2.2009"},
                          {"Rasse", "Perser"},      {"FellFarbe", "blau"},   {"Geschlecht", "W"},
                          {"Augenfarbe", "kupfer"}, {"Zuechter", "B. Katz"}, {"ZuchtBuchNummer", "ZB 42"},
                          {"Chipnummer", "276098"}, {"Vater", "Max"},        {"Mutter", "Mia"}};
        // The sex text brings its own leading blank, which makes two after the dash. The birth
        // date is padded from 1.2.2009 to 01.02.2009.
        QTest::newRow("complete") << full << "Minka, CH"
                                  << "Minka -  weiblich\r\nCH\r\nPerser blau\r\nAugenfarbe: kupfer\r\n"
                                     "Geb.: 01.02.2009\r\nZüchter: B. Katz   ZB 42\r\nChipnummer: 276098\r\n"
                                     "Vater: Max Mutter: Mia";

        Values noTitle = full;
        // Index 1 is Titel and index 5 is Geschlecht; a pair inserted before them in the full list
        // would shift both.
        noTitle[1].second = QString();
        // Case carries meaning: upper-case W is a female, while lower-case m and w are neutered
        // animals.
        noTitle[5].second = QStringLiteral("m");
        // Without a title NameTitel drops the comma, but the description keeps an empty line in
        // the title's place.
        QTest::newRow("no title, neutered male") << noTitle << "Minka"
                                                 << "Minka -  männlich (Kastrat)\r\n\r\nPerser blau\r\n"
                                                    "Augenfarbe: kupfer\r\nGeb.: 01.02.2009\r\n"
                                                    "Züchter: B. Katz   ZB 42\r\nChipnummer: 276098\r\n"
                                                    "Vater: Max Mutter: Mia";

        const Values litter{
            {"TierName", "Wurf A"}, {"Geburtsdatum", "15.03.2010"}, {"Geschlecht", "X"}, {"Mutter", "Mia"}};
        // The sire's part is left out completely, label included, and the blank before the dam
        // stays. The three blanks between breeder and stud book number vanish when both are empty.
        QTest::newRow("litter, only dam") << litter << "Wurf A"
                                          << "Wurf A -  alles (Wurf)\r\n\r\n \r\nAugenfarbe: \r\n"
                                             "Geb.: 15.03.2010\r\nZüchter: \r\nChipnummer: \r\n Mutter: Mia";

        const Values sire{
            {"TierName", "Max"}, {"Geburtsdatum", "01.01.2008"}, {"Geschlecht", "w"}, {"Vater", "Moritz"}};
        // No blank follows the sire, since the separating blank belongs to the dam's part.
        QTest::newRow("neutered female, only sire")
            << sire << "Max"
            << "Max -  weiblich (Kastrat)\r\n\r\n \r\nAugenfarbe: \r\nGeb.: 01.01.2008\r\nZüchter: \r\n"
               "Chipnummer: \r\nVater: Moritz";

        const Values male{{"TierName", "Kater"}, {"Geburtsdatum", "01.01.2008"}};
        // Geschlecht is not set, so its default decides the text. With neither parent the
        // description ends in the line break after the chip number.
        QTest::newRow("default sex male") << male << "Kater"
                                          << "Kater -  männlich\r\n\r\n \r\nAugenfarbe: \r\nGeb.: 01.01.2008\r\n"
                                             "Züchter: \r\nChipnummer: \r\n";

        // An empty text set on purpose replaces the default, unlike the row before, where the
        // column is left alone.
        const Values noSex{{"TierName", "Kater"}, {"Geburtsdatum", "01.01.2008"}, {"Geschlecht", ""}};
        QTest::newRow("empty sex has no text") << noSex << "Kater"
                                               << "Kater - \r\n\r\n \r\nAugenfarbe: \r\nGeb.: 01.01.2008\r\n"
                                                  "Züchter: \r\nChipnummer: \r\n";
    }
    void tier()
    {
        QFETCH(Values, values);
        QFETCH(QString, nameTitel);
        QFETCH(QString, beschreibung);
        TTier tier;
        SetAll(tier, values);
        QCOMPARE(tier.NameTitel(), nameTitel);
        QCOMPARE(tier.Beschreibung(), beschreibung);
    }

    void tierWithoutBirthDateRaisesConversionError()
    {
        // Nothing is set, so there is no birth date to format, and Beschreibung raises rather than
        // leaving the line blank.
        TTier tier;
        QVERIFY_THROWS_EXCEPTION(EConvertError, tier.Beschreibung());
    }
};

// The records need no windows, so a core application without a GUI is enough. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestRecordTexts)
#include "tst_recordtexts.moc"
