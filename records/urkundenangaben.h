#pragma once

#include <QString>
#include <QStringList>

/** What the certificate shows of one registered cat: exhibitor, cat and the classes it is entered in. */
struct TUrkundenAngaben
{
    QString Vorname;
    QString Nachname;
    QString KatzeName;
    QString KatzeTitel;
    QString KatzeRasse;
    QString KatzeFarbe;
    /** The sex's code as stored (e.g. "1.0"). */
    QString Geschlecht;
    /** DD.MM.YYYY as the database gives it. */
    QString KatzeGeburtsdatum;
    /** The names of the classes, in the database's order. */
    QStringList Klassen;
};

/**
 * Reads the certificate's particulars of the cat registration with key
 * tierMeldungId from Optionen.DB(). False with the German message in error
 * when reading fails ("Datenbankfehler beim Lesen der Austellungsklassen:"
 * and the connection's error), when there is no such registration, when it
 * has no classes, or when a particular cannot be read (the name of the
 * column is in the message).
 */
bool LadeUrkundenAngaben(int tierMeldungId, TUrkundenAngaben &angaben, QString &error);
