#pragma once

#include "exchange/meldungsimport.h"
#include "forms/fvordlg.h"
#include "print/printdata.h"

#include <functional>

class TFPreview;
class QLabel;
class QTableWidget;
class TAusStellung;
class TOrvaneImageButton;

/**
 * "Extras / Meldungen einlesen...": a file of entries (CSV or .xlsx) is
 * read, its columns are assigned to fields (headings that name a field are
 * assigned by themselves, the assignment is kept in the settings file), and
 * every row is shown with what the matching found before anything is
 * written. The user ticks rows, picks the exhibitor or cat of an ambiguous
 * row and chooses per row whether a found exhibitor takes the file's
 * address. "Einlesen" takes the ticked rows in one transaction (or nothing)
 * and shows the report in the preview.
 */
class TFMeldungenEinlesen : public TFVorDLG
{
    Q_OBJECT

public:
    /** The preview that shows the report of what was read, handed by the window that opens this one. */
    std::function<TFPreview &()> Preview;

    explicit TFMeldungenEinlesen(QWidget *parent = nullptr);

    /** Shows the window modally for the show (not owned); true when anything was taken. */
    bool Execute(TAusStellung *ausstellung);
    /** Reads fileName, assigns its columns and matches its rows; false after a message. */
    bool DateiOeffnen(const QString &fileName);
    /** Asks for a file and opens it. */
    void btn_DateiClick();
    /** "Einlesen": takes the ticked rows, shows the report, matches the file again. */
    void OKButtonClick() override;
    /** Matches the rows again with the assignment and choices as they are now and shows them. */
    void Pruefen();

    /** The report of the last Einlesen as a document for the preview (template EINLESEN.PLX). */
    std::unique_ptr<TPrintData> Bericht() const;

    /** Columns of the review grid. */
    enum TSpalte { spEinlesen, spZeile, spAussteller, spKatze, spErgebnis, spAusstellerWahl, spKatzeWahl, spAdresse };

    TMeldungsImport Import;
    QLabel *lDatei;
    TOrvaneImageButton *btn_Datei;
    QTableWidget *gridZuordnung;
    QTableWidget *gridZeilen;
    QLabel *lSumme;
    /** Anything was taken since the window was opened. */
    bool Eingelesen = false;

private:
    void FillZuordnung();
    void FillZeilen();
    void ZeileGeaendert(int row, int column);
    TAusStellung *m_ausstellung = nullptr;
    bool m_filling = false;
};

/** The report of a taking: one row per file row with its line, who and which cat, and what was done. */
class TEinleseBerichtPrintData : public TPrintData
{
public:
    TEinleseBerichtPrintData(const TMeldungsImport &import, QString ausstellung, QString datei);
    bool Load() override;
    bool CustomValue(const QString &name, QString &text) override;

private:
    QList<QStringList> m_zeilen;
    QString m_ausstellung;
    QString m_datei;
    QString m_summe;
};
