#include "exchange/backupcheck.h"

#include "data/recordset.h"
#include "data/sqlsyntax.h"
#include "data/zradotable.h"
#include "exchange/backupfile.h"
#include "exchange/backupliterals.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using namespace SqlSyntax;
using namespace BackupLiterals;

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QRegularExpression
    SchlusszeilenMuster(QStringLiteral("^-- Ende der Mivo-Sicherung: (\\d{1,9}) Tabellen, (\\d{1,12}) Zeilen$"));

/** Counts the line ends (CR LF, LF, lone CR) of text from from to to. */
int countLineEnds(const QString &text, int from, int to)
{
    int lines = 0;
    for (int i = from; i < to; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n'))
            ++lines;
        else if (c == QLatin1Char('\r') && (i + 1 >= text.size() || text.at(i + 1) != QLatin1Char('\n')))
            ++lines;
    }
    return lines;
}

QString statementHead(const QString &statement)
{
    constexpr int Shown = 200;
    return statement.size() > Shown ? statement.left(Shown) + QStringLiteral(" ...") : statement;
}

/** The beginning of an insert up to its values, checked against the database, as the rows of a table share it. */
struct TInsertHead
{
    /** Its text in the file, up to and with the "(" before the values. */
    QString raw;
    QString table;
    /** The columns as the database names them, with their types, in the order of the values. */
    QList<QPair<QString, int>> columns;
    /** "INSERT INTO [table] ([a],[b]) VALUES (" as the statement runs. */
    QString text;
    /** The statement with "?" for each value. */
    QString markers;
    bool bindable = false;
};

/** Whether the first line that is not blank is the head line of this program's backups. */
bool isOwnBackup(const QString &text)
{
    qsizetype begin = 0;
    while (begin < text.size() && (text.at(begin).isSpace() || text.at(begin) == QChar(0xFEFF)))
        ++begin;
    return QStringView(text).mid(begin).startsWith(TBackupCheck::Kopfzeile) &&
           (begin + TBackupCheck::Kopfzeile.size() == text.size() ||
            text.at(begin + TBackupCheck::Kopfzeile.size()) == u'\r' ||
            text.at(begin + TBackupCheck::Kopfzeile.size()) == u'\n');
}

} // namespace

TBackupCheck::TBackupCheck(TZrADOTable &db, TBackupObserver &observer) : m_db(db), m_observer(observer) {}

bool TBackupCheck::ColumnTypes(const QString &table, QList<QPair<QString, int>> &columns, QString &error)
{
    std::unique_ptr<TRecordset> rs =
        m_db.OpenSQL(QStringLiteral("Select * From ") + TBackupFile::FormatName(table) + QStringLiteral(" where 1=0"));
    if (!rs) {
        error = m_db.LastError;
        return false;
    }
    for (int c = 0; c < rs->Fields().Count(); ++c)
        columns.append({rs->Fields().Item(c).Name(), rs->Fields().Item(c).Type()});
    rs->Close();
    return true;
}

bool TBackupCheck::CheckStatements(const QString &text, bool bindParameters, QStringList &statements, QString &error)
{
    statements.clear();
    m_parameterSql.clear();
    m_insertHeads.clear();
    m_insertTables.clear();
    const bool ownFile = isOwnBackup(text);

    // The database's tables by their names in lower case.
    QHash<QString, QString> tables;
    {
        std::unique_ptr<TRecordset> rs = m_db.OpenSQL(TBackupFile::TableListSQL());
        if (!rs) {
            error = m_db.LastError;
            return false;
        }
        try {
            for (; !rs->Eof(); rs->MoveNext()) {
                const QString table = rs->Fields().Item(0).AsString();
                tables.insert(table.toLower(), table);
            }
        } catch (const EDatabaseError &e) {
            error = e.Message();
            return false;
        }
    }
    // The columns of each table by their names in lower case: their names as the database writes them, and types.
    QHash<QString, QHash<QString, QPair<QString, int>>> columnsOfTable;
    // The beginning of the last insert, up to its values, as read and checked.
    TInsertHead lastHead;
    // Reused from statement to statement.
    TStatementReader r;
    std::vector<TValue> values;

    int line = 1;
    int counted = 0;
    int checked = 0;
    for (const StatementRange &range : statementRanges(text)) {
        line += countLineEnds(text, counted, range.begin);
        counted = range.begin;
        if (++checked % 256 == 0)
            m_observer.ProcessMessages();
        auto refuse = [&](const QString &reason) {
            error = QStringLiteral("Zeile %1: %2").arg(line).arg(reason);
            statements.clear();
            m_parameterSql.clear();
            m_insertHeads.clear();
            return false;
        };
        auto notABackupStatement = [&] {
            return refuse(QStringLiteral("Diese Anweisung schreibt keine Datensicherung:") + CrLf +
                          statementHead(text.mid(range.begin, range.end - range.begin)));
        };

        // The statement's tokens read in place (blanks and comments passed over without a copy). An insert that
        // begins as the last one did up to its values is read from there on: the rows of a table in a backup all
        // begin alike.
        const bool sameHead = !lastHead.raw.isEmpty() && range.end - range.begin > lastHead.raw.size() &&
                              QStringView(text).mid(range.begin, lastHead.raw.size()) == lastHead.raw;
        r.read(text, sameHead ? range.begin + int(lastHead.raw.size()) : range.begin, range.end);

        auto table = [&](const TToken *token, QString &name) {
            if (!token)
                return false;
            const auto found = tables.constFind(plainName(*token).toLower());
            if (found == tables.constEnd())
                return refuse(QStringLiteral("Die Tabelle %1 gibt es in der Datenbank nicht.").arg(plainName(*token)));
            name = *found;
            return true;
        };

        auto wrongCount = [&](qsizetype columns) {
            return refuse(
                QStringLiteral("Die Anweisung nennt %1 Spalten, aber %2 Werte.").arg(columns).arg(values.size()));
        };
        // The insert of the values read (readValues), whose beginning lastHead holds; they begin at valuesBegin in
        // the text.
        auto insertValues = [&](int valuesBegin) {
            const TInsertHead &head = lastHead;
            if (qsizetype(values.size()) != head.columns.size())
                return wrongCount(head.columns.size());
            QString statement;
            statement.reserve(head.text.size() + range.end - valuesBegin);
            statement += head.text;
            bool bindable = head.bindable;
            for (qsizetype c = 0; c < qsizetype(values.size()); ++c) {
                TValue &value = values[size_t(c)];
                const int type = head.columns[c].second;
                if (AdoType::IsDateType(type) && (value.kind == TValue::Text || value.kind == TValue::Number)) {
                    // Old files hold dates as regional literals, which a database would store as mere text.
                    QDateTime date;
                    const QString content =
                        value.kind == TValue::Text ? textContent(value.text()) : value.text().toString();
                    if (value.kind == TValue::Text && readDateText(content, date)) {
                        value.kind = TValue::Escape;
                        value.made = dateEscape(date);
                    } else if (value.kind != TValue::Text || !ownFile) {
                        return refuse(QStringLiteral("Der Wert %1 für die Datumsspalte %2.%3 ist kein lesbares "
                                                     "Datum.")
                                          .arg(value.text(), head.table, head.columns[c].first));
                    }
                    // This program's backups write a text the database held in a date column as it stands
                    // ('' or '2009-02-30'); it goes back as it was, so that such a backup can be restored.
                }
                if (c > 0)
                    statement += QLatin1Char(',');
                statement += value.text();
                // The values are read again from the statement when it runs (rowParameters); here only whether
                // the number can be bound.
                QVariant parameter;
                bindable = bindable && (value.kind != TValue::Number || parameterValue(value, parameter));
            }
            statement += QLatin1Char(')');
            statements << statement;
            m_insertHeads << head.text;
            m_parameterSql << (bindable ? head.markers : QString());
            if (!m_insertTables.contains(head.text)) {
                QStringList names;
                for (const auto &column : head.columns)
                    names << column.first;
                m_insertTables.insert(head.text, {head.table, names});
            }
            return true;
        };

        QString name;
        if (sameHead) {
            if (!readValues(r, values))
                return notABackupStatement();
            if (!insertValues(range.begin + int(lastHead.raw.size())))
                return false;
        } else if (r.word(QLatin1StringView("DELETE"))) {
            const TToken *t = r.word(QLatin1StringView("FROM")) ? r.name() : nullptr;
            if (!t || !r.atEnd())
                return notABackupStatement();
            if (!table(t, name))
                return false;
            statements << QStringLiteral("DELETE FROM ") + TBackupFile::FormatName(name);
            m_parameterSql << QString();
            m_insertHeads << QString();
        } else if (r.word(QLatin1StringView("SET"))) {
            const TToken *t = r.word(QLatin1StringView("IDENTITY_INSERT")) ? r.name() : nullptr;
            const bool on = t && r.word(QLatin1StringView("ON"));
            const bool off = t && !on && r.word(QLatin1StringView("OFF"));
            if (!t || !(on || off) || !r.atEnd())
                return notABackupStatement();
            if (!table(t, name))
                return false;
            statements << QStringLiteral("SET IDENTITY_INSERT ") + TBackupFile::FormatName(name) +
                              (on ? QStringLiteral(" ON") : QStringLiteral(" OFF"));
            m_parameterSql << QString();
            m_insertHeads << QString();
        } else if (r.word(QLatin1StringView("INSERT"))) {
            const TToken *t = r.word(QLatin1StringView("INTO")) ? r.name() : nullptr;
            if (!t || !r.punct(QLatin1StringView("(")))
                return notABackupStatement();
            QList<const TToken *> columnTokens;
            do {
                const TToken *column = r.name();
                if (!column)
                    return notABackupStatement();
                columnTokens << column;
            } while (r.punct(QLatin1StringView(",")));
            if (!r.punct(QLatin1StringView(")")) || !r.word(QLatin1StringView("VALUES")) ||
                !r.punct(QLatin1StringView("(")))
                return notABackupStatement();
            // Where the "(" before the values ends.
            const int valuesBegin = int(r.tokens[r.pos - 1].text.end() - text.constData());
            // The values are read before the names are looked up, so that a statement that is no backup's is
            // named as such first.
            if (!readValues(r, values))
                return notABackupStatement();
            if (!table(t, name))
                return false;
            if (qsizetype(values.size()) != columnTokens.size())
                return wrongCount(columnTokens.size());

            auto known = columnsOfTable.find(name);
            if (known == columnsOfTable.end()) {
                QList<QPair<QString, int>> columns;
                QString queryError;
                if (!ColumnTypes(name, columns, queryError))
                    return refuse(queryError);
                QHash<QString, QPair<QString, int>> byName;
                for (const auto &column : std::as_const(columns)) {
                    const QString key = column.first.toLower();
                    if (!byName.contains(key)) // the first column of a name, as the lookup always took
                        byName.insert(key, column);
                }
                known = columnsOfTable.insert(name, byName);
            }
            TInsertHead head;
            head.table = name;
            head.bindable = bindParameters;
            QStringList columnTexts;
            for (const TToken *columnToken : std::as_const(columnTokens)) {
                const QString column = plainName(*columnToken);
                const auto found = known->constFind(column.toLower());
                if (found == known->constEnd())
                    return refuse(QStringLiteral("Die Tabelle %1 hat keine Spalte %2.").arg(name, column));
                head.columns << *found;
                columnTexts << TBackupFile::FormatName(found->first);
            }
            head.text = QStringLiteral("INSERT INTO ") + TBackupFile::FormatName(name) + QStringLiteral(" (") +
                        columnTexts.join(QLatin1Char(',')) + QStringLiteral(") VALUES (");
            head.markers = head.text;
            for (qsizetype c = 0; c < head.columns.size(); ++c)
                head.markers += c == 0 ? QStringLiteral("?") : QStringLiteral(",?");
            head.markers += QLatin1Char(')');
            head.raw = text.mid(range.begin, valuesBegin - range.begin);
            lastHead = std::move(head);
            if (!insertValues(valuesBegin))
                return false;
        } else {
            return notABackupStatement();
        }
    }
    return true;
}

bool TBackupCheck::CheckComplete(const QString &text, const QStringList &statements, QString &error)
{
    // The last line that is not blank.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    const qsizetype lastLineStart =
        std::max(text.lastIndexOf(QLatin1Char('\n'), end - 1), text.lastIndexOf(QLatin1Char('\r'), end - 1)) + 1;
    const QString lastLine = end > 0 ? text.mid(lastLineStart, end - lastLineStart) : QString();
    const bool ownFile = isOwnBackup(text);

    qsizetype tables = 0;
    qsizetype rows = 0;
    QStringList switchedOn;
    for (const QString &statement : statements) {
        if (statement.startsWith(QLatin1String("DELETE FROM "))) {
            ++tables;
        } else if (statement.startsWith(QLatin1String("INSERT INTO "))) {
            ++rows;
        } else if (statement.startsWith(QLatin1String("SET IDENTITY_INSERT "))) {
            const QString table = statement.mid(20, statement.lastIndexOf(QLatin1Char(' ')) - 20);
            if (statement.endsWith(QLatin1String(" ON")))
                switchedOn << table;
            else
                switchedOn.removeAll(table);
        }
    }

    const QString cut = QStringLiteral("Die Datei endet vorzeitig, sie ist unvollständig (zum Beispiel nicht ganz "
                                       "kopiert): ");
    if (const QRegularExpressionMatch match = SchlusszeilenMuster.match(lastLine); match.hasMatch()) {
        if (match.captured(1).toLongLong() == tables && match.captured(2).toLongLong() == rows)
            return true;
        error = QStringLiteral("Die Datei ist unvollständig oder verändert: ihre Schlusszeile nennt %1 Tabellen und "
                               "%2 Zeilen, sie enthält aber %3 Tabellen und %4 Zeilen.")
                    .arg(match.captured(1), match.captured(2))
                    .arg(tables)
                    .arg(rows);
        return false;
    }
    if (ownFile) {
        error = cut + QStringLiteral("ihr fehlt die Schlusszeile, mit der jede Datensicherung von Mivo endet.");
        return false;
    }
    // A file of the earlier program has no end line: only a cut through its structure shows.
    if (!switchedOn.isEmpty()) {
        error =
            cut + QStringLiteral("für die Tabelle %1 fehlt \"SET IDENTITY_INSERT %1 OFF;\".").arg(switchedOn.first());
        return false;
    }
    if (end > 0 && text.at(end - 1) != QLatin1Char(';') && !lastLine.startsWith(QLatin1String("--"))) {
        error = cut + QStringLiteral("die letzte Anweisung endet nicht mit \";\".");
        return false;
    }
    if (!statements.isEmpty() && statements.last().startsWith(QLatin1String("DELETE FROM "))) {
        // An empty table's block ends with two empty lines; a file that stops right after the DELETE lost its rows.
        const qsizetype semicolon = text.lastIndexOf(QLatin1Char(';'));
        if (countLineEnds(text, int(semicolon) + 1, int(text.size())) < 2) {
            error = cut + QStringLiteral("nach \"%1;\" fehlen die Zeilen der Tabelle.").arg(statements.last());
            return false;
        }
    }
    return true;
}
