// The number rule of template arguments: whatever the text, a number is
// either refused or finite, and reading is stable under surrounding blanks.

#include "fuzzsupport.h"
#include "print/plxline.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(FuzzBytes(data, size));
    TPlxNumber number;
    if (!TPlxNumber::FromText(text, number))
        return 0;
    FUZZ_CHECK(std::isfinite(number.Value));
    TPlxNumber again;
    FUZZ_CHECK(TPlxNumber::FromText(QLatin1Char(' ') + text + QLatin1Char(' '), again));
    FUZZ_CHECK(again.Value == number.Value && again.Relative == number.Relative);
    return 0;
}
