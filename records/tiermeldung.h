#pragma once

#include "records/sqlobj.h"
#include "records/tier.h"

#include <QList>
#include <memory>

class TAusSteller;

/**
 * One cat registered in one registration, a row of TierMeldungen, together
 * with its cat (owned) and the keys of its exhibition classes (the rows of
 * TiermeldungAusklassen). Lives inside its registration's list. Works on
 * Optionen.DB().
 */
class TTierMeldung : public TSqlObj
{
public:
    /** Registers the seven columns, starts with a new empty cat; aussteller is not owned. */
    explicit TTierMeldung(TAusSteller *aussteller);
    ~TTierMeldung() override;

    QString ClassName() const override { return QStringLiteral("TTierMeldung"); }
    QString Benennung() const override { return QStringLiteral("Die Anmeldung der Katze"); }

    /** The registered cat; never null. */
    TTier &Tier() const { return *m_tier; }
    /** Puts another cat in place of the current one, which is freed; a null pointer gives a new empty cat. */
    void SetTier(std::unique_ptr<TTier> tier);
    /** The exhibitor of the registration this cat registration belongs to (not owned). */
    TAusSteller *Aussteller() const { return m_aussteller; }

    /** The column TierID as integer; throws EConvertError when it is no number. */
    int TierID() const;
    /** The column MeldungID as integer; throws EConvertError when it is no number. */
    int MeldungID() const;

    /** The names of the classes in Klassen joined by ", ", or " - keine - " when there are none. */
    QString KlassenText() const;

    /** Base Clear, then the cat cleared and Klassen emptied. */
    void Clear() override;
    /** Reads the row, then loads the cat and the class keys. */
    bool LoadFromRecordset(TRecordset &rs) override;
    /**
     * Takes the cat's key and the class text, writes the row (insert or
     * update) and rewrites the class links. Fails with "Tier fehlt" when the
     * cat has no key and "Meldung fehlt" when the registration has none.
     */
    bool Save() override;
    /** Deletes the row with key id and its class links. */
    bool Delete(int id) override;

    /** Keys (AusKlasseID) of the cat's classes. */
    QList<int> Klassen;

private:
    std::unique_ptr<TTier> m_tier;
    TAusSteller *m_aussteller;
};
