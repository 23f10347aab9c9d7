// docs/architecture.md held against the code: its layer tables against the link lists of the CMake files, every
// file, class, function and test it names against the source tree, its document table against templates/ and the
// data sources. A failure names the line of the document, what it claims and what the code says.

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

const QString SourceDir = QStringLiteral(MIVO_SOURCE_DIR);
const QString DocPath = QStringLiteral("docs/architecture.md");

QString ReadText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

/** One line of the document with its number (from 1). */
struct TDocLine
{
    int Number = 0;
    QString Text;
};

QList<TDocLine> DocLines()
{
    QList<TDocLine> lines;
    const QStringList texts = ReadText(SourceDir + QLatin1Char('/') + DocPath).split(QLatin1Char('\n'));
    for (int i = 0; i < texts.size(); ++i)
        lines.append({i + 1, texts[i]});
    return lines;
}

/** The cells of a table row; a | inside backticks does not separate. */
QStringList Cells(const QString &row)
{
    QStringList cells;
    QString cell;
    bool code = false;
    for (const QChar c : row.trimmed()) {
        if (c == QLatin1Char('`'))
            code = !code;
        if (c == QLatin1Char('|') && !code) {
            cells.append(cell.trimmed());
            cell.clear();
        } else {
            cell.append(c);
        }
    }
    cells.append(cell.trimmed());
    // The leading and trailing bars leave an empty first and last cell.
    if (!cells.isEmpty() && cells.first().isEmpty())
        cells.removeFirst();
    if (!cells.isEmpty() && cells.last().isEmpty())
        cells.removeLast();
    return cells;
}

/** The body rows of the table whose header row begins with the given cells. */
QList<TDocLine> TableRows(const QList<TDocLine> &lines, const QStringList &header)
{
    QList<TDocLine> rows;
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].Text.startsWith(QLatin1Char('|')) || Cells(lines[i].Text).mid(0, header.size()) != header)
            continue;
        for (int j = i + 2; j < lines.size() && lines[j].Text.startsWith(QLatin1Char('|')); ++j)
            rows.append(lines[j]);
        break;
    }
    return rows;
}

QStringList BacktickedIn(const QString &text)
{
    static const QRegularExpression code(QStringLiteral("`([^`]+)`"));
    QStringList tokens;
    for (const QRegularExpressionMatch &m : code.globalMatch(text))
        tokens.append(m.captured(1));
    return tokens;
}

/** A list cell of the document, "base, Qt6::Core (note)", as a set of plain names. */
QSet<QString> ListCell(QString cell)
{
    static const QRegularExpression note(QStringLiteral("\\([^)]*\\)"));
    cell.remove(QLatin1Char('`')).remove(note);
    QSet<QString> names;
    for (QString name : cell.split(QLatin1Char(','))) {
        name = name.trimmed().toLower();
        if (name.isEmpty() || name == QStringLiteral("–"))
            continue;
        if (name.startsWith(QStringLiteral("lib")))
            name = name.mid(3);
        names.insert(name);
    }
    return names;
}

/** A CMake link item as the document writes it: mivo_exchange_core -> "exchange core", PkgConfig::CURL -> "curl". */
QString DocName(const QString &item)
{
    if (item.startsWith(QStringLiteral("mivo_")))
        return item.mid(5).replace(QLatin1Char('_'), QLatin1Char(' ')).toLower();
    if (item.startsWith(QStringLiteral("Qt6::")))
        return item.toLower();
    if (item.contains(QStringLiteral("::")))
        return item.section(QStringLiteral("::"), 1).toLower();
    return item.toLower();
}

QString Sorted(const QSet<QString> &names)
{
    QStringList list(names.begin(), names.end());
    list.sort();
    return list.isEmpty() ? QStringLiteral("nothing") : list.join(QStringLiteral(", "));
}

void CollectEntries(const QDir &dir, const QString &prefix, QStringList &entries)
{
    for (const QFileInfo &info :
         dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
        const QString relative = prefix + info.fileName();
        // Build trees and hidden folders (.git) are no part of the sources.
        if (info.fileName().startsWith(QLatin1Char('.')) ||
            (prefix.isEmpty() && relative.startsWith(QStringLiteral("build"))))
            continue;
        if (info.isDir()) {
            entries.append(relative + QLatin1Char('/'));
            CollectEntries(QDir(info.filePath()), relative + QLatin1Char('/'), entries);
        } else {
            entries.append(relative);
        }
    }
}

/** Every file (and folder, with a trailing slash) of the source tree, relative to it. */
const QStringList &SourceEntries()
{
    static const QStringList entries = [] {
        QStringList list;
        CollectEntries(QDir(SourceDir), QString(), list);
        return list;
    }();
    return entries;
}

/** A library or program as its folder's CMakeLists.txt makes it. */
struct TTarget
{
    QString Folder;
    bool Library = false;
    bool Glob = false;
    QStringList Link;
    QStringList Private;
};

/**
 * The libraries (mivo_add_library) and programs (add_executable with target_link_libraries) of the source
 * folders and the test support; the tests themselves, fuzz targets, benchmarks and packaging are left out.
 */
QHash<QString, TTarget> CMakeTargets()
{
    static const QRegularExpression comment(QStringLiteral("#[^\n]*"));
    static const QRegularExpression call(QStringLiteral("(\\w+)\\s*\\(([^)]*)\\)"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList left = {QStringLiteral("fuzz"), QStringLiteral("bench"), QStringLiteral("packaging")};
    QHash<QString, TTarget> targets;
    for (const QString &entry : SourceEntries()) {
        if (!entry.endsWith(QStringLiteral("/CMakeLists.txt")))
            continue;
        const QString folder = entry.section(QLatin1Char('/'), 0, -2);
        const QString top = folder.section(QLatin1Char('/'), 0, 0);
        if (left.contains(top) || (top == QStringLiteral("tests") && folder != QStringLiteral("tests/support")))
            continue;
        const QString text = ReadText(SourceDir + QLatin1Char('/') + entry).remove(comment);
        for (const QRegularExpressionMatch &m : call.globalMatch(text)) {
            const QStringList args = m.captured(2).split(blanks, Qt::SkipEmptyParts);
            if (args.isEmpty())
                continue;
            const QString function = m.captured(1);
            if (function == QStringLiteral("mivo_add_library") || function == QStringLiteral("add_executable")) {
                TTarget &target = targets[args[0]];
                target.Folder = folder;
                target.Library = function == QStringLiteral("mivo_add_library");
                target.Glob = target.Library && args.contains(QStringLiteral("GLOB"));
            }
            QStringList *list = nullptr;
            if (function == QStringLiteral("mivo_add_library")) {
                for (const QString &arg : args.mid(1)) {
                    if (arg == QStringLiteral("LINK"))
                        list = &targets[args[0]].Link;
                    else if (arg == QStringLiteral("PRIVATE"))
                        list = &targets[args[0]].Private;
                    else if (arg == QStringLiteral("SOURCES") || arg == QStringLiteral("GLOB") ||
                             arg == QStringLiteral("EXCLUDE"))
                        list = nullptr;
                    else if (list)
                        list->append(arg);
                }
            } else if (function == QStringLiteral("target_link_libraries") && targets.contains(args[0])) {
                // A program links privately; the document lists what it links under "Links".
                for (const QString &arg : args.mid(1)) {
                    if (arg == QStringLiteral("PRIVATE") || arg == QStringLiteral("PUBLIC"))
                        list = &targets[args[0]].Link;
                    else if (list)
                        list->append(arg);
                }
            }
        }
    }
    return targets;
}

/** The words of every source, schema, template and script of the tree (not of the documentation). */
QSet<QString> SourceWords(const QStringList &entries)
{
    static const QRegularExpression kinds(QStringLiteral("(\\.(cpp|h|sql|PLX|cmake|sh|qrc|py|md)|CMakeLists\\.txt)$"));
    static const QRegularExpression word(QStringLiteral("\\w+(?:-\\w+)*"));
    QSet<QString> words;
    for (const QString &entry : entries) {
        if (entry.startsWith(QStringLiteral("docs/")) || !kinds.match(entry).hasMatch())
            continue;
        const QString text = ReadText(SourceDir + QLatin1Char('/') + entry);
        // Both the hyphenated whole (mivo-render) and its parts count as words.
        for (const QRegularExpressionMatch &m : word.globalMatch(text)) {
            words.insert(m.captured());
            if (m.captured().contains(QLatin1Char('-'))) {
                for (const QString &part : m.captured().split(QLatin1Char('-')))
                    words.insert(part);
            }
        }
    }
    return words;
}

/** A file name pattern (`*` within one folder, `{h,cpp}` alternatives) as an anchored expression. */
QRegularExpression PathPattern(const QString &pattern)
{
    QString expression;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*'))
            expression += QStringLiteral("[^/]*");
        else if (c == QLatin1Char('{'))
            expression += QStringLiteral("(");
        else if (c == QLatin1Char('}'))
            expression += QStringLiteral(")");
        else if (c == QLatin1Char(','))
            expression += QStringLiteral("|");
        else
            expression += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(expression));
}

} // namespace

class TestArchitecture : public QObject
{
    Q_OBJECT

private slots:
    void layerTableMatchesTheLinkLists();
    void visibilityTableFollowsTheLinks();
    void globbedFoldersMatchTheBuild();
    void everythingNamedExists();
    void documentTableMatchesTemplatesAndDataSources();
    void registryDocumentsAreInTheTable();
    void windowsHoldNoSqlText();
};

void TestArchitecture::layerTableMatchesTheLinkLists()
{
    const QHash<QString, TTarget> targets = CMakeTargets();
    QVERIFY2(targets.contains(QStringLiteral("mivo_base")), "no mivo_add_library call found in the CMake files");
    const QList<TDocLine> rows =
        TableRows(DocLines(), {QStringLiteral("Folder"), QStringLiteral("Library"), QStringLiteral("Widgets"),
                               QStringLiteral("Database"), QStringLiteral("Links (public, `LINK`)"),
                               QStringLiteral("Private (`PRIVATE`)"), QStringLiteral("Holds")});
    QVERIFY2(!rows.isEmpty(), "the layer table is missing");

    QStringList failures;
    QSet<QString> described;
    for (const TDocLine &row : rows) {
        const QStringList cells = Cells(row.Text);
        const QString where = QStringLiteral("%1 line %2").arg(DocPath).arg(row.Number);
        if (cells.size() != 7) {
            failures << QStringLiteral("%1: %2 cells, expected 7").arg(where).arg(cells.size());
            continue;
        }
        const QString folder = BacktickedIn(cells[0]).value(0);
        if (folder.startsWith(QStringLiteral("tests/")))
            continue;
        // The row describes the first target it names; the others (the program of a library) must exist.
        QString first;
        for (const QString &name : BacktickedIn(cells[1])) {
            if (!targets.contains(name))
                failures << QStringLiteral("%1: `%2` is no library or program of the CMake files").arg(where, name);
            else if (first.isEmpty())
                first = name;
            described.insert(name);
        }
        if (first.isEmpty()) {
            failures << QStringLiteral("%1: names no library or program").arg(where);
            continue;
        }
        const TTarget &target = targets[first];
        if (target.Folder + QLatin1Char('/') != folder)
            failures << QStringLiteral("%1: `%2` is said to be in `%3`, CMake makes it in `%4/`")
                            .arg(where, first, folder, target.Folder);
        const auto compare = [&](const QString &column, const QString &cell, const QStringList &items) {
            QSet<QString> code;
            for (const QString &item : items)
                code.insert(DocName(item));
            const QSet<QString> doc = ListCell(cell);
            if (doc != code)
                failures << QStringLiteral("%1: %2 of `%3` says \"%4\", CMake says \"%5\"")
                                .arg(where, column, first, Sorted(doc), Sorted(code));
        };
        compare(QStringLiteral("Links"), cells[4], target.Link);
        compare(QStringLiteral("Private"), cells[5], target.Private);
    }
    for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
        if (!described.contains(it.key()) && !it.value().Folder.startsWith(QStringLiteral("tests/")))
            failures << QStringLiteral("%1: the layer table does not name `%2` (made in %3/CMakeLists.txt)")
                            .arg(DocPath, it.key(), it.value().Folder);
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void TestArchitecture::visibilityTableFollowsTheLinks()
{
    const QHash<QString, TTarget> targets = CMakeTargets();
    const QList<TDocLine> rows = TableRows(DocLines(), {QStringLiteral("Library"), QStringLiteral("Sees")});
    QVERIFY2(!rows.isEmpty(), "the table of what each library sees is missing");

    QSet<QString> everything;
    for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
        if (it.value().Library && !it.value().Folder.contains(QLatin1Char('/')))
            everything.insert(it.value().Folder);
    }
    QStringList failures;
    for (const TDocLine &row : rows) {
        const QStringList cells = Cells(row.Text);
        const QString library =
            QStringLiteral("mivo_") + QString(cells.value(0)).replace(QLatin1Char(' '), QLatin1Char('_'));
        const QString where = QStringLiteral("%1 line %2").arg(DocPath).arg(row.Number);
        if (!targets.contains(library) || !targets[library].Library) {
            failures << QStringLiteral("%1: `%2` is no library of the CMake files").arg(where, library);
            continue;
        }
        // Its own folder, the folders of whatever it links, and onwards through their public links.
        QSet<QString> sees{targets[library].Folder};
        QStringList pending = targets[library].Link + targets[library].Private;
        QSet<QString> visited;
        while (!pending.isEmpty()) {
            const QString name = pending.takeFirst();
            if (visited.contains(name) || !targets.contains(name))
                continue;
            visited.insert(name);
            sees.insert(targets[name].Folder);
            pending += targets[name].Link;
        }
        const QSet<QString> doc =
            cells.value(1) == QStringLiteral("everything") ? everything : ListCell(cells.value(1));
        if (doc != sees)
            failures << QStringLiteral("%1: %2 is said to see \"%3\", its links give \"%4\"")
                            .arg(where, cells.value(0), Sorted(doc), Sorted(sees));
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void TestArchitecture::globbedFoldersMatchTheBuild()
{
    // The sentence from "`GLOB` takes" to "needs no CMake edit" names the folders whose new files are built unasked.
    QString sentence;
    int number = 0;
    for (const TDocLine &line : DocLines()) {
        if (line.Text.contains(QStringLiteral("`GLOB` takes")))
            number = line.Number;
        if (number == 0)
            continue;
        sentence += line.Text;
        if (line.Text.contains(QStringLiteral("needs no CMake edit")))
            break;
    }
    QVERIFY2(number > 0 && sentence.contains(QStringLiteral("needs no CMake edit")),
             "the sentence on the folders that need no CMake edit is missing");
    sentence = sentence.left(sentence.indexOf(QStringLiteral("needs no CMake edit")));
    QSet<QString> doc;
    for (const QString &token : BacktickedIn(sentence)) {
        if (token.endsWith(QLatin1Char('/')))
            doc.insert(token);
    }
    QSet<QString> code;
    const QHash<QString, TTarget> targets = CMakeTargets();
    for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
        if (it.value().Glob)
            code.insert(it.value().Folder + QLatin1Char('/'));
    }
    QVERIFY2(doc == code, qPrintable(QStringLiteral("%1 line %2: a new file needs no CMake edit in \"%3\", the "
                                                    "libraries made with GLOB are in \"%4\"")
                                         .arg(DocPath)
                                         .arg(number)
                                         .arg(Sorted(doc), Sorted(code))));
}

void TestArchitecture::everythingNamedExists()
{
    // Which backticked texts are claims about the code:
    // - a path: only path characters, and a folder in it or the ending of a source, script, schema or template;
    //   `*` and `{h,cpp}` stand for any name and alternatives; without a folder the name is looked for anywhere.
    //   Paths of the build tree (build/...) and the placeholder names of the recipes (xyz) are not checked.
    // - a code word: an identifier (parts joined by :: or .; a program's name with hyphens), with or without a
    //   trailing argument list. Each part must occur as a word in the sources, schemas, templates or scripts. A word
    //   in capitals only is a keyword of SQL or the template language and not checked, unless it is a window class
    //   (TF...); prefixes are written as patterns (TPlx..., cb...) and so are not identifiers.
    // - a test: tst_name is a file tst_name.cpp under tests/ or fuzz/.
    static const QRegularExpression pathChars(QStringLiteral("^[\\w*][\\w./*{},+-]*$"));
    static const QRegularExpression pathEnding(QStringLiteral("\\.(h|cpp|sh|sql|PLX|plx|qrc|cmake|md|py|JPG)$"));
    static const QRegularExpression identifier(
        QStringLiteral("^([A-Za-z_]\\w*(?:(?:::|\\.|-)~?[A-Za-z_]\\w*)*)(\\(.*\\))?$"));
    static const QRegularExpression small(QStringLiteral("[a-z]"));
    static const QRegularExpression testName(QStringLiteral("^(tst_\\w+)$"));

    const QStringList entries = SourceEntries();
    const QSet<QString> words = SourceWords(entries);
    QStringList failures;
    int checked = 0;
    for (const TDocLine &line : DocLines()) {
        for (const QString &token : BacktickedIn(line.Text)) {
            const QString where = QStringLiteral("%1 line %2: `%3`").arg(DocPath).arg(line.Number).arg(token);
            if (testName.match(token).hasMatch()) {
                ++checked;
                const QRegularExpression file(QStringLiteral("^(tests|fuzz)/.*/%1\\.cpp$").arg(token));
                const QString fuzzFile = QStringLiteral("fuzz/%1.cpp").arg(token.mid(4));
                if (entries.filter(file).isEmpty() && !entries.contains(fuzzFile))
                    failures << where + QStringLiteral(": no such test (no tests/…/%1.cpp)").arg(token);
                continue;
            }
            if (pathChars.match(token).hasMatch() &&
                (token.contains(QLatin1Char('/')) || pathEnding.match(token).hasMatch())) {
                if (token.startsWith(QStringLiteral("build/")) ||
                    token.contains(QStringLiteral("xyz"), Qt::CaseInsensitive))
                    continue;
                ++checked;
                const QRegularExpression pattern = PathPattern(token);
                bool found = false;
                for (const QString &entry : entries) {
                    const QString name = token.contains(QLatin1Char('/'))
                                             ? entry
                                             : entry.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
                    if (pattern.match(name).hasMatch()) {
                        found = true;
                        break;
                    }
                }
                if (!found)
                    failures << where + QStringLiteral(": no such file or folder in the source tree");
                continue;
            }
            const QRegularExpressionMatch m = identifier.match(token);
            if (!m.hasMatch())
                continue;
            const QString name = m.captured(1);
            const bool windowClass = name.startsWith(QStringLiteral("TF"));
            if (!small.match(name).hasMatch() && !windowClass)
                continue;
            ++checked;
            // A program's name (mivo-render) is one word; a qualified name is looked for part by part.
            static const QRegularExpression separators(QStringLiteral("::|\\.|~"));
            for (const QString &part : name.split(separators, Qt::SkipEmptyParts)) {
                if (!words.contains(part))
                    failures << where + QStringLiteral(": `%1` occurs nowhere in the sources").arg(part);
            }
        }
    }
    QVERIFY2(checked > 100, qPrintable(QStringLiteral("only %1 names checked: is the document there?").arg(checked)));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void TestArchitecture::documentTableMatchesTemplatesAndDataSources()
{
    const QList<TDocLine> rows = TableRows(
        DocLines(), {QStringLiteral("Template"), QStringLiteral("Data source, title"), QStringLiteral("Rows")});
    QVERIFY2(!rows.isEmpty(), "the table of templates and data sources is missing");

    // A data source is a class derived from TPrintData in the program's folders (not in the tests).
    static const QRegularExpression dataSource(
        QStringLiteral("class\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+TPrintData\\b"));
    // Its title is the first argument its constructor hands to TPrintData.
    static const QRegularExpression titled(
        QStringLiteral("(\\w+)::\\1\\([^)]*\\)\\s*:\\s*TPrintData\\(QStringLiteral\\(\"([^\"]*)\"\\)"));
    QSet<QString> codeSources;
    QHash<QString, QString> codeTitles;
    for (const QString &entry : SourceEntries()) {
        if (entry.startsWith(QStringLiteral("tests/")))
            continue;
        if (entry.endsWith(QStringLiteral(".h"))) {
            for (const QRegularExpressionMatch &m :
                 dataSource.globalMatch(ReadText(SourceDir + QLatin1Char('/') + entry)))
                codeSources.insert(m.captured(1));
        } else if (entry.endsWith(QStringLiteral(".cpp"))) {
            for (const QRegularExpressionMatch &m : titled.globalMatch(ReadText(SourceDir + QLatin1Char('/') + entry)))
                codeTitles.insert(m.captured(1), m.captured(2));
        }
    }
    QSet<QString> codeTemplates;
    for (const QString &name :
         QDir(SourceDir + QStringLiteral("/templates")).entryList({QStringLiteral("*.PLX")}, QDir::Files))
        codeTemplates.insert(name);

    static const QRegularExpression code(QStringLiteral("`[^`]*`"));
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    QSet<QString> docTemplates;
    QSet<QString> docSources;
    QStringList failures;
    for (const TDocLine &row : rows) {
        const QStringList cells = Cells(row.Text);
        docTemplates.insert(BacktickedIn(cells.value(0)).value(0));
        const QString source = BacktickedIn(cells.value(1)).value(0).section(QLatin1Char('('), 0, 0);
        docSources.insert(source);
        const QString title = quoted.match(QString(cells.value(1)).remove(code)).captured(1);
        if (codeSources.contains(source) && codeTitles.value(source) != title)
            failures << QStringLiteral(
                            "%1 line %2: the title of `%3` is said to be \"%4\", its constructor gives \"%5\"")
                            .arg(DocPath)
                            .arg(row.Number)
                            .arg(source, title, codeTitles[source]);
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    QVERIFY2(docTemplates == codeTemplates,
             qPrintable(QStringLiteral("%1: the document table lists the templates \"%2\", "
                                       "templates/ holds \"%3\"")
                            .arg(DocPath, Sorted(docTemplates), Sorted(codeTemplates))));
    QVERIFY2(docSources == codeSources,
             qPrintable(QStringLiteral("%1: the document table names the data sources \"%2\", "
                                       "the code derives \"%3\" from TPrintData")
                            .arg(DocPath, Sorted(docSources), Sorted(codeSources))));
}

void TestArchitecture::registryDocumentsAreInTheTable()
{
    // The registry names each document's template as a literal "XYZ.PLX".
    static const QRegularExpression templateName(QStringLiteral("\"(\\w+\\.PLX)\""));
    QSet<QString> registry;
    for (const QRegularExpressionMatch &m :
         templateName.globalMatch(ReadText(SourceDir + QStringLiteral("/documents/documentregistry.cpp"))))
        registry.insert(m.captured(1));
    QVERIFY2(!registry.isEmpty(), "documents/documentregistry.cpp names no template");
    QSet<QString> table;
    for (const TDocLine &row :
         TableRows(DocLines(), {QStringLiteral("Template"), QStringLiteral("Data source, title"), QStringLiteral("Rows")}))
        table.insert(BacktickedIn(Cells(row.Text).value(0)).value(0));
    const QSet<QString> missing = registry - table;
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("%1: the registry of documents has \"%2\", the document table does not")
                            .arg(DocPath, Sorted(missing))));
}

void TestArchitecture::windowsHoldNoSqlText()
{
    // The windows ask the record layer for their data; a statement in a string of theirs means a query
    // came back up. Comments are not strings, so they may still speak of statements.
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    static const QRegularExpression lineComment(QStringLiteral("//[^\\n]*|/\\*.*?\\*/"),
                                                QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression statement(
        QStringLiteral("\\b(select\\b.*\\bfrom|insert\\s+into|update\\s+\\w+\\s+set|delete\\s+from|order\\s+by|"
                       "group\\s+by|create\\s+(table|index)|alter\\s+table|drop\\s+table|where\\s+\\w+\\s*(=|<|>|like\\b|in\\b|is\\b))"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList failures;
    for (const QString &entry : SourceEntries()) {
        if (!(entry.startsWith(QStringLiteral("app/")) || entry.startsWith(QStringLiteral("dialogs/"))) ||
            !(entry.endsWith(QStringLiteral(".cpp")) || entry.endsWith(QStringLiteral(".h"))))
            continue;
        QString text = ReadText(SourceDir + QLatin1Char('/') + entry);
        // Blank the comments out, keeping the line breaks for the line numbers.
        QString plain = text;
        for (const QRegularExpressionMatch &m : lineComment.globalMatch(text))
            for (qsizetype i = m.capturedStart(); i < m.capturedEnd(); ++i)
                if (plain[i] != QLatin1Char('\n'))
                    plain[i] = QLatin1Char(' ');
        for (const QRegularExpressionMatch &m : literal.globalMatch(plain)) {
            if (!statement.match(m.captured(1)).hasMatch())
                continue;
            const qsizetype line = plain.left(m.capturedStart()).count(QLatin1Char('\n')) + 1;
            failures << QStringLiteral("%1:%2 holds SQL text: %3").arg(entry).arg(line).arg(m.captured(0));
        }
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestArchitecture)
#include "tst_architecture.moc"
