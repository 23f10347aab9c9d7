#include "base/germanorder.h"

#include <QString>

namespace {

/** Letters without accents, case folded, ß as ss: the first-level key of the German order. */
QString primaryKey(const QString &s)
{
    const QString decomposed = s.normalized(QString::NormalizationForm_D);
    QString key;
    key.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        if (c == QChar(0x00DF) || c == QChar(0x1E9E))
            key += QStringLiteral("ss");
        else
            key += c;
    }
    return key.toCaseFolded();
}

/** The full rules: the first-level keys, then the case-folded composed texts. */
int compareByRules(const QString &a, const QString &b)
{
    const int primary = primaryKey(a).compare(primaryKey(b));
    if (primary != 0)
        return primary;
    return a.normalized(QString::NormalizationForm_C)
        .toCaseFolded()
        .compare(b.normalized(QString::NormalizationForm_C).toCaseFolded());
}

bool isAsciiBytes(const unsigned char *s, int n)
{
    for (int i = 0; i < n; ++i)
        if (s[i] >= 0x80)
            return false;
    return true;
}

unsigned char asciiLower(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

/** The first- and second-level keys of each Latin letter below U+0250, made once by the rules above. */
constexpr char16_t LatinEnd = 0x250;

struct TLatinKeys
{
    QString Primary[LatinEnd];
    QString Secondary[LatinEnd];
};

const TLatinKeys &latinKeys()
{
    static const TLatinKeys keys = [] {
        TLatinKeys k;
        for (char16_t c = 0; c < LatinEnd; ++c) {
            const QString one(QChar{c});
            k.Primary[c] = primaryKey(one);
            k.Secondary[c] = one.normalized(QString::NormalizationForm_C).toCaseFolded();
        }
        return k;
    }();
    return keys;
}

/**
 * The keys of UTF-8 text, one code unit at a time, straight from the table:
 * Beyond is set at the first character the table does not hold (or a broken sequence).
 */
class TLatinKeyStream
{
public:
    TLatinKeyStream(const TLatinKeys &keys, const unsigned char *text, int length, bool secondary)
        : m_keys(keys), m_at(text), m_end(text + length), m_secondary(secondary)
    {
    }

    bool Beyond = false;

    /** The next code unit of the key, -1 at its end. */
    int Next()
    {
        while (m_pendingAt >= m_pending.size()) {
            if (m_at >= m_end)
                return -1;
            char16_t c = *m_at++;
            if (c >= 0x80) {
                if ((c & 0xE0) != 0xC0 || m_at >= m_end || (*m_at & 0xC0) != 0x80) {
                    Beyond = true;
                    return -1;
                }
                c = char16_t(((c & 0x1F) << 6) | (*m_at++ & 0x3F));
                if (c < 0x80 || c >= LatinEnd) {
                    Beyond = true;
                    return -1;
                }
            }
            m_pending = m_secondary ? QStringView(m_keys.Secondary[c]) : QStringView(m_keys.Primary[c]);
            m_pendingAt = 0;
        }
        return m_pending.at(m_pendingAt++).unicode();
    }

private:
    const TLatinKeys &m_keys;
    const unsigned char *m_at;
    const unsigned char *m_end;
    bool m_secondary;
    QStringView m_pending;
    qsizetype m_pendingAt = 0;
};

/** Compares one level of the keys of two UTF-8 texts; Beyond when either holds a character beyond the table. */
int compareLatinLevel(const unsigned char *a, int lenA, const unsigned char *b, int lenB, bool secondary, bool &beyond)
{
    const TLatinKeys &keys = latinKeys();
    TLatinKeyStream sa(keys, a, lenA, secondary);
    TLatinKeyStream sb(keys, b, lenB, secondary);
    for (;;) {
        const int ua = sa.Next();
        const int ub = sb.Next();
        if (sa.Beyond || sb.Beyond) {
            beyond = true;
            return 0;
        }
        if (ua != ub)
            return ua < ub ? -1 : 1;
        if (ua < 0)
            return 0;
    }
}

} // namespace

int CompareGerman(QByteArrayView utf8A, QByteArrayView utf8B)
{
    const int lenA = int(utf8A.size());
    const int lenB = int(utf8B.size());
    const auto *pa = reinterpret_cast<const unsigned char *>(utf8A.data());
    const auto *pb = reinterpret_cast<const unsigned char *>(utf8B.data());
    // Plain ASCII on both sides, the usual case of a sort, is compared in place.
    if (isAsciiBytes(pa, lenA) && isAsciiBytes(pb, lenB)) {
        for (int i = 0; i < lenA && i < lenB; ++i) {
            const int d = int(asciiLower(pa[i])) - int(asciiLower(pb[i]));
            if (d != 0)
                return d;
        }
        return lenA - lenB;
    }
    // Latin letters are compared key by key as they are read; anything else by the full rules.
    bool beyond = false;
    int result = compareLatinLevel(pa, lenA, pb, lenB, false, beyond);
    if (!beyond && result == 0)
        result = compareLatinLevel(pa, lenA, pb, lenB, true, beyond);
    if (!beyond)
        return result;
    return compareByRules(QString::fromUtf8(utf8A), QString::fromUtf8(utf8B));
}

int CompareGerman(QStringView a, QStringView b)
{
    const QByteArray utf8A = a.toUtf8();
    const QByteArray utf8B = b.toUtf8();
    return CompareGerman(QByteArrayView(utf8A), QByteArrayView(utf8B));
}
