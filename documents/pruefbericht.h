#pragma once

#include "print/printdata.h"

#include <QString>
#include <QStringList>
#include <vector>

class TAusStellung;
class TZrADOTable;

/** One finding of the pre-show check: what it concerns, what is wrong, and what to do about it. */
struct TPruefBefund
{
    /** The cat (with its exhibitor), the exhibitor or the registration concerned. */
    QString Betrifft;
    /** What is wrong, in German. */
    QString Problem;
    /** What to fix and where. */
    QString Abhilfe;

    /** The finding as one line: "Betrifft: Problem – Abhilfe". */
    QString Zeile() const;

    /** The problem of a cat without birth date, naming the documents it stops. */
    static QString OhneGeburtsdatumText();
};

/**
 * The check of an open show before the show day ("Prüfbericht"): the same
 * cage number twice on one day (once per cage; "10a" and "10A" are one
 * cage), cats entered for a day without a cage number for it, the same cat
 * entered more than once, cats without a class, cats entered for neither
 * day, cats without birth date (which stop the documents of the cat from
 * loading), cats entered in classes that are no longer active, exhibitors
 * without address, exhibitors with more than one registration, and
 * registrations without cats. Reads only; changes nothing.
 */
class TPruefung
{
public:
    explicit TPruefung(TZrADOTable &db) : m_db(db) {}

    /** The queries Run reads for the show with that key, in the SQL Server dialect. */
    static QStringList Queries(int ausstellungID);

    /** Checks the show with that key; false with LastError when the database cannot be read. */
    bool Run(int ausstellungID);

    /** The findings of the last run, grouped by kind, each kind in the exhibitors' order. */
    std::vector<TPruefBefund> Befunde;
    QString LastError;

private:
    bool CheckTierMeldungen(int ausstellungID);
    bool CheckInaktiveKlassen(int ausstellungID);
    bool CheckAnschriften(int ausstellungID);
    bool CheckDoppelteMeldungen(int ausstellungID);
    bool CheckLeereMeldungen(int ausstellungID);

    TZrADOTable &m_db;
};

/**
 * The check as a document for the preview (template PRUEF.PLX): one row per
 * finding with the fields Betrifft, Problem, Abhilfe and Nr, and the computed
 * values Anzahl (the number of findings, "keine" for a clean show),
 * Ausstellungsbezeichnung and AusstellungsOrt.
 */
class TPruefPrintData : public TPrintData
{
public:
    /** The check of ausstellung (not owned). */
    explicit TPruefPrintData(TAusStellung *ausstellung);
    bool Load() override;
    bool CustomValue(const QString &name, QString &text) override;

    TAusStellung *Ausstellung;
};
