#pragma once

#include <QString>
#include <memory>

class TRowReader;
class TZrADOTable;

// The queries behind the program's grids: the overview of the open show, the
// exhibitor and cat searches and the show and class lists. The windows take
// the rows from here; a text typed by the user only ever becomes a quoted
// LIKE pattern (LikePrefix).

/**
 * The pattern of a prefix search for typed text, as it follows LIKE: a quoted
 * literal with every apostrophe doubled, the wildcard characters of the typed
 * text escaped so that they match only themselves, the trailing %, and the
 * ESCAPE clause. "O'Brien" gives 'O''Brien%' escape '!'.
 */
QString LikePrefix(const QString &typed);

/**
 * The overview of a show, one row per registered cat (a registration
 * without cats gives one row "noch keine Katze"), sorted by the grid's
 * column sortColumn: 0 exhibitor (surname, first name), 1 cage on Saturday,
 * 2 cage on Sunday, 3 cat, 4 breed, any other the keys only. Rows equal in
 * the sort column come in the order of their keys.
 */
QString UebersichtSQL(int ausstellungID, int sortColumn, bool ascending);
/** Opens UebersichtSQL on db to be read forward; nullptr when the query failed (db reported why). */
std::unique_ptr<TRowReader> OeffneUebersicht(TZrADOTable &db, int ausstellungID, int sortColumn, bool ascending);

/** The active exhibitors whose surname and town begin with the given texts (empty: any), by name and town. */
QString AusstellerSucheSQL(const QString &nachname, const QString &ort);
std::unique_ptr<TRowReader> SucheAussteller(TZrADOTable &db, const QString &nachname, const QString &ort);

/**
 * The cats whose name begins with tiername (empty: any) that the exhibitor
 * has not registered in the show yet; with onlyTheirs only the cats the
 * exhibitor has registered before. By name, then key.
 */
QString TierSucheSQL(int ausstellerID, int ausstellungID, const QString &tiername, bool onlyTheirs);
std::unique_ptr<TRowReader> SucheTiere(TZrADOTable &db, int ausstellerID, int ausstellungID, const QString &tiername,
                                       bool onlyTheirs);

/** All shows, without an order clause (the list window adds its own). */
QString AusstellungslisteSQL();
/** The active exhibition classes, without an order clause. */
QString AusklassenlisteSQL();

/** Number of registrations of the show with key, or -1 when the count fails (db reported why). */
int MeldungenDerAusstellung(TZrADOTable &db, int key);

/** Retires the exhibition class with key (active = 'N'); its row stays for the shows that used it. */
bool AusklasseStilllegen(TZrADOTable &db, int key);
