#pragma once

#include "forms/fvordlg.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class TPanel;

/** The kind dialog: which kind of database the program uses (ODBC, file, SQL Server, iSeries). */
class TFZrADOArt : public TFVorDLG
{
    Q_OBJECT

public:
    explicit TFZrADOArt(QWidget *parent = nullptr);

    /**
     * Shows the dialog with caption and kind preselected (-1 selects none).
     * True when confirmed; kind then holds the chosen index 0 to 3. On false
     * kind is unchanged.
     */
    bool ChooseArt(const QString &caption, int &kind);

    /** Index of the selected item, -1 when none is selected. */
    int ItemIndex() const;
    /** Selects item index (-1 selects none). */
    void SetItemIndex(int index);

    /** Refuses to close without a selection ("Bitte wählen Sie etwas aus!"). */
    void OKButtonClick() override;

    TPanel *Panel1;
    QLabel *Label1;
    QGroupBox *RadioGroup1;
    QButtonGroup *RadioItems;
};
