#pragma once

#include "records/sqlobj.h"

#include <QDate>
#include <optional>

/** One exhibition (a two-day show), a row of Ausstellungen. Works on Optionen.DB(). */
class TAusStellung : public TSqlObj
{
public:
    /** Registers Bez, Ort and Datum. */
    TAusStellung();

    QString ClassName() const override { return QStringLiteral("TAusStellung"); }
    QString Benennung() const override { return QStringLiteral("Die Ausstellung"); }

    /** The column Bez. */
    QString Bez() const;
    /** The column Ort. */
    QString Ort() const;
    /** The first day of the show; throws EConvertError when Datum is empty or invalid. */
    QDate Datum() const;
    /** Both show days, "DD.MM - DD.MM.YYYY" (Saturday without year, Sunday with it). */
    QString Zeitraum() const;
    /** Zeitraum + " " + Ort. */
    QString Beschreibung() const;

    /**
     * Deletes the show with key id, in one transaction, only when it has no
     * registrations: the count is taken after the delete, so that a
     * registration saved at another desk at the same time is always found
     * (its save locks the show's row, see TMeldung::Save). False with a
     * German message in LastError when the show has registrations or the
     * delete fails; nothing is deleted then.
     */
    bool LoescheOhneMeldungen(int id);

    /** Whether a show with key id is in Optionen.DB(); nothing when the query fails (the connection reported why). */
    static std::optional<bool> Vorhanden(int id);
};
