#pragma once
// The values of a file of entries: a cell's text read as the field's value
// (dates, days, sex, amounts, counts) and the widths the texts must keep.
// No database: the rules of what a club's file may write, apart from the
// matching. Used by TMeldungsImport.

#include <QDate>
#include <QString>

namespace MeldungsWerte {

/** Two texts are the same in the German order, blanks at either end ignored. */
bool Gleich(const QString &a, const QString &b);

/** A heading reduced for comparison: lower case, umlauts written out, without blanks and punctuation. */
QString NormierteUeberschrift(const QString &heading);

/** A date as a text (German, ISO) or as a spreadsheet's day number; invalid when it is none. */
QDate LeseDatum(const QString &text);

/** "J", "N", or empty when the text is neither. */
QString LeseTag(const QString &text);

/** The sex code for a code letter or a German or English word; empty when unknown. */
QString LeseGeschlecht(const QString &text);

/** An amount with decimal comma or point, a currency sign allowed; false when it is none. An empty text is 0. */
bool LeseBetrag(const QString &text, double &amount);

/** A count from 0 to 999; false when it is none. An empty text is 0. */
bool LeseAnzahl(const QString &text, int &count);

/** The widths of the text columns a file fills (schema/sqlite.sql); a longer text is refused, never cut. 0 for none. */
int Laenge(const QString &field);

} // namespace MeldungsWerte
