#include "documents/pruefbericht.h"

#include "data/recordset.h"
#include "data/zradotable.h"
#include "documents/documentfields.h"
#include "records/ausstellung.h"

#include <QHash>
#include <QSet>
#include <memory>

using DocumentFields::AusstellerName;
using DocumentFields::Text;

namespace {

// The classes are counted in a subquery because a join would drop the very cats that have no
// class. The sort order carries through to the findings, and the key at its end keeps the order
// fixed for cats and exhibitors with equal names.
const char *const TierMeldungenSql =
    "Select TierMeldungen.TierMeldungID TierMeldungID, Tiere.TierID TierID, Tiere.TierName TierName, "
    "Tiere.Geburtsdatum Geburtsdatum, "
    "TierMeldungen.Samstag Samstag, TierMeldungen.Sonntag Sonntag, TierMeldungen.KaefigNrSa KaefigNrSa, "
    "TierMeldungen.KaefigNrSo KaefigNrSo, Aussteller.Vorname Vorname, Aussteller.Nachname Nachname, "
    "(Select count(*) from TiermeldungAusklassen where "
    "TiermeldungAusklassen.TierMeldungID=TierMeldungen.TierMeldungID) Klassen "
    "from ((Aussteller inner join Meldungen on Aussteller.AusstellerID=Meldungen.AusstellerID) "
    "inner join TierMeldungen on TierMeldungen.MeldungID=Meldungen.MeldungID) "
    "inner join Tiere on TierMeldungen.TierID=Tiere.TierID "
    "where Meldungen.AusstellungID=%1 "
    "order by Aussteller.Nachname, Aussteller.Vorname, Tiere.TierName, TierMeldungen.TierMeldungID";

// Without isnull, a class whose active column is NULL would be missed, as comparing NULL with 'J'
// is not true in SQL. A cat entered in two inactive classes gives two rows.
const char *const InaktiveKlassenSql =
    "Select Tiere.TierName TierName, Aussteller.Vorname Vorname, Aussteller.Nachname Nachname, AusKlassen.Bez Klasse "
    "from ((((Aussteller inner join Meldungen on Aussteller.AusstellerID=Meldungen.AusstellerID) "
    "inner join TierMeldungen on TierMeldungen.MeldungID=Meldungen.MeldungID) "
    "inner join Tiere on TierMeldungen.TierID=Tiere.TierID) "
    "inner join TiermeldungAusklassen on TiermeldungAusklassen.TierMeldungID=TierMeldungen.TierMeldungID) "
    "inner join AusKlassen on AusKlassen.AusKlasseID=TiermeldungAusklassen.AusKlasseID "
    "where Meldungen.AusstellungID=%1 and isnull(AusKlassen.active,'N')<>'J' "
    "order by Aussteller.Nachname, Aussteller.Vorname, Tiere.TierName, AusKlassen.Bez";

// isnull lets one comparison catch both a NULL and an empty column. One missing part is enough to
// select the exhibitor; CheckAnschriften then works out which parts they are.
const char *const AnschriftenSql =
    "Select Aussteller.Vorname Vorname, Aussteller.Nachname Nachname, Aussteller.Strasse Strasse, "
    "Aussteller.PLZ PLZ, Aussteller.Ort Ort from Aussteller inner join Meldungen on "
    "Aussteller.AusstellerID=Meldungen.AusstellerID where Meldungen.AusstellungID=%1 and "
    "(isnull(Aussteller.Strasse,'')='' or isnull(Aussteller.PLZ,'')='' or isnull(Aussteller.Ort,'')='') "
    "order by Aussteller.Nachname, Aussteller.Vorname";

// Grouping by the key keeps namesakes apart: two exhibitors of the same name with one registration
// each count 1 and are not reported. The names are grouped as well because SQL Server demands it
// of selected columns outside an aggregate.
const char *const DoppelteMeldungenSql =
    "Select Aussteller.Vorname Vorname, Aussteller.Nachname Nachname, count(*) Anzahl from Meldungen inner join "
    "Aussteller on Aussteller.AusstellerID=Meldungen.AusstellerID where Meldungen.AusstellungID=%1 "
    "group by Aussteller.AusstellerID, Aussteller.Vorname, Aussteller.Nachname having count(*)>1 "
    "order by Aussteller.Nachname, Aussteller.Vorname, Aussteller.AusstellerID";

// These registrations never show up in TierMeldungenSql, whose inner join needs at least one cat,
// so they take a query of their own.
const char *const LeereMeldungenSql =
    "Select Aussteller.Vorname Vorname, Aussteller.Nachname Nachname from Meldungen inner join Aussteller on "
    "Aussteller.AusstellerID=Meldungen.AusstellerID where Meldungen.AusstellungID=%1 and not exists "
    "(Select * from TierMeldungen where TierMeldungen.MeldungID=Meldungen.MeldungID) "
    "order by Aussteller.Nachname, Aussteller.Vorname";

} // namespace

QStringList TPruefung::Queries(int ausstellungID)
{
    QStringList queries;
    for (const char *sql :
         {TierMeldungenSql, InaktiveKlassenSql, AnschriftenSql, DoppelteMeldungenSql, LeereMeldungenSql})
        queries << QString::fromLatin1(sql).arg(ausstellungID);
    return queries;
}

namespace {

QString Katze(const QString &name, const QString &aussteller)
{
    // The two-argument arg replaces both markers in one pass, so a cat name that happens to
    // contain "%2" is not filled with the exhibitor.
    return QStringLiteral("Katze \u201E%1\u201C (%2)").arg(name, aussteller);
}

/** One cat registration as the checks need it. */
struct TGemeldeteKatze
{
    // Identifies the cat, not its registration: two entries with the same value mean the cat was
    // entered twice.
    int TierID = 0;
    QString Aussteller;
    // The finished label from Katze(), with name and exhibitor, as the findings print it.
    QString Katze;
    QString Name;
    bool Samstag = false;
    bool Sonntag = false;
    // The cage numbers are trimmed but keep their case; empty stands for NULL or blank.
    QString KaefigSa;
    QString KaefigSo;
};

} // namespace

QString TPruefBefund::OhneGeburtsdatumText()
{
    return QStringLiteral("kein Geburtsdatum (so lassen sich der Katalog, die Urkunde, die Meldebestätigung, die "
                          "tierärztliche Einlasskontrolle und alle Meldebestätigungen nicht drucken)");
}

QString TPruefBefund::Zeile() const
{
    return Betrifft + QStringLiteral(": ") + Problem + QStringLiteral(" \u2013 ") + Abhilfe;
}

bool TPruefung::Run(int ausstellungID)
{
    // Cleared first, so a second run on the same object does not add to the findings of the first.
    Befunde.clear();
    LastError.clear();
    try {
        // && stops at the first check that returns false, which leaves that check's message in
        // LastError. Findings made before it stay in Befunde, so the list is complete only when
        // Run returns true.
        return CheckTierMeldungen(ausstellungID) && CheckInaktiveKlassen(ausstellungID) &&
               CheckAnschriften(ausstellungID) && CheckDoppelteMeldungen(ausstellungID) &&
               CheckLeereMeldungen(ausstellungID);
    } catch (const EDatabaseError &error) {
        // An EDatabaseError thrown while rows are read ends up as the same false and LastError as
        // a query that fails to open. Other exceptions pass through to the caller.
        LastError = error.Message();
        return false;
    }
}

bool TPruefung::CheckTierMeldungen(int ausstellungID)
{
    // The cat registrations go through once, as they are read.
    const std::unique_ptr<TRowReader> rows = m_db.OpenReader(QString::fromLatin1(TierMeldungenSql).arg(ausstellungID));
    if (!rows) {
        LastError = m_db.LastError;
        return false;
    }
    std::vector<TGemeldeteKatze> katzen;
    std::vector<TPruefBefund> ohneKlasse;
    std::vector<TPruefBefund> ohneTag;
    std::vector<TPruefBefund> ohneGeburtsdatum;
    QSet<int> ohneGeburtsdatumGemeldet;
    // The columns are looked up once, not in every row of a big show.
    const int tierID = rows->Column(QStringLiteral("TierID"));
    const int tierName = rows->Column(QStringLiteral("TierName"));
    const int vorname = rows->Column(QStringLiteral("Vorname"));
    const int nachname = rows->Column(QStringLiteral("Nachname"));
    const int samstagSpalte = rows->Column(QStringLiteral("Samstag"));
    const int sonntagSpalte = rows->Column(QStringLiteral("Sonntag"));
    const int kaefigSa = rows->Column(QStringLiteral("KaefigNrSa"));
    const int kaefigSo = rows->Column(QStringLiteral("KaefigNrSo"));
    const int klassen = rows->Column(QStringLiteral("Klassen"));
    const int geburtsdatum = rows->Column(QStringLiteral("Geburtsdatum"));
    const auto text = [&rows](int column) { return rows->Text(column).trimmed(); };
    while (rows->Next()) {
        TGemeldeteKatze katze;
        katze.TierID = rows->Integer(tierID);
        katze.Name = text(tierName);
        katze.Aussteller = AusstellerName(text(vorname), text(nachname));
        katze.Katze = Katze(katze.Name, katze.Aussteller);
        katze.Samstag = text(samstagSpalte).compare(QLatin1String("J"), Qt::CaseInsensitive) == 0;
        katze.Sonntag = text(sonntagSpalte).compare(QLatin1String("J"), Qt::CaseInsensitive) == 0;
        katze.KaefigSa = text(kaefigSa);
        katze.KaefigSo = text(kaefigSo);
        if (rows->Integer(klassen, 0) == 0)
            ohneKlasse.push_back(
                {katze.Katze, QStringLiteral("keine Ausstellungsklasse angekreuzt"),
                 QStringLiteral("in der Meldung des Ausstellers bei der Katze eine Klasse ankreuzen")});
        if (!katze.Samstag && !katze.Sonntag)
            ohneTag.push_back({katze.Katze, QStringLiteral("weder für Samstag noch für Sonntag gemeldet"),
                               QStringLiteral("in der Meldung bei der Katze einen Tag ankreuzen oder die Katze "
                                              "aus der Meldung entfernen")});
        // The birth date belongs to the cat: a cat entered twice is named once.
        if (rows->IsNull(geburtsdatum) && !ohneGeburtsdatumGemeldet.contains(katze.TierID)) {
            ohneGeburtsdatumGemeldet.insert(katze.TierID);
            ohneGeburtsdatum.push_back({katze.Katze, TPruefBefund::OhneGeburtsdatumText(),
                                        QStringLiteral("bei der Katze das Geburtsdatum eintragen")});
        }
        katzen.push_back(std::move(katze));
    }
    if (rows->Failed()) {
        m_db.ReportReadError(*rows);
        LastError = m_db.LastError;
        return false;
    }

    for (const bool sonntag : {false, true}) {
        const QString tag = sonntag ? QStringLiteral("Sonntag") : QStringLiteral("Samstag");
        // Cats sharing a cage that day, in the order of the first cat of each cage. The numbers are read
        // without outer blanks and compared without regard to case, as the catalogue sorts and prints them.
        std::vector<std::vector<const TGemeldeteKatze *>> kaefige;
        QHash<QString, std::size_t> kaefigVon;
        std::vector<TPruefBefund> ohneKaefig;
        for (const TGemeldeteKatze &katze : katzen) {
            if (!(sonntag ? katze.Sonntag : katze.Samstag))
                continue; // a cat not shown that day keeps no cage
            const QString &nummer = sonntag ? katze.KaefigSo : katze.KaefigSa;
            if (nummer.isEmpty()) {
                ohneKaefig.push_back(
                    {katze.Katze,
                     QStringLiteral("für %1 gemeldet, aber ohne Käfig-Nr. (im Katalog stünde sie ohne Nummer)")
                         .arg(tag),
                     QStringLiteral("in der Meldung die Käfignummer für %1 eintragen").arg(tag)});
                continue;
            }
            const QString key = nummer.toUpper();
            const auto found = kaefigVon.constFind(key);
            if (found == kaefigVon.cend()) {
                kaefigVon.insert(key, kaefige.size());
                kaefige.push_back({&katze});
            } else {
                kaefige[*found].push_back(&katze);
            }
        }
        for (const std::vector<const TGemeldeteKatze *> &gleiche : kaefige) {
            if (gleiche.size() < 2)
                continue;
            const TGemeldeteKatze &erste = *gleiche.front();
            const QString &nummer = sonntag ? erste.KaefigSo : erste.KaefigSa;
            QStringList andere;
            for (std::size_t i = 1; i < gleiche.size(); ++i) {
                const QString &andereNummer = sonntag ? gleiche[i]->KaefigSo : gleiche[i]->KaefigSa;
                andere << (andereNummer == nummer
                               ? gleiche[i]->Katze
                               : QStringLiteral("%1 mit \u201E%2\u201C").arg(gleiche[i]->Katze, andereNummer));
            }
            Befunde.push_back({erste.Katze,
                               QStringLiteral("Käfig-Nr. %1 am %2 doppelt vergeben (auch: %3)")
                                   .arg(nummer, tag, andere.join(QStringLiteral("; "))),
                               QStringLiteral("in der Meldung die Käfignummer für %1 ändern").arg(tag)});
        }
        Befunde.insert(Befunde.end(), ohneKaefig.begin(), ohneKaefig.end());
    }

    // The same cat in more than one cat registration of the show, named once.
    std::vector<std::vector<const TGemeldeteKatze *>> tiere;
    QHash<int, std::size_t> tierVon;
    for (const TGemeldeteKatze &katze : katzen) {
        const auto found = tierVon.constFind(katze.TierID);
        if (found == tierVon.cend()) {
            tierVon.insert(katze.TierID, tiere.size());
            tiere.push_back({&katze});
        } else {
            tiere[*found].push_back(&katze);
        }
    }
    for (const std::vector<const TGemeldeteKatze *> &gleiche : tiere) {
        if (gleiche.size() < 2)
            continue;
        QStringList aussteller;
        for (const TGemeldeteKatze *katze : gleiche)
            aussteller << katze->Aussteller;
        Befunde.push_back({gleiche.front()->Katze,
                           QStringLiteral("%1-mal in dieser Ausstellung gemeldet (in den Meldungen von: %2)")
                               .arg(gleiche.size())
                               .arg(aussteller.join(QStringLiteral("; "))),
                           QStringLiteral("die Katze aus allen Meldungen bis auf eine entfernen")});
    }

    for (auto *group : {&ohneKlasse, &ohneTag, &ohneGeburtsdatum})
        Befunde.insert(Befunde.end(), group->begin(), group->end());
    return true;
}

bool TPruefung::CheckInaktiveKlassen(int ausstellungID)
{
    const std::unique_ptr<TRecordset> rs =
        m_db.OpenSQLReadOnly(QString::fromLatin1(InaktiveKlassenSql).arg(ausstellungID));
    if (!rs) {
        LastError = m_db.LastError;
        return false;
    }
    while (!rs->Eof()) {
        // One finding per pair of cat and inactive class, so each class to be changed is named.
        Befunde.push_back(
            {Katze(Text(*rs, "TierName"), AusstellerName(*rs)),
             QStringLiteral("gemeldet in der Klasse \u201E%1\u201C, die nicht mehr aktiv ist").arg(Text(*rs, "Klasse")),
             QStringLiteral("in der Meldung eine aktive Klasse ankreuzen oder die Klasse unter "
                            "Extras/Ausstellungsklassen wieder aktivieren")});
        rs->MoveNext();
    }
    return true;
}

bool TPruefung::CheckAnschriften(int ausstellungID)
{
    const std::unique_ptr<TRecordset> rs = m_db.OpenSQLReadOnly(QString::fromLatin1(AnschriftenSql).arg(ausstellungID));
    if (!rs) {
        LastError = m_db.LastError;
        return false;
    }
    while (!rs->Eof()) {
        QStringList fehlt;
        // Collects each missing part: with a street but neither postcode nor place, the finding
        // reads "es fehlt: PLZ, Ort".
        if (Text(*rs, "Strasse").isEmpty())
            fehlt << QStringLiteral("Straße");
        if (Text(*rs, "PLZ").isEmpty())
            fehlt << QStringLiteral("PLZ");
        if (Text(*rs, "Ort").isEmpty())
            fehlt << QStringLiteral("Ort");
        Befunde.push_back(
            {QStringLiteral("Aussteller ") + AusstellerName(*rs),
             QStringLiteral("Anschrift unvollständig (es fehlt: %1)").arg(fehlt.join(QStringLiteral(", "))),
             QStringLiteral("in der Meldung mit \u201EAussteller korrigieren\u201C die Anschrift "
                            "ergänzen")});
        rs->MoveNext();
    }
    return true;
}

bool TPruefung::CheckDoppelteMeldungen(int ausstellungID)
{
    const std::unique_ptr<TRecordset> rs =
        m_db.OpenSQLReadOnly(QString::fromLatin1(DoppelteMeldungenSql).arg(ausstellungID));
    if (!rs) {
        LastError = m_db.LastError;
        return false;
    }
    while (!rs->Eof()) {
        // Anzahl comes from the query's count(*), which is at least 2 here because of its having
        // clause.
        Befunde.push_back({QStringLiteral("Aussteller ") + AusstellerName(*rs),
                           QStringLiteral("%1 Meldungen in dieser Ausstellung (Gebühren und Meldebestätigungen "
                                          "doppelt)")
                               .arg(rs->Fields().Item(QStringLiteral("Anzahl")).AsInteger()),
                           QStringLiteral("die Katzen in eine der Meldungen übernehmen und die übrigen löschen")});
        rs->MoveNext();
    }
    return true;
}

bool TPruefung::CheckLeereMeldungen(int ausstellungID)
{
    const std::unique_ptr<TRecordset> rs =
        m_db.OpenSQLReadOnly(QString::fromLatin1(LeereMeldungenSql).arg(ausstellungID));
    if (!rs) {
        LastError = m_db.LastError;
        return false;
    }
    while (!rs->Eof()) {
        // The query returns one row per empty registration, so an exhibitor with two of them is
        // named twice.
        Befunde.push_back({QStringLiteral("Meldung von ") + AusstellerName(*rs), QStringLiteral("Meldung ohne Katzen"),
                           QStringLiteral("Katzen in die Meldung eintragen oder die Meldung löschen")});
        rs->MoveNext();
    }
    return true;
}

TPruefPrintData::TPruefPrintData(TAusStellung *ausstellung)
    : TPrintData(QStringLiteral("Prüfbericht"), true, false), Ausstellung(ausstellung)
{
}

bool TPruefPrintData::Load()
{
    // The check lives only as long as this call and reads over the document's own connection. Its
    // findings are copied into the rows, so nothing refers to it afterwards.
    TPruefung pruefung(Connection());
    if (!pruefung.Run(Ausstellung->ID)) {
        ErrorText = pruefung.LastError;
        return false;
    }
    int nr = 0;
    for (const TPruefBefund &befund : pruefung.Befunde) {
        // Each finding gets a row built by hand, as the rows come from the check and not from a
        // query. The names set here are those a template can use as fields.
        auto row = std::make_unique<TPlxDataRow>();
        // Incremented before use, so the first finding is number 1.
        row->ValueByName(QStringLiteral("Nr")).Text = QString::number(++nr);
        row->ValueByName(QStringLiteral("Betrifft")).Text = befund.Betrifft;
        row->ValueByName(QStringLiteral("Problem")).Text = befund.Problem;
        row->ValueByName(QStringLiteral("Abhilfe")).Text = befund.Abhilfe;
        Rows.push_back(std::move(row));
    }
    // Runs only once all rows are in place, and not at all after a failed check. A show without
    // findings still gets here with no rows and counts as loaded.
    AfterLoad();
    return true;
}

bool TPruefPrintData::CustomValue(const QString &name, QString &text)
{
    // The name is converted once and compared with upper-case literals; a new name added in mixed
    // case would never match.
    const QString upper = PlxUpperName(name);
    if (upper == QLatin1String("ANZAHL"))
        text = Rows.empty() ? QStringLiteral("keine") : QString::number(Rows.size());
    else if (upper == QLatin1String("AUSSTELLUNGSBEZEICHNUNG"))
        text = Ausstellung->Bez();
    else if (upper == QLatin1String("AUSSTELLUNGSORT"))
        text = Ausstellung->Beschreibung();
    else
        return TPrintData::CustomValue(name, text);
    return true;
}
