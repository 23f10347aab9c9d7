#pragma once

#include <QString>
#include <memory>
#include <vector>

class TAusStellung;
class TPlxBook;

/** One exhibitor of a bulk job, in the order the job prints them. */
struct TSammelAussteller
{
    int AusstellerID = -1;
    /** "Nachname, Vorname" as the overview shows the exhibitor. */
    QString Name;
};

/**
 * All papers of a show in one job: the registration confirmation (MELD.PLX)
 * of every exhibitor who has at least one cat in the show, each optionally
 * followed by the exhibitor's veterinary entry control (TAEK.PLX), bound into
 * one book for the preview, a printer or one PDF file. The exhibitors come in
 * the overview's order (surname, first name; the key among namesakes). Every
 * exhibitor's papers are the same documents the single commands print, each
 * starting on a new page with its own first and last page.
 *
 * An exhibitor whose papers cannot be loaded stops the whole job, so that a
 * pile for mailing is never silently short of one: the message names every
 * such exhibitor and why.
 */
class TSammeldruck
{
public:
    /** The job for show (not owned), with the control lists when mitEinlasskontrolle. */
    TSammeldruck(TAusStellung *ausstellung, bool mitEinlasskontrolle);

    /** The title of the bound document (preview window, print job, PDF file). */
    static QString Titel(bool mitEinlasskontrolle);

    /** What Build says for a show without any cat: nothing to print. */
    static QString KeineKatzeText();

    /** Reads the exhibitors with cats in the show into Aussteller; false with LastError when the query fails. */
    bool LoadAussteller();

    /**
     * Reads the exhibitors, loads every exhibitor's papers and reads their
     * templates from the settings' templates folder. The book is drawn at
     * scale (the preview's oversampling, 1.0 for a printer or PDF). nullptr
     * with a German LastError when the show has no exhibitor with cats, a
     * template cannot be read, or any exhibitor's papers cannot be loaded.
     */
    std::unique_ptr<TPlxBook> Build(double scale);

    /** The show; not owned. */
    TAusStellung *Ausstellung;
    /** When not -1, the job holds the papers of this exhibitor only (one exhibitor's mail). */
    int NurAussteller = -1;
    bool MitEinlasskontrolle;
    std::vector<TSammelAussteller> Aussteller;
    QString LastError;
};
