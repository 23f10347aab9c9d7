#pragma once

#include "forms/sqlcurrfield.h"

/** A number column bound to an edit; behaves exactly as the amount adapter. */
class TSQLDoublefield : public TSQLCurrfield
{
public:
    using TSQLCurrfield::TSQLCurrfield;
};
