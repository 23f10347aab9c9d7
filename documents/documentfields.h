#pragma once
/**
 * Computed values that several show documents offer to their templates:
 * the owner's name, the cat's name with title, the sex in words, the day
 * flags and the fee as an amount. Each reads the columns of the data
 * source's current row through FieldValue, so it follows the row the
 * interpreter is drawing.
 */

#include <QString>

class TPrintData;
class TRecordset;

namespace DocumentFields {

/** True when name equals upperName without regard to the case of a to z (upperName is written in upper case). */
bool IsName(const QString &name, const QString &upperName);

/** Vorname, a blank and Nachname; just Nachname when Vorname is empty. */
QString HalterName(TPrintData &data);
/**
 * HalterName for a document of one exhibitor: on a page without a current
 * row (the extra last page) it is taken from the document's first row, so a
 * name repeated in the page head shows there too.
 */
QString HalterNameDesAusstellers(TPrintData &data);

/** KatzeName, then ", " and KatzeTitel when KatzeTitel is not empty. */
QString NameUndTitel(TPrintData &data);

/**
 * The text of the current row's Geschlecht code ("männlich", "Wurf", ...).
 * A code that is none of M, m, W, w, X is shown as stored; a failed lookup
 * gives the lookup's message.
 */
QString GeschlechtInWorten(TPrintData &data);

/** True when the current row's flag column (Samstag or Sonntag), in upper case, is exactly "J". */
bool TagGemeldet(TPrintData &data, const QString &flagColumn);

/**
 * A fee as printed: every "." is taken as decimal comma, the number is
 * written with two decimals, a decimal comma and no thousands separator,
 * followed by " €" ("12,5" gives "12,50 €"). A text that is no number is
 * returned unchanged.
 */
QString Betrag(const QString &preis);

/** The named column of the result set's current row as text without outer blanks; empty for NULL. */
QString Text(const TRecordset &rs, const char *name);
/** "Nachname, Vorname" of the current row, or whichever of the two is given. */
QString AusstellerName(const TRecordset &rs);
/** The same of a first name and a surname already read. */
QString AusstellerName(const QString &vorname, const QString &nachname);

/**
 * The cat of the result set's current row as a message names it:
 * "Katze „Name“ (Käfig-Nr. 10, Aussteller Nachname, Vorname)". The cage
 * number is kaefig when given, otherwise that of the column KaefigNr, or of
 * the columns KaefigNrSa and KaefigNrSo; columns the result lacks are left out.
 */
QString KatzeImSatz(const TRecordset &rs, const QString &kaefig = QString());
/** The cage numbers of one day or both: "10", or "10 (Samstag), 11 (Sonntag)" when they differ. */
QString KaefigNummern(const QString &samstag, const QString &sonntag);

} // namespace DocumentFields
