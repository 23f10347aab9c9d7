/*
 * Keeps a cat's registration together across its own row, the owned cat object and the class links
 * in a separate table. Loading goes from the row to the cat and then to the links, since both
 * later steps need keys from the row. Saving first copies the cat's key and the class text into
 * columns, then writes the row, then the links. The cat itself is not saved here, so it needs its
 * key beforehand.
 */
#include "records/tiermeldung.h"

#include "records/optionen.h"
#include "data/zradotable.h"
#include "records/ausklassenliste.h"

TTierMeldung::TTierMeldung(TAusSteller *aussteller)
    : TSqlObj(Optionen.DB(), QStringLiteral("TierMeldungID"), QStringLiteral("TierMeldungen")),
      m_tier(std::make_unique<TTier>()), m_aussteller(aussteller)
{
    AddField(QStringLiteral("TierID"), sqlInteger, QStringLiteral("-1"));
    AddField(QStringLiteral("MeldungID"), sqlInteger, QStringLiteral("-1"));
    AddField(QStringLiteral("Samstag"), sqlText, QStringLiteral("J"));
    AddField(QStringLiteral("Sonntag"), sqlText, QStringLiteral("J"));
    AddField(QStringLiteral("Ausklassen"), sqlText);
    AddField(QStringLiteral("KaefigNrSa"), sqlText);
    AddField(QStringLiteral("KaefigNrSo"), sqlText);
}

TTierMeldung::~TTierMeldung() = default;

void TTierMeldung::SetTier(std::unique_ptr<TTier> tier)
{
    // References taken from Tier() earlier become invalid with the old cat. The column TierID
    // keeps its value until Save copies the new cat's key.
    m_tier = tier ? std::move(tier) : std::make_unique<TTier>();
}

int TTierMeldung::TierID() const
{
    return IntValue(QStringLiteral("TierID"));
}

int TTierMeldung::MeldungID() const
{
    return IntValue(QStringLiteral("MeldungID"));
}

QString TTierMeldung::KlassenText() const
{
    if (Klassen.isEmpty())
        return QStringLiteral(" - keine - ");
    QStringList names;
    for (const int key : Klassen) {
        const TAusKlasse *klasse = Optionen.AusKlassen().FindByID(key);
        // A class removed from the database by other means shows its key.
        names << (klasse ? klasse->Bez() : QStringLiteral("#%1").arg(key));
    }
    return names.join(QStringLiteral(", "));
}

void TTierMeldung::Clear()
{
    TSqlObj::Clear();
    m_tier->Clear();
    Klassen.clear();
}

bool TTierMeldung::LoadFromRecordset(TRecordset &rs)
{
    if (!TSqlObj::LoadFromRecordset(rs))
        return false;
    // A negative key would make the cat's Load clear the object without reading a row, so it is
    // refused here.
    if (TierID() < 0) {
        LastError = QStringLiteral("Ungültiges Tier!");
        return false;
    }
    if (!m_tier->Load(TierID())) {
        LastError = m_tier->LastError;
        return false;
    }
    std::unique_ptr<TRecordset> links = OpenSQL(
        QStringLiteral("Select AusKlasseID from TierMeldungAusKlassen where TierMeldungID=") + QString::number(ID));
    if (!links)
        return false;
    Klassen.clear();
    bool result = true;
    // Opening reports failure as a null pointer, but reading can throw EDatabaseError. That
    // becomes LastError, Close still runs, and keys read before it stay in Klassen.
    try {
        while (!links->Eof()) {
            Klassen.append(links->Fields().Item(0).AsInteger());
            links->MoveNext();
        }
    } catch (const EDatabaseError &e) {
        LastError = ClassName() + QStringLiteral(" ID=") + QString::number(ID) +
                    QStringLiteral(" Fehler beim Lesen von Feld ausklasseid\r\n") + e.Message();
        result = false;
    }
    links->Close();
    return result;
}

bool TTierMeldung::Save()
{
    // Must precede the checks, because TierID() reads the column: a cat without a stored row has
    // ID -1 and ends in "Tier fehlt".
    SetValue(QStringLiteral("TierID"), QString::number(m_tier->ID));
    SetValue(QStringLiteral("Ausklassen"), KlassenText());
    if (TierID() < 0) {
        LastError = QStringLiteral("Tier fehlt");
        return false;
    }
    if (MeldungID() < 0) {
        LastError = QStringLiteral("Meldung fehlt");
        return false;
    }
    if (!TSqlObj::Save())
        return false;
    // Comes after the base Save because a new row gets its key there. The links are replaced as a
    // whole: with ID 12 and Klassen 3 and 5, the links of 12 are deleted, then (3,12) and (5,12)
    // inserted.
    if (!execSQL(QStringLiteral("Delete from TierMeldungAusklassen where TierMeldungID=") + QString::number(ID)))
        return false;
    for (const int key : std::as_const(Klassen)) {
        if (!execSQL(QStringLiteral("INSERT INTO TierMeldungAusklassen(AUSKLASSEID,TierMeldungID) VALUES(") +
                     QString::number(key) + QLatin1Char(',') + QString::number(ID) + QLatin1Char(')')))
            return false;
    }
    return true;
}

bool TTierMeldung::Delete(int id)
{
    if (!TSqlObj::Delete(id))
        return false;
    // The links of the row just deleted; callers pass the object's own key.
    return execSQL(QStringLiteral("Delete from TierMeldungAusklassen where TierMeldungID=") + QString::number(id));
}
