#include "data/zradotable.h"

#include "app/inifile.h"

// Interim stubs; the implementation follows.
struct TConnectionState
{
};

TZrADOTable::TZrADOTable() = default;
TZrADOTable::~TZrADOTable() = default;
bool TZrADOTable::Connected() const
{
    return false;
}
void TZrADOTable::Reset()
{
    ODBCdata.clear();
    FileName.clear();
    Typ = -1;
}
void TZrADOTable::Assign(const TZrADOTable &source)
{
    ODBCdata = source.ODBCdata;
    FileName = source.FileName;
    Typ = source.Typ;
    Silent = source.Silent;
    SQLServer = source.SQLServer;
    SQLDataBase = source.SQLDataBase;
    SQLusername = source.SQLusername;
    SQLpassword = source.SQLpassword;
    initialcatalog = source.initialcatalog;
}
void TZrADOTable::LoadFromIni(const TIniFile &, const QString &)
{
    Reset();
}
bool TZrADOTable::SaveToIni(TIniFile &, const QString &)
{
    return false;
}
QString TZrADOTable::ConnectionString() const
{
    return {};
}
QString TZrADOTable::Description() const
{
    return {};
}
bool TZrADOTable::Connect()
{
    return false;
}
void TZrADOTable::Disconnect() {}
bool TZrADOTable::execSQL(const QString &)
{
    return false;
}
std::unique_ptr<TRecordset> TZrADOTable::OpenSQL(const QString &)
{
    return nullptr;
}
std::unique_ptr<TRecordset> TZrADOTable::OpenSQLReadOnly(const QString &)
{
    return nullptr;
}
void TZrADOTable::ReportError(const QString &text)
{
    LastError = text;
}
bool TZrADOTable::BeginTrans()
{
    return false;
}
bool TZrADOTable::CommitTrans()
{
    return false;
}
bool TZrADOTable::RollbackTrans()
{
    return false;
}
bool TZrADOTable::InTransaction() const
{
    return false;
}
TSqlBackend TZrADOTable::Backend() const
{
    return TSqlBackend::None;
}
