#pragma once

#include "print/printdata.h"

class TAusStellung;

/**
 * The veterinary entry control for one exhibitor of a show (template
 * TAEK.PLX): one row per registered cat with its particulars and the cage
 * numbers of the days it is shown on.
 */
class TTaekPrintData : public TPrintData
{
public:
    /** The control list for exhibitor ausstellerID in show (not owned). */
    TTaekPrintData(TAusStellung *ausstellung, int ausstellerID);

    /** Reads the exhibitor's cat registrations; false with ErrorText when the query fails. */
    bool Load() override;
    /**
     * Ausstellungsbezeichnung, AusstellungsOrt (dates and place),
     * Katzegeschlecht, Tierhaltername, KatzeKaefigNrSa and KatzeKaefigNrSo
     * (the cage number when the cat is shown that day) and KatzeNameTitel.
     */
    bool CustomValue(const QString &name, QString &text) override;
    /** The cat, its cage number and its exhibitor, for a message about a particular that cannot be read. */
    QString RowDescription(const TRecordset &rs) override;

    /** The show; not owned. */
    TAusStellung *Ausstellung;
    int AusstellerID;
};
