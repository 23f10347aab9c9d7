#pragma once

#include "records/aussteller.h"
#include "records/sqlobj.h"
#include "records/tiermeldung.h"

#include <memory>
#include <vector>

/**
 * An amount (decimal comma or point) rounded to the cent, written with a point
 * and two decimals; a text that is no number comes back unchanged.
 */
QString AufCentGerundet(const QString &amount);

/** Why a second registration of the exhibitor in one show is refused, naming the exhibitor. */
QString DoppelteMeldungText(const TAusSteller &aussteller);

/**
 * One registration: one exhibitor in one exhibition, a row of Meldungen.
 * Owns its exhibitor and its cat registrations; loading, saving and deleting
 * carry the cat registrations and their class links along. Saving and
 * deleting run in one transaction: either everything is written or nothing.
 * Works on Optionen.DB().
 */
class TMeldung : public TSqlObj
{
public:
    /** Registers the eight columns; Angelegtam defaults to the moment of creation. */
    TMeldung();
    ~TMeldung() override;

    QString ClassName() const override { return QStringLiteral("TMeldung"); }
    QString Benennung() const override { return QStringLiteral("Die Meldung"); }

    /** The exhibitor of the registration (owned). */
    TAusSteller &Aussteller() const { return *m_aussteller; }

    /**
     * The cat registrations, in the order of loading or adding. The
     * registration dialog appends new ones (created with &Aussteller()) and
     * erases removed ones; the next Save deletes the rows of removed ones.
     */
    std::vector<std::unique_ptr<TTierMeldung>> TierMeldungen;

    /** The cat registration at index (from 0). Hides the base's column access on purpose. */
    TTierMeldung &Items(int index) const { return *TierMeldungen.at(std::size_t(index)); }

    /** Base Clear, the cat registrations freed, the exhibitor cleared. */
    void Clear() override;
    /** Base load, then the exhibitor and the cat registrations; stops at the first failure. */
    bool LoadFromRecordset(TRecordset &rs) override;
    /**
     * Writes the registration row, every cat registration with its class
     * links, and deletes the cat registrations (and their links) no longer in
     * the list; all or nothing. A failing final delete is shown through Notify.
     * LetzteAenderung becomes the time of the save. Nothing is written,
     * false with the reason in LastError, when someone else saved (or
     * deleted) the registration since it was loaded here, when the show has
     * been deleted, or when the exhibitor already has another registration
     * in the show.
     */
    bool Save() override;
    /** Deletes the row with key id and every loaded cat registration with its links; all or nothing. */
    bool Delete(int id) override;

    /** Loads the exhibitor named by AusStellerID; on failure LastError is the exhibitor's. */
    bool LadeAussteller();
    /** Reloads the cat registrations of this registration from the database. */
    bool LadeTierMeldungen();
    /**
     * Loads the registration of exhibitor ausstellerId in exhibition
     * ausstellungId, or prepares a new one (ID -1, both keys set, the
     * exhibitor loaded) when there is none.
     */
    bool LadeFuer(int ausstellerId, int ausstellungId);
    /**
     * Finds another registration (not this one) of exhibitor ausstellerId in
     * this registration's show: its key in meldungId, or -1 when there is
     * none. False when the query fails (LastError set).
     */
    bool AndereMeldung(int ausstellerId, int &meldungId);

private:
    /** Sets LetzteAenderung to the time of this save, always later than the loaded time. */
    void StampChange();
    /**
     * Inside the save's transaction: locks the show's row and makes sure the
     * show still exists and the exhibitor has no other registration in it;
     * false with a German message otherwise.
     */
    bool CheckShowAndExhibitor();
    bool SaveRows();
    bool DeleteRows(int id);

    std::unique_ptr<TAusSteller> m_aussteller;
};
