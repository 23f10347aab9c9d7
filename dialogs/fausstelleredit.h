#pragma once

#include "forms/fvsqldlg.h"

class TOrvane2DEdit;
class TOrvaneComboBox;
class TPanel;

/** Name, address and contact fields of one exhibitor; saves the exhibitor itself. */
class TFAusstellerEdit : public TFVSQLDLG
{
    Q_OBJECT

public:
    explicit TFAusstellerEdit(QWidget *parent = nullptr);

    /** Binds the twelve controls to the exhibitor's columns; Anrede and Nachname are required. */
    void CreateFields() override;

    TPanel *Panel1;
    TPanel *Panel2;
    TOrvaneComboBox *cbAnrede;
    TOrvane2DEdit *ENachname;
    TOrvane2DEdit *EVorname;
    TOrvane2DEdit *EStrasse;
    TOrvane2DEdit *EHausNummer;
    TOrvane2DEdit *EPLZ;
    TOrvane2DEdit *EOrt;
    TOrvaneComboBox *cbLand;
    TOrvane2DEdit *ETel;
    TOrvane2DEdit *EFax;
    TOrvane2DEdit *Eemail;
    TOrvane2DEdit *EVerein;

protected:
    /** The base dialog's show, then the focus to cbAnrede. */
    void FormShow() override;
};
