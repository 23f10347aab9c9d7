#pragma once

#include <QByteArrayView>
#include <QStringView>

/**
 * The German order of names without regard to case: umlauts sort with their
 * base letters, ß as ss, accents and case decide only between texts that are
 * otherwise equal (then by their case-folded forms). The order of every sort
 * of the file database (its NOCASE collation) and of the grids that sort
 * their rows themselves. Gives <0, 0 or >0.
 */
int CompareGerman(QByteArrayView utf8A, QByteArrayView utf8B);
/** As above, for texts in UTF-16. */
int CompareGerman(QStringView a, QStringView b);
