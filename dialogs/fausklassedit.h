#pragma once

#include "forms/fvsqldlg.h"

class TOrvane2DEdit;
class TPanel;

/** Name, sheet row and sheet column of one exhibition class. */
class TFAusKlassEdit : public TFVSQLDLG
{
    Q_OBJECT

public:
    explicit TFAusKlassEdit(QWidget *parent = nullptr);

    /** Binds Ebez to Bez and EZeile, ESpalte to MeldebogenZeile, MeldebogenSpalte (whole numbers). */
    void CreateFields() override;

    TPanel *Panel1;
    TOrvane2DEdit *Ebez;
    TOrvane2DEdit *EZeile;
    TOrvane2DEdit *ESpalte;

protected:
    /** The focus goes to Ebez, then the base dialog's show. */
    void FormShow() override;
};
