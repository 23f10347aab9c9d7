// mivo-loadtest --connect TEXT --restore-into TEXT --desks N (--seconds S | --operations K) [--folder DIR]
//
// Several desks on one server database at once. The first database (with the
// program's schema, empty) gets a show, classes, exhibitors and cats; then N
// desks, each a process of its own running this program with --desk, save
// for S seconds through the program's record objects: new registrations,
// changes of registrations, of the same exhibitors and of the same cats, and
// deletes of registrations; desk 0 writes a backup half-way. With
// --operations each desk makes K attempts instead of saving for a time, so that
// the test command's short run is bounded by its work, not by the clock. Each desk logs
// every save and its outcome. Afterwards the invariants are checked:
//
//   - no exhibitor has two registrations in the show;
//   - no row points at a row that is missing;
//   - every save a desk was told failed came with a reason, and wrote nothing;
//   - every save a desk was told succeeded is in the database (the last value
//     each desk wrote into its own column of an exhibitor or cat is there, a
//     saved registration exists unless a desk deleted it);
//   - the backup restores into the second, empty database, whose rows hold
//     the first two invariants as well.
//
// Prints one line "loadtest desks=N seconds=S saves=… saves_per_s=…
// refused_conflicts=… other_failures=… violations=…", preceded by one line
// per violation; exit status 0 when there was none, 1 otherwise, 2 on an
// error. The server password may stand in MIVO_PASSWORD instead of the
// connect text (the desks inherit it).

#include "data/givendatabase.h"
#include "data/recordset.h"
#include "data/zradotable.h"
#include "exchange/backupfile.h"
#include "records/ausklassenliste.h"
#include "records/aussteller.h"
#include "records/meldung.h"
#include "records/optionen.h"
#include "records/tier.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <map>

namespace {

enum { Clean = 0, Violated = 1, Error = 2 };

constexpr int Exhibitors = 12;
constexpr int CatsPerExhibitor = 3;
constexpr int MaxDesks = 8;

// Each desk writes its own column of the exhibitors and of the cats, so that the last value it saved there must
// survive every other desk's saves.
const QStringList ExhibitorColumns{"Tel", "Fax", "email", "Strasse", "Hausnummer", "PLZ", "Ort", "Verein"};
const QStringList CatColumns{"Titel",    "Rasse",           "FellFarbe",  "Augenfarbe",
                             "Zuechter", "ZuchtBuchNummer", "Chipnummer", "Vater"};

QTextStream &Out()
{
    static QTextStream out(stdout);
    return out;
}

QTextStream &Err()
{
    static QTextStream err(stderr);
    return err;
}

int Fail(const QString &message)
{
    Err() << message << Qt::endl;
    return Error;
}

/** The first column of every row of sql as text; false when the query fails. */
bool Column(const QString &sql, QStringList &values)
{
    values.clear();
    std::unique_ptr<TRecordset> rs = Optionen.DB().OpenSQL(sql);
    if (!rs)
        return false;
    for (; !rs->Eof(); rs->MoveNext())
        values << rs->Fields().Item(0).AsString();
    rs->Close();
    return true;
}

QList<int> Keys(const QString &sql)
{
    QStringList values;
    QList<int> keys;
    if (Column(sql, values))
        for (const QString &v : std::as_const(values))
            keys << v.toInt();
    return keys;
}

class TQuietObserver : public TBackupObserver
{
public:
    bool SetProgress(double) override { return true; }
    void Fehler(const QString &text) override { Errors << text; }
    void Hinweis(const QString &) override {}
    QStringList Errors;
};

// ---- one desk ----

/** One line per save: kind, key, column, value, outcome (ok, refused), reason. Tabs and line ends left out. */
class TDeskLog
{
public:
    explicit TDeskLog(const QString &path) : m_file(path) { m_ok = m_file.open(QIODevice::WriteOnly); }
    bool Ok() const { return m_ok; }
    void Write(const QString &kind, int key, const QString &column, const QString &value, bool ok,
               const QString &reason)
    {
        QString clean = reason;
        clean.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        clean.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QString line =
            QStringList{
                kind, QString::number(key), column, value, ok ? QStringLiteral("ok") : QStringLiteral("refused"), clean}
                .join(QLatin1Char('\t')) +
            QLatin1Char('\n');
        m_file.write(line.toUtf8());
        m_file.flush();
    }

private:
    QFile m_file;
    bool m_ok = false;
};

int RunDesk(int desk, int show, double seconds, int operations, const QString &logPath, const QString &backupFolder)
{
    TDeskLog log(logPath);
    if (!log.Ok())
        return Fail(QStringLiteral("Die Protokolldatei %1 kann nicht geschrieben werden.").arg(logPath));
    if (!Optionen.AusKlassen().Load())
        return Fail(Optionen.DB().LastError);
    const QList<int> exhibitors = Keys(QStringLiteral("SELECT AusstellerID FROM Aussteller ORDER BY AusstellerID"));
    const QList<int> cats = Keys(QStringLiteral("SELECT TierID FROM Tiere ORDER BY TierID"));
    const QList<int> classes = Keys(QStringLiteral("SELECT AusKlasseID FROM AusKlassen ORDER BY AusKlasseID"));
    if (exhibitors.size() != Exhibitors || cats.size() != Exhibitors * CatsPerExhibitor || classes.isEmpty())
        return Fail(QStringLiteral("Die Datenbank hält nicht die Ausgangsdaten des Lasttests."));

    QRandomGenerator random(quint32(4711 + desk * 7919));
    const auto think = [&] { QThread::msleep(random.bounded(2, 15)); };
    const QString exhibitorColumn = ExhibitorColumns.at(desk % MaxDesks);
    const QString catColumn = CatColumns.at(desk % MaxDesks);
    int counter = 0;
    bool backupDone = backupFolder.isEmpty();
    QElapsedTimer clock;
    clock.start();
    int attempts = 0;
    const auto goOn = [&] { return operations > 0 ? attempts < operations : clock.elapsed() < qint64(seconds * 1000); };
    const auto halfWay = [&] {
        return operations > 0 ? attempts >= operations / 2 : clock.elapsed() >= qint64(seconds * 500);
    };
    while (goOn()) {
        if (!backupDone && halfWay()) {
            backupDone = true;
            TQuietObserver observer;
            QString file;
            const bool ok = TBackupFile(Optionen.DB(), observer).Backup(backupFolder, &file);
            log.Write(QStringLiteral("backup"), 0, QString(), file, ok, observer.Errors.join(QLatin1Char(' ')));
            continue;
        }
        ++attempts;
        const int choice = int(random.bounded(100));
        const int e = int(random.bounded(Exhibitors));
        const QString value = QStringLiteral("d%1n%2").arg(desk).arg(++counter);
        if (choice < 35) {
            // A registration of the exhibitor in the show: a new one with one or two of its cats, or a change.
            TMeldung meldung;
            if (!meldung.LadeFuer(exhibitors[e], show)) {
                log.Write(QStringLiteral("meldung-laden"), exhibitors[e], QString(), QString(), false,
                          meldung.LastError);
                continue;
            }
            think();
            const bool isNew = meldung.ID <= 0;
            if (isNew) {
                const int count = 1 + int(random.bounded(2));
                for (int c = 0; c < count; ++c) {
                    auto tm = std::make_unique<TTierMeldung>(&meldung.Aussteller());
                    if (!tm->Tier().Load(cats[e * CatsPerExhibitor + c]))
                        break;
                    tm->Klassen = {classes[int(random.bounded(int(classes.size())))]};
                    tm->SetValue(QStringLiteral("KaefigNrSa"), QString::number(desk * 1000 + counter));
                    tm->SetValue(QStringLiteral("KaefigNrSo"), QString::number(desk * 1000 + counter));
                    meldung.TierMeldungen.push_back(std::move(tm));
                }
            }
            meldung.SetValue(QStringLiteral("EinzelKaefige"), QString::number(random.bounded(1, 9)));
            const bool ok = meldung.Save();
            log.Write(isNew ? QStringLiteral("meldung-neu") : QStringLiteral("meldung-aendern"),
                      ok ? meldung.ID : exhibitors[e], QString(), QString(), ok, ok ? QString() : meldung.LastError);
        } else if (choice < 60) {
            TAusSteller aussteller;
            if (!aussteller.Load(exhibitors[e])) {
                log.Write(QStringLiteral("aussteller-laden"), exhibitors[e], QString(), QString(), false,
                          aussteller.LastError);
                continue;
            }
            think();
            aussteller.SetValue(exhibitorColumn, value);
            const bool ok = aussteller.Save();
            log.Write(QStringLiteral("aussteller"), exhibitors[e], exhibitorColumn, value, ok,
                      ok ? QString() : aussteller.LastError);
        } else if (choice < 85) {
            const int cat = cats[e * CatsPerExhibitor + int(random.bounded(CatsPerExhibitor))];
            TTier tier;
            if (!tier.Load(cat)) {
                log.Write(QStringLiteral("tier-laden"), cat, QString(), QString(), false, tier.LastError);
                continue;
            }
            think();
            tier.SetValue(catColumn, value);
            const bool ok = tier.Save();
            log.Write(QStringLiteral("tier"), cat, catColumn, value, ok, ok ? QString() : tier.LastError);
        } else {
            TMeldung meldung;
            if (!meldung.LadeFuer(exhibitors[e], show)) {
                log.Write(QStringLiteral("meldung-laden"), exhibitors[e], QString(), QString(), false,
                          meldung.LastError);
                continue;
            }
            if (meldung.ID <= 0)
                continue;
            think();
            const int id = meldung.ID;
            const bool ok = meldung.Delete(id);
            log.Write(QStringLiteral("meldung-loeschen"), id, QString(), QString(), ok,
                      ok ? QString() : meldung.LastError);
        }
    }
    return Clean;
}

// ---- the run and its checks ----

struct TLogLine
{
    int desk;
    QString kind;
    int key;
    QString column;
    QString value;
    bool ok;
    QString reason;
};

bool CreateStartingData(int &show, QString &error)
{
    TZrADOTable &db = Optionen.DB();
    QStringList statements{
        QStringLiteral("INSERT INTO Ausstellungen (Bez,Ort,Datum) VALUES ('Lasttest','Fürth',{d '2026-10-03'})")};
    for (const char *klasse : {"Offene Klasse", "Champion", "Kitten"})
        statements << QStringLiteral("INSERT INTO AusKlassen (Bez,active,MeldebogenSpalte,MeldebogenZeile) VALUES "
                                     "('%1','J',1,1)")
                          .arg(QLatin1String(klasse));
    for (int e = 0; e < Exhibitors; ++e) {
        statements << QStringLiteral("INSERT INTO Aussteller (Vorname,Nachname,Ort) VALUES ('Desk','Aussteller "
                                     "%1','Fürth')")
                          .arg(e + 1, 2, 10, QLatin1Char('0'));
        for (int c = 0; c < CatsPerExhibitor; ++c)
            statements << QStringLiteral("INSERT INTO Tiere (TierName,Geschlecht,Geburtsdatum) VALUES ('Katze %1-%2',"
                                         "'W',{d '2024-05-01'})")
                              .arg(e + 1)
                              .arg(c + 1);
    }
    for (const QString &sql : std::as_const(statements))
        if (!db.execSQL(sql)) {
            error = db.LastError;
            return false;
        }
    const QList<int> shows = Keys(QStringLiteral("SELECT AusstellungID FROM Ausstellungen"));
    if (shows.size() != 1) {
        error = QStringLiteral("Die Datenbank war nicht leer.");
        return false;
    }
    show = shows.first();
    return true;
}

/** The rows that break the first two invariants in the database Optionen.DB() is open on, one text each. */
QStringList StructureViolations()
{
    QStringList found;
    const QList<std::pair<QString, QString>> checks{
        {QStringLiteral("zwei Meldungen eines Ausstellers in einer Ausstellung"),
         QStringLiteral("SELECT AusStellerID FROM Meldungen GROUP BY AusStellerID, AusStellungID HAVING count(*) > 1")},
        {QStringLiteral("Meldung ohne Aussteller"),
         QStringLiteral("SELECT MeldungID FROM Meldungen WHERE AusStellerID NOT IN (SELECT AusstellerID FROM "
                        "Aussteller)")},
        {QStringLiteral("Meldung ohne Ausstellung"),
         QStringLiteral("SELECT MeldungID FROM Meldungen WHERE AusStellungID NOT IN (SELECT AusstellungID FROM "
                        "Ausstellungen)")},
        {QStringLiteral("Tiermeldung ohne Meldung"),
         QStringLiteral("SELECT TierMeldungID FROM TierMeldungen WHERE MeldungID NOT IN (SELECT MeldungID FROM "
                        "Meldungen)")},
        {QStringLiteral("Tiermeldung ohne Tier"),
         QStringLiteral("SELECT TierMeldungID FROM TierMeldungen WHERE TierID NOT IN (SELECT TierID FROM Tiere)")},
        {QStringLiteral("Klassenzuordnung ohne Tiermeldung"),
         QStringLiteral("SELECT TierMeldungAusKlasseID FROM TiermeldungAusklassen WHERE TierMeldungID NOT IN "
                        "(SELECT TierMeldungID FROM TierMeldungen)")},
        {QStringLiteral("Klassenzuordnung ohne Klasse"),
         QStringLiteral("SELECT TierMeldungAusKlasseID FROM TiermeldungAusklassen WHERE AusKlasseID NOT IN "
                        "(SELECT AusKlasseID FROM AusKlassen)")},
    };
    for (const auto &[what, sql] : checks) {
        QStringList keys;
        if (!Column(sql, keys))
            found << QStringLiteral("Prüfung nicht ausführbar (%1): %2").arg(what, Optionen.DB().LastError);
        for (const QString &key : std::as_const(keys))
            found << QStringLiteral("%1 (Schlüssel %2)").arg(what, key);
    }
    return found;
}

bool ReadLogs(const QString &folder, int desks, QList<TLogLine> &lines, QString &error)
{
    for (int desk = 0; desk < desks; ++desk) {
        QFile file(QStringLiteral("%1/desk-%2.log").arg(folder).arg(desk));
        if (!file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("Das Protokoll von Platz %1 fehlt.").arg(desk);
            return false;
        }
        for (const QByteArray &raw : file.readAll().split('\n')) {
            if (raw.isEmpty())
                continue;
            const QStringList parts = QString::fromUtf8(raw).split(QLatin1Char('\t'));
            if (parts.size() != 6) {
                error = QStringLiteral("Platz %1 hat eine unlesbare Zeile geschrieben.").arg(desk);
                return false;
            }
            lines << TLogLine{desk, parts[0], parts[1].toInt(), parts[2], parts[3], parts[4] == u"ok", parts[5]};
        }
    }
    return true;
}

/** The saves the desks were told about, checked against the database Optionen.DB() is open on. */
QStringList SaveViolations(const QList<TLogLine> &lines)
{
    QStringList found;
    // The last value each desk saved into its column of each row (a desk's lines are in the order of its saves).
    std::map<std::pair<QString, int>, std::map<QString, QString>> lastSaved; // (table, key) -> column -> value
    QSet<QString> refusedValues;
    QSet<int> savedRegistrations;
    QSet<int> deletedRegistrations;
    for (const TLogLine &l : lines) {
        if (!l.ok && l.reason.trimmed().isEmpty())
            found << QStringLiteral("Platz %1: \"%2\" (Schlüssel %3) schlug ohne Grund fehl")
                         .arg(l.desk)
                         .arg(l.kind)
                         .arg(l.key);
        if (l.kind == u"aussteller" || l.kind == u"tier") {
            const QString table = l.kind == u"aussteller" ? QStringLiteral("Aussteller") : QStringLiteral("Tiere");
            if (l.ok)
                lastSaved[{table, l.key}][l.column] = l.value;
            else
                refusedValues << l.value;
        } else if ((l.kind == u"meldung-neu" || l.kind == u"meldung-aendern") && l.ok) {
            savedRegistrations << l.key;
        } else if (l.kind == u"meldung-loeschen" && l.ok) {
            deletedRegistrations << l.key;
        } else if (l.kind == u"backup" && !l.ok) {
            found << QStringLiteral("Die Datensicherung schlug fehl: %1").arg(l.reason);
        }
    }
    for (const auto &[row, columns] : lastSaved) {
        const QString keyColumn =
            row.first == u"Aussteller" ? QStringLiteral("AusstellerID") : QStringLiteral("TierID");
        for (const auto &[column, value] : columns) {
            QStringList stored;
            Column(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4").arg(column, row.first, keyColumn).arg(row.second),
                   stored);
            if (stored != QStringList{value})
                found << QStringLiteral("%1 %2: %3 ist \"%4\", gespeichert wurde zuletzt \"%5\" (verlorene Änderung)")
                             .arg(row.first)
                             .arg(row.second)
                             .arg(column, stored.join(QLatin1Char(',')), value);
        }
    }
    // A value whose save was refused stands nowhere.
    for (const QString &table : {QStringLiteral("Aussteller"), QStringLiteral("Tiere")}) {
        const QStringList columns = table == u"Aussteller" ? ExhibitorColumns : CatColumns;
        for (const QString &column : columns) {
            QStringList values;
            Column(QStringLiteral("SELECT %1 FROM %2").arg(column, table), values);
            for (const QString &v : std::as_const(values))
                if (refusedValues.contains(v))
                    found << QStringLiteral("%1.%2 = \"%3\" steht da, obwohl das Speichern abgelehnt wurde")
                                 .arg(table, column, v);
        }
    }
    const QList<int> existing = Keys(QStringLiteral("SELECT MeldungID FROM Meldungen"));
    const QSet<int> present(existing.begin(), existing.end());
    for (const int id : std::as_const(savedRegistrations))
        if (!deletedRegistrations.contains(id) && !present.contains(id))
            found << QStringLiteral("Meldung %1 wurde gespeichert und von niemandem gelöscht, fehlt aber").arg(id);
    for (const int id : std::as_const(deletedRegistrations))
        if (present.contains(id))
            found << QStringLiteral("Meldung %1 wurde gelöscht, ist aber noch da").arg(id);
    return found;
}

/** A refusal because another desk changed or deleted the row meanwhile, or the exhibitor is registered already. */
bool IsConflict(const QString &reason)
{
    static const QRegularExpression words(
        QStringLiteral("anderen Platz|anderer Platz|anderen Arbeitsplatz|inzwischen|bereits|geändert|gelöscht|"
                       "serializ|deadlock|could not serialize"),
        QRegularExpression::CaseInsensitiveOption);
    return words.match(reason).hasMatch();
}

int RunAll(const QString &connectText, const QString &restoreText, int desks, double seconds, int operations,
           QString folder)
{
    TZrADOTable &db = Optionen.DB();
    QString error;
    if (!ConnectGivenDatabase(db, QString(), connectText, error))
        return Fail(error);
    int show = -1;
    if (!CreateStartingData(show, error))
        return Fail(error);

    QTemporaryDir temporary;
    if (folder.isEmpty())
        folder = temporary.path();
    QDir().mkpath(folder + QStringLiteral("/sicherung"));

    // The desks, each a process of its own; they inherit the environment, the password included.
    std::vector<std::unique_ptr<QProcess>> processes;
    QElapsedTimer clock;
    clock.start();
    for (int desk = 0; desk < desks; ++desk) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments{QStringLiteral("--desk"),       QString::number(desk),
                              QStringLiteral("--connect"),    connectText,
                              QStringLiteral("--show"),       QString::number(show),
                              QStringLiteral("--seconds"),    QString::number(seconds),
                              QStringLiteral("--operations"), QString::number(operations),
                              QStringLiteral("--log"),        QStringLiteral("%1/desk-%2.log").arg(folder).arg(desk)};
        if (desk == 0)
            arguments << QStringLiteral("--backup") << folder + QStringLiteral("/sicherung");
        process->start(QCoreApplication::applicationFilePath(), arguments);
        processes.push_back(std::move(process));
    }
    for (int desk = 0; desk < desks; ++desk) {
        QProcess &p = *processes[std::size_t(desk)];
        if (!p.waitForFinished(operations > 0 ? -1 : int(seconds * 1000) + 120000) ||
            p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return Fail(QStringLiteral("Platz %1 endete nicht ordentlich (Status %2).").arg(desk).arg(p.exitCode()));
    }
    const double elapsed = double(clock.elapsed()) / 1000.0;

    QList<TLogLine> lines;
    if (!ReadLogs(folder, desks, lines, error))
        return Fail(error);
    int saves = 0;
    int conflicts = 0;
    int failures = 0;
    QString backupFile;
    for (const TLogLine &l : std::as_const(lines)) {
        if (l.kind == u"backup") {
            backupFile = l.value;
            continue;
        }
        if (l.ok)
            ++saves;
        else if (IsConflict(l.reason))
            ++conflicts;
        else
            ++failures;
    }

    QStringList violations = StructureViolations();
    violations << SaveViolations(lines);

    // The backup taken while the desks saved restores into an empty database, whose rows hold together.
    if (backupFile.isEmpty()) {
        violations << QStringLiteral("Es wurde keine Datensicherung geschrieben.");
    } else if (!ConnectGivenDatabase(db, QString(), restoreText, error)) {
        return Fail(error);
    } else {
        TQuietObserver observer;
        if (!TBackupFile(db, observer).Restore(backupFile))
            violations << QStringLiteral("Die Datensicherung lässt sich nicht einspielen: %1")
                              .arg(observer.Errors.join(QLatin1Char(' ')));
        for (const QString &v : StructureViolations())
            violations << QStringLiteral("in der eingespielten Sicherung: ") + v;
    }

    for (qsizetype i = 0; i < violations.size() && i < 40; ++i)
        Out() << "violation: " << violations[i] << Qt::endl;
    int shown = 0;
    for (const TLogLine &l : std::as_const(lines))
        if (!l.ok && !IsConflict(l.reason) && l.kind != u"backup" && ++shown <= 20)
            Out() << "failure: desk " << l.desk << ' ' << l.kind << ' ' << l.key << ": " << l.reason.left(300)
                  << Qt::endl;
    Out() << QStringLiteral("loadtest desks=%1 seconds=%2 saves=%3 saves_per_s=%4 refused_conflicts=%5 "
                            "other_failures=%6 violations=%7")
                 .arg(desks)
                 .arg(elapsed, 0, 'f', 1)
                 .arg(saves)
                 .arg(saves / elapsed, 0, 'f', 1)
                 .arg(conflicts)
                 .arg(failures)
                 .arg(violations.size())
          << Qt::endl;
    return violations.isEmpty() ? Clean : Violated;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString usage = QStringLiteral(
        "Aufruf: mivo-loadtest --connect ODBC-VERBINDUNGSTEXT --restore-into ODBC-VERBINDUNGSTEXT --desks N "
        "(--seconds S | --operations K) [--folder ORDNER]\n"
        "Beide Datenbanken halten das Schema und sonst nichts. Das Kennwort des Servers kann statt im "
        "Verbindungstext in der Umgebungsvariablen MIVO_PASSWORD stehen.");
    QHash<QString, QString> options;
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    for (qsizetype i = 0; i + 1 < arguments.size(); i += 2)
        options.insert(arguments.at(i), arguments.at(i + 1));
    if (arguments.size() % 2 != 0)
        return Fail(usage);
    bool ok = false;
    const int operations = options.value(QStringLiteral("--operations"), QStringLiteral("0")).toInt(&ok);
    if (!ok || operations < 0 || operations > 1000000)
        return Fail(usage);
    const double seconds = options.value(QStringLiteral("--seconds"), QStringLiteral("0")).toDouble(&ok);
    if (!ok || seconds < 0 || seconds > 3600 || (seconds > 0) == (operations > 0))
        return Fail(usage);
    const QString connectText = options.value(QStringLiteral("--connect"));
    if (connectText.isEmpty())
        return Fail(usage);

    if (options.contains(QStringLiteral("--desk"))) {
        const int desk = options.value(QStringLiteral("--desk")).toInt();
        QString error;
        if (!ConnectGivenDatabase(Optionen.DB(), QString(), connectText, error))
            return Fail(error);
        return RunDesk(desk, options.value(QStringLiteral("--show")).toInt(), seconds, operations,
                       options.value(QStringLiteral("--log")), options.value(QStringLiteral("--backup")));
    }
    const int desks = options.value(QStringLiteral("--desks")).toInt(&ok);
    const QString restoreText = options.value(QStringLiteral("--restore-into"));
    if (!ok || desks < 1 || desks > MaxDesks || restoreText.isEmpty())
        return Fail(usage);
    return RunAll(connectText, restoreText, desks, seconds, operations, options.value(QStringLiteral("--folder")));
}
