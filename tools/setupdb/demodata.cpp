/*
 * Fills an empty cat-show database with invented but plausible rows: two shows, the exhibition
 * classes, exhibitors, cats and their registrations. The fixed word lists supply the text, one
 * seeded generator makes the choices, and small helpers turn values into SQL literals. Data flows
 * from parent to child: each insert is followed by reading back the generated key, which later
 * inserts use as a reference, so the order of the sections matters. Cats are kept in memory per
 * exhibitor, because the tables link them to their owner only through registrations. The counters
 * collected on the way become the German summary line.
 */
#include "demodata.h"

#include "base/textfunctions.h"
#include "data/zradotable.h"

#include <QStringList>
#include <cstdint>
#include <random>

namespace {

/** A fixed-seed generator whose sequence is the same on every platform. */
class TDemoRandom
{
public:
    // The standard fixes the output of mt19937 for a given seed, but not that of its distribution
    // classes, which is why Below reduces the raw value with a plain modulo.
    explicit TDemoRandom(std::uint32_t seed) : m_engine(seed) {}
    /** 0 .. n-1 */
    int Below(int n) { return int(m_engine() % std::uint32_t(n)); }
    /** True with the given percentage. */
    bool Chance(int percent) { return Below(100) < percent; }
    // The list must not be empty, since Below(0) would divide by zero. The result refers into the
    // list, so the list has to outlive it.
    template <typename List> const auto &Pick(const List &list) { return list[Below(int(list.size()))]; }

private:
    std::mt19937 m_engine;
};

// Builds a SQL text literal, doubling apostrophes so that a name like D'Angelo becomes 'D''Angelo'
// and does not end the literal early. Empty text gives '', not NULL.
QString quote(const QString &text)
{
    return QLatin1Char('\'') + ErsetzeAlle(text, QStringLiteral("'"), QStringLiteral("''")) + QLatin1Char('\'');
}

// Uses the ODBC escape form for dates, which does not depend on the date format of a server or
// locale.
QString dateLiteral(const QDate &date)
{
    return QStringLiteral("{d '%1'}").arg(date.toString(QStringLiteral("yyyy-MM-dd")));
}

// Same escape form as dateLiteral, with the time to the second; milliseconds are dropped.
QString timestampLiteral(const QDateTime &value)
{
    return QStringLiteral("{ts '%1'}").arg(value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

/** The key the last insert into table generated. */
int lastKey(TZrADOTable &db, const QString &table, const QString &key)
{
    // Takes the highest key as the newest one. This holds only while keys ascend and nobody else
    // inserts into the table between the insert and this query.
    auto rs = db.OpenSQL(QStringLiteral("SELECT TOP 1 %1 FROM %2 ORDER BY %1 DESC").arg(key, table));
    // A failed query and an empty table both give -1.
    if (!rs || rs->Eof())
        return -1;
    const int id = rs->Fields().Item(0).AsInteger();
    rs->Close();
    return id;
}

// One exhibition class with its position on the registration sheet. The name is held as UTF-8
// bytes and has to be converted with QString::fromUtf8, because some names contain umlauts.
struct ClassDef
{
    const char *name;
    int column;
    int row;
};

// The exhibition classes as they stand on the paper registration sheet.
const ClassDef classDefs[] = {
    {"Ehrenklasse", 1, 1},
    {"Europa-Champion", 1, 2},
    {"Grand Internationaler Champion", 1, 3},
    {"Internationaler Champion", 1, 4},
    {"Champion", 1, 5},
    {"Offene Klasse", 2, 1},
    {"Kastraten Offene Klasse", 2, 2},
    {"Jugendklasse 6-10 Monate", 2, 3},
    {"Jüngstenklasse 3-6 Monate", 2, 4},
    {"Novizenklasse", 2, 5},
    {"Kontrollklasse", 3, 1},
    {"Veteranenklasse", 3, 2},
    {"Wurfklasse", 3, 3},
    {"Hauskatzen", 3, 4},
};

// Positions in classDefs, and so also in classIds and classNames, which are filled in the same
// order. A new class must be added at the same place in both the table and this enum. The first
// five entries must stay together, because a champion's class is drawn as Ehrenklasse plus 0 to 4.
enum ClassIndex {
    Ehrenklasse,
    EuropaChampion,
    GrandChampion,
    InterChampion,
    Champion,
    Offene,
    KastratenOffene,
    Jugend,
    Juengsten,
    Novizen,
    Kontroll,
    Veteranen,
    Wurf,
    Hauskatzen
};

const QStringList femaleNames = {"Anna",  "Birgit", "Claudia", "Doris", "Elke",   "Franziska", "Gabriele",
                                 "Heike", "Ingrid", "Jutta",   "Karin", "Lena",   "Monika",    "Nicole",
                                 "Petra", "Renate", "Sabine",  "Tanja", "Ursula", "Vera",      "Jürgen"};
const QStringList maleNames = {"Andreas", "Bernd",  "Christian", "Dieter", "Erich",  "Frank",   "Günter",
                               "Hans",    "Jörg",   "Klaus",     "Lothar", "Markus", "Norbert", "Peter",
                               "Ralf",    "Stefan", "Thomas",    "Uwe",    "Werner", "Wolfgang"};
// Exhibitors take these in turn by index, so the 36 exhibitors get different surnames as long as
// the list has at least that many entries. The names with apostrophes and umlauts exercise the
// quoting and the e-mail conversion.
const QStringList surnames = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber",   "Meyer",      "Wagner",
                              "Becker", "Schulz",  "Hoffmann",  "Schäfer", "Koch",    "Bauer",      "Richter",
                              "Klein",  "Wolf",    "Schröder",  "Neumann", "Schwarz", "Zimmermann", "Braun",
                              "Krüger", "Hofmann", "Hartmann",  "Lange",   "Schmitt", "Werner",     "Krause",
                              "Köhler", "Weiß",    "Jäger",     "Groß",    "Öztürk",  "D'Angelo",   "O'Connor",
                              "Mai",    "Möller",  "Götz",      "Böhm",    "Lehmann"};
// A postcode with its town. The postcode is text because some begin with a zero, as in 01067.
struct Town
{
    const char *plz;
    const char *ort;
};
const Town towns[] = {
    {"01067", "Dresden"},  {"04109", "Leipzig"},       {"10115", "Berlin"},
    {"20095", "Hamburg"},  {"28195", "Bremen"},        {"30159", "Hannover"},
    {"34117", "Kassel"},   {"40213", "Düsseldorf"},    {"44135", "Dortmund"},
    {"50667", "Köln"},     {"53111", "Bonn"},          {"60311", "Frankfurt am Main"},
    {"68159", "Mannheim"}, {"70173", "Stuttgart"},     {"79098", "Freiburg im Breisgau"},
    {"80331", "München"},  {"90403", "Nürnberg"},      {"97070", "Würzburg"},
    {"99084", "Erfurt"},   {"06108", "Halle (Saale)"}, {"09111", "Chemnitz"},
    {"02625", "Bautzen"},  {"08056", "Zwickau"},       {"37073", "Göttingen"},
};
const QStringList streets = {"Hauptstraße", "Schulstraße",    "Gartenstraße", "Bahnhofstraße", "Dorfstraße",
                             "Bergstraße",  "Lindenweg",      "Am Mühlbach",  "Kirchgasse",    "Rosenstraße",
                             "Waldweg",     "Schillerstraße", "Goethestraße", "Birkenallee",   "Am Anger"};
const QStringList clubs = {"1. Deutscher Edelkatzenzüchter-Verband e. V.",
                           "Katzenfreunde Elbtal e. V.",
                           "Rassekatzenverein Sachsen e. V.",
                           "Cat's Club Nord e. V.",
                           "Verein der Katzenfreunde Süd e. V.",
                           "Rassekatzen-Union Rhein-Main e. V.",
                           ""};
const QStringList catNames = {"Amadeus", "Bella",  "Cleopatra", "Dante", "Emma",      "Felix",  "Gismo",  "Hazel",
                              "Ivy",     "Jasper", "Kira",      "Leo",   "Luna",      "Merlin", "Nala",   "Oskar",
                              "Paula",   "Quincy", "Ronja",     "Simba", "Tiger",     "Ursel",  "Vito",   "Wilma",
                              "Xaver",   "Yuki",   "Zora",      "Balu",  "Coco",      "Filou",  "Jule",   "Krümel",
                              "Lilly",   "Mogli",  "Mücke",     "Nelly", "Pünktchen", "Rocky",  "Sheila", "Tom"};
const QStringList catteries = {"vom Elbtal",  "of Silver Moon", "von der Teichmühle", "aus dem Spreewald",
                               "de la Forêt", "vom Sonnenhof",  "of Misty Hills",     "vom Katzenberg"};
const QStringList breeds = {"Perser",
                            "Maine Coon",
                            "Britisch Kurzhaar",
                            "Norwegische Waldkatze",
                            "Siam",
                            "Heilige Birma",
                            "Ragdoll",
                            "Bengal",
                            "Sibirische Katze",
                            "Kartäuser",
                            "Russisch Blau",
                            "Abessinier",
                            "Exotic Shorthair",
                            "Devon Rex",
                            "Türkisch Angora"};
const QStringList colours = {"schwarz",    "blau",        "rot",         "creme",         "weiß",
                             "schildpatt", "blau-creme",  "black tabby", "silver tabby",  "seal point",
                             "blue point", "black smoke", "rot-weiß",    "brown spotted", "lilac"};
const QStringList eyes = {"kupfer", "orange", "grün", "blau", "gold", "haselnuss", "odd-eyed"};
const QStringList titles = {"", "", "", "", "CH", "IC", "GIC", "EC"};

// An exhibitor already inserted: the generated key for the registrations, and first name plus
// surname as the text that cats carry as their breeder.
struct Person
{
    int id;
    QString zuechter;
};

// What the registration step needs to know about an inserted cat. The case of sex matters:
// lower-case m and w lead to the class for neutered cats, upper-case M and W do not, and X leads
// to the litter class.
struct Cat
{
    int id;
    QString sex;
    QDate born;
    bool champion;
};

} // namespace

QString TDemoSummary::Text() const
{
    // Each arg call fills the lowest placeholder number still open, so the calls must stay in the
    // order of the numbers in the text.
    return QStringLiteral("%1 Ausstellungen, %2 Klassen, %3 Aussteller, %4 Katzen, %5 Meldungen, "
                          "%6 gemeldete Katzen, %7 Klassenzuordnungen")
        .arg(Ausstellungen)
        .arg(AusKlassen)
        .arg(Aussteller)
        .arg(Tiere)
        .arg(Meldungen)
        .arg(TierMeldungen)
        .arg(KlassenLinks);
}

// Stops at the first insert that fails and returns false, with summary holding the counts reached
// so far. It opens no transaction of its own, so rows already written remain until the caller
// discards them. The show dates, and with them birth dates and registration times, are derived
// from today.
bool FillDemoData(TZrADOTable &db, const QDate &today, TDemoSummary &summary)
{
    // Every random choice below draws from this one generator, so adding, removing or moving a
    // draw changes all the values that come after it.
    TDemoRandom random(20091003);
    summary = TDemoSummary();

    // Shows: a Saturday six weeks or more ahead, and the same weekend a year earlier.
    QDate next = today.addDays(42);
    // Moves forward by at most six days, so the show lies 42 to 48 days ahead; if today is a
    // Saturday, the loop does not run.
    while (next.dayOfWeek() != Qt::Saturday)
        next = next.addDays(1);
    // 364 days are exactly 52 weeks, so the earlier show also falls on a Saturday.
    const QDate past = next.addDays(-364);
    struct Show
    {
        QString bez;
        QString ort;
        QDate datum;
        int id = -1;
    };
    // The registration loop relies on this order: index 0 is the past show, index 1 the coming
    // one.
    Show shows[] = {{QStringLiteral("Internationale Rassekatzen-Ausstellung %1").arg(past.year()),
                     QStringLiteral("Dresden, Messe"), past},
                    {QStringLiteral("Internationale Rassekatzen-Ausstellung %1").arg(next.year()),
                     QStringLiteral("Dresden, Messe"), next}};
    // Going back 364 days can stay within the same year: from Saturday 31 December 2022 it leads
    // to 1 January 2022. Both shows would then have the same title, so the earlier one gets
    // another.
    if (next.year() == past.year())
        shows[0].bez = QStringLiteral("Frühjahrsschau %1").arg(past.year());
    // Iterates by reference so that the generated key is stored in shows, where the registrations
    // read it.
    for (Show &show : shows) {
        if (!db.execSQL(QStringLiteral("INSERT INTO Ausstellungen (bez,ort,datum) VALUES (%1,%2,%3)")
                            .arg(quote(show.bez), quote(show.ort), dateLiteral(show.datum))))
            return false;
        show.id = lastKey(db, QStringLiteral("Ausstellungen"), QStringLiteral("AusstellungID"));
        ++summary.Ausstellungen;
    }

    // Generated key and name of each class, both indexed by ClassIndex.
    QList<int> classIds;
    QStringList classNames;
    for (const ClassDef &c : classDefs) {
        if (!db.execSQL(QStringLiteral("INSERT INTO AusKlassen (bez,active,meldebogenspalte,meldebogenzeile) "
                                       "VALUES (%1,'J',%2,%3)")
                            .arg(quote(QString::fromUtf8(c.name)))
                            .arg(c.column)
                            .arg(c.row)))
            return false;
        classIds << lastKey(db, QStringLiteral("AusKlassen"), QStringLiteral("AusKlasseID"));
        classNames << QString::fromUtf8(c.name);
        ++summary.AusKlassen;
    }
    // One retired class, kept for old registrations.
    if (!db.execSQL(QStringLiteral("INSERT INTO AusKlassen (bez,active,meldebogenspalte,meldebogenzeile) "
                                   "VALUES ('Zuchtklasse (alt)','N',3,5)")))
        return false;
    // This class is counted but not added to classIds, so no demo cat can be assigned to it. The
    // summary therefore shows one class more than classDefs has.
    ++summary.AusKlassen;

    // Exhibitors.
    QList<Person> people;
    for (int i = 0; i < 36; ++i) {
        const bool female = random.Chance(60);
        const QString vorname = female ? random.Pick(femaleNames) : random.Pick(maleNames);
        const QString nachname = surnames[i % surnames.size()];
        const Town &town = towns[random.Below(int(std::size(towns)))];
        // Lower-casing comes first, so only the small umlauts need replacing: Jörg Öztürk gives
        // joerg.oeztuerk, and the apostrophe in D'Angelo simply disappears.
        const QString email = QStringLiteral("%1.%2@example.de")
                                  .arg(vorname.toLower(), nachname.toLower())
                                  .replace(QStringLiteral("'"), QString())
                                  .replace(QStringLiteral("ü"), QStringLiteral("ue"))
                                  .replace(QStringLiteral("ö"), QStringLiteral("oe"))
                                  .replace(QStringLiteral("ä"), QStringLiteral("ae"))
                                  .replace(QStringLiteral("ß"), QStringLiteral("ss"));
        // The area part lies between 0300 and 0899, and the number has six digits.
        const QString tel = QStringLiteral("0%1 %2").arg(300 + random.Below(600)).arg(100000 + random.Below(899999));
        // The first arg call fills %1 to %9 in one step, the second %10 and %11. Text from the
        // first call is scanned again by the second, so those values must not contain a percent
        // sign followed by a digit. One exhibitor in five or so gets a fax number, which is the
        // phone number with its last digit set to 9.
        const QString sql =
            QStringLiteral("INSERT INTO Aussteller (anrede,vorname,nachname,strasse,hausnummer,plz,ort,land,tel,fax,"
                           "email,verein,active) VALUES (%1,%2,%3,%4,%5,%6,%7,'Deutschland',%8,%9,%10,%11,'J')")
                .arg(quote(female ? QStringLiteral("Frau") : QStringLiteral("Herr")), quote(vorname), quote(nachname),
                     quote(random.Pick(streets)),
                     quote(QString::number(1 + random.Below(120)) +
                           (random.Chance(15) ? QStringLiteral("a") : QString())),
                     quote(QString::fromLatin1(town.plz)), quote(QString::fromUtf8(town.ort)), quote(tel),
                     quote(random.Chance(20) ? tel.left(tel.size() - 1) + QStringLiteral("9") : QString()))
                .arg(quote(email), quote(random.Pick(clubs)));
        if (!db.execSQL(sql))
            return false;
        const int id = lastKey(db, QStringLiteral("Aussteller"), QStringLiteral("AusstellerID"));
        people.append({id, QStringLiteral("%1 %2").arg(vorname, nachname)});
        ++summary.Aussteller;
    }

    // Cats, each belonging to one exhibitor (through the registrations below).
    QList<QList<Cat>> catsOf(people.size());
    // Counts the cats of all exhibitors together, to cap the total at 100.
    int catNumber = 0;
    for (int p = 0; p < people.size(); ++p) {
        // Indexes 8, 17, 26 and 35 get no cat; the others get one to five. The registration loop
        // repeats this test to recognise them.
        const int count = p % 9 == 8 ? 0 : 1 + random.Below(5); // some exhibitors show no cat yet
        // Once 100 cats exist, the remaining exhibitors stay without any and are later skipped.
        for (int k = 0; k < count && catNumber < 100; ++k, ++catNumber) {
            // Each of M, m, W and w appears twice and X once, so about one entry in nine is a
            // litter.
            static const QString sexes = QStringLiteral("MmWwXMWmw");
            const QString sex = sexes.at(random.Below(int(sexes.size())));
            // Ages from three months to twelve years at the coming show.
            const QDate born = next.addDays(-(90 + random.Below(12 * 365)));
            // Litters and cats younger than ten months at the coming show get no title, which fits
            // the age limits in classesFor.
            const QString title = sex == u"X" || born > next.addMonths(-10) ? QString() : random.Pick(titles);
            const QString name = random.Pick(catNames) + QLatin1Char(' ') + random.Pick(catteries);
            const QString breed = random.Pick(breeds);
            // The breeder is the exhibitor in about 70 percent of cases, otherwise a random
            // person, who may be the same one. The studbook number ends in the two-digit birth
            // year, padded with a zero: 2005 gives 05.
            const QString sql =
                QStringLiteral("INSERT INTO Tiere (tiername,titel,geburtsdatum,rasse,fellfarbe,geschlecht,augenfarbe,"
                               "zuechter,zuchtbuchnummer,chipnummer,vater,mutter) VALUES "
                               "(%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,%11,%12)")
                    .arg(quote(name), quote(title), dateLiteral(born), quote(breed), quote(random.Pick(colours)),
                         quote(sex), quote(random.Pick(eyes)),
                         quote(random.Chance(70) ? people[p].zuechter : random.Pick(people).zuechter))
                    .arg(quote(QStringLiteral("DEKZV %1/%2")
                                   .arg(10000 + random.Below(89999))
                                   .arg(born.year() % 100, 2, 10, QLatin1Char('0'))),
                         quote(random.Chance(85) ? QStringLiteral("276098100%1").arg(100000 + random.Below(899999))
                                                 : QString()),
                         quote(random.Pick(catNames) + QLatin1Char(' ') + random.Pick(catteries)),
                         quote(random.Pick(catNames) + QLatin1Char(' ') + random.Pick(catteries)));
            if (!db.execSQL(sql))
                return false;
            // A cat counts as a champion when it was given a title; classesFor uses this to choose
            // among the champion classes.
            catsOf[p].append(
                {lastKey(db, QStringLiteral("Tiere"), QStringLiteral("TierID")), sex, born, !title.isEmpty()});
            ++summary.Tiere;
        }
    }

    // Registrations: every exhibitor with cats at the coming show, about a third at last year's.
    auto classesFor = [&](const Cat &cat, const QDate &showDate) {
        // Holds ClassIndex values, not database keys: usually one class, sometimes two, or none.
        QList<int> result;
        // Counts calendar months and ignores the day, so a cat born on 31 May has 6 months on 1
        // November. The first matching test below wins: a neutered cat of 130 months goes to the
        // veterans, not to the neuter class, and a title only matters for an unneutered adult.
        const int months = (showDate.year() - cat.born.year()) * 12 + showDate.month() - cat.born.month();
        if (cat.sex == u"X")
            result << Wurf;
        else if (months < 6)
            result << Juengsten;
        else if (months < 10)
            result << Jugend;
        else if (months >= 120)
            result << Veteranen;
        else if (cat.sex == u"m" || cat.sex == u"w")
            result << KastratenOffene;
        else if (cat.champion)
            result << ClassIndex(Ehrenklasse + random.Below(5));
        else
            result << (random.Chance(80) ? Offene : Novizen);
        // The control class is added to the class found above, not put in its place.
        if (random.Chance(10))
            result << Kontroll;
        if (random.Chance(3))
            result.clear(); // not yet assigned
        return result;
    };

    int cage = 1;
    for (int s = 0; s < 2; ++s) {
        const Show &show = shows[s];
        const bool coming = s == 1;
        // Cage numbers start again at 1 for each show.
        cage = 1;
        for (int p = 0; p < people.size(); ++p) {
            // A copy, because the past show removes young cats from it while the coming show still
            // needs the full list.
            QList<Cat> cats = catsOf[p];
            if (!coming) {
                // Every third exhibitor, 12 of the 36, is considered for the past show.
                if (p % 3 != 0)
                    continue;
                // Last year only the older cats came.
                cats.erase(std::remove_if(cats.begin(), cats.end(),
                                          [&](const Cat &c) { return c.born > show.datum.addMonths(-4); }),
                           cats.end());
            }
            // Exhibitors without cats are skipped, except those deliberately left without any:
            // they get a registration for the coming show that contains no cat.
            if (cats.isEmpty() && !(coming && p % 9 == 8))
                continue;
            int doubles = 0;
            int singles = int(cats.size());
            // Two of the cats share one double cage and the rest sit singly, so three cats need
            // one double and one single cage. There is at most one double cage per registration.
            if (cats.size() >= 2 && random.Chance(40)) {
                doubles = 1;
                singles -= 2;
            }
            // Three cats with one double cage cost 47.50 + 75.00 + 5.00 = 127.50; in three single
            // cages they cost 147.50. The 5.00 is charged once per registration, and a
            // registration without cats costs nothing.
            const double preis = singles * 47.5 + doubles * 75.0 + (cats.isEmpty() ? 0.0 : 5.0);
            // Falls 40 to 11 days before the show, between 08:00:00 and 19:59:59.
            const QDateTime angelegt(show.datum.addDays(-40 + random.Below(30)),
                                     QTime(8 + random.Below(12), random.Below(60), random.Below(60)));
            // The price is formatted with QString::number, which writes a decimal point in every
            // locale; a comma would split the value in the SQL list.
            if (!db.execSQL(QStringLiteral("INSERT INTO Meldungen (ausstellerid,ausstellungid,einzelkaefige,"
                                           "doppelkaefige,preis,letzteaenderung,angelegtam,meldebestaetigungdruck) "
                                           "VALUES (%1,%2,%3,%4,%5,{ts '1900-01-01 00:00:00'},%6,"
                                           "{ts '1901-01-01 00:00:00'})")
                                .arg(people[p].id)
                                .arg(show.id)
                                .arg(singles)
                                .arg(doubles)
                                .arg(QString::number(preis, 'f', 2), timestampLiteral(angelegt))))
                return false;
            const int meldungId = lastKey(db, QStringLiteral("Meldungen"), QStringLiteral("MeldungID"));
            ++summary.Meldungen;

            for (int k = 0; k < cats.size(); ++k) {
                const Cat &cat = cats[k];
                // Cage numbers are text: plain numbers, some with letters, a few in a separate row "A".
                QString sa = QString::number(cage);
                // Cage 10 becomes 10a and cage 20 becomes 20B, while 17 becomes A1 and 34 becomes
                // A2. The test for tens comes first, so a multiple of both 10 and 17 would get a
                // letter suffix.
                if (cage % 10 == 0)
                    sa += cage % 20 == 0 ? QStringLiteral("B") : QStringLiteral("a");
                else if (cage % 17 == 0)
                    sa = QStringLiteral("A%1").arg(cage / 17);
                ++cage;
                const bool saturdayOnly = random.Chance(12);
                // Empty for a cat shown on Saturday only, otherwise mostly the same cage as on
                // Saturday. The other cats move to a number above 200, which cannot clash with the
                // Saturday numbers because a show has at most 100 cats. The counter has already
                // advanced here: Saturday cage 5 gives 206.
                const QString so = saturdayOnly ? QString() : (random.Chance(85) ? sa : QString::number(cage + 200));
                // Worked out from the date of this show, so a cat can be in a youth class at one
                // show and an adult class at the other.
                const QList<int> klassen = classesFor(cat, show.datum);
                QStringList names;
                for (int c : klassen)
                    names << classNames[c];
                // The class names are stored here as text and again as link rows below. Both come
                // from klassen and must agree; a cat without a class gets the placeholder text and
                // no link row.
                const QString ausklassen =
                    names.isEmpty() ? QStringLiteral(" - keine - ") : names.join(QStringLiteral(", "));
                if (!db.execSQL(QStringLiteral("INSERT INTO TierMeldungen (tierid,meldungid,samstag,sonntag,ausklassen,"
                                               "kaefignrsa,kaefignrso) VALUES (%1,%2,'J',%3,%4,%5,%6)")
                                    .arg(cat.id)
                                    .arg(meldungId)
                                    .arg(quote(saturdayOnly ? QStringLiteral("N") : QStringLiteral("J")),
                                         quote(ausklassen), quote(sa), quote(so))))
                    return false;
                const int tierMeldungId = lastKey(db, QStringLiteral("TierMeldungen"), QStringLiteral("TierMeldungID"));
                ++summary.TierMeldungen;
                // classIds turns the position in classDefs into the key the database generated for
                // that class.
                for (int c : klassen) {
                    if (!db.execSQL(QStringLiteral("INSERT INTO TierMeldungAusklassen(AUSKLASSEID,TierMeldungID) "
                                                   "VALUES(%1,%2)")
                                        .arg(classIds[c])
                                        .arg(tierMeldungId)))
                        return false;
                    ++summary.KlassenLinks;
                }
            }
        }
    }
    // Reached only when every insert has succeeded, so the counters in summary are complete.
    return true;
}
