/*
 * Holds the program's settings in memory, moves them to and from an INI file, and opens the
 * database connection they describe. Load starts from cleared values, Save writes the present ones
 * back, and both find the file through OpenIni. Connect needs the connection settings to be in
 * place, so Load or assignments to the object come first.
 */
#include "records/optionen.h"

#include "base/textfunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "data/zradotable.h"
#include "records/ausklassenliste.h"

// Constructed before main runs. The constructor therefore looks for no INI file: its path depends
// on QCoreApplication, which does not exist yet.
Toptionen Optionen;

Toptionen::Toptionen()
    : m_ausKlassen(std::make_unique<TAusKlassenListe>()), m_db(std::make_unique<TZrADOTable>())
{
    Clear();
}

// Defined here because unique_ptr needs the complete types of the connection and the class list to
// delete them; the header only declares them.
Toptionen::~Toptionen() = default;

void Toptionen::Clear()
{
    Drucker.clear();
    m_vorlagenPfad.clear();
    LetzteAusstellung = -1;
    m_db->Reset();
}

namespace {

/** True when path can be written: an existing file opens for appending, a new one can be created in its folder. */
bool canWrite(const QString &path)
{
    QFile file(path);
    // Append mode tests the real right to write and leaves the contents as they are.
    if (file.exists())
        return file.open(QIODevice::Append);
    const QFileInfo info(path);
    if (!info.dir().exists())
        return false;
    // Only creating a file shows whether the folder accepts one. The probe is removed again when
    // it goes out of scope.
    QTemporaryFile probe(info.absolutePath() + QStringLiteral("/.mivo-probe-XXXXXX"));
    return probe.open();
}

} // namespace

QString Toptionen::ProgramIniFileName() const
{
    if (!s_iniOverride.isEmpty())
        return s_iniOverride;
    const QString folder = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    return folder + QLatin1Char('/') + ProgrammName() + QStringLiteral(".INI");
}

QString Toptionen::IniFileName() const
{
    const QString beside = ProgramIniFileName();
    if (canWrite(beside))
        return beside;
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/mivo");
    const QString user = folder + QLatin1Char('/') + QFileInfo(beside).fileName();
    if (!QDir().mkpath(folder))
        return beside;
    // An existing user file is never replaced, so settings saved there outlast later starts.
    if (!QFile::exists(user) && QFile::exists(beside)) {
        // Take over what the installation brought with it (connection, window places).
        if (!QFile::copy(beside, user))
            return beside;
        // QFile::copy takes the permissions along; a copy of a read-only file could not be written
        // by Save.
        QFile(user).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return user;
}

TIniFile Toptionen::OpenIni() const
{
    // The place is decided anew on each call, so a file beside the program that has become
    // writable takes precedence again over the user's copy.
    return TIniFile(IniFileName());
}

void Toptionen::SetVorlagenPfad(const QString &path)
{
    m_vorlagenPfad = OhneBackslash(path);
}

void Toptionen::SetSicherungsPfad(const QString &path)
{
    m_sicherungsPfad = OhneBackslash(path);
}

void Toptionen::Load()
{
    Clear();
    const TIniFile ini = OpenIni();
    m_db->LoadFromIni(ini, QStringLiteral("DataBase"));
    Drucker = ini.ReadString(QStringLiteral("Printer"), QStringLiteral("Default"));
    LetzteAusstellung = ini.ReadInteger(QStringLiteral("Ausstellung"), QStringLiteral("Letzte"), 0);
    SetVorlagenPfad(ini.ReadString(QStringLiteral("Vorlagen"), QStringLiteral("Pfad")));
}

bool Toptionen::Save()
{
    LastError.clear();
    TIniFile ini = OpenIni();
    // All keys reach the file in one write: a failure leaves the old file whole.
    ini.BeginUpdate();
    if (!m_db->SaveToIni(ini, QStringLiteral("DataBase"))) {
        LastError = m_db->LastError;
        return false;
    }
    ini.WriteString(QStringLiteral("Printer"), QStringLiteral("default"), Drucker);
    ini.WriteInteger(QStringLiteral("Ausstellung"), QStringLiteral("Letzte"), LetzteAusstellung);
    ini.WriteString(QStringLiteral("Vorlagen"), QStringLiteral("Pfad"), m_vorlagenPfad);
    if (ini.EndUpdate())
        return true;
    LastError = ini.LastError();
    return false;
}

bool Toptionen::Connect()
{
    if (!m_db->Connect())
        return false;
    m_db->Silent = true;
    if (m_ausKlassen->Load())
        return true;
    // Without its class list the connection is of no use to the program, so success means that
    // both are there.
    m_db->Disconnect();
    return false;
}

bool Toptionen::AssignTo(Toptionen &target) const
{
    target.Clear();
    target.Drucker = Drucker;
    target.LetzteAusstellung = LetzteAusstellung;
    target.m_vorlagenPfad = m_vorlagenPfad;
    target.m_db->Assign(*m_db);
    // This opens the target's database directly and not through Toptionen::Connect, so the
    // target's class list is not loaded by it.
    return target.m_db->Connect();
}
