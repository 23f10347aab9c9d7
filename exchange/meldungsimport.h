#pragma once

#include "exchange/meldungsdatei.h"
#include "exchange/meldungswerte.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TIniFile;

/** A field a column of a file of entries can be assigned to. */
struct TImportFeld
{
    /** The name used in the program and the settings file ("Nachname", "Klassen", "KaefigNrSa"). */
    QString Name;
    /** The name shown in the window ("Käfig Samstag"). */
    QString Anzeige;
    /** "Aussteller", "Katze" or "Meldung". */
    QString Gruppe;
    /** Headings that name the field, written as NormierteUeberschrift gives them. */
    QStringList Ueberschriften;
};

/** Every field an entry can carry, in the order of the window's lists. */
const QList<TImportFeld> &ImportFelder();

/** A heading reduced for comparison: lower case, umlauts written out, without blanks and punctuation. */
using MeldungsWerte::NormierteUeberschrift;

/** What the matching found for one row of the file, and what was done with it. */
struct TImportZeile
{
    enum TErgebnis : quint8 { Neu, Gefunden, Mehrdeutig };
    enum TMeldungErgebnis : quint8 { MeldungNeu, MeldungErgaenzt, BereitsGemeldet };

    /** The row's line in the file. */
    int Zeile = 0;
    /** The row's values by field name (ImportFelder), trimmed; fields without a column are missing. */
    QHash<QString, QString> Werte;
    /** The user's tick: only ticked rows are taken. */
    bool Angekreuzt = true;

    /** The user's choice for an ambiguous exhibitor (or cat): a key, 0 for a new one, -1 for no choice. */
    int AusstellerWahl = -1;
    int TierWahl = -1;
    /** Write the file's address over a found exhibitor's. */
    bool AusstellerAktualisieren = false;

    // Filled by Pruefen.
    TErgebnis Aussteller = Neu;
    /** The exhibitor taken (found or chosen), -1 for a new one. */
    int AusstellerID = -1;
    QList<int> AusstellerKandidaten;
    /** The first row of the file with the same exhibitor (this row's own index when it is the first). */
    int Gruppe = 0;
    /** Differences between the file and the found exhibitor, "Straße: Bachweg 2 (bisher Am Hang 5)". */
    QStringList Abweichungen;
    TErgebnis Tier = Neu;
    int TierID = -1;
    QList<int> TierKandidaten;
    TMeldungErgebnis Meldung = MeldungNeu;
    /** Errors that keep the row from being taken. */
    QStringList Fehler;

    /** The checked values. */
    QString Geschlecht;
    QDate Geburtsdatum;
    QList<int> Klassen;
    QString Samstag = QStringLiteral("J");
    QString Sonntag = QStringLiteral("J");
    int EinzelKaefige = 0;
    int DoppelKaefige = 0;
    double Preis = 0;

    /** Filled by Einlesen: what was done ("eingelesen", or why not). */
    QString Bericht;
    bool Eingelesen = false;

    /** No error and no open choice: the row can be taken. */
    bool Einlesbar() const;
    /** The row's outcome in words, as the window and mivo-import show it. */
    QString ErgebnisText() const;
    QString Wert(const QString &feld) const { return Werte.value(feld); }
};

/**
 * Takes the rows of a file of entries into one show: assigns the file's
 * columns to fields, matches every row against the database (exhibitor,
 * cat, registration) and writes the ticked rows that are free of doubt in
 * one transaction, through the same record objects the registration dialogs
 * use, or writes nothing. Works on Optionen.DB() and Optionen.AusKlassen();
 * no widgets, so that the window and mivo-import share it.
 */
class TMeldungsImport
{
public:
    /** Reads the file and assigns its columns automatically (AutoZuordnung). False with LastError when refused. */
    bool DateiLesen(const QString &fileName);
    /** Assigns every heading that names a field (German or English); the others to nothing. */
    void AutoZuordnung();
    /** Assigns as before for headings kept in the settings file, the others automatically. */
    void ZuordnungLaden(const TIniFile &ini);
    /** Keeps the assignment of every heading in the settings file. */
    bool ZuordnungSpeichern(TIniFile &ini) const;

    /**
     * Matches every row against the database for the show with key
     * ausstellungId, keeping the user's ticks and choices. False with
     * LastError when the database cannot be read or the show is unknown.
     */
    bool Pruefen(int ausstellungId);

    /**
     * Writes every ticked row that can be taken, in one transaction, and
     * fills each row's Bericht. False with LastError when anything fails:
     * then nothing is written. Rows that were taken are matched again at the
     * next Pruefen and then show as already entered.
     */
    bool Einlesen();

    /** The report of the last Einlesen (or of the matching), one line per row, as text. */
    QStringList BerichtZeilen() const;

    TMeldungsDatei Datei;
    /** For each column of the file the field name, or an empty text for nothing. */
    QStringList Zuordnung;
    QList<TImportZeile> Zeilen;
    int AusstellungID = -1;
    QString LastError;

    /** Counts of the last Einlesen. */
    int NeueAussteller = 0;
    int GeaenderteAussteller = 0;
    int NeueKatzen = 0;
    int NeueMeldungen = 0;
    int ErgaenzteMeldungen = 0;
    int EingeleseneKatzen = 0;

private:
    bool Schreiben();
};
