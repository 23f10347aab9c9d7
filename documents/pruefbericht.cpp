#include "documents/pruefbericht.h"

#include "data/recordset.h"
#include "data/zradotable.h"
#include "documents/documentfields.h"
#include "records/ausstellung.h"

#include <QHash>
#include <QMap>
#include <memory>

using DocumentFields::AusstellerName;
using DocumentFields::Text;

namespace {

const char *const TierMeldungenSql =
    "Select TierMeldungen.TierMeldungID TierMeldungID, Tiere.TierName TierName, Tiere.Geburtsdatum Geburtsdatum, "
    "TierMeldungen.Samstag Samstag, TierMeldungen.Sonntag Sonntag, TierMeldungen.KaefigNrSa KaefigNrSa, "
    "TierMeldungen.KaefigNrSo KaefigNrSo, Aussteller.Vorname Vorname, Aussteller.Nachname Nachname, "
    "(Select count(*) from TiermeldungAusklassen where "
    "TiermeldungAusklassen.TierMeldungID=TierMeldungen.TierMeldungID) Klassen "
    "from ((Aussteller inner join Meldungen on Aussteller.AusstellerID=Meldungen.AusstellerID) "
    "inner join TierMeldungen on TierMeldungen.MeldungID=Meldungen.MeldungID) "
    "inner join Tiere on TierMeldungen.TierID=Tiere.TierID "
    "where Meldungen.AusstellungID=%1 "
    "order by Aussteller.Nachname, Aussteller.Vorname, Tiere.TierName, TierMeldungen.TierMeldungID";

const char *const InaktiveKlassenSql =
    "Select Tiere.TierName TierName, Aussteller.Vorname Vorname, Aussteller.Nachname Nachname, AusKlassen.Bez Klasse "
    "from ((((Aussteller inner join Meldungen on Aussteller.AusstellerID=Meldungen.AusstellerID) "
    "inner join TierMeldungen on TierMeldungen.MeldungID=Meldungen.MeldungID) "
    "inner join Tiere on TierMeldungen.TierID=Tiere.TierID) "
    "inner join TiermeldungAusklassen on TiermeldungAusklassen.TierMeldungID=TierMeldungen.TierMeldungID) "
    "inner join AusKlassen on AusKlassen.AusKlasseID=TiermeldungAusklassen.AusKlasseID "
    "where Meldungen.AusstellungID=%1 and isnull(AusKlassen.active,'N')<>'J' "
    "order by Aussteller.Nachname, Aussteller.Vorname, Tiere.TierName, AusKlassen.Bez";

const char *const AnschriftenSql =
    "Select Aussteller.Vorname Vorname, Aussteller.Nachname Nachname, Aussteller.Strasse Strasse, "
    "Aussteller.PLZ PLZ, Aussteller.Ort Ort from Aussteller inner join Meldungen on "
    "Aussteller.AusstellerID=Meldungen.AusstellerID where Meldungen.AusstellungID=%1 and "
    "(isnull(Aussteller.Strasse,'')='' or isnull(Aussteller.PLZ,'')='' or isnull(Aussteller.Ort,'')='') "
    "order by Aussteller.Nachname, Aussteller.Vorname";

const char *const LeereMeldungenSql =
    "Select Aussteller.Vorname Vorname, Aussteller.Nachname Nachname from Meldungen inner join Aussteller on "
    "Aussteller.AusstellerID=Meldungen.AusstellerID where Meldungen.AusstellungID=%1 and not exists "
    "(Select * from TierMeldungen where TierMeldungen.MeldungID=Meldungen.MeldungID) "
    "order by Aussteller.Nachname, Aussteller.Vorname";

QString Katze(const QString &name, const QString &aussteller)
{
    return QStringLiteral("Katze \u201E%1\u201C (%2)").arg(name, aussteller);
}

/** One cat registration as the checks need it. */
struct TGemeldeteKatze
{
    QString Katze;
    QString Name;
    bool Samstag = false;
    bool Sonntag = false;
    QString KaefigSa;
    QString KaefigSo;
};

} // namespace

QString TPruefBefund::Zeile() const
{
    return Betrifft + QStringLiteral(": ") + Problem + QStringLiteral(" \u2013 ") + Abhilfe;
}

bool TPruefung::Run(int ausstellungID)
{
    Befunde.clear();
    LastError.clear();
    try {
        return CheckTierMeldungen(ausstellungID) && CheckInaktiveKlassen(ausstellungID) &&
               CheckAnschriften(ausstellungID) && CheckLeereMeldungen(ausstellungID);
    } catch (const EDatabaseError &error) {
        LastError = error.Message();
        return false;
    }
}

bool TPruefung::CheckTierMeldungen(int ausstellungID)
{
    const std::unique_ptr<TRecordset> rs =
        m_db.OpenSQLReadOnly(QString::fromLatin1(TierMeldungenSql).arg(ausstellungID));
    if (!rs) {
        LastError = m_db.LastError;
        return false;
    }
    std::vector<TGemeldeteKatze> katzen;
    std::vector<TPruefBefund> ohneKlasse;
    std::vector<TPruefBefund> ohneTag;
    std::vector<TPruefBefund> ohneGeburtsdatum;
    while (!rs->Eof()) {
        TGemeldeteKatze katze;
        katze.Name = Text(*rs, "TierName");
        katze.Katze = Katze(katze.Name, AusstellerName(*rs));
        katze.Samstag = Text(*rs, "Samstag").compare(QLatin1String("J"), Qt::CaseInsensitive) == 0;
        katze.Sonntag = Text(*rs, "Sonntag").compare(QLatin1String("J"), Qt::CaseInsensitive) == 0;
        katze.KaefigSa = Text(*rs, "KaefigNrSa");
        katze.KaefigSo = Text(*rs, "KaefigNrSo");
        if (rs->Fields().Item(QStringLiteral("Klassen")).AsInteger() == 0)
            ohneKlasse.push_back(
                {katze.Katze, QStringLiteral("keine Ausstellungsklasse angekreuzt"),
                 QStringLiteral("in der Meldung des Ausstellers bei der Katze eine Klasse ankreuzen")});
        if (!katze.Samstag && !katze.Sonntag)
            ohneTag.push_back({katze.Katze, QStringLiteral("weder für Samstag noch für Sonntag gemeldet"),
                               QStringLiteral("in der Meldung bei der Katze einen Tag ankreuzen oder die Katze "
                                              "aus der Meldung entfernen")});
        if (rs->Fields().Item(QStringLiteral("Geburtsdatum")).IsNull())
            ohneGeburtsdatum.push_back(
                {katze.Katze,
                 QStringLiteral("kein Geburtsdatum (Urkunde und Meldebestätigung lassen sich so nicht "
                                "drucken)"),
                 QStringLiteral("bei der Katze das Geburtsdatum eintragen")});
        katzen.push_back(std::move(katze));
        rs->MoveNext();
    }

    // The same cage number twice on one day; cats not shown that day keep no cage.
    for (const bool sonntag : {false, true}) {
        QMap<QString, std::vector<const TGemeldeteKatze *>> kaefige;
        for (const TGemeldeteKatze &katze : katzen) {
            const QString &nummer = sonntag ? katze.KaefigSo : katze.KaefigSa;
            if ((sonntag ? katze.Sonntag : katze.Samstag) && !nummer.isEmpty())
                kaefige[nummer.toUpper()].push_back(&katze);
        }
        const QString tag = sonntag ? QStringLiteral("Sonntag") : QStringLiteral("Samstag");
        for (const TGemeldeteKatze &katze : katzen) {
            const QString &nummer = sonntag ? katze.KaefigSo : katze.KaefigSa;
            if (!(sonntag ? katze.Sonntag : katze.Samstag) || nummer.isEmpty())
                continue;
            const std::vector<const TGemeldeteKatze *> &gleiche = kaefige.value(nummer.toUpper());
            if (gleiche.size() < 2)
                continue;
            QStringList andere;
            for (const TGemeldeteKatze *other : gleiche) {
                if (other != &katze)
                    andere << other->Katze;
            }
            Befunde.push_back({katze.Katze,
                               QStringLiteral("Käfig-Nr. %1 am %2 doppelt vergeben (auch: %3)")
                                   .arg(nummer, tag, andere.join(QStringLiteral("; "))),
                               QStringLiteral("in der Meldung die Käfignummer für %1 ändern").arg(tag)});
        }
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

bool TPruefung::CheckLeereMeldungen(int ausstellungID)
{
    const std::unique_ptr<TRecordset> rs =
        m_db.OpenSQLReadOnly(QString::fromLatin1(LeereMeldungenSql).arg(ausstellungID));
    if (!rs) {
        LastError = m_db.LastError;
        return false;
    }
    while (!rs->Eof()) {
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
    TPruefung pruefung(Connection());
    if (!pruefung.Run(Ausstellung->ID)) {
        ErrorText = pruefung.LastError;
        return false;
    }
    int nr = 0;
    for (const TPruefBefund &befund : pruefung.Befunde) {
        auto row = std::make_unique<TPlxDataRow>();
        row->ValueByName(QStringLiteral("Nr")).Text = QString::number(++nr);
        row->ValueByName(QStringLiteral("Betrifft")).Text = befund.Betrifft;
        row->ValueByName(QStringLiteral("Problem")).Text = befund.Problem;
        row->ValueByName(QStringLiteral("Abhilfe")).Text = befund.Abhilfe;
        Rows.push_back(std::move(row));
    }
    AfterLoad();
    return true;
}

bool TPruefPrintData::CustomValue(const QString &name, QString &text)
{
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
