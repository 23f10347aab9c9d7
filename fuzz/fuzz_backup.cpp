// The backup-file reader and its statement check, against a SQLite database
// with the program's schema: any file is decoded and checked without a
// crash; a file is either refused with a line number and nothing to run, or
// every statement it yields has one of the forms a backup writes, stands
// whole (no ";" outside a literal, every literal of the file kept in one
// piece) and reads back to itself when checked once more; the check for a
// file that ends early answers with a reason or not at all, and a file of the
// program that lost its end line is never taken as whole.

#include "data/databasesetup.h"
#include "data/sqlsyntax.h"
#include "data/zradotable.h"
#include "exchange/backupfile.h"
#include "fuzzsupport.h"

#include <QCoreApplication>
#include <QHash>

namespace {

class TQuietObserver : public TBackupObserver
{
public:
    bool SetProgress(double) override { return true; }
    void Fehler(const QString &) override {}
    void Hinweis(const QString &) override {}
};

TZrADOTable *Database = nullptr;

bool StartsWithAllowedForm(const QString &statement)
{
    for (const char *form : {"DELETE FROM ", "SET IDENTITY_INSERT ", "INSERT INTO "})
        if (statement.startsWith(QLatin1String(form)))
            return true;
    return false;
}

/** The contents of the string literals of text that stand outside any date escape and are complete, counted. */
QHash<QString, int> Literals(const QString &text)
{
    QHash<QString, int> counts;
    QString previousWord;
    for (const SqlSyntax::Token &token : SqlSyntax::tokenize(text)) {
        if (token.kind == SqlSyntax::Token::String && !token.text.startsWith(QLatin1Char('$')) &&
            token.text.count(QLatin1Char('\'')) % 2 == 0 && previousWord != u"d" &&
            previousWord != u"ts" && previousWord != u"t")
            ++counts[SqlSyntax::literalContent(token.text)];
        if (SqlSyntax::significant(token))
            previousWord = token.kind == SqlSyntax::Token::Word ? token.text.toLower() : QString();
    }
    return counts;
}

/** Digits with date and time separators only: a text a date column takes as a date. */
bool LooksLikeDate(const QString &content)
{
    for (const QChar c : content)
        if (!c.isDigit() && !QStringLiteral(".-: T").contains(c) && !c.isSpace())
            return false;
    return true;
}

QString WithoutByteOrderMarks(QString text)
{
    while (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    const QString path = FuzzFolder() + QStringLiteral("/fuzz.sqlite");
    QString message;
    if (!CreateDatabase(path, message))
        abort();
    static TZrADOTable db;
    db.Typ = 1;
    db.FileName = path;
    db.Silent = true;
    if (!db.Connect())
        abort();
    Database = &db;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    const QByteArray bytes = FuzzBytes(data, size);
    const QString text = TBackupFile::DecodeText(bytes);
    // Valid UTF-8 is read as such (a byte-order mark dropped); anything else one character a byte.
    if (QByteArrayView(bytes).isValidUtf8())
        FUZZ_CHECK(WithoutByteOrderMarks(text) == WithoutByteOrderMarks(QString::fromUtf8(bytes)));
    else
        FUZZ_CHECK(text.size() == bytes.size());

    TQuietObserver observer;
    TBackupFile backup(*Database, observer);
    QStringList statements;
    QString error;
    if (!backup.CheckStatements(text, statements, error)) {
        FUZZ_CHECK(error.startsWith(QLatin1String("Zeile ")));
        FUZZ_CHECK(statements.isEmpty());
        return 0;
    }
    FUZZ_CHECK(error.isEmpty());
    // Whether the file is whole: refused with a reason, or taken; a file of this program without its end line never.
    QString incomplete;
    const bool complete = TBackupFile::CheckComplete(text, statements, incomplete);
    FUZZ_CHECK(complete == incomplete.isEmpty());
    const qsizetype endLine = text.lastIndexOf(QLatin1String("-- Ende der Mivo-Sicherung"));
    if (complete && endLine >= 0 && text.trimmed().startsWith(QLatin1String("-- Mivo-Sicherung\r\n")))
        FUZZ_CHECK(!TBackupFile::CheckComplete(text.left(endLine), statements, incomplete));
    for (const QString &statement : std::as_const(statements)) {
        FUZZ_CHECK(StartsWithAllowedForm(statement));
        // A statement stands whole: the splitter finds exactly this one in it.
        const std::vector<SqlSyntax::StatementRange> ranges = SqlSyntax::statementRanges(statement);
        FUZZ_CHECK(ranges.size() == 1 && ranges[0].begin == 0 && ranges[0].end == statement.size());
    }
    // Every complete literal of the file stands whole in a statement to run (a date column's text may become an
    // escape, so a literal may be missing but never cut or changed).
    QHash<QString, int> kept;
    for (const QString &statement : std::as_const(statements))
        for (auto [content, count] : Literals(statement).asKeyValueRange())
            kept[content] += count;
    for (auto [content, count] : Literals(text).asKeyValueRange())
        if (!LooksLikeDate(content))
            FUZZ_CHECK(kept.value(content) >= count);
    // The batches sent to the database split into the same statements again.
    QStringList again;
    for (const QString &batch : TBackupFile::Batches(statements))
        for (const SqlSyntax::StatementRange &range : SqlSyntax::statementRanges(batch))
            again << batch.mid(range.begin, range.end - range.begin);
    FUZZ_CHECK(again == statements);
    // What the check yields, checked once more, stays as it is.
    QStringList rechecked;
    FUZZ_CHECK(backup.CheckStatements(statements.join(QStringLiteral(";\r\n")), rechecked, error));
    FUZZ_CHECK(rechecked == statements);
    return 0;
}
