#pragma once

#include <QDateTime>
#include <QString>

/** Where a registration's confirmation stands. */
enum class TBestaetigungsStand {
    /** No confirmation went out yet. */
    NieVersandt,
    /** Sent (mailed or printed), and nothing of the registration was saved since. */
    Unveraendert,
    /** The registration, its cats or their classes were saved after the confirmation went out. */
    GeaendertSeitVersand,
    /** Never mailed or out of date, and the exhibitor has no mail address. */
    KeineAdresse,
};

/** True when versandt (MeldeBestaetigungdruck) is a real time of sending, not the column's "never" value. */
bool BestaetigungVersandt(const QDateTime &versandt);

/**
 * True when the registration was saved (geaendert, its LetzteAenderung) after its
 * confirmation went out (versandt) or when none went out yet. A save within the
 * same second as the sending counts as after it: a confirmation too many is
 * better than a change never confirmed.
 */
bool BestaetigungVeraltet(const QDateTime &versandt, const QDateTime &geaendert);

/** The state for the list of the mailing window; email is the exhibitor's address as stored. */
TBestaetigungsStand BestaetigungsStand(const QDateTime &versandt, const QDateTime &geaendert, const QString &email);

/** The state in words ("nie versandt", "versandt, unverändert", ...). */
QString BestaetigungsStandText(TBestaetigungsStand stand);
