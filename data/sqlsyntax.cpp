/*
 * Cuts SQL text into tokens, arranges them in a tree of parenthesised groups and turns the tree
 * back into text. scanToken is the single place that decides where a token ends; tokenize and
 * statementRanges both walk a text by calling it and jumping to the end it reports. buildTree
 * nests the tokens, the node helpers search and split that tree, and render writes it out, adding
 * blanks only beside text that a rule put in. Nothing here keeps state between calls, and unclosed
 * literals, comments or groups are carried along to the end of the text instead of being rejected.
 */
#include "data/sqlsyntax.h"

#include <QStringList>

namespace SqlSyntax {

namespace {

// A digit cannot start a word, so "1a" gives a number and then a word. With "@" and "#" included,
// @name and #temp stay single words.
bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#');
}

// "$" counts inside a word but not at its start, which leaves a leading "$" free to be tried as a
// dollar quote.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#') ||
           c == QLatin1Char('$');
}

/**
 * End (exclusive) of the dollar-quoted literal that starts at i ("$$" or
 * "$tag$", closed by the same opening text), or -1 when there is none.
 */
int dollarQuoteEnd(const QString &sql, int i)
{
    const int n = int(sql.size());
    // A tag cannot start with a digit, so a parameter such as $1 finds no second "$" at k and
    // gives -1.
    int k = i + 1;
    if (k < n && (sql.at(k).isLetter() || sql.at(k) == QLatin1Char('_'))) {
        while (k < n && (sql.at(k).isLetterOrNumber() || sql.at(k) == QLatin1Char('_')))
            ++k;
    }
    if (k >= n || sql.at(k) != QLatin1Char('$'))
        return -1;
    // The tag includes both dollar signs. For "$a$x$a$" it is "$a$", the search from 3 finds the
    // closing one at 4, and the result is 7.
    const QString tag = sql.mid(i, k - i + 1);
    const int close = int(sql.indexOf(tag, k + 1));
    return close < 0 ? -1 : close + int(tag.size());
}

} // namespace

// The order of the branches matters: comments are tested before operators, and N'...' before
// words, or the N would be split from its literal. Each branch moves i forward by at least one
// character, which is what lets the callers' loops end.
Token::Kind scanToken(const QString &sql, int i, int &end)
{
    const int n = int(sql.size());
    // Looking past the end gives a null character, which matches none of the tests, so the
    // lookahead needs no bounds checks.
    auto at = [&](int k) { return k < n ? sql.at(k) : QChar(); };
    const QChar c = sql.at(i);
    Token::Kind kind;
    if (c.isSpace()) {
        while (i < n && sql.at(i).isSpace())
            ++i;
        kind = Token::Space;
    } else if (c == QLatin1Char('-') && at(i + 1) == QLatin1Char('-')) {
        // The line break itself is left for the following Space token.
        while (i < n && sql.at(i) != QLatin1Char('\n'))
            ++i;
        kind = Token::Comment;
    } else if (c == QLatin1Char('/') && at(i + 1) == QLatin1Char('*')) {
        const int close = int(sql.indexOf(QStringLiteral("*/"), i + 2));
        i = close < 0 ? n : close + 2;
        kind = Token::Comment;
    } else if (c == QLatin1Char('\'') ||
               ((c == QLatin1Char('N') || c == QLatin1Char('n')) && at(i + 1) == QLatin1Char('\''))) {
        i += c == QLatin1Char('\'') ? 1 : 2;
        while (i < n) {
            if (sql.at(i) == QLatin1Char('\'')) {
                // A doubled apostrophe is content: 'it''s' stays one literal. Without this test it
                // would fall into two.
                if (at(i + 1) == QLatin1Char('\'')) {
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            ++i;
        }
        kind = Token::String;
    } else if (const int dollarEnd = c == QLatin1Char('$') ? dollarQuoteEnd(sql, i) : -1; dollarEnd > i) {
        // PostgreSQL's dollar quotes ($tag$ ... $tag$, as in a DO block): one literal, whatever it holds.
        i = dollarEnd;
        kind = Token::String;
    } else if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
        const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
        ++i;
        while (i < n) {
            if (sql.at(i) == close) {
                // The same rule as for apostrophes: [a]]b] is one name containing a bracket.
                if (at(i + 1) == close) {
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            ++i;
        }
        kind = Token::QuotedName;
    } else if (c.isDigit() || (c == QLatin1Char('.') && at(i + 1).isDigit())) {
        while (i < n && (sql.at(i).isDigit() || sql.at(i) == QLatin1Char('.')))
            ++i;
        // The exponent is taken only when a digit follows, so "1e-5" is one number while "1e"
        // gives the number 1 and the word e. The step of two passes the e and the sign or first
        // digit.
        if (i < n && (sql.at(i) == QLatin1Char('e') || sql.at(i) == QLatin1Char('E')) &&
            (at(i + 1).isDigit() ||
             ((at(i + 1) == QLatin1Char('+') || at(i + 1) == QLatin1Char('-')) && at(i + 2).isDigit()))) {
            i += 2;
            while (i < n && sql.at(i).isDigit())
                ++i;
        }
        kind = Token::Number;
    } else if (isWordStart(c)) {
        while (i < n && isWordChar(sql.at(i)))
            ++i;
        kind = Token::Word;
    } else {
        // The operators of two characters: <= >= <> != !< !> ||
        const char16_t first = c.unicode();
        const char16_t second = at(i + 1).unicode();
        const bool twoChar = ((first == u'<' || first == u'>') && second == u'=') || (first == u'<' && second == u'>') ||
                             (first == u'!' && (second == u'=' || second == u'<' || second == u'>')) ||
                             (first == u'|' && second == u'|');
        i += twoChar ? 2 : 1;
        kind = Token::Punct;
    }
    end = i;
    return kind;
}

// The capacity is merely a guess of four characters per token; the vector grows when the guess is
// too low.
std::vector<Token> tokenize(const QString &sql)
{
    std::vector<Token> tokens;
    tokens.reserve(size_t(sql.size() / 4));
    int i = 0;
    while (i < int(sql.size())) {
        int end = i;
        const Token::Kind kind = scanToken(sql, i, end);
        tokens.push_back({kind, sql.mid(i, end - i)});
        i = end;
    }
    return tokens;
}

std::vector<StatementRange> statementRanges(const QString &sql)
{
    std::vector<StatementRange> ranges;
    int begin = -1;          // first token of the statement that is not a blank
    int end = -1;            // end of its last token that is not a blank
    bool hasContent = false; // a token beside blanks and comments
    int i = 0;
    while (i < int(sql.size())) {
        int next = i;
        const Token::Kind kind = scanToken(sql, i, next);
        if (kind == Token::Punct && sql.at(i) == QLatin1Char(';') && next == i + 1) {
            if (hasContent)
                ranges.push_back({begin, end});
            begin = -1;
            hasContent = false;
        } else if (kind != Token::Space) {
            if (begin < 0)
                begin = i;
            end = next;
            hasContent = hasContent || kind != Token::Comment;
        }
        i = next;
    }
    // The last statement needs no ";" to be counted.
    if (hasContent)
        ranges.push_back({begin, end});
    return ranges;
}

bool significant(const Token &t)
{
    return t.kind != Token::Space && t.kind != Token::Comment;
}

bool isWord(const Token &t, QLatin1StringView word)
{
    return t.kind == Token::Word && t.text.compare(word, Qt::CaseInsensitive) == 0;
}

bool isPunct(const Token &t, QLatin1StringView p)
{
    return t.kind == Token::Punct && t.text == p;
}

int nextSig(const std::vector<Token> &tokens, int i)
{
    while (i < int(tokens.size()) && !significant(tokens[i]))
        ++i;
    return i < int(tokens.size()) ? i : -1;
}

// Expects a closed literal in apostrophes, with or without the N: N'it''s' gives it's. The prefix
// must go first, because the cut removes exactly one character at each end.
QString literalContent(const QString &literal)
{
    QString s = literal;
    if (s.startsWith(QLatin1Char('N')) || s.startsWith(QLatin1Char('n')))
        s.remove(0, 1);
    s = s.mid(1, s.size() - 2);
    s.replace(QStringLiteral("''"), QStringLiteral("'"));
    return s;
}

QString quoteLiteral(const QString &text)
{
    QString s = text;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// pos is shared by all levels of the recursion. A nested call stops on its ")" without consuming
// it, and the caller steps over it. At the top level a stray ")" becomes an ordinary node, so
// rendering gives it back.
std::vector<Node> buildTree(const std::vector<Token> &tokens, size_t &pos, bool nested)
{
    std::vector<Node> items;
    while (pos < tokens.size()) {
        const Token &t = tokens[pos];
        if (isPunct(t, QLatin1StringView("("))) {
            ++pos;
            Node g;
            g.group = true;
            g.items = buildTree(tokens, pos, true);
            // A nested call that ran to the end of the tokens found no ")". Recording that keeps
            // render from adding one.
            g.closed = pos < tokens.size();
            if (g.closed)
                ++pos; // the ")"
            items.push_back(std::move(g));
            continue;
        }
        if (nested && isPunct(t, QLatin1StringView(")")))
            return items;
        Node n;
        n.token = t;
        items.push_back(std::move(n));
        ++pos;
    }
    return items;
}

QString render(const Node &n)
{
    if (!n.group)
        return n.token.text;
    return QLatin1Char('(') + render(n.items) + (n.closed ? QStringLiteral(")") : QString()) + n.suffix;
}

namespace {

/** A node whose text a rule wrote: a raw text, or a group with text after it ("... COLLATE NOCASE"). */
bool written(const Node &n)
{
    return n.group ? !n.suffix.isEmpty() : n.token.kind == Token::Raw;
}

/** Whether two characters side by side would read as one word, number, name or literal. */
bool runTogether(QChar left, QChar right)
{
    // Quotes count as joining too: 'a' directly followed by 'b' would read as one literal with an
    // apostrophe inside.
    const auto joining = [](QChar c) {
        return isWordChar(c) || c == QLatin1Char('\'') || c == QLatin1Char('"');
    };
    return joining(left) && joining(right);
}

} // namespace

QString render(const std::vector<Node> &items)
{
    QString s;
    bool previousWritten = false;
    for (const Node &n : items) {
        const QString text = render(n);
        const bool isWritten = written(n);
        // A rule's text beside a neighbour must not run into it (NOCASE$$ would swallow a dollar quote).
        if ((isWritten || previousWritten) && !s.isEmpty() && !text.isEmpty() && runTogether(s.back(), text.front()))
            s += QLatin1Char(' ');
        s += text;
        previousWritten = isWritten;
    }
    return s;
}

// Joins the nodes without the blanks that render adds between neighbours; from >= to gives an
// empty text.
QString renderRange(const std::vector<Node> &items, int from, int to)
{
    QString s;
    for (int i = from; i < to; ++i)
        s += render(items[i]);
    return s.trimmed();
}

bool sig(const Node &n)
{
    return n.group || significant(n.token);
}

// Unlike nextSig, the end is reported as items.size(), so the result can serve directly as a range
// bound but must be checked before indexing.
int nextSigNode(const std::vector<Node> &items, int i)
{
    while (i < int(items.size()) && !sig(items[i]))
        ++i;
    return i;
}

bool nodeIsWord(const Node &n, QLatin1StringView w)
{
    return !n.group && isWord(n.token, w);
}

bool nodeIsPunct(const Node &n, QLatin1StringView p)
{
    return !n.group && isPunct(n.token, p);
}

// A Raw node counts as significant, but nodeIsWord and nodeIsPunct do not match it, whatever its
// text.
Node rawNode(const QString &text)
{
    Node n;
    n.token = {Token::Raw, text};
    return n;
}

// Commas of inner calls sit inside child groups and are not seen here. The result has at least one
// entry: an empty list gives one empty argument, not none. Blanks stay in the arguments.
std::vector<std::vector<Node>> splitArgs(const std::vector<Node> &items)
{
    std::vector<std::vector<Node>> args(1);
    for (const Node &n : items) {
        if (nodeIsPunct(n, QLatin1StringView(",")))
            args.emplace_back();
        else
            args.back().push_back(n);
    }
    return args;
}
} // namespace SqlSyntax
