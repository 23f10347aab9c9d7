/*
 * Works out which state a registration's confirmation is in, from the sending time, the time of
 * the last save and the mail address, and puts that state into words. All functions depend on
 * their arguments alone.
 */
#include "mail/bestaetigungsstand.h"

bool BestaetigungVersandt(const QDateTime &versandt)
{
    // The column starts at 01.01.1901, the date that stands for "never".
    return versandt.isValid() && versandt.date() > QDate(1901, 1, 1);
}

bool BestaetigungVeraltet(const QDateTime &versandt, const QDateTime &geaendert)
{
    if (!BestaetigungVersandt(versandt))
        return true;
    return geaendert.isValid() && geaendert >= versandt;
}

TBestaetigungsStand BestaetigungsStand(const QDateTime &versandt, const QDateTime &geaendert, const QString &email)
{
    // A missing address counts only when a mail is due: never sent and without address gives
    // KeineAdresse, not NieVersandt, while sent and unchanged stays Unveraendert even without one.
    const bool veraltet = BestaetigungVeraltet(versandt, geaendert);
    if (veraltet && email.trimmed().isEmpty())
        return TBestaetigungsStand::KeineAdresse;
    if (!BestaetigungVersandt(versandt))
        return TBestaetigungsStand::NieVersandt;
    return veraltet ? TBestaetigungsStand::GeaendertSeitVersand : TBestaetigungsStand::Unveraendert;
}

QString BestaetigungsStandText(TBestaetigungsStand stand)
{
    switch (stand) {
    case TBestaetigungsStand::NieVersandt:
        return QStringLiteral("nie versandt");
    case TBestaetigungsStand::Unveraendert:
        return QStringLiteral("versandt, unverändert");
    case TBestaetigungsStand::GeaendertSeitVersand:
        return QStringLiteral("seit dem Versand geändert");
    case TBestaetigungsStand::KeineAdresse:
        return QStringLiteral("keine E-Mail-Adresse");
    }
    return QString();
}
