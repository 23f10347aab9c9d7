#pragma once

#include "print/printdata.h"

class TAusStellung;

/**
 * The catalogue of one show day (template KATALOG.PLX): one row per cat
 * shown on that day, ordered by its cage number for the day in natural
 * order (2, 10, 10a, 10B, 101).
 */
class TKatalogPrintData : public TPrintData
{
public:
    /** The catalogue of show (not owned) for day tag: 0 Saturday, 1 Sunday. */
    TKatalogPrintData(TAusStellung *ausstellung, int tag);

    /** Reads the cats of the day; false with ErrorText when the query fails. A NULL column throws EDatabaseError. */
    bool Load() override;
    /** Sorts the rows by KaefigNr with CompareKaefigNr. */
    void AfterLoad() override;
    /**
     * Ausstellungsbezeichnung, AusstellungsOrt (the place alone),
     * Katzegeschlecht, Tierhaltername, Datum ("Samstag, 03.10.2009" or
     * "Sonntag, 04.10.2009") and KatzeNameTitel.
     */
    bool CustomValue(const QString &name, QString &text) override;
    /** The cat, its cage number and its exhibitor, for a message about a particular that cannot be read. */
    QString RowDescription(const TRecordset &rs) override;

    /**
     * Orders two cage numbers: first by the number their leading digits form
     * (0 without leading digits or when it does not fit a 32-bit integer),
     * then by the rest in upper case, character by character in Windows-1252
     * code order, a shorter prefix first. Negative, 0 or positive.
     */
    static int CompareKaefigNr(const QString &a, const QString &b);

    /** The show; not owned. */
    TAusStellung *Ausstellung;
    /** 0 Saturday, 1 Sunday. */
    int Tag;
};
