#pragma once
// Text to and from the ODBC driver manager's wide characters (UTF-16 with unixODBC).

#include <QString>
#include <algorithm>
#include <sql.h>
#include <sqlucode.h>
#include <vector>

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC must use UTF-16 wide characters");

namespace OdbcWide {

/** text as a zero-terminated wide string for the driver manager. */
inline std::vector<SQLWCHAR> wide(const QString &text)
{
    std::vector<SQLWCHAR> w(size_t(text.size()) + 1, 0);
    for (qsizetype i = 0; i < text.size(); ++i)
        w[size_t(i)] = SQLWCHAR(text.at(i).unicode());
    return w;
}

/**
 * The first length characters of a wide string the driver filled. A
 * negative length (a driver's "no data" or "unknown") gives an empty text
 * rather than a read up to some zero beyond the buffer.
 */
inline QString fromWide(const SQLWCHAR *text, qsizetype length)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(text), std::max<qsizetype>(length, 0));
}

} // namespace OdbcWide
