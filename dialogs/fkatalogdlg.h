#pragma once

#include "forms/fvordlg.h"

#include <QDate>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class TPanel;

/** Asks for the day whose catalogue is printed: Saturday (the show's date) or Sunday (the day after). */
class TFKatalogDlg : public TFVorDLG
{
    Q_OBJECT

public:
    explicit TFKatalogDlg(QWidget *parent = nullptr);

    /** Shows the dialog for a show on datum; true when the user confirmed a day, which is then in Tag. */
    bool ChooseDay(const QDate &datum);

    void OKButtonClick() override;

    /** The chosen day: 0 Saturday, 1 Sunday. */
    int Tag = 0;

    TPanel *Panel1;
    QLabel *Label1;
    QGroupBox *RadioGroupTag;
    QButtonGroup *RadioGroupTagItems;
    QRadioButton *RadioSamstag;
    QRadioButton *RadioSonntag;
};
