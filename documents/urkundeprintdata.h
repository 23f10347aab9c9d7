#pragma once

#include "print/printdata.h"

class TAusStellung;

/**
 * The certificate of one cat registration (template URKUNDE.PLX): one row
 * with the cat's particulars and its exhibitor, plus the class and the
 * assessment chosen in the certificate dialog.
 */
class TUrkundePrintData : public TPrintData
{
public:
    /** The certificate for cat registration tierMeldungID of show (not owned). */
    TUrkundePrintData(TAusStellung *ausstellung, int tierMeldungID, const QString &klasse, const QString &bewertung);

    /** Reads the cat registration; false with ErrorText when the query fails. A NULL column throws EDatabaseError. */
    bool Load() override;
    /**
     * Ausstellungsbezeichnung, AusstellungsZeitraum, Katzegeschlecht,
     * Tierhaltername, Bewertung (as typed) and KatzeKlasse (the chosen class).
     */
    bool CustomValue(const QString &name, QString &text) override;
    /** The cat, its cage number and its exhibitor, for a message about a particular that cannot be read. */
    QString RowDescription(const TRecordset &rs) override;

    /** The show; not owned. */
    TAusStellung *Ausstellung;
    int TierMeldungID;
    /** The chosen class's designation. */
    QString Klasse;
    /** The assessment, lines separated by CR LF. */
    QString Bewertung;
};
