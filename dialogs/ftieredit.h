#pragma once

#include "forms/fvsqldlg.h"

class TOrvane2DEdit;
class TOrvaneComboBox;
class TPanel;

/** The fields of one cat; saves the cat itself. */
class TFTierEdit : public TFVSQLDLG
{
    Q_OBJECT

public:
    explicit TFTierEdit(QWidget *parent = nullptr);

    /** Binds the twelve controls; the name and the birth date are required. */
    void CreateFields() override;

    TPanel *Panel1;
    TOrvane2DEdit *ETiername;
    TOrvane2DEdit *ETitel;
    TOrvane2DEdit *EGeburtsdatum;
    TOrvane2DEdit *ERasse;
    TOrvaneComboBox *cbGeschlecht;
    TOrvane2DEdit *EAugenfarbe;
    TOrvane2DEdit *EFellfarbe;
    TOrvane2DEdit *EZuechter;
    TOrvane2DEdit *EZuchtbuchnummer;
    TOrvane2DEdit *EChipnr;
    TOrvane2DEdit *EVater;
    TOrvane2DEdit *EMutter;

protected:
    /** The base dialog's show; the name field is the first active control. */
    void FormShow() override;
};
