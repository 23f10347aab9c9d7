#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TAusStellung;
struct lxw_workbook;
struct lxw_worksheet;

/**
 * Writes a workbook through write (into its first worksheet, "Tabelle1") in
 * the export folder and opens it in the spreadsheet program as a new,
 * unsaved document, the way the exhibited-cats table is opened. False after
 * a German message when no spreadsheet program is found or the workbook
 * cannot be written. Serves the preview's spreadsheet button.
 */
bool OpenInSpreadsheet(const std::function<void(lxw_workbook *, lxw_worksheet *)> &write);

/**
 * The table of all exhibited cats of one show, one line per exhibition
 * class entered for a cat, as a spreadsheet workbook: columns Katze, Rasse,
 * Aussteller, KfNr. Sa, KfNr. So, Farbe, Geschlecht, Klasse and Titel with
 * their widths, a grey bold heading row and thin borders around every cell.
 *
 * Export writes the workbook (.xlsx) into the cache folder and opens it in
 * the desktop's spreadsheet program as a new, unsaved document; WriteFile
 * writes it to a file of the caller's choice (the command-line renderer).
 * Reads the database through Optionen.DB(); no widgets.
 */
class TTabAusTiere
{
public:
    /** Keeps the show (not owned) whose cats are listed. */
    explicit TTabAusTiere(TAusStellung *ausstellung);

    /**
     * Writes the table and opens it in LibreOffice Calc (libreoffice,
     * soffice or localc on the PATH). Reports every failure itself through
     * the program's notifier: "Excel konnte nicht gestartet werden,
     * eventuell ist es gar nicht installiert!" when no such program is found,
     * it does not start, or it ends with an error status within half a
     * minute (then after Export has returned), "DatenbankFehler: ..." when
     * the query fails.
     */
    void Export();

    /** Starts of the spreadsheet program whose outcome is still awaited. */
    static int WatchedSpreadsheetStarts();

    /**
     * Writes the table of the show into a new workbook at path (replacing
     * a file of that name only once the new one is complete). False with
     * LastError when the query or the writing fails.
     */
    bool WriteFile(const QString &path);

    /** The query of the table for the show with key ausstellungID, lines ordered by exhibitor and cat. */
    static QString SQL(int ausstellungID);
    /** The spreadsheet program found on the PATH, or an empty text. */
    static QString SpreadsheetProgram();
    /** The folder that Export writes its workbooks into (removed again at the next export). */
    static QString ExportFolder();

    /** The reason of the last failure of WriteFile. */
    QString LastError;

private:
    TAusStellung *m_ausstellung;
};
