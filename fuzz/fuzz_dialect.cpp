// The SQL rewriter: for every back end a rewrite keeps each string literal of
// the statement as it was (apart from the date escapes, whose literal takes
// the stored form), and the statement splitter cuts nowhere inside one.

#include "data/sqldialect.h"
#include "data/sqlsyntax.h"
#include "fuzzsupport.h"

#include <QHash>

namespace {

/** A literal without its national-character prefix: N'x' and 'x' hold the same text. */
QString Content(const QString &literal)
{
    return literal.startsWith(QLatin1Char('N'), Qt::CaseInsensitive) ? literal.mid(1) : literal;
}

/** The string literals of sql that are no date escape's, counted. */
QHash<QString, int> Literals(const QString &sql)
{
    QHash<QString, int> counts;
    const std::vector<SqlSyntax::Token> tokens = SqlSyntax::tokenize(sql);
    QString previousWord;
    for (const SqlSyntax::Token &token : tokens) {
        if (token.kind == SqlSyntax::Token::String && previousWord != QLatin1String("d") &&
            previousWord != QLatin1String("ts") && previousWord != QLatin1String("t"))
            ++counts[Content(token.text)];
        if (SqlSyntax::significant(token))
            previousWord = token.kind == SqlSyntax::Token::Word ? token.text.toLower() : QString();
    }
    return counts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 2048)
        return 0;
    const QString sql = QString::fromUtf8(FuzzBytes(data, size));
    // Tokens join to the statement unchanged.
    QString joined;
    for (const SqlSyntax::Token &token : SqlSyntax::tokenize(sql))
        joined += token.text;
    FUZZ_CHECK(joined == sql);

    const QHash<QString, int> before = Literals(sql);
    // The catalogue queries are replaced whole by the back end's own.
    const bool catalog = sql.contains(QLatin1String("sys."), Qt::CaseInsensitive);
    for (const TSqlBackend backend : {TSqlBackend::SQLite, TSqlBackend::PostgreSQL}) {
        for (const bool functions : {false, true}) {
            const QString rewritten = TSqlDialect::Rewrite(sql, TSqlDialect::TTarget{backend, functions});
            if (catalog)
                continue;
            const QHash<QString, int> after = Literals(rewritten);
            for (auto it = before.constBegin(); it != before.constEnd(); ++it)
                FUZZ_CHECK(after.value(it.key()) >= it.value());
        }
    }
    // Each literal stands whole in one of the split statements.
    const QStringList statements = TSqlDialect::SplitStatements(sql);
    QHash<QString, int> split;
    for (const QString &statement : statements) {
        for (const SqlSyntax::Token &token : SqlSyntax::tokenize(statement))
            if (token.kind == SqlSyntax::Token::String)
                ++split[Content(token.text)];
    }
    // (A literal that never ends runs to the end of the text, blanks included; the splitter trims them.)
    for (const SqlSyntax::Token &token : SqlSyntax::tokenize(sql))
        if (token.kind == SqlSyntax::Token::String && token.text.count(QLatin1Char('\'')) % 2 == 0)
            FUZZ_CHECK(split.value(Content(token.text)) > 0);
    return 0;
}
