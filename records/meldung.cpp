#include "records/meldung.h"

#include "base/notifier.h"
#include "base/textfunctions.h"
#include "data/transaction.h"
#include "data/zradotable.h"
#include "records/optionen.h"

#include <cmath>
#include <optional>

namespace {

/**
 * Keys, registration links and loaded values a save hands out. When the save
 * is rolled back they are put back, so that the objects do not name rows that
 * no longer exist, and still know the rows as the database holds them.
 */
class TKeySnapshot
{
public:
    explicit TKeySnapshot(TMeldung &meldung) : m_meldung(meldung), m_id(meldung.ID), m_loaded(LoadedValues(meldung))
    {
        for (const auto &tm : meldung.TierMeldungen)
            m_cats.push_back({tm.get(), tm->ID, tm->GetValue(QStringLiteral("MeldungID")), LoadedValues(*tm)});
    }

    void Restore()
    {
        m_meldung.ID = m_id;
        PutBack(m_meldung, m_loaded);
        for (const Cat &cat : m_cats) {
            cat.Object->ID = cat.ID;
            cat.Object->SetValue(QStringLiteral("MeldungID"), cat.MeldungID);
            PutBack(*cat.Object, cat.Loaded);
        }
    }

private:
    struct Cat
    {
        TTierMeldung *Object;
        int ID;
        QString MeldungID;
        QStringList Loaded;
    };

    static QStringList LoadedValues(const TSqlObj &record)
    {
        QStringList values;
        for (int i = 0; i < record.Count(); ++i)
            values << record.Items(i).Loaded;
        return values;
    }

    static void PutBack(TSqlObj &record, const QStringList &values)
    {
        for (int i = 0; i < record.Count(); ++i)
            record.Items(i).Loaded = values.at(i);
    }

    TMeldung &m_meldung;
    int m_id;
    QStringList m_loaded;
    std::vector<Cat> m_cats;
};

// Runs work in a transaction of its own unless one is open already; rolls back
// (and restores the keys) on failure or exception.
template <typename Work> bool InTransaction(TMeldung &meldung, Work work)
{
    TZrADOTable &db = meldung.DB();
    std::optional<TTransaction> trans;
    if (!db.InTransaction()) {
        trans.emplace(db);
        if (!trans->Active()) {
            meldung.LastError = meldung.ClassName() + QStringLiteral(": ") + db.LastError;
            return false;
        }
    }
    TKeySnapshot keys(meldung);
    bool ok = false;
    try {
        ok = work();
    } catch (...) {
        if (trans)
            trans->Rollback();
        keys.Restore();
        throw;
    }
    if (ok && trans && !trans->Commit()) {
        meldung.LastError = meldung.ClassName() + QStringLiteral(": ") + db.LastError;
        ok = false;
    }
    if (!ok) {
        if (trans)
            trans->Rollback();
        keys.Restore();
    }
    return ok;
}

} // namespace

QString DoppelteMeldungText(const TAusSteller &aussteller)
{
    return aussteller.VollerName() +
           QStringLiteral(" ist in dieser Ausstellung bereits gemeldet. Eine zweite Meldung ist nicht möglich; "
                          "bitte ändern Sie die vorhandene Meldung.");
}

QString AufCentGerundet(const QString &amount)
{
    QString text = amount.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return amount;
    // The nudge rounds a typed half cent up although 1.005 is held as 1.00499...
    return QString::number(value + std::copysign(1e-9, value), 'f', 2);
}

TMeldung::TMeldung()
    : TSqlObj(Optionen.DB(), QStringLiteral("MeldungID"), QStringLiteral("Meldungen")),
      m_aussteller(std::make_unique<TAusSteller>())
{
    AddField(QStringLiteral("AusStellerID"), sqlInteger, QStringLiteral("-1"));
    AddField(QStringLiteral("AusStellungID"), sqlInteger, QStringLiteral("-1"));
    AddField(QStringLiteral("EinzelKaefige"), sqlInteger, QStringLiteral("0"));
    AddField(QStringLiteral("DoppelKaefige"), sqlInteger, QStringLiteral("0"));
    // The fee is a decimal column: loaded as "147,5", it must be written back as 147.5.
    AddField(QStringLiteral("Preis"), sqlDecimal, QStringLiteral("0"));
    AddField(QStringLiteral("LetzteAenderung"), sqlDateTime, QStringLiteral("01.01.1900"));
    AddField(QStringLiteral("Angelegtam"), sqlDateTime, DatumZeitText(QDateTime::currentDateTime()));
    AddField(QStringLiteral("MeldeBestaetigungdruck"), sqlDateTime, QStringLiteral("01.01.1901"));
}

TMeldung::~TMeldung() = default;

void TMeldung::Clear()
{
    TSqlObj::Clear();
    TierMeldungen.clear();
    m_aussteller->Clear();
}

bool TMeldung::LoadFromRecordset(TRecordset &rs)
{
    return TSqlObj::LoadFromRecordset(rs) && LadeAussteller() && LadeTierMeldungen();
}

bool TMeldung::LadeAussteller()
{
    if (m_aussteller->Load(IntValue(QStringLiteral("AusStellerID"))))
        return true;
    LastError = m_aussteller->LastError;
    return false;
}

bool TMeldung::LadeTierMeldungen()
{
    TierMeldungen.clear();
    std::unique_ptr<TRecordset> rs = OpenSQL(QStringLiteral("Select * from TierMeldungen where MeldungID=") +
                                             QString::number(ID) + QStringLiteral(" order by TierMeldungID"));
    if (!rs)
        return false;
    while (!rs->Eof()) {
        auto tm = std::make_unique<TTierMeldung>(m_aussteller.get());
        if (!tm->LoadFromRecordset(*rs)) {
            LastError = tm->LastError;
            rs->Close();
            return false;
        }
        TierMeldungen.push_back(std::move(tm));
        rs->MoveNext();
    }
    rs->Close();
    return true;
}

bool TMeldung::LadeFuer(int ausstellerId, int ausstellungId)
{
    std::unique_ptr<TRecordset> rs =
        OpenSQL(QStringLiteral("Select * from ") + TableName + QStringLiteral(" where AusStellerID=") +
                QString::number(ausstellerId) + QStringLiteral(" and AusStellungID=") + QString::number(ausstellungId) +
                QStringLiteral(" order by MeldungID"));
    if (!rs)
        return false;
    bool result;
    if (rs->Eof()) {
        Clear();
        SetValue(QStringLiteral("AusStellungID"), QString::number(ausstellungId));
        SetValue(QStringLiteral("AusStellerID"), QString::number(ausstellerId));
        result = LadeAussteller();
    } else {
        result = LoadFromRecordset(*rs);
    }
    rs->Close();
    return result;
}

bool TMeldung::AndereMeldung(int ausstellerId, int &meldungId)
{
    meldungId = -1;
    std::unique_ptr<TRecordset> rs =
        OpenSQL(QStringLiteral("Select MeldungID from Meldungen where AusStellerID=") + QString::number(ausstellerId) +
                QStringLiteral(" and AusStellungID=") + QString::number(IntValue(QStringLiteral("AusStellungID"))) +
                QStringLiteral(" and MeldungID<>") + QString::number(ID) + QStringLiteral(" order by MeldungID"));
    if (!rs)
        return false;
    bool result = true;
    try {
        if (!rs->Eof())
            meldungId = rs->Fields().Item(0).AsInteger();
    } catch (const EDatabaseError &e) {
        LastError = ClassName() + QStringLiteral(": ") + e.Message();
        result = false;
    }
    rs->Close();
    return result;
}

bool TMeldung::Save()
{
    // A save that fails keeps the change time as loaded, so that the next attempt still claims the row.
    struct TStampGuard
    {
        TMeldung &Meldung;
        const QString Loaded;
        bool Saved = false;
        ~TStampGuard()
        {
            if (!Saved)
                Meldung.SetValue(QStringLiteral("LetzteAenderung"), Loaded);
        }
    } guard{*this, GetValue(QStringLiteral("LetzteAenderung"))};
    guard.Saved = InTransaction(*this, [this] { return SaveRows(); });
    return guard.Saved;
}

void TMeldung::StampChange()
{
    TSqlObjItem &stamp = *FieldByName(QStringLiteral("LetzteAenderung"));
    const QDateTime loaded = TextZuDatumZeit(stamp.Loaded);
    // Whole seconds, as the column keeps them; always later than the loaded time, so that a desk
    // that loaded the registration before this save finds the row changed, even when only its cats
    // were.
    const QDateTime local = QDateTime::currentDateTime();
    const QDateTime now =
        WandUhrZeit(local.date(), QTime(local.time().hour(), local.time().minute(), local.time().second()));
    SetValue(QStringLiteral("LetzteAenderung"), DatumZeitText(now > loaded ? now : loaded.addSecs(1)));
}

bool TMeldung::CheckShowAndExhibitor()
{
    const QString show = QString::number(IntValue(QStringLiteral("AusStellungID")));
    // Touching the show's row locks it until the end of the save: a show deleted at another desk
    // is found gone here, and a delete that starts now waits and then finds this registration.
    // Two desks registering in one show take their turns, so that the check below sees the other's row.
    if (!execSQL(QStringLiteral("UPDATE Ausstellungen SET Bez=Bez WHERE AusstellungID=") + show))
        return false;
    if (DB().RowsAffected() == 0) {
        LastError = ClassName() + QStringLiteral(": Die Ausstellung wurde inzwischen an einem anderen Arbeitsplatz "
                                                 "gelöscht. Die Meldung wurde nicht gespeichert.");
        return false;
    }
    int other = -1;
    if (!AndereMeldung(m_aussteller->ID, other))
        return false;
    if (other >= 0) {
        LastError = ClassName() + QStringLiteral(": ") + DoppelteMeldungText(*m_aussteller);
        return false;
    }
    return true;
}

bool TMeldung::SaveRows()
{
    SetValue(QStringLiteral("AusStellerID"), QString::number(m_aussteller->ID));
    // A fee with more than two decimals would not be found again after the insert
    // on a server whose column keeps two.
    SetValue(QStringLiteral("Preis"), AufCentGerundet(GetValue(QStringLiteral("Preis"))));
    if (!CheckShowAndExhibitor())
        return false;
    StampChange();
    // The update claims the row only while it is as this object loaded it (see TSqlObj::Save).
    if (!TSqlObj::Save())
        return false;
    QString kept;
    for (const auto &tm : TierMeldungen) {
        tm->SetValue(QStringLiteral("MeldungID"), QString::number(ID));
        if (!tm->Save()) {
            LastError = tm->LastError;
            return false;
        }
        kept += QStringLiteral(" or TiermeldungID=") + QString::number(tm->ID);
    }

    QString removed = QStringLiteral("MeldungID=") + QString::number(ID);
    if (!TierMeldungen.empty())
        removed += QStringLiteral(" and not (") + TextAb(kept, 5) + QLatin1Char(')');
    TZrADOTable &db = DB();
    // The class links of the cat registrations about to go must not stay behind.
    if (!db.execSQL(QStringLiteral("DELETE FROM TiermeldungAusklassen WHERE TierMeldungID IN "
                                   "(SELECT TierMeldungID FROM Tiermeldungen WHERE ") +
                    removed + QLatin1Char(')')) ||
        !db.execSQL(QStringLiteral("DELETE FROM Tiermeldungen WHERE ") + removed)) {
        Notify(TMessageKind::Fehler, db.LastError);
        return false;
    }
    return true;
}

bool TMeldung::Delete(int id)
{
    return InTransaction(*this, [this, id] { return DeleteRows(id); });
}

bool TMeldung::DeleteRows(int id)
{
    if (!TSqlObj::Delete(id))
        return false;
    for (const auto &tm : TierMeldungen) {
        if (!tm->Delete(tm->ID)) {
            LastError = tm->LastError;
            return false;
        }
    }
    return true;
}
