#pragma once

#include "forms/fvordlg.h"
#include "print/plxprintjob.h"

#include <QString>
#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class TOrvane2DEdit;
class TOrvaneComboBox;

/**
 * The printer dialog: the installed printers (CUPS queues) and a PDF file as
 * a last entry, the number of copies, the pages to print and the printer's
 * own settings. The
 * preview asks it for a printer (ChoosePrinter), then for the surface of the
 * job (BeginPrint) and hands the job's outcome back (EndPrint).
 *
 * The printer settings of a job live in one QPrinter (DevMode) from
 * PrepareDeviceMode to EndPrint or the next PrepareDeviceMode.
 */
class TFDruckdlg : public TFVorDLG
{
    Q_OBJECT

public:
    explicit TFDruckdlg(QWidget *parent = nullptr);
    ~TFDruckdlg() override;

    /** The last entry of the printer list: print into a PDF file chosen when the dialog is confirmed. */
    static QString PdfEntry();

    /**
     * Shows the dialog for the document title with the printer printerName
     * preselected when it is installed. Returns the number of copies, or -1
     * when the user cancelled; printerName receives the chosen entry.
     * pageCount is the number of pages the document has (0 when not known):
     * the pages typed in "Seiten von ... bis ..." are checked against it and
     * go to ErsteSeite and LetzteSeite.
     */
    int ChoosePrinter(const QString &title, QString &printerName, bool landscape, int pageCount = 0);

    /**
     * The surface of a job on the chosen printer (or PDF file), set up for
     * the document title: the sheet's top-left corner as origin, one copy
     * per job (the caller prints the copies), the orientation of the
     * document. nullptr after a German message when the printer cannot be
     * reached or the file cannot be written.
     */
    QPrinter *BeginPrint(const QString &title);

    /**
     * Ends the job begun with BeginPrint with the print engine's outcome: a
     * job that was not printed, or that the queue did not take, is reported
     * in German. Releases the printer settings. True when printed.
     */
    bool EndPrint(TPlxPrintJob::TResult result);

    /** Finds the installed printer name and selects it, or the first entry ("- bitte wählen -"). */
    void SelectPrinter(const QString &name);
    /** Builds DevMode for the current printer and the document's orientation; keepSettings keeps the dialog's. */
    void PrepareDeviceMode(bool keepSettings);

    /**
     * Asks for the PDF file to write (a file dialog); empty when the user
     * cancelled. Replaceable for tests.
     */
    using TPdfFileQuestion = std::function<QString(QWidget *parent, const QString &suggestedPath)>;
    static TPdfFileQuestion SetPdfFileQuestion(TPdfFileQuestion question);

    void OKButtonClick() override;

    /** The document prints in landscape. */
    bool Landscape = false;
    /** The settings of the next job; none when not prepared. */
    std::unique_ptr<QPrinter> DevMode;
    /** 0 when the dialog was closed with OK, -1 otherwise. */
    int ResultCode = -1;
    /** The printer's dots per cm across and down, set by BeginPrint. */
    double PxPerCmX = 0.0;
    double PxPerCmY = 0.0;
    /** The PDF file chosen for the job when the last entry was chosen. */
    QString PdfFileName;
    /** The pages chosen, from 1; LetzteSeite 0 for "to the end". Both fields empty: every page. */
    int ErsteSeite = 1;
    int LetzteSeite = 0;

    QLabel *Label1;
    TOrvane2DEdit *Kopien;
    TOrvaneImageButton *drcksetupbutton;
    QLabel *Label2;
    TOrvaneComboBox *DruckList;
    QLabel *LabelSeiteVon;
    TOrvane2DEdit *SeiteVon;
    QLabel *LabelSeiteBis;
    TOrvane2DEdit *SeiteBis;

protected:
    void FormShow() override;

private:
    void DruckListChange();
    void drcksetupbuttonClick();
    bool PdfChosen() const;
    /** Reads "Seiten von ... bis ..."; false after a German message when they are no pages of the document. */
    bool ReadPages(int &ersteSeite, int &letzteSeite);

    /** Name of the platform's current printer (a CUPS queue or the PDF entry); empty for none. */
    QString m_currentPrinter;
    QString m_title;
    int m_copies = 1;
    int m_pageCount = 0;
    /** The queue's last job before this one, to see whether the queue took the new one. */
    int m_lastJobId = 0;
};
