#pragma once

#include <QDate>
#include <QString>

class TZrADOTable;

/** How many rows the demonstration data wrote, per table. */
struct TDemoSummary
{
    int Ausstellungen = 0;
    int AusKlassen = 0;
    int Aussteller = 0;
    int Tiere = 0;
    int Meldungen = 0;
    int TierMeldungen = 0;
    int KlassenLinks = 0;

    /** "2 Ausstellungen, 14 Klassen, ..." */
    QString Text() const;
};

/**
 * Writes a demonstration show into an empty database through the program's
 * own connection: one show six weeks after today and one a year before it,
 * the exhibition classes with their places on the registration sheet,
 * exhibitors with German names, addresses and clubs, their cats, and the
 * registrations with cage numbers, class links and fees. The data come from
 * a fixed random seed, so every run writes the same rows (only the show dates
 * follow today). Statements are plain SQL Server dialect INSERTs with
 * doubled apostrophes, as the program writes them. False with db.LastError
 * set when a statement fails.
 */
bool FillDemoData(TZrADOTable &db, const QDate &today, TDemoSummary &summary);
