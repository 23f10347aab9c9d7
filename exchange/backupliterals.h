#pragma once
// The literals of a backup file: values written as the SQL text a backup
// holds, and that text read back and checked token by token on a restore.
// Used by TBackupFile, TBackupCheck and TPostgresRows only.

#include "data/rowreader.h"
#include "data/sqlsyntax.h"

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVariantList>
#include <vector>

namespace BackupLiterals {

using SqlSyntax::Token;

/** 'text', or N'text' when it holds characters beyond Latin-1; apostrophes doubled. */
QString quoteText(const QString &text);
/**
 * The shortest text that reads back as exactly d: fixed notation for
 * 0.00001 <= |d| < 10^15, else mantissa and exponent as in 1E20 or 1.5E-6.
 */
QString formatDouble(double d);
/** A decimal number as SQL writes it: -?(digits[.digits] | .digits)([eE][-+]?digits)? */
bool isNumberText(QStringView text);
/** True for the number types a value may hold. */
bool isNumber(const QVariant &v);
/** A number value as SQL reads it back exactly; false for infinite or undefined values. */
bool formatNumber(const QVariant &v, QString &literal);
/** {d 'yyyy-MM-dd'} at midnight, else {ts 'yyyy-MM-dd HH:mm:ss[.zzz]'}. */
QString dateEscape(const QDateTime &dt);
/** The ADO types a backup can write. */
bool isKnownType(int type);
/**
 * Appends, in UTF-8, the literal TBackupFile::FormatValue writes for a stored value of a column of the
 * given type, for the common cases: NULL, integers in integer, text, date and Boolean columns, valid
 * UTF-8 texts in text columns, and stored dates in date columns. False, and nothing appended, for any
 * other value, which is then formatted the general way.
 */
bool appendStoredLiteral(const TStoredValue &value, int type, QByteArray &out);

/** A token of a statement being checked: its kind and where it stands in the checked text (not owned). */
struct TToken
{
    Token::Kind kind;
    QStringView text;
};

/** A name token's plain name: [x] and "x" lose their quotes; other tokens come back as they stand. */
QString plainName(const TToken &t);
/** A word or a quoted name that is not empty. */
bool isName(const TToken &t);
/** A word token equal to w without regard to case. */
inline bool isWord(const TToken &t, QLatin1StringView w)
{
    return t.kind == Token::Word && t.text.compare(w, Qt::CaseInsensitive) == 0;
}
/** The punctuation token p. */
inline bool isPunct(const TToken &t, QLatin1StringView p)
{
    return t.kind == Token::Punct && t.text == p;
}
/** A date or date and time given as text in a backup file: German ('26.09.2010[ 14:30[:00]]') or ISO. */
bool readDateText(const QString &text, QDateTime &value);
/** The content of an ODBC escape {d '...'}, {ts '...'}, {t '...'} is a valid date, date and time, or time. */
bool validEscape(const QString &kind, const QString &content);

/**
 * Where a check stands: the statement's tokens without blanks and comments. The tokens point into the text
 * they were read from, which must outlive them.
 */
struct TStatementReader
{
    std::vector<TToken> tokens;
    size_t pos = 0;

    /** Reads the tokens of text from from to to, blanks and comments left out. */
    void read(const QString &text, int from, int to);
    bool atEnd() const { return pos >= tokens.size(); }
    const TToken *peek() const { return atEnd() ? nullptr : &tokens[pos]; }
    bool word(QLatin1StringView w)
    {
        if (atEnd() || !isWord(tokens[pos], w))
            return false;
        ++pos;
        return true;
    }
    bool punct(QLatin1StringView p)
    {
        if (atEnd() || !isPunct(tokens[pos], p))
            return false;
        ++pos;
        return true;
    }
    const TToken *name()
    {
        if (atEnd() || !isName(tokens[pos]))
            return nullptr;
        return &tokens[pos++];
    }
};

/** One value of an INSERT: what it is, and its text as it will run. */
struct TValue
{
    enum Kind { Null, Number, Text, Escape, Boolean } kind = Null;
    /** The text as it stands in the checked text, or a constant; empty when made holds it. */
    QStringView source;
    /** The text made for it where the checked text does not hold it as it runs (a sign, an escape written apart). */
    QString made;

    QStringView text() const { return made.isNull() ? source : QStringView(made); }
};

/** Reads a literal value; false when the value is anything else (an expression, a call, a sub-query). */
bool readValue(TStatementReader &r, TValue &value);
/**
 * Reads the values of an insert from the reader's place to the statement's end ("v1,v2,...)"), handing each to
 * take; false when one is no literal (readValue), take returns false, or anything but the ")" ends the statement.
 */
template <typename Take> bool readValues(TStatementReader &r, Take &&take)
{
    TValue value;
    do {
        if (!readValue(r, value) || !take(value))
            return false;
    } while (r.punct(QLatin1StringView(",")));
    return r.punct(QLatin1StringView(")")) && r.atEnd();
}
/** readValues into values, which is reused from statement to statement. */
bool readValues(TStatementReader &r, std::vector<TValue> &values);
/** The content of a checked text literal ('...' or N'...'), its apostrophes made single. */
QString textContent(QStringView literal);
/**
 * The value SQLite reads from a checked literal: integers that fit 64 bits as integers, other numbers as doubles,
 * texts without their quotes, date escapes as the stored text the rewriter makes of them. False when the literal is
 * better left to the database's own parser.
 */
bool parameterValue(const TValue &value, QVariant &result);
/**
 * The values of a checked insert, from from to its end ("v1,v2,...)"), as the database reads them; false when one
 * is better left to the database's own parser. reader and values are reused from row to row.
 */
bool rowParameters(const QString &statement, int from, TStatementReader &reader, QVariantList &values);

} // namespace BackupLiterals
