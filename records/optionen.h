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
    /** The settings file (see IniFileName). */
    TIniFile OpenIni() const;
    /**
     * Full path of the settings file: folder of the program file + "/" +
     * ProgrammName + ".INI". When that file cannot be written (the program
     * is installed read-only), the file of that name in the user's
     * configuration folder (".../mivo/") is used instead; on the first such
     * use it starts as a copy of the file beside the program.
     */
    QString IniFileName() const;
    /** The settings file beside the program file, whether it can be written or not. */
    QString ProgramIniFileName() const;
    /** Clear, then read every setting from the INI file. */
    void Load();
    /** Writes every setting to the INI file; false with the reason in LastError when it cannot be written. */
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
    /** Why the last Save failed. */
    QString LastError;

    /**
     * For tests: every settings object uses fileName in place of the file
     * beside the program (the fallback of IniFileName still applies). Empty
     * restores the default.
     */
    static void SetIniFileNameOverride(const QString &fileName) { s_iniOverride = fileName; }

private:
    QString m_vorlagenPfad;
    QString m_sicherungsPfad;
    std::unique_ptr<TAusKlassenListe> m_ausKlassen;
    std::unique_ptr<TZrADOTable> m_db;
    static inline QString s_iniOverride;
};

/** The program's settings object, created before any window. */
extern Toptionen Optionen;
