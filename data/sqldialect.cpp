#include "data/sqldialect.h"

#include "base/textfunctions.h"
#include "data/sqlsyntax.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>
#include <vector>

using namespace SqlSyntax;

namespace {

/** Whether text is a valid date "yyyy-MM-dd" or date and time "yyyy-MM-dd HH:mm:ss" (see StoredDateParts). */
bool isStoredForm(QStringView text)
{
    char bytes[19];
    if (text.size() > qsizetype(sizeof bytes))
        return false;
    // A character beyond ASCII is none of the form's and must not become one of its bytes.
    for (qsizetype i = 0; i < text.size(); ++i)
        bytes[i] = text[i].unicode() < 0x80 ? char(text[i].unicode()) : '?';
    int parts[6];
    return StoredDateParts(QByteArrayView(bytes, text.size()), parts);
}

// ---------------------------------------------------------------------------
// Token rules

using TokenRule = std::function<void(std::vector<Token> &, const TSqlDialect::TTarget &)>;

/** {d '2009-10-03'} -> '2009-10-03 00:00:00'; {ts '...'} -> '... HH:MM:SS'; {t '...'}; {fn f(x)} -> f(x). */
void ruleOdbcEscapes(std::vector<Token> &tokens, const TSqlDialect::TTarget &)
{
    for (int i = 0; i < int(tokens.size()); ++i) {
        if (!isPunct(tokens[i], QLatin1StringView("{")))
            continue;
        // nextSig reports the end of the list with a negative index, so each result is tested
        // before it is used.
        const int kind = nextSig(tokens, i + 1);
        if (kind < 0 || tokens[kind].kind != Token::Word)
            continue;
        if (isWord(tokens[kind], QLatin1StringView("fn"))) {
            // Find the matching close brace and drop "{fn" and "}".
            int depth = 0;
            // depth counts braces opened inside the escape. In {fn f({d '2009-10-03'})} the inner
            // brace raises it to 1, its closing brace finds 1 and lowers it to 0, and the last
            // brace finds 0 and is the match. If no brace matches, the tokens stay as they are.
            for (int k = kind + 1; k < int(tokens.size()); ++k) {
                if (isPunct(tokens[k], QLatin1StringView("{")))
                    ++depth;
                else if (isPunct(tokens[k], QLatin1StringView("}")) && depth-- == 0) {
                    // The closing brace goes first: erasing it does not shift the positions i and
                    // kind in front of it, which the second erase still needs. The function's own
                    // tokens remain, so the loop goes on to find date escapes among its arguments.
                    tokens.erase(tokens.begin() + k);
                    tokens.erase(tokens.begin() + i, tokens.begin() + kind + 1);
                    break;
                }
            }
            continue;
        }
        const QString word = tokens[kind].text.toLower();
        if (word != u"d" && word != u"ts" && word != u"t")
            continue;
        // From here on the escape must read exactly as brace, kind, literal, brace. Anything else
        // between the braces leaves all of it untouched.
        const int lit = nextSig(tokens, kind + 1);
        if (lit < 0 || tokens[lit].kind != Token::String)
            continue;
        const int close = nextSig(tokens, lit + 1);
        if (close < 0 || !isPunct(tokens[close], QLatin1StringView("}")))
            continue;
        // The value has to be computed before the tokens are overwritten, because the new literal
        // may land on the token that held the kind, and the old literal is blanked out afterwards.
        const QString value = TSqlDialect::EscapeText(word, literalContent(tokens[lit].text));
        // The escape's tokens ({, kind, literal, }: at least four) are overwritten in place, not erased, so that
        // a batch of many rows is rewritten in one pass: the literal, the rest empty blanks. Braces kept the
        // escape apart from its neighbours; without them a literal or word right beside it would run into the
        // new literal ('x''y', N'x'), so a real blank stands there instead.
        const auto touches = [](const Token &t) {
            return t.kind != Token::Space && t.kind != Token::Punct && t.kind != Token::Comment;
        };
        // A blank or punctuation next to the escape already separates it, so in an insert list
        // such as ({d '2009-10-03'},1) no extra blanks appear.
        const bool before = i > 0 && touches(tokens[i - 1]);
        const bool after = close + 1 < int(tokens.size()) && touches(tokens[close + 1]);
        tokens[i] = {Token::Space, before ? QStringLiteral(" ") : QString()};
        tokens[i + 1] = {Token::String, quoteLiteral(value)};
        for (int k = i + 2; k < close; ++k)
            tokens[k] = {Token::Space, QString()};
        tokens[close] = {Token::Space, after ? QStringLiteral(" ") : QString()};
        // Continues behind the escape. The positions up to close now hold just blanks and the
        // finished literal.
        i = close;
    }
}

/** N'text' -> 'text'; [name] -> "name". */
void ruleLiteralsAndNames(std::vector<Token> &tokens, const TSqlDialect::TTarget &)
{
    // Two literals or two names side by side ('a'N'b', [a][b], "a"[b]) would run into one ('a''b', "a""b")
    // once the prefix goes or the brackets become quotes, so a blank goes between them.
    const auto separate = [&tokens](size_t i, Token::Kind kind) {
        // Puts the blank in front of token i and returns the new position of that same token, so
        // the caller's index still points at it. The insert may move the whole vector, so a
        // reference to a token is invalid afterwards; both callers finish with t before they call
        // this.
        if (i > 0 && tokens[i - 1].kind == kind) {
            tokens.insert(tokens.begin() + qsizetype(i), Token{Token::Space, QStringLiteral(" ")});
            return i + 1;
        }
        return i;
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token &t = tokens[i];
        if (t.kind == Token::String && (t.text.startsWith(QLatin1Char('N')) || t.text.startsWith(QLatin1Char('n')))) {
            t.text.remove(0, 1);
            i = separate(i, Token::String);
        } else if (t.kind == Token::QuotedName && t.text.startsWith(QLatin1Char('['))) {
            // A name without its closing bracket loses just the first character. Otherwise both
            // brackets go: [a]]b] gives a]]b here.
            QString name = t.text.mid(1, t.text.endsWith(QLatin1Char(']')) ? t.text.size() - 2 : t.text.size() - 1);
            // The doubling of the old quote character is undone before that of the new one is
            // added. [a]]b] thus ends as "a]b", and [a"b] as "a""b".
            name.replace(QStringLiteral("]]"), QStringLiteral("]"));
            name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            t.text = QLatin1Char('"') + name + QLatin1Char('"');
            i = separate(i, Token::QuotedName);
            // Handles a neighbour that is already in double quotes. A following [name] needs
            // nothing here, since it gets its blank when the loop reaches it.
            if (i + 1 < tokens.size() && tokens[i + 1].kind == Token::QuotedName &&
                tokens[i + 1].text.startsWith(QLatin1Char('"')))
                tokens.insert(tokens.begin() + qsizetype(i) + 1, Token{Token::Space, QStringLiteral(" ")});
        }
    }
}

// The sequences that generate keys of a table: those of identity columns
// (dependency 'i') and those that serial columns own (dependency 'a').
const char *const PostgresKeySequences =
    "SELECT s.oid::regclass::text AS seq, a.attname FROM pg_catalog.pg_depend d "
    "JOIN pg_catalog.pg_class s ON s.oid = d.objid AND s.relkind = 'S' "
    "JOIN pg_catalog.pg_attribute a ON a.attrelid = d.refobjid AND a.attnum = d.refobjsubid "
    "WHERE d.classid = 'pg_catalog.pg_class'::regclass AND d.refclassid = 'pg_catalog.pg_class'::regclass "
    "AND d.deptype IN ('a', 'i')";

/** The block that moves the key sequences of table; its dollar quote is a tag that sql does not hold. */
QString postgresResetIdentity(const QString &table, const QString &sql)
{
    // The test leaves off the closing dollar sign, so it also hits longer tags that begin the same
    // way. If sql holds $mivo$, an underscore is put in and $mivo_$ is tried next, until the
    // beginning of the tag occurs nowhere in sql.
    QString tag = QStringLiteral("$mivo$");
    while (sql.contains(tag.chopped(1)))
        tag.insert(tag.size() - 1, QLatin1Char('_'));
    // Explicit keys leave the key sequences behind; move each past the largest key.
    return QStringLiteral("DO %3 DECLARE r record; BEGIN FOR r IN %1 AND d.refobjid = to_regclass('%2') LOOP "
                          "EXECUTE format('SELECT setval(%L, coalesce((SELECT max(%I) FROM %s), 0) + 1, false)', "
                          "r.seq, r.attname, to_regclass('%2')); END LOOP; END %3")
        .arg(QLatin1String(PostgresKeySequences), table, tag);
}

/** A table name that can go into a literal as it stands: plain words, optionally with a schema. */
bool isPlainTableName(const QString &name)
{
    // With letters, digits, underscores and one dot at most, the name can neither end the literal
    // in to_regclass('...') nor add anything to the DO block.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return plain.match(name).hasMatch();
}

/** SET IDENTITY_INSERT t ON|OFF: no such switch elsewhere; explicit keys are always accepted. */
void ruleIdentityInsert(std::vector<Token> &tokens, const TSqlDialect::TTarget &target)
{
    for (int i = 0; i < int(tokens.size()); ++i) {
        if (!isWord(tokens[i], QLatin1StringView("SET")))
            continue;
        const int kw = nextSig(tokens, i + 1);
        if (kw < 0 || !isWord(tokens[kw], QLatin1StringView("IDENTITY_INSERT")))
            continue;
        // Collects the name up to ON or OFF and skips blanks, so a schema, a dot and a table come
        // together as one text. Bracketed names have become double-quoted ones by now, and a
        // single quoted part, or the dot as punctuation, makes simpleName false.
        int k = nextSig(tokens, kw + 1);
        QString table;
        bool simpleName = true;
        while (k >= 0 && (tokens[k].kind == Token::Word || tokens[k].kind == Token::QuotedName ||
                          isPunct(tokens[k], QLatin1StringView(".")))) {
            if (isWord(tokens[k], QLatin1StringView("ON")) || isWord(tokens[k], QLatin1StringView("OFF")))
                break;
            simpleName = simpleName && tokens[k].kind == Token::Word;
            table += tokens[k].text;
            k = nextSig(tokens, k + 1);
        }
        if (k < 0 || table.isEmpty() ||
            !(isWord(tokens[k], QLatin1StringView("ON")) || isWord(tokens[k], QLatin1StringView("OFF"))))
            continue;
        const bool off = isWord(tokens[k], QLatin1StringView("OFF"));
        // end is exclusive and takes in a following semicolon, so that removing the switch leaves
        // no empty statement behind. The PostgreSQL block brings its own semicolon in exchange.
        int end = k + 1;
        const int semi = nextSig(tokens, end);
        if (semi >= 0 && isPunct(tokens[semi], QLatin1StringView(";")))
            end = semi + 1;
        // Only the OFF needs work on PostgreSQL, because by then the rows with explicit keys are
        // in the table. With 41 as the largest key, setval(..., 42, false) makes 42 the next key
        // handed out; an empty table starts at 1.
        if (target.Backend == TSqlBackend::PostgreSQL && off) {
            if (!simpleName || !isPlainTableName(table))
                continue; // left for the server to refuse
            // The text is put together from the current tokens, not from the original SQL, so it
            // includes the blocks made for earlier tables. A second OFF in the same batch
            // therefore finds $mivo$ in use and gets $mivo_$.
            QString sql;
            for (const Token &t : tokens)
                sql += t.text;
            tokens[i] = {Token::Raw, postgresResetIdentity(table, sql) + QLatin1Char(';')};
            tokens.erase(tokens.begin() + i + 1, tokens.begin() + end);
        } else {
            tokens.erase(tokens.begin() + i, tokens.begin() + end);
            // The next token has moved to position i, so the index steps back to keep the loop
            // from skipping it. Two switches in a row would otherwise leave the second one
            // standing.
            --i;
        }
    }
}

// Words that cannot be an operand or a table alias, in lower case. ruleCatalog uses them to tell
// an alias from the next clause, and parsePrimary to see where an expression ends. A clause word
// missing here would be taken for a column or an alias.
const QSet<QString> &keywords()
{
    static const QSet<QString> set = {
        QStringLiteral("select"), QStringLiteral("from"),   QStringLiteral("where"),     QStringLiteral("and"),
        QStringLiteral("or"),     QStringLiteral("not"),    QStringLiteral("on"),        QStringLiteral("as"),
        QStringLiteral("join"),   QStringLiteral("inner"),  QStringLiteral("left"),      QStringLiteral("right"),
        QStringLiteral("outer"),  QStringLiteral("full"),   QStringLiteral("cross"),     QStringLiteral("order"),
        QStringLiteral("by"),     QStringLiteral("group"),  QStringLiteral("having"),    QStringLiteral("like"),
        QStringLiteral("ilike"),  QStringLiteral("in"),     QStringLiteral("is"),        QStringLiteral("between"),
        QStringLiteral("escape"), QStringLiteral("union"),  QStringLiteral("all"),       QStringLiteral("distinct"),
        QStringLiteral("top"),    QStringLiteral("exists"), QStringLiteral("when"),      QStringLiteral("then"),
        QStringLiteral("else"),   QStringLiteral("end"),    QStringLiteral("set"),       QStringLiteral("values"),
        QStringLiteral("into"),   QStringLiteral("insert"), QStringLiteral("update"),    QStringLiteral("delete"),
        QStringLiteral("asc"),    QStringLiteral("desc"),   QStringLiteral("limit"),     QStringLiteral("collate"),
        QStringLiteral("with"),   QStringLiteral("except"), QStringLiteral("intersect"), QStringLiteral("case")};
    return set;
}

// Compares without regard to case. A quoted name is not a keyword, even if it spells one.
bool isKeyword(const Token &t)
{
    return t.kind == Token::Word && keywords().contains(t.text.toLower());
}

// Returns a parenthesised sub-query for "objects", and for every other value the one for columns.
// Both give object_id the same meaning within a back end, the oid on PostgreSQL and the table name
// on SQLite, so that joins of the two over object_id work. On SQLite, cid counts from 0, hence the
// + 1 for column_id, and the escaped underscore shuts out internal tables such as sqlite_sequence.
QString catalogQuery(const QString &which, TSqlBackend backend)
{
    if (backend == TSqlBackend::PostgreSQL) {
        if (which == u"objects")
            return QStringLiteral("(SELECT c.relname::text AS name, c.oid AS object_id, 'USER_TABLE' AS type_desc, "
                                  "'U' AS type, 1 AS schema_id, 0 AS is_ms_shipped FROM pg_catalog.pg_class c JOIN "
                                  "pg_catalog.pg_namespace s ON s.oid = c.relnamespace WHERE c.relkind = 'r' AND "
                                  "s.nspname = current_schema())");
        // Identity columns and serial columns alike: a key sequence depends on the column.
        return QStringLiteral("(SELECT col.attrelid AS object_id, col.attname::text AS name, col.attnum AS column_id, "
                              "CASE WHEN EXISTS (%1 AND d.refobjid = col.attrelid AND d.refobjsubid = col.attnum) "
                              "THEN 1 ELSE 0 END AS is_identity "
                              "FROM pg_catalog.pg_attribute col WHERE col.attnum > 0 AND NOT col.attisdropped)")
            .arg(QLatin1String(PostgresKeySequences));
    }
    // LIMIT -1 keeps SQLite from flattening the sub-query into a join, which would lose the collation of name.
    if (which == u"objects")
        return QStringLiteral("(SELECT name COLLATE NOCASE AS name, name AS object_id, 'USER_TABLE' AS type_desc, "
                              "'U' AS type, 1 AS schema_id, 0 AS is_ms_shipped FROM sqlite_master WHERE type = "
                              "'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!' LIMIT -1)");
    // A column is an identity when it is the table's only key column and of type INTEGER (a rowid alias).
    return QStringLiteral(
        "(SELECT m.name AS object_id, p.name COLLATE NOCASE AS name, p.cid + 1 AS column_id, "
        "CASE WHEN p.pk = 1 AND upper(p.type) = 'INTEGER' AND (SELECT count(*) FROM pragma_table_info(m.name) q "
        "WHERE q.pk > 0) = 1 THEN 1 ELSE 0 END AS is_identity FROM sqlite_master m JOIN pragma_table_info(m.name) p "
        "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite!_%' ESCAPE '!' LIMIT -1)");
}

/** sys.objects / sys.columns -> a sub-query on the back end's own catalog with the columns the system reads. */
void ruleCatalog(std::vector<Token> &tokens, const TSqlDialect::TTarget &target)
{
    for (int i = 0; i < int(tokens.size()); ++i) {
        if (!isWord(tokens[i], QLatin1StringView("sys")))
            continue;
        // The dot and the name must follow directly, without blanks; the fixed offsets here and in
        // the erase below rely on that.
        if (i + 2 >= int(tokens.size()) || !isPunct(tokens[i + 1], QLatin1StringView(".")))
            continue;
        const QString which = tokens[i + 2].text.toLower();
        if (tokens[i + 2].kind != Token::Word || (which != u"objects" && which != u"columns"))
            continue;
        QString text = catalogQuery(which, target.Backend);
        const int next = nextSig(tokens, i + 3);
        // In "sys.objects o WHERE" the word o is the query's own alias and stays. In "sys.objects
        // WHERE" the next word is a keyword, so the sub-query is named sys_objects to give it a
        // name in the FROM list.
        const bool hasAlias = next >= 0 &&
                              (tokens[next].kind == Token::Word || tokens[next].kind == Token::QuotedName) &&
                              !isKeyword(tokens[next]);
        if (!hasAlias)
            text += QStringLiteral(" sys_") + which;
        // As one Raw token the sub-query is closed to the rules that follow: its own LIKE, CASE
        // and + stay as catalogQuery wrote them.
        tokens[i] = {Token::Raw, text};
        tokens.erase(tokens.begin() + i + 1, tokens.begin() + i + 3);
    }
}

/**
 * SCHEMA_ID() -> 1: the catalog sub-queries above hold the tables of the
 * connection's default schema only and give them all schema 1.
 */
void ruleSchemaId(std::vector<Token> &tokens, const TSqlDialect::TTarget &)
{
    for (int i = 0; i < int(tokens.size()); ++i) {
        if (!isWord(tokens[i], QLatin1StringView("SCHEMA_ID")))
            continue;
        const int open = nextSig(tokens, i + 1);
        if (open < 0 || !isPunct(tokens[open], QLatin1StringView("(")))
            continue;
        // Only empty parentheses match. A call with a schema name as its argument is left as
        // written.
        const int close = nextSig(tokens, open + 1);
        if (close < 0 || !isPunct(tokens[close], QLatin1StringView(")")))
            continue;
        tokens[i] = {Token::Number, QStringLiteral("1")};
        tokens.erase(tokens.begin() + i + 1, tokens.begin() + close + 1);
    }
}

using TreeRule = std::function<void(std::vector<Node> &, const TSqlDialect::TTarget &)>;

/** isnull(a,b) -> ifnull(a,b) COLLATE NOCASE (SQLite) or coalesce(a,b) (PostgreSQL). */
void ruleIsNull(std::vector<Node> &items, const TSqlDialect::TTarget &target)
{
    for (int i = 0; i < int(items.size()); ++i) {
        if (!nodeIsWord(items[i], QLatin1StringView("isnull")))
            continue;
        // Unlike nextSig, nextSigNode reports the end with an index at or past the size, so the
        // tests on nodes compare with items.size(). Without a group behind it, the word is not a
        // call and stays.
        const int g = nextSigNode(items, i + 1);
        if (g >= int(items.size()) || !items[g].group)
            continue;
        if (target.Backend == TSqlBackend::SQLite) {
            items[i].token.text = QStringLiteral("ifnull");
            // The suffix is rendered behind the closing parenthesis of the call. In SQLite a
            // function result does not take over the collation of a column passed to it, so
            // without the suffix a comparison with the result would become case-sensitive.
            items[g].suffix += QStringLiteral(" COLLATE NOCASE");
        } else {
            items[i].token.text = QStringLiteral("coalesce");
        }
    }
}

// One date style of convert with its format for each back end: style is the number in the third
// argument, sqlite a strftime format and postgres a to_char template.
struct DateStyle
{
    int style;
    const char *sqlite;
    // Minutes are MI here because MM means the month in to_char. ruleConvert also measures this
    // template to decide whether a length cuts the result.
    const char *postgres;
};

// Style 104 turns 3 October 2009 into 03.10.2009, style 112 into 20091003. A conversion to text
// with a style that is not listed stays unrewritten, so a new style needs a row here with both
// formats.
const DateStyle dateStyles[] = {
    {104, "%d.%m.%Y", "DD.MM.YYYY"},
    {103, "%d/%m/%Y", "DD/MM/YYYY"},
    {102, "%Y.%m.%d", "YYYY.MM.DD"},
    {105, "%d-%m-%Y", "DD-MM-YYYY"},
    {112, "%Y%m%d", "YYYYMMDD"},
    {23, "%Y-%m-%d", "YYYY-MM-DD"},
    {120, "%Y-%m-%d %H:%M:%S", "YYYY-MM-DD HH24:MI:SS"},
    {108, "%H:%M:%S", "HH24:MI:SS"},
};

/** convert(type, x [, style]) -> the back end's cast or date formatting. */
void ruleConvert(std::vector<Node> &items, const TSqlDialect::TTarget &target)
{
    for (int i = 0; i < int(items.size()); ++i) {
        if (!nodeIsWord(items[i], QLatin1StringView("convert")))
            continue;
        const int g = nextSigNode(items, i + 1);
        if (g >= int(items.size()) || !items[g].group)
            continue;
        // The arguments have already been through all tree rules, since groups are rewritten from
        // the inside out. They can be rendered to text here without losing a nested isnull or
        // convert.
        const auto args = splitArgs(items[g].items);
        if (args.size() < 2 || args.size() > 3)
            continue;
        // The type: a word, optionally with a length group.
        const auto &typeArg = args[0];
        const int tw = nextSigNode(typeArg, 0);
        if (tw >= int(typeArg.size()) || typeArg[tw].group || typeArg[tw].token.kind != Token::Word)
            continue;
        const QString type = typeArg[tw].token.text.toLower();
        // Stays -1 when the type has no length group, which later means the same as no limit.
        int length = -1;
        const int tl = nextSigNode(typeArg, tw + 1);
        if (tl < int(typeArg.size()) && typeArg[tl].group) {
            // Only a number or "max" stands in the length group; anything else is no type, and is kept.
            const auto &inner = typeArg[tl].items;
            const int n = nextSigNode(inner, 0);
            if (n >= int(inner.size()) || inner[n].group || nextSigNode(inner, n + 1) < int(inner.size()) ||
                (inner[n].token.kind != Token::Number && !nodeIsWord(inner[n], QLatin1StringView("max"))))
                continue;
            // toInt gives 0 for "max", and just lengths above 0 cut the text, so varchar(max) is
            // treated as unlimited.
            length = inner[n].token.text.toInt();
        } else if (tl < int(typeArg.size())) {
            continue;
        }
        // Any further node behind the length means the argument is more than a type, so the call
        // is kept.
        if (tl < int(typeArg.size()) && nextSigNode(typeArg, tl + 1) < int(typeArg.size()))
            continue;
        const QString expr = render(args[1]).trimmed();
        // -1 stands for "no style given". A third argument that is not a plain integer, such as a
        // parameter or a column, cannot be looked up and leaves the call alone.
        int style = -1;
        if (args.size() == 3) {
            bool ok = false;
            style = render(args[2]).trimmed().toInt(&ok);
            if (!ok)
                continue;
        }
        const bool pg = target.Backend == TSqlBackend::PostgreSQL;
        static const QStringList textTypes = {QStringLiteral("varchar"), QStringLiteral("nvarchar"),
                                              QStringLiteral("char"),    QStringLiteral("nchar"),
                                              QStringLiteral("text"),    QStringLiteral("ntext")};
        static const QStringList intTypes = {QStringLiteral("int"),     QStringLiteral("integer"),
                                             QStringLiteral("bigint"),  QStringLiteral("smallint"),
                                             QStringLiteral("tinyint"), QStringLiteral("bit")};
        static const QStringList numTypes = {QStringLiteral("decimal"), QStringLiteral("numeric"),
                                             QStringLiteral("float"), QStringLiteral("real"), QStringLiteral("money")};
        static const QStringList dateTypes = {QStringLiteral("datetime"), QStringLiteral("date"),
                                              QStringLiteral("smalldatetime"), QStringLiteral("datetime2")};
        QString out;
        if (textTypes.contains(type)) {
            const DateStyle *ds = nullptr;
            for (const DateStyle &d : dateStyles)
                if (d.style == style)
                    ds = &d;
            if (ds) {
                // For convert(varchar(10), x, 104) this gives strftime('%d.%m.%Y', x) on SQLite
                // and to_char(x, 'DD.MM.YYYY') on PostgreSQL.
                out = pg ? QStringLiteral("to_char(%1, '%2')").arg(expr, QLatin1String(ds->postgres))
                         : QStringLiteral("strftime('%1', %2)").arg(QLatin1String(ds->sqlite), expr);
                const int width = int(QDateTime(QDate(2000, 1, 1), QTime(0, 0))
                                          .toString(QLatin1String(ds->postgres))
                                          .size()); // formatted width is the same for every date
                // A length shorter than the date cuts it: convert(varchar(7), x, 23) becomes
                // substr(..., 1, 7) and yields 2009-10. With varchar(10) the date just fits and no
                // substr is added.
                if (length > 0 && length < width)
                    out = QStringLiteral("substr(%1, 1, %2)").arg(out).arg(length);
            } else if (style < 0) {
                out = pg ? QStringLiteral("CAST(%1 AS VARCHAR%2)")
                               .arg(expr, length > 0 ? QStringLiteral("(%1)").arg(length) : QString())
                         : QStringLiteral("CAST(%1 AS TEXT)").arg(expr);
                // SQLite's TEXT has no length, so substr does the cutting that VARCHAR(n) does on
                // PostgreSQL.
                if (!pg && length > 0)
                    out = QStringLiteral("substr(%1, 1, %2)").arg(out).arg(length);
            } else {
                continue;
            }
        } else if (intTypes.contains(type)) {
            out = QStringLiteral("CAST(%1 AS INTEGER)").arg(expr);
        } else if (numTypes.contains(type)) {
            out = QStringLiteral("CAST(%1 AS %2)").arg(expr, pg ? QStringLiteral("NUMERIC") : QStringLiteral("REAL"));
        } else if (dateTypes.contains(type) && style < 0) {
            // SQLite has no date type of its own, so the expression is used as it is. With a style
            // given this branch is not taken and the call stays.
            out = pg ? QStringLiteral("CAST(%1 AS TIMESTAMP)").arg(expr) : expr;
        } else {
            continue;
        }
        // The word convert and everything up to its argument group shrink to one Raw node, which
        // parsePrimary later reads as a single operand of unknown kind. A suffix on the group
        // moves along, as it would be lost with the node.
        items[i] = rawNode(out + items[g].suffix);
        items.erase(items.begin() + i + 1, items.begin() + g + 1);
    }
}

/** SELECT [DISTINCT] TOP n ... -> SELECT [DISTINCT] ... LIMIT n. */
void ruleTop(std::vector<Node> &items, const TSqlDialect::TTarget &)
{
    for (int i = 0; i < int(items.size()); ++i) {
        if (!nodeIsWord(items[i], QLatin1StringView("select")))
            continue;
        // t ends up on the word after SELECT, or after DISTINCT or ALL if one stands there, so
        // those words keep their place in front of the column list.
        int t = nextSigNode(items, i + 1);
        if (t < int(items.size()) &&
            (nodeIsWord(items[t], QLatin1StringView("distinct")) || nodeIsWord(items[t], QLatin1StringView("all"))))
            t = nextSigNode(items, t + 1);
        if (t >= int(items.size()) || !nodeIsWord(items[t], QLatin1StringView("top")))
            continue;
        const int c = nextSigNode(items, t + 1);
        if (c >= int(items.size()))
            continue;
        QString count;
        if (items[c].group)
            count = render(items[c].items).trimmed();
        else if (items[c].token.kind == Token::Number)
            count = items[c].token.text;
        bool ok = false;
        // The count must be a whole number, bare or in parentheses. This also keeps a column that
        // is called top: in "select top, a" the comma gives an empty count, and nothing is
        // changed.
        count.toLongLong(&ok);
        if (!ok)
            continue;
        // Remove "TOP n" and the blank after it.
        int removeTo = c + 1;
        if (removeTo < int(items.size()) && !items[removeTo].group && items[removeTo].token.kind == Token::Space)
            ++removeTo;
        items.erase(items.begin() + t, items.begin() + removeTo);
        // The end of this select: a ";", a set operator or the end of the group.
        int end = t;
        // LIMIT goes behind the last significant node rather than at end, so it lands ahead of
        // trailing blanks. SELECT TOP 5 a FROM t ORDER BY a; becomes SELECT a FROM t ORDER BY a
        // LIMIT 5; with the semicolon still last. A sub-select in parentheses is a list of its
        // own, so its LIMIT stays inside.
        int lastSig = t - 1;
        for (; end < int(items.size()); ++end) {
            const Node &n = items[end];
            if (nodeIsPunct(n, QLatin1StringView(";")) || nodeIsWord(n, QLatin1StringView("union")) ||
                nodeIsWord(n, QLatin1StringView("except")) || nodeIsWord(n, QLatin1StringView("intersect")))
                break;
            if (sig(n))
                lastSig = end;
        }
        items.insert(items.begin() + lastSig + 1, rawNode(QStringLiteral(" LIMIT ") + count));
    }
}

/** LIKE -> ILIKE on PostgreSQL (SQLite gets a case-folding like() instead). */
void ruleLike(std::vector<Node> &items, const TSqlDialect::TTarget &target)
{
    if (target.Backend != TSqlBackend::PostgreSQL)
        return;
    // Only the nodes of this level are touched, as applyTreeRules calls the rule for every group.
    // NOT LIKE becomes NOT ILIKE because NOT is a separate word.
    for (Node &n : items)
        if (nodeIsWord(n, QLatin1StringView("like")))
            n.token.text = QStringLiteral("ILIKE");
}

// The "+" rule needs the operands: terms made of primaries joined by * / %.
enum class Kind { Number, Text, Unknown };

// A range of nodes that forms one operand of + or -. It is empty, with to equal to from, when no
// operand starts there.
struct Term
{
    int from = 0;
    int to = 0; // exclusive
    Kind kind = Kind::Unknown;
};

/** End (exclusive) of the primary at i, or -1. */
int parsePrimary(const std::vector<Node> &items, int i, Kind &kind, QString &name)
{
    // On success kind holds what the primary itself shows, and name the column name if it is one.
    // parseTerm decides from that name whether the column is a number. Groups, Raw nodes, NULL,
    // CASE and function calls come back as Unknown without a name.
    if (i >= int(items.size()))
        return -1;
    const Node &n = items[i];
    kind = Kind::Unknown;
    name.clear();
    if (n.group)
        return i + 1;
    const Token &t = n.token;
    switch (t.kind) {
    case Token::String:
        kind = Kind::Text;
        return i + 1;
    case Token::Number:
        kind = Kind::Number;
        return i + 1;
    case Token::Raw:
        return i + 1;
    case Token::Word:
    case Token::QuotedName: {
        // NULL is an operand although it names no column; without this test it would be read as
        // one and count as text.
        if (isWord(t, QLatin1StringView("null")))
            return i + 1;
        if (isWord(t, QLatin1StringView("case"))) {
            // Finds the END that belongs to this CASE. In CASE a CASE b END END the inner CASE
            // raises depth to 1, the first END finds 1 and lowers it to 0, and the second finds 0
            // and matches.
            int depth = 0;
            for (int k = i + 1; k < int(items.size()); ++k) {
                if (nodeIsWord(items[k], QLatin1StringView("case")))
                    ++depth;
                else if (nodeIsWord(items[k], QLatin1StringView("end")) && depth-- == 0)
                    return k + 1;
            }
            return -1;
        }
        // Comes before the search for a call, so that IN (...) or VALUES (...) is not taken for a
        // function with arguments.
        if (isKeyword(t))
            return -1;
        int end = i + 1;
        name = t.text;
        // Qualified names: a.b.c (no blanks in between, as the system writes them).
        while (end + 1 < int(items.size()) && nodeIsPunct(items[end], QLatin1StringView(".")) &&
               !items[end + 1].group &&
               (items[end + 1].token.kind == Token::Word || items[end + 1].token.kind == Token::QuotedName)) {
            name += QLatin1Char('.') + items[end + 1].token.text;
            end += 2;
        }
        const int g = nextSigNode(items, end);
        if (g < int(items.size()) && items[g].group) {
            name.clear(); // a function call
            return g + 1;
        }
        return end;
    }
    default:
        return -1;
    }
}

/** A term at i: [unary] primary { (*|/|%) [unary] primary }; to == from when there is none. */
Term parseTerm(const std::vector<Node> &items, int i)
{
    // The term starts out empty and grows with each complete primary. If one is missing after an
    // operator, the term ends at the last complete primary and its kind stays Unknown.
    Term term;
    term.from = nextSigNode(items, i);
    term.to = term.from;
    int k = term.from;
    bool compound = false;
    Kind lastKind = Kind::Unknown;
    QString lastName;
    int primaries = 0;
    for (;;) {
        k = nextSigNode(items, k);
        // Signs belong to the term, so -5 covers two nodes. rulePlus therefore does not see it as
        // a single literal and puts it in parentheses where it wraps operands.
        while (k < int(items.size()) &&
               (nodeIsPunct(items[k], QLatin1StringView("-")) || nodeIsPunct(items[k], QLatin1StringView("~")))) {
            compound = true;
            k = nextSigNode(items, k + 1);
        }
        const int end = parsePrimary(items, k, lastKind, lastName);
        if (end < 0)
            return term;
        ++primaries;
        term.to = end;
        const int op = nextSigNode(items, end);
        if (op < int(items.size()) &&
            (nodeIsPunct(items[op], QLatin1StringView("*")) || nodeIsPunct(items[op], QLatin1StringView("/")) ||
             nodeIsPunct(items[op], QLatin1StringView("%")))) {
            compound = true;
            k = op + 1;
            continue;
        }
        break;
    }
    // Two or more primaries are joined by * / or %, so the result is a number whatever they are:
    // preis * 2 is Number. A lone column goes by its name, and one that IsNumberColumn does not
    // know counts as text.
    if (primaries > 1)
        term.kind = Kind::Number;
    else if (!lastName.isEmpty())
        term.kind = TSqlDialect::IsNumberColumn(lastName) ? Kind::Number : Kind::Text;
    else if (compound && lastKind == Kind::Number)
        term.kind = Kind::Number;
    else
        term.kind = lastKind;
    return term;
}

/** "+" between text operands concatenates (see the header). */
void rulePlus(std::vector<Node> &items, const TSqlDialect::TTarget &target)
{
    // Without a "+" at this level (CASE branches included) there is nothing to do.
    if (std::none_of(items.begin(), items.end(), [](const Node &n) { return nodeIsPunct(n, QLatin1StringView("+")); }))
        return;
    // The branches of CASE ... END first: the whole CASE is one operand below.
    for (int c = 0; c < int(items.size()); ++c) {
        if (!nodeIsWord(items[c], QLatin1StringView("case")))
            continue;
        // The same matching of CASE and END as in parsePrimary. If an END is missing, the search
        // for branches stops and the main loop below still runs.
        int depth = 0;
        int end = -1;
        for (int k = c + 1; k < int(items.size()) && end < 0; ++k) {
            if (nodeIsWord(items[k], QLatin1StringView("case")))
                ++depth;
            else if (nodeIsWord(items[k], QLatin1StringView("end")) && depth-- == 0)
                end = k;
        }
        if (end < 0)
            break;
        // The nodes between CASE and END are moved out, rewritten as a list of their own and put
        // back, perhaps fewer than before. The main loop steps over a whole CASE as one operand
        // and would not reach a + in its branches.
        std::vector<Node> inner(std::make_move_iterator(items.begin() + c + 1),
                                std::make_move_iterator(items.begin() + end));
        rulePlus(inner, target);
        items.erase(items.begin() + c + 1, items.begin() + end);
        items.insert(items.begin() + c + 1, std::make_move_iterator(inner.begin()),
                     std::make_move_iterator(inner.end()));
        // inner.size() is the length after the rewrite. With CASE at 4 and 6 nodes inside, c
        // becomes 11, the position of END, and the loop's own increment moves past it.
        c += int(inner.size()) + 1; // past END
    }
    int i = 0;
    while (i < int(items.size())) {
        const int start = nextSigNode(items, i);
        if (start >= int(items.size()))
            break;
        const Term first = parseTerm(items, start);
        // No operand starts here: a keyword, a comma or a comparison sign is stepped over one node
        // at a time. In a = b + c the chain a ends at the equals sign, and b + c is found as the
        // next one.
        if (first.to == first.from) {
            i = start + 1;
            continue;
        }
        // Collect "term (+|-) term ..." and note whether a "+" occurs.
        std::vector<Term> terms{first};
        std::vector<QString> ops;
        int end = first.to;
        for (;;) {
            const int op = nextSigNode(items, end);
            if (op >= int(items.size()) ||
                !(nodeIsPunct(items[op], QLatin1StringView("+")) || nodeIsPunct(items[op], QLatin1StringView("-"))))
                break;
            const Term next = parseTerm(items, op + 1);
            if (next.to == next.from)
                break;
            ops.push_back(items[op].token.text);
            terms.push_back(next);
            end = next.to;
        }
        // A lone term or a chain of subtractions needs no rewriting and is skipped as a whole.
        if (std::find(ops.begin(), ops.end(), QStringLiteral("+")) == ops.end()) {
            i = end;
            continue;
        }
        // A single node needs no parentheses; anything longer gets them, so that its own operators
        // cannot mix with the one being added.
        auto wrap = [](const QString &s, bool simple) { return simple ? s : QLatin1Char('(') + s + QLatin1Char(')'); };
        // The chain is folded from left to right, with acc as the text so far and accKind,
        // accSimple and accLiteral describing it. 'Nr ' + name + 1 becomes (mivo_add(mivo_add('Nr
        // ', name), 1)) with the Mivo functions and (('Nr ' || name) || 1) without them.
        QString acc = renderRange(items, terms[0].from, terms[0].to);
        bool accSimple = nextSigNode(items, terms[0].from) + 1 == terms[0].to;
        Kind accKind = terms[0].kind;
        bool accLiteral =
            accSimple && !items[terms[0].from].group &&
            (items[terms[0].from].token.kind == Token::Number || items[terms[0].from].token.kind == Token::String);
        for (size_t k = 0; k < ops.size(); ++k) {
            const Term &t = terms[k + 1];
            const QString rhs = renderRange(items, t.from, t.to);
            const bool rhsSimple = nextSigNode(items, t.from) + 1 == t.to;
            const bool rhsLiteral =
                rhsSimple && !items[t.from].group &&
                (items[t.from].token.kind == Token::Number || items[t.from].token.kind == Token::String);
            // A subtraction makes the running result a number, so on PostgreSQL a later + with
            // another number stays an addition.
            if (ops[k] == u"-") {
                acc = acc + QStringLiteral(" - ") + wrap(rhs, rhsSimple);
                accKind = Kind::Number;
                accSimple = false;
                accLiteral = false;
                continue;
            }
            // Two number literals stay a plain addition, 1 + 2, even where mivo_add is available,
            // since both kinds are known from the text.
            if (accKind == Kind::Number && t.kind == Kind::Number && accLiteral && rhsLiteral) {
                acc = acc + QStringLiteral(" + ") + rhs;
            } else if (accLiteral && rhsLiteral) {
                // Two literals, at least one text: concatenation.
                acc = acc + QStringLiteral(" || ") + rhs;
                accKind = Kind::Text;
            } else if (target.MivoFunctions) {
                // Both operands go in with one arg call, which does not scan inserted text again.
                // Set one after the other, a %2 inside a literal of acc would be taken for a
                // placeholder.
                acc = QStringLiteral("mivo_add(%1, %2)").arg(acc, rhs);
                accKind = (accKind == Kind::Text || t.kind == Kind::Text) ? Kind::Text : Kind::Unknown;
            } else if (accKind == Kind::Text || t.kind == Kind::Text) {
                // One operand known to be text is enough for a concatenation, and the result
                // counts as text for the rest of the chain.
                acc = wrap(acc, accSimple) + QStringLiteral(" || ") + wrap(rhs, rhsSimple);
                accKind = Kind::Text;
            } else {
                acc = wrap(acc, accSimple) + QStringLiteral(" + ") + wrap(rhs, rhsSimple);
                accKind = Kind::Number;
            }
            // From the second step on acc is a compound expression, so it is wrapped where needed
            // and no longer treated as a literal.
            accSimple = false;
            accLiteral = false;
        }
        // The parentheses keep the result together as one operand for whatever surrounds it, such
        // as a comparison or LIKE. It replaces the nodes from start up to end, and the scan goes
        // on right behind it.
        items[start] = rawNode(QLatin1Char('(') + acc + QLatin1Char(')'));
        items.erase(items.begin() + start + 1, items.begin() + end);
        i = start + 1;
    }
}

// These run in list order over the flat tokens, each on what the one before left.
// ruleIdentityInsert relies on brackets having become double quotes, and its finished block is Raw
// before the catalog rules look for sys.
const std::vector<std::pair<const char *, TokenRule>> &tokenRules()
{
    static const std::vector<std::pair<const char *, TokenRule>> rules = {
        {"ODBC date escapes", ruleOdbcEscapes},
        {"N'' literals and [names]", ruleLiteralsAndNames},
        {"SET IDENTITY_INSERT", ruleIdentityInsert},
        {"sys.objects / sys.columns", ruleCatalog},
        {"SCHEMA_ID()", ruleSchemaId},
    };
    return rules;
}

const std::vector<std::pair<const char *, TreeRule>> &treeRules()
{
    // Order matters: function names first, so that "+" sees the rewritten calls as operands.
    static const std::vector<std::pair<const char *, TreeRule>> rules = {
        {"isnull", ruleIsNull}, {"convert", ruleConvert}, {"TOP", ruleTop}, {"LIKE", ruleLike}, {"+", rulePlus},
    };
    return rules;
}

// Works from the inside out, because convert and + turn their operands into Raw text that no later
// rule enters. If the outer level went first, an isnull inside a convert would be left as written.
void applyTreeRules(std::vector<Node> &items, const TSqlDialect::TTarget &target)
{
    for (Node &n : items)
        if (n.group)
            applyTreeRules(n.items, target);
    for (const auto &rule : treeRules())
        rule.second(items, target);
}

/**
 * 'text' -> N'text' everywhere but in a date escape: without the prefix SQL
 * Server narrows a literal to the code page of the database and a name such
 * as Dvořák or Wałęsa arrives with question marks.
 */
QString nationalLiterals(const QString &sql)
{
    std::vector<Token> tokens = tokenize(sql);
    QString result;
    result.reserve(sql.size() + 16);
    // These point at the last two significant tokens, so blanks between the brace, the kind and
    // the literal do not matter. They stay valid because the token list is not changed in the
    // loop.
    const Token *previous = nullptr;
    const Token *beforePrevious = nullptr;
    for (const Token &t : tokens) {
        const bool dateEscape =
            previous && beforePrevious && isPunct(*beforePrevious, QLatin1StringView("{")) &&
            (isWord(*previous, QLatin1StringView("d")) || isWord(*previous, QLatin1StringView("ts")) ||
             isWord(*previous, QLatin1StringView("t")));
        // A literal that already has its prefix starts with N rather than a quote and is passed
        // through. 'abc' becomes N'abc', while the literal in {d '2009-10-03'} stays bare.
        if (t.kind == Token::String && t.text.startsWith(QLatin1Char('\'')) && !dateEscape)
            result += QLatin1Char('N');
        result += t.text;
        if (significant(t)) {
            beforePrevious = previous;
            previous = &t;
        }
    }
    return result;
}

} // namespace

// Text for SQLite and PostgreSQL alone goes through the rules. The test for an open literal counts
// quotes: a complete 'it''s' has four, while the unfinished 'it''s has three and is returned
// unchanged.
QString TSqlDialect::Rewrite(const QString &sql, const TTarget &target)
{
    if (target.Backend == TSqlBackend::SqlServer)
        return nationalLiterals(sql);
    if (target.Backend != TSqlBackend::SQLite && target.Backend != TSqlBackend::PostgreSQL)
        return sql;
    std::vector<Token> tokens = tokenize(sql);
    // A statement whose last literal never ends is no valid SQL; rewritten, a rule
    // could append to the literal's text, so the back end gets it as written.
    if (!tokens.empty() && tokens.back().kind == Token::String && tokens.back().text.count(QLatin1Char('\'')) % 2 != 0)
        return sql;
    for (const auto &rule : tokenRules())
        rule.second(tokens, target);
    // buildTree moves pos forward and stops early at a closing parenthesis without a partner. The
    // parts are joined into one list, so rules at the top level see across such a parenthesis.
    size_t pos = 0;
    std::vector<Node> tree;
    // A stray ")" at the top level is kept as it stands.
    for (;;) {
        std::vector<Node> part = buildTree(tokens, pos, true);
        tree.insert(tree.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
        if (pos >= tokens.size())
            break;
        // Taking the token over and advancing pos is also what keeps the loop moving; buildTree
        // would otherwise stop at the same place again.
        Node stray;
        stray.token = tokens[pos++];
        tree.push_back(std::move(stray));
    }
    applyTreeRules(tree, target);
    return render(tree);
}

// Turns on the Mivo functions for SQLite, so the connection that runs the result must provide
// mivo_add. For the other back ends + is resolved with operators.
QString TSqlDialect::Rewrite(const QString &sql, TSqlBackend backend)
{
    TTarget target;
    target.Backend = backend;
    target.MivoFunctions = backend == TSqlBackend::SQLite;
    return Rewrite(sql, target);
}

QStringList TSqlDialect::SplitStatements(const QString &sql)
{
    QStringList statements;
    // begin is inclusive and end exclusive. The statements are cut from the original text, so
    // nothing in them is rewritten here.
    for (const StatementRange &r : statementRanges(sql))
        statements << sql.mid(r.begin, r.end - r.begin);
    return statements;
}

// Decides for rulePlus whether a column adds or concatenates. A number column that neither ends in
// "id" nor stands in this list counts as text, so on PostgreSQL adding 1 to it would become a
// concatenation; such a column has to be entered here in lower case.
bool TSqlDialect::IsNumberColumn(const QString &name)
{
    // The number columns of schema/*.sql that do not end in "ID" (see
    // schema/README.md), and the number columns of the catalogue queries.
    static const QSet<QString> numeric = {
        QStringLiteral("meldebogenspalte"), QStringLiteral("meldebogenzeile"), QStringLiteral("einzelkaefige"),
        QStringLiteral("doppelkaefige"),    QStringLiteral("preis"),           QStringLiteral("is_identity"),
        QStringLiteral("column_id")};
    // Drops the table or alias in front of the last dot: t.Preis becomes preis. Without a dot
    // lastIndexOf gives -1, and mid(0) keeps the whole name.
    const QString bare = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    return bare.endsWith(QStringLiteral("id")) || numeric.contains(bare);
}

QString TSqlDialect::EscapeText(const QString &kind, const QString &content)
{
    const QString trimmed = content.trimmed();
    // The forms a backup writes are already stored text (a restore meets one or more in every row).
    if (kind == u"d" && trimmed.size() == 10 && isStoredForm(trimmed))
        return trimmed + QStringLiteral(" 00:00:00");
    if (kind == u"ts" && trimmed.size() >= 19 && isStoredForm(QStringView(trimmed).left(19)))
        return trimmed.left(19);
    if (kind == u"d") {
        const QDateTime d = WandUhrZeitAusText(trimmed, QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            return SpeicherText(d);
    } else if (kind == u"ts") {
        QDateTime dt = WandUhrZeitAusText(trimmed.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid())
            dt = WandUhrZeitAusText(trimmed.left(10), QStringLiteral("yyyy-MM-dd"));
        if (dt.isValid())
            return SpeicherText(dt);
    }
    return trimmed;
}
