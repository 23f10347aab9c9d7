#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/**
 * A file of entries as a table: the headings of its first line and the rows
 * below them, every cell as text. Reads CSV files (UTF-8 or Windows-1252,
 * separator ";", "," or tab, fields in double quotes may hold separators,
 * quotes doubled and line breaks) and the first worksheet of an .xlsx
 * workbook. Numbers of a workbook come as written in the file (a date
 * stored as a number stays that number, "45123"). No widgets, no database.
 *
 * A file that cannot be taken as it stands is refused as a whole with a
 * German message in LastError: nothing of it is used.
 */
class TMeldungsDatei
{
public:
    /** Files larger than this are refused before they are read. */
    static constexpr qint64 GroesstesDatei = 10 * 1024 * 1024;

    /** Reads fileName: ".xlsx" as a workbook, anything else as CSV. False with LastError when refused. */
    bool Lesen(const QString &fileName);
    /** Reads CSV bytes (the file's whole content). */
    bool LeseCsv(const QByteArray &bytes);
    /** Reads the workbook at fileName. */
    bool LeseXlsx(const QString &fileName);

    /** The headings, trimmed, one for each column. */
    QStringList Ueberschriften;
    /** The rows below the headings, each with as many cells as there are headings. Empty rows are left out. */
    QList<QStringList> Zeilen;
    /** For each row, its line in the file (the headings are line 1; for CSV the line where the row begins). */
    QList<int> ZeilenNummern;
    /** CSV: the separator found; for a workbook a null character. */
    QChar Trenner;
    /** CSV: "UTF-8" or "Windows-1252"; for a workbook empty. */
    QString Kodierung;
    /** The German reason why the file was refused. */
    QString LastError;

private:
    bool Fehler(const QString &text);
    bool Abschliessen(QList<QStringList> table, const QList<int> &lines);
};

/** The name of a column in a spreadsheet for its index from 0: A, B, ..., Z, AA, ... */
QString SpaltenName(int index);
