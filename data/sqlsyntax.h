#pragma once
/**
 * The syntax the SQL dialect rules work on: statements cut into tokens
 * (string literals and quoted names kept whole, so no rule can change their
 * content), and tokens arranged in a tree of parenthesised groups so that a
 * rule can find the arguments of a call.
 */

#include <QLatin1StringView>
#include <QString>
#include <vector>

namespace SqlSyntax {

struct Token
{
    enum Kind { Space, Comment, String, QuotedName, Number, Word, Punct, Raw };
    Kind kind;
    QString text;
};

/**
 * Cuts a statement into tokens; joining their texts gives the statement back
 * unchanged. String literals ('...', N'...', and PostgreSQL's $tag$...$tag$)
 * and quoted names are single tokens.
 */
std::vector<Token> tokenize(const QString &sql);
/** The kind of the token that starts at i (i < sql.size()); end receives the position after it. */
Token::Kind scanToken(const QString &sql, int i, int &end);

/** Where a statement stands in a text: [begin, end). */
struct StatementRange
{
    int begin;
    int end;
};
/**
 * The statements of a text, cut at ";" outside literals and comments; each
 * without its ";" and without blanks at its ends. Statements with nothing
 * but blanks and comments are left out. Reads the text once and keeps no
 * tokens, so it suits texts of any length (backup files).
 */
std::vector<StatementRange> statementRanges(const QString &sql);
/** Not white space and not a comment. */
bool significant(const Token &t);
/** A word token equal to word without regard to case. */
bool isWord(const Token &t, QLatin1StringView word);
bool isPunct(const Token &t, QLatin1StringView p);
/** Next significant token at or after i, or -1. */
int nextSig(const std::vector<Token> &tokens, int i);
/** The content of a string literal token, without quotes and with doubled apostrophes made single. */
QString literalContent(const QString &literal);
/** text as a string literal, apostrophes doubled. */
QString quoteLiteral(const QString &text);

/** A token, or a parenthesised group of nodes. */
struct Node
{
    bool group = false;
    Token token{Token::Raw, QString()};
    std::vector<Node> items; // group contents
    bool closed = true;      // the group had its ")"
    QString suffix;          // text rendered after the group
};

/** Groups tokens from pos on; nested stops at the matching ")" (left at pos). */
std::vector<Node> buildTree(const std::vector<Token> &tokens, size_t &pos, bool nested);
QString render(const Node &n);
QString render(const std::vector<Node> &items);
/** The nodes from..to-1 rendered and trimmed. */
QString renderRange(const std::vector<Node> &items, int from, int to);
/** A group or a significant token. */
bool sig(const Node &n);
/** Next significant node at or after i, or items.size(). */
int nextSigNode(const std::vector<Node> &items, int i);
bool nodeIsWord(const Node &n, QLatin1StringView w);
bool nodeIsPunct(const Node &n, QLatin1StringView p);
/** A node that renders text as it stands. */
Node rawNode(const QString &text);
/** The arguments of a call group, split at top-level commas. */
std::vector<std::vector<Node>> splitArgs(const std::vector<Node> &items);

} // namespace SqlSyntax
