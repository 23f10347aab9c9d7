#pragma once

#include "forms/sqlstringfield.h"

/** An integer column bound to an edit or a flat combo box. */
class TSQLIntegerfield : public TSQLstringfield
{
public:
    using TSQLstringfield::TSQLstringfield;

    /**
     * The string check, then a non-blank text must be a whole number as
     * entered (leading blanks allowed, trailing blanks not); else
     * ": Der Inhalt ist keine Zahl!".
     */
    bool check() override;
};

/** Whether text is a 32-bit whole number: leading blanks, an optional sign, digits and nothing else. */
bool IsWholeNumber(const QString &text);
