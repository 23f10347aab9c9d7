#pragma once

#include "base/inifile.h"

#include <QString>
#include <memory>

class TZrADOTable;
class TAusKlassenListe;

/**
 * The program's settings, read from and written to the INI file beside the
 * program file. Owns the one database connection (DB) and the list of all
 * exhibition classes (AusKlassen). One instance, Optionen, lives for the
 * whole run; the settings dialog works on a private copy.
 */
class Toptionen
{
public:
    Toptionen();
    ~Toptionen();
    Toptionen(const Toptionen &) = delete;
    Toptionen &operator=(const Toptionen &) = delete;

    /** Drucker and VorlagenPfad empty, LetzteAusstellung -1, DB.Reset. */
    void Clear();
    /** The settings file: folder of the program file + "/" + ProgrammName + ".INI". */
    TIniFile OpenIni() const;
    /** Full path of the settings file. */
    QString IniFileName() const;
    /** Clear, then read every setting from the INI file. */
    void Load();
    /** Writes every setting to the INI file; false when the file cannot be written. */
    bool Save();
    /** Opens DB, makes it silent and loads AusKlassen; false (connection closed) on failure. */
    bool Connect();
    /** Copies the settings into target and opens target's connection. */
    bool AssignTo(Toptionen &target) const;

    QString VorlagenPfad() const { return m_vorlagenPfad; }
    void SetVorlagenPfad(const QString &path);
    QString SicherungsPfad() const { return m_sicherungsPfad; }
    void SetSicherungsPfad(const QString &path);

    TZrADOTable &DB() { return *m_db; }
    const TZrADOTable &DB() const { return *m_db; }
    TAusKlassenListe &AusKlassen() { return *m_ausKlassen; }
    const TAusKlassenListe &AusKlassen() const { return *m_ausKlassen; }

    int LetzteAusstellung = -1;
    QString Drucker;

    /** For tests: use another settings file than the one beside the program. Empty restores the default. */
    void SetIniFileNameOverride(const QString &fileName) { m_iniOverride = fileName; }

private:
    QString m_vorlagenPfad;
    QString m_sicherungsPfad;
    std::unique_ptr<TAusKlassenListe> m_ausKlassen;
    std::unique_ptr<TZrADOTable> m_db;
    QString m_iniOverride;
};

/** The program's settings object, created before any window. */
extern Toptionen Optionen;
