#pragma once

#include "print/printdata.h"

class TAusStellung;

/**
 * The registration confirmation for one exhibitor of a show (template
 * MELD.PLX): one row per registered cat with its classes, days, cage
 * numbers and the registration's fee.
 */
class TMeldPrintData : public TPrintData
{
public:
    /** The confirmation for exhibitor ausstellerID in show (not owned). */
    TMeldPrintData(TAusStellung *ausstellung, int ausstellerID);

    /** Reads the exhibitor's cat registrations; false with ErrorText when the query fails. */
    bool Load() override;
    /**
     * Ausstellungsbezeichnung (name and place), AusstellungsZeitraum,
     * Katzegeschlecht, Meldegebuehrbetrag ("12,50 €"), Ausstellername, Datum
     * (today), KatzeMeldungSa and KatzeMeldungSo (the day's date when the cat
     * is shown on it) and KatzeNameTitel.
     */
    bool CustomValue(const QString &name, QString &text) override;
    /** The cat, its cage number and its exhibitor, for a message about a particular that cannot be read. */
    QString RowDescription(const TRecordset &rs) override;

    /** The show; not owned. */
    TAusStellung *Ausstellung;
    int AusstellerID;
};
