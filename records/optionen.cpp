#include "records/optionen.h"

#include "base/textfunctions.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "data/zradotable.h"
#include "records/ausklassenliste.h"

Toptionen Optionen;

Toptionen::Toptionen()
    : m_ausKlassen(std::make_unique<TAusKlassenListe>()), m_db(std::make_unique<TZrADOTable>())
{
    Clear();
}

Toptionen::~Toptionen() = default;

void Toptionen::Clear()
{
    Drucker.clear();
    m_vorlagenPfad.clear();
    LetzteAusstellung = -1;
    m_db->Reset();
}

QString Toptionen::IniFileName() const
{
    if (!m_iniOverride.isEmpty())
        return m_iniOverride;
    const QString folder = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    return folder + QLatin1Char('/') + ProgrammName() + QStringLiteral(".INI");
}

TIniFile Toptionen::OpenIni() const
{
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
    TIniFile ini = OpenIni();
    bool ok = m_db->SaveToIni(ini, QStringLiteral("DataBase"));
    ok = ok && ini.WriteString(QStringLiteral("Printer"), QStringLiteral("default"), Drucker);
    ok = ok && ini.WriteInteger(QStringLiteral("Ausstellung"), QStringLiteral("Letzte"), LetzteAusstellung);
    ok = ok && ini.WriteString(QStringLiteral("Vorlagen"), QStringLiteral("Pfad"), m_vorlagenPfad);
    return ok;
}

bool Toptionen::Connect()
{
    if (!m_db->Connect())
        return false;
    m_db->Silent = true;
    if (m_ausKlassen->Load())
        return true;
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
    return target.m_db->Connect();
}
