/*
 * Adds program-wide fallbacks to Qt's font substitution table, which Qt consults when a requested
 * family is not installed.
 */
#include "print/fontsubstitutions.h"

#include <QFont>

void RegisterPrintFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
}
