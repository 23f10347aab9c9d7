#include "exchange/backupfile.h"

#include "base/textfunctions.h"
#include "data/recordset.h"
#include "data/sqldialect.h"
#include "data/transaction.h"
#include "data/zradotable.h"
#include "exchange/backupliterals.h"
#include "exchange/postgresrows.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>

using namespace BackupLiterals;

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString Abgebrochen = QStringLiteral("Die Datensicherung wurde abgebrochen!");

/** Why a write to file failed: a full disk in German, anything else as the system says it. */
QString writeFailure(const QIODevice &file, int errnoValue)
{
    if (errnoValue == ENOSPC || errnoValue == EFBIG || errnoValue == EDQUOT)
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");
    return file.errorString();
}

/** Largest batch that still takes a further statement (see TBackupFile::Batches). */
constexpr int BatchLimit = 1023;
/** At most so many rows, and about so many characters, in one insert of many rows (ExecuteRowsTogether). */
constexpr int RowsTogether = 1000;
constexpr qsizetype TogetherLimit = 256 * 1024;

/** Makes the connection keep its failures in LastError while the work runs; the work reports them itself. */
class TSilentConnection
{
public:
    explicit TSilentConnection(TZrADOTable &db) : m_db(db), m_silent(db.Silent) { m_db.Silent = true; }
    ~TSilentConnection() { m_db.Silent = m_silent; }
    TSilentConnection(const TSilentConnection &) = delete;
    TSilentConnection &operator=(const TSilentConnection &) = delete;

private:
    TZrADOTable &m_db;
    bool m_silent;
};

/** The first statement index after start that no longer fits into the batch begun at start. */
int batchEnd(const QStringList &statements, int start)
{
    qsizetype length = statements[start].size() + 1;
    int i = start + 1;
    while (length <= BatchLimit && i < statements.size()) {
        length += 2 + statements[i].size() + 1;
        ++i;
    }
    return i;
}

QString joinBatch(const QStringList &statements, int from, int to)
{
    QString batch;
    for (int i = from; i < to; ++i) {
        if (i > from)
            batch += CrLf;
        batch += statements[i] + QLatin1Char(';');
    }
    return batch;
}

/**
 * Whether the restore binds the values it read to prepared inserts: on the program's own SQLite connection,
 * which reads a bound value as its parser reads the literal. Other back ends type parameters their own way
 * (a decimal literal on PostgreSQL keeps its scale), so they keep reading the literals.
 */
bool bindsLiterals(const TZrADOTable &db)
{
    return db.Typ == 1 && db.Backend() == TSqlBackend::SQLite;
}

} // namespace

TBackupFile::TBackupFile(TZrADOTable &db, TBackupObserver &observer)
    : m_db(db), m_observer(observer), m_check(db, observer)
{
}

QString TBackupFile::TableListSQL()
{
    // The default schema's own tables only: no tables of other schemas, nor the diagram table of the server's tools.
    return QStringLiteral("SELECT Name FROM sys.objects where type_desc='USER_TABLE' AND schema_id=SCHEMA_ID() AND "
                          "is_ms_shipped=0 AND Name<>'sysdiagrams'");
}

QString TBackupFile::IdentitySQL(const QString &table)
{
    return QStringLiteral("SELECT is_identity FROM sys.columns C  inner join sys.objects O on C.object_id=O.object_id "
                          " where is_identity=1 AND O.name='") +
           ErsetzeAlle(table, QStringLiteral("'"), QStringLiteral("''")) +
           QStringLiteral("' AND O.schema_id=SCHEMA_ID()");
}

QString TBackupFile::FileName(const QString &folder, const QDateTime &start)
{
    return folder + QStringLiteral("/Mivo Sicherung ") + start.toString(QStringLiteral("dd.MM.yyyy HH_mm_ss")) +
           QStringLiteral(".mvx");
}

QString TBackupFile::FormatName(const QString &name)
{
    // A plain name: [A-Za-z_][A-Za-z0-9_]*
    const auto letter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; };
    const bool plain = !name.isEmpty() && letter(name.front()) && std::all_of(name.begin(), name.end(), [&](QChar c) {
        return letter(c) || (c >= u'0' && c <= u'9');
    });
    if (plain)
        return name;
    return QLatin1Char('[') + ErsetzeAlle(name, QStringLiteral("]"), QStringLiteral("]]")) + QLatin1Char(']');
}

bool TBackupFile::FormatValue(const QVariant &value, int type, QString &literal)
{
    if (!isKnownType(type))
        return false;
    if (type == AdoType::adEmpty || !value.isValid() || value.isNull()) {
        literal = QStringLiteral("NULL");
        return true;
    }
    const bool text = value.typeId() == QMetaType::QString;
    if (AdoType::IsIntegerType(type) || AdoType::IsFloatType(type)) {
        if (isNumber(value))
            return formatNumber(value, literal);
        if (value.typeId() == QMetaType::Bool) {
            literal = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
            return true;
        }
        // An exact decimal delivered as text stays as it is.
        literal = text && isNumberText(value.toString()) ? value.toString() : quoteText(value.toString());
        return true;
    }
    if (type == AdoType::adBoolean) {
        if (value.typeId() == QMetaType::Bool || isNumber(value))
            literal = value.toDouble() != 0 || value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        else
            literal = quoteText(value.toString());
        return true;
    }
    if (AdoType::IsDateType(type)) {
        switch (value.typeId()) {
        case QMetaType::QDateTime:
            if (!value.toDateTime().isValid())
                return false;
            literal = dateEscape(value.toDateTime());
            return true;
        case QMetaType::QDate:
            literal = dateEscape(QDateTime(value.toDate(), QTime(0, 0)));
            return true;
        case QMetaType::QTime:
            literal = QStringLiteral("{t '%1'}").arg(value.toTime().toString(QStringLiteral("HH:mm:ss")));
            return true;
        default:
            literal = quoteText(value.toString());
            return true;
        }
    }
    // Text columns.
    QString content = value.toString();
    if (isNumber(value) && !formatNumber(value, content))
        return false;
    literal = quoteText(content);
    return true;
}

bool TBackupFile::Backup(const QString &folder, QString *writtenFile)
{
    TSilentConnection silent(m_db);
    const QString name = FileName(folder, QDateTime::currentDateTime());
    if (writtenFile)
        *writtenFile = name;
    // Written under a temporary name and renamed once complete: a backup that stops leaves no file behind.
    QSaveFile file(name);
    // Unbuffered: each block is written at once, and a failed write leaves its errno.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_observer.Fehler(QStringLiteral("Error opening ") + name + CrLf + file.errorString());
        return false;
    }
    // A backup holds every exhibitor's address: for its owner only, whatever the umask.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        m_observer.Fehler(QStringLiteral("Error opening ") + name + CrLf + file.errorString());
        return false;
    }
    if (!WriteAllTables(file)) {
        file.cancelWriting();
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        m_observer.Fehler(QStringLiteral("Die Sicherungsdatei %1 konnte nicht geschrieben werden:").arg(name) + CrLf +
                          writeFailure(file, errno));
        m_observer.Hinweis(Abgebrochen);
        return false;
    }
    m_observer.Hinweis(QStringLiteral("Die Datensicherung wurde erfolgreich durchgeführt!"));
    return true;
}

bool TBackupFile::WriteAllTables(QIODevice &file)
{
    TSilentConnection silent(m_db);
    // Every table is read from one state of the database, so that rows other desks save meanwhile come in whole
    // or not at all (a cat's registration never without its registration).
    TTransaction snapshot(m_db, TTransaction::ReadSnapshot);
    if (!snapshot.Active()) {
        m_observer.Fehler(m_db.LastError);
        m_observer.Hinweis(Abgebrochen);
        return false;
    }
    std::unique_ptr<TRecordset> rs = m_db.OpenSQL(TableListSQL());
    if (!rs) {
        m_observer.Fehler(m_db.LastError);
        return false;
    }
    try {
        m_observer.ProcessMessages();
        QStringList tables;
        for (; !rs->Eof(); rs->MoveNext()) {
            tables << rs->Fields().Item(0).AsString();
            m_observer.ProcessMessages();
        }
        rs->Close();

        const int n = int(tables.size());
        if (!m_observer.SetProgress(1.0 / (n + 1))) {
            m_observer.Hinweis(Abgebrochen);
            return false;
        }
        const QByteArray head = (TBackupCheck::Kopfzeile + CrLf).toUtf8();
        errno = 0;
        if (file.write(head) != head.size()) {
            m_observer.Fehler(QStringLiteral("Die Sicherungsdatei konnte nicht geschrieben werden:") + CrLf +
                              writeFailure(file, errno));
            m_observer.Hinweis(Abgebrochen);
            return false;
        }
        m_rowsWritten = 0;
        for (int i = 0; i < n; ++i) {
            if (!WriteTable(tables[i], file, double(i + 1) / (n + 1), 1.0 / (n + 1)) ||
                !m_observer.SetProgress(double(i + 2) / (n + 1))) {
                m_observer.Hinweis(Abgebrochen);
                return false;
            }
        }
        // The end line tells a restore that the file is whole: a copy cut short lacks it.
        const QByteArray end = (TBackupCheck::Schlusszeile.arg(n).arg(m_rowsWritten) + CrLf).toUtf8();
        errno = 0;
        if (file.write(end) != end.size()) {
            m_observer.Fehler(QStringLiteral("Die Sicherungsdatei konnte nicht geschrieben werden:") + CrLf +
                              writeFailure(file, errno));
            m_observer.Hinweis(Abgebrochen);
            return false;
        }
    } catch (const EDatabaseError &e) {
        m_observer.Fehler(e.Message());
        m_observer.Hinweis(Abgebrochen);
        return false;
    }
    return true;
}

bool TBackupFile::WriteTable(const QString &table, QIODevice &file, double start, double share)
{
    TSilentConnection silent(m_db);
    const QString name = FormatName(table);
    std::unique_ptr<TRecordset> identity = m_db.OpenSQL(IdentitySQL(table));
    if (!identity) {
        m_observer.Fehler(m_db.LastError);
        return false;
    }
    const bool hasIdentity = !identity->Eof();
    identity->Close();
    const QString opening =
        hasIdentity ? QStringLiteral("SET IDENTITY_INSERT ") + name + QStringLiteral(" ON;") + CrLf : QString();
    const QString closing =
        hasIdentity ? QStringLiteral("SET IDENTITY_INSERT ") + name + QStringLiteral(" OFF;") + CrLf : QString();

    // The rows go to the file as the database hands them on; a table with a column that declares no type is
    // read whole, so that the column is typed by all of its values.
    const QString select = QStringLiteral("Select * From ") + name;
    std::unique_ptr<TRowReader> rows = m_db.OpenReader(select);
    if (rows && std::any_of(rows->Columns().begin(), rows->Columns().end(),
                            [](const TColumnInfo &c) { return c.Type == AdoType::adEmpty; })) {
        rows.reset();
        rows = m_db.OpenWholeReader(select);
    }
    if (!rows) {
        m_observer.Fehler(m_db.LastError);
        return false;
    }
    if (!m_observer.SetProgress(start + 0.3 * share))
        return false;

    const QList<TColumnInfo> &columns = rows->Columns();
    QStringList columnNames;
    for (const TColumnInfo &column : columns)
        columnNames << FormatName(column.Name);
    const QString head = QStringLiteral("INSERT INTO ") + name + QStringLiteral(" (") +
                         columnNames.join(QLatin1Char(',')) + QStringLiteral(") VALUES (");
    // The statements go to the file in blocks as they are made, not as one text of the whole table.
    QByteArray block = (QStringLiteral("DELETE FROM ") + name + QLatin1Char(';') + CrLf + opening).toUtf8();
    const auto writeBlock = [&] {
        errno = 0;
        if (file.write(block) != block.size()) {
            m_observer.Fehler(QStringLiteral("Die Sicherungsdatei konnte nicht geschrieben werden:") + CrLf +
                              writeFailure(file, errno));
            return false;
        }
        block.truncate(0);
        return true;
    };
    constexpr qsizetype BlockSize = 1 << 20;
    const QByteArray headUtf8 = head.toUtf8();
    QString literal;
    bool typesChecked = false;
    while (rows->Next()) {
        // A column of a type the file cannot hold stops the backup once it has a row to write.
        if (!std::exchange(typesChecked, true)) {
            for (const TColumnInfo &column : columns) {
                if (!isKnownType(column.Type)) {
                    m_observer.Fehler(QStringLiteral("Unbekannter Typ für Feld ") + column.Name);
                    return false;
                }
            }
        }
        block += headUtf8;
        for (int c = 0; c < columns.size(); ++c) {
            if (c > 0)
                block += ',';
            // The usual values are written straight from their stored form, the rest through FormatValue.
            if (appendStoredLiteral(rows->Stored(c), columns[c].Type, block))
                continue;
            const QVariant value = rows->Value(c);
            if (!FormatValue(value, columns[c].Type, literal)) {
                m_observer.Fehler(QStringLiteral("Der Wert %1 im Feld %2 der Tabelle %3 lässt sich nicht sichern.")
                                      .arg(value.toString(), columns[c].Name, table));
                return false;
            }
            block += literal.toUtf8();
        }
        block += ");\r\n";
        ++m_rowsWritten;
        if (block.size() >= BlockSize && !writeBlock())
            return false;
        m_observer.ProcessMessages();
    }
    if (rows->Failed()) {
        m_db.ReportReadError(*rows);
        m_observer.Fehler(m_db.LastError);
        return false;
    }
    rows.reset();
    if (!m_observer.SetProgress(start + 0.7 * share))
        return false;

    block += (closing + CrLf + CrLf).toUtf8();
    return writeBlock();
}

QString TBackupFile::DecodeText(const QByteArray &bytes)
{
    // Files of the old office computer are in its code page, ours in UTF-8.
    return TextVonDatei(bytes);
}

bool TBackupFile::ReadText(QIODevice &file, QString &text, qsizetype blockSize)
{
    // Each block is decoded on its own, cut where a character ends: the first as DecodeText begins (a byte-order
    // mark dropped), the others keeping one as the character it is in the middle of a text.
    QStringDecoder first(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QStringDecoder further(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    bool atBeginning = true;
    text = QString();
    text.resize(std::max<qint64>(file.size(), 0) + 1); // a character per byte at most, unless the file grows
    qsizetype written = 0;
    QByteArray block(blockSize + 3, Qt::Uninitialized);
    qsizetype carried = 0; // the beginning of a character the last block ended in
    for (bool atEnd = false; !atEnd;) {
        qsizetype filled = carried;
        while (filled < carried + blockSize) {
            const qint64 n = file.read(block.data() + filled, carried + blockSize - filled);
            if (n < 0)
                return false;
            if (n == 0)
                break;
            filled += qsizetype(n);
        }
        atEnd = filled < carried + blockSize;
        qsizetype cut = filled;
        for (qsizetype k = filled - 1; !atEnd && k >= 0 && k >= filled - 3; --k) {
            const auto byte = static_cast<unsigned char>(block.at(k));
            if ((byte & 0xC0) == 0x80)
                continue;
            const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            if (filled - k < length)
                cut = k;
            break;
        }
        QStringDecoder &decoder = atBeginning ? first : further;
        const QByteArrayView bytes(block.constData(), cut);
        if (written + decoder.requiredSpace(bytes.size()) > text.size())
            text.resize(written + decoder.requiredSpace(bytes.size()));
        written = decoder.appendToBuffer(text.data() + written, bytes) - text.constData();
        if (decoder.hasError()) {
            // Not UTF-8: the whole file in the old office computer's code page.
            if (!file.seek(0))
                return false;
            text = DecodeText(file.readAll());
            return true;
        }
        atBeginning = atBeginning && bytes.isEmpty();
        carried = filled - cut;
        std::memmove(block.data(), block.constData() + cut, size_t(carried));
    }
    text.truncate(written);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return true;
}

bool TBackupFile::CheckStatements(const QString &text, QStringList &statements, QString &error)
{
    TSilentConnection silent(m_db);
    return m_check.CheckStatements(text, bindsLiterals(m_db), statements, error);
}

bool TBackupFile::CheckComplete(const QString &text, const QStringList &statements, QString &error)
{
    return TBackupCheck::CheckComplete(text, statements, error);
}

QStringList TBackupFile::Batches(const QStringList &statements)
{
    QStringList batches;
    for (int i = 0; i < statements.size();) {
        const int end = batchEnd(statements, i);
        batches << joinBatch(statements, i, end);
        i = end;
    }
    return batches;
}

bool TBackupFile::ExecuteLines(const QStringList &statements)
{
    TSilentConnection silent(m_db);
    m_sent = 0;
    const int count = int(statements.size());
    if (!m_observer.SetProgress(0.1))
        return false;
    int i = 0;
    for (;;) {
        if (i >= count)
            return m_observer.SetProgress(1.0);
        if (!m_observer.SetProgress(0.1 + 0.9 * i / count))
            return false;
        const int end = batchEnd(statements, i);
        m_sent = end;
        if (!m_db.execSQL(joinBatch(statements, i, end))) {
            m_observer.Fehler(m_db.LastError);
            return false;
        }
        i = end;
    }
}

bool TBackupFile::ExecuteRowsTogether(const QStringList &statements)
{
    TSilentConnection silent(m_db);
    m_sent = 0;
    const int count = int(statements.size());
    if (!m_observer.SetProgress(0.1))
        return false;
    // The server's reason comes first; of an insert of many rows the message shows the beginning.
    const auto reportFailure = [this] {
        constexpr qsizetype Shown = 4000;
        const QString &error = m_db.LastError;
        m_observer.Fehler(error.size() > Shown ? error.left(Shown) + QStringLiteral(" ...") : error);
    };
    // Statements that go as text wait here and go in batches as ExecuteLines sends them.
    QStringList together;
    std::vector<int> ends; // for each statement of together, the index after the last statement of the file it holds
    const auto sendTogether = [&] {
        for (int k = 0; k < int(together.size());) {
            const int end = batchEnd(together, k);
            m_sent = ends[size_t(end) - 1];
            if (!m_db.execSQL(joinBatch(together, k, end))) {
                reportFailure();
                return false;
            }
            k = end;
        }
        together.clear();
        ends.clear();
        return true;
    };
    std::unordered_map<QString, std::unique_ptr<TPostgresRows>> arrays; // by the head of the inserts
    int reported = -1;
    for (int i = 0; i < count;) {
        if (const int step = int(1000.0 * i / count); step != reported) {
            reported = step;
            if (!m_observer.SetProgress(0.1 + 0.9 * step / 1000.0))
                return false;
        }
        const QString &head = m_check.InsertHeads()[i];
        int j = i + 1;
        bool joined = !head.isEmpty();
        if (!head.isEmpty()) {
            // The rows of a table that follow each other go as one array per column.
            std::unique_ptr<TPostgresRows> &rows = arrays[head];
            if (!rows) {
                const QPair<QString, QStringList> table = m_check.InsertTables().value(head);
                rows = std::make_unique<TPostgresRows>(m_db, table.first, table.second);
            }
            if (rows->Usable()) {
                rows->Clear();
                j = i;
                while (j < count && j - i < RowsTogether && rows->Size() < TogetherLimit &&
                       m_check.InsertHeads()[j] == head && rows->Append(statements[j], int(head.size())))
                    ++j;
                if (j > i) {
                    if (!sendTogether())
                        return false;
                    m_sent = j;
                    if (!rows->Insert(statements[i] + (j > i + 1 ? QStringLiteral(", ...") : QString()))) {
                        reportFailure();
                        return false;
                    }
                    i = j;
                    continue;
                }
                // A row whose values must keep their literals goes alone, and the rows after it as arrays again.
                j = i + 1;
                joined = false;
            }
        }
        // Otherwise as text: the rows of a table that follow each other become one insert of many rows; the server
        // types each row's values for the table's columns as it types a single row's, so the same values arrive.
        QString statement = statements[i];
        if (joined) {
            while (j < count && j - i < RowsTogether && statement.size() < TogetherLimit &&
                   m_check.InsertHeads()[j] == head) {
                statement += QLatin1Char(',');
                statement += QStringView(statements[j]).mid(head.size() - 1);
                ++j;
            }
        }
        together << statement;
        ends.push_back(j);
        i = j;
    }
    return sendTogether() && m_observer.SetProgress(1.0);
}

bool TBackupFile::ExecuteChecked(const QStringList &statements)
{
    if (m_db.Backend() == TSqlBackend::PostgreSQL && m_check.InsertHeads().size() == statements.size())
        return ExecuteRowsTogether(statements);
    if (!bindsLiterals(m_db) || m_check.ParameterSql().size() != statements.size())
        return ExecuteLines(statements);
    TSilentConnection silent(m_db);
    m_sent = 0;
    const int count = int(statements.size());
    if (!m_observer.SetProgress(0.1))
        return false;
    int i = 0;
    int reported = -1;
    TStatementReader reader;
    QVariantList row;
    while (i < count) {
        // Progress in thousandths: a small file still shows its way, a large one is not slowed by it.
        if (const int step = int(1000.0 * i / count); step != reported) {
            reported = step;
            if (!m_observer.SetProgress(0.1 + 0.9 * i / count))
                return false;
        }
        if (!m_check.ParameterSql()[i].isEmpty()) {
            m_sent = i + 1;
            const QString shown = statements[i] + QLatin1Char(';');
            const bool done = rowParameters(statements[i], int(m_check.InsertHeads()[i].size()), reader, row)
                                  ? m_db.execParams(m_check.ParameterSql()[i], row, shown)
                                  : m_db.execSQL(shown);
            if (!done) {
                m_observer.Fehler(m_db.LastError);
                return false;
            }
            ++i;
            continue;
        }
        // A run of statements without values goes in batches as ExecuteLines sends them.
        int runEnd = i;
        while (runEnd < count && m_check.ParameterSql()[runEnd].isEmpty())
            ++runEnd;
        const QStringList run = statements.mid(i, runEnd - i);
        for (int k = 0; k < run.size();) {
            const int end = batchEnd(run, k);
            m_sent = i + end;
            if (!m_db.execSQL(joinBatch(run, k, end))) {
                m_observer.Fehler(m_db.LastError);
                return false;
            }
            k = end;
        }
        i = runEnd;
    }
    return m_observer.SetProgress(1.0);
}

void TBackupFile::SwitchIdentityInsertOff(const QStringList &statements, int executed)
{
    QStringList switchedOn;
    for (int i = 0; i < executed && i < statements.size(); ++i) {
        const QString &s = statements[i];
        if (!s.startsWith(QLatin1String("SET IDENTITY_INSERT ")))
            continue;
        const QString table = s.mid(20, s.lastIndexOf(QLatin1Char(' ')) - 20);
        if (s.endsWith(QLatin1String(" ON")))
            switchedOn << table;
        else
            switchedOn.removeAll(table);
    }
    for (const QString &table : std::as_const(switchedOn)) {
        if (m_db.execSQL(QStringLiteral("SET IDENTITY_INSERT ") + table + QStringLiteral(" OFF")))
            continue;
        // A connection that cannot switch it off is opened afresh, which ends the setting.
        if (!m_db.Connect())
            m_observer.Fehler(m_db.LastError);
        return;
    }
}

bool TBackupFile::Restore(const QString &fileName)
{
    TSilentConnection silent(m_db);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_observer.Fehler(QStringLiteral("Error opening ") + fileName + CrLf + file.errorString());
        return false;
    }
    QString text;
    if (!ReadText(file, text) || file.error() != QFileDevice::NoError) {
        m_observer.Fehler(QStringLiteral("Error opening ") + fileName + CrLf + file.errorString());
        return false;
    }
    file.close();

    QStringList statements;
    QString error;
    if (!CheckStatements(text, statements, error) || !CheckComplete(text, statements, error)) {
        m_observer.Fehler(
            QStringLiteral("Die Datei %1 wird nicht eingespielt, die Datenbank bleibt unverändert.").arg(fileName) +
            CrLf + error);
        return false;
    }
    // From here on the checked statements hold all that runs.
    text = QString();

    bool ok = false;
    m_sent = 0;
    // A whole database rewritten in one transaction: SQLite's page cache of a few MB would write and read the
    // same pages again and again, so for the restore it may hold up to 64 MB.
    QString cacheSize;
    if (bindsLiterals(m_db)) {
        if (std::unique_ptr<TRecordset> rs = m_db.OpenSQL(QStringLiteral("PRAGMA cache_size")); rs && !rs->Eof())
            cacheSize = rs->Fields().Item(0).AsString();
        if (!cacheSize.isEmpty())
            m_db.execSQL(QStringLiteral("PRAGMA cache_size=-65536"));
    }
    {
        TTransaction transaction(m_db);
        if (!transaction.Active()) {
            m_observer.Fehler(m_db.LastError);
        } else {
            ok = ExecuteChecked(statements);
            if (ok && !transaction.Commit()) {
                ok = false;
                m_observer.Fehler(m_db.LastError);
            }
        }
    }
    if (!cacheSize.isEmpty())
        m_db.execSQL(QStringLiteral("PRAGMA cache_size=") + QString::number(cacheSize.toLongLong()));
    if (!ok) {
        SwitchIdentityInsertOff(statements, m_sent);
        m_observer.Hinweis(QStringLiteral("Datenimport abgebrochen!") + CrLf +
                           QStringLiteral("Führen Sie einen neuen Datenimport durch, ") + CrLf +
                           QStringLiteral("bevor Sie mit dem Programm arbeiten!"));
        return false;
    }
    m_observer.Hinweis(QStringLiteral("Datenimport erfolgreich!"));
    return true;
}
