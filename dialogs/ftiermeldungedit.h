#pragma once

#include "forms/fvsqldlg.h"

#include <functional>

#include <memory>

class TFTierWahl;
class TFTierEdit;
class QFrame;
class QLabel;
class QMenu;
class QTextEdit;
class TCheckListView;
class TOrvane2DEdit;
class TOrvaneImageButton;
class TPanel;
class TTier;
class TTierMeldung;

/**
 * The cat registration dialog: shows the cat, takes the cage numbers for
 * Saturday and Sunday and the classes, ticked in a list laid out like the
 * paper registration sheet. OK hands the values to the cat registration
 * without saving; the registration dialog keeps or discards it.
 */
class TFTierMeldungEdit : public TFVSQLDLG
{
    Q_OBJECT

public:
    /** The windows this dialog opens, made by the owner of the windows when first asked for. */
    std::function<TFTierWahl &()> TierWahl;
    std::function<TFTierEdit &()> TierEdit;

    explicit TFTierMeldungEdit(QWidget *parent = nullptr);
    ~TFTierMeldungEdit() override;

    /** Binds the two cage numbers and the class list; the dialog does not save. */
    void CreateFields() override;
    /** The base load; a day not flagged "J" shows an empty cage number. */
    void LoadFields(TSqlObj &record) override;
    /** The adapters in order, then at least one cage number for one of the days. */
    bool CheckFields() override;
    /** Flags Samstag and Sonntag "J" where a cage number was entered, else "N"; takes over another chosen cat. */
    void BeforeSave(TSqlObj &record) override;

    /** Shows the description of the cat in the memo. */
    void TierAnzeigen();
    /** Fills the class list from Optionen.AusKlassen at the places of the registration sheet. */
    void FillKlassen();
    /** "andere Katze": chooses another cat for the registration. */
    void andere_KatzeClick();
    /** "Korrigieren": corrects (and saves) the shown cat. */
    void ButtonKatzeKorrigierenClick();

    TPanel *Panel3;
    QFrame *lDetails;
    QLabel *gDetails;
    QTextEdit *MemoTier;
    TOrvaneImageButton *btn_andereKAtze;
    TOrvaneImageButton *ButtonKatzeKorrigieren;
    TPanel *Panel1;
    TOrvane2DEdit *EKaefigNummerSa;
    TOrvane2DEdit *EKaefigNummerSo;
    TCheckListView *AusKl;
    QMenu *PopupMenu1;

protected:
    void FormShow() override;
    /** Keeps position and size. */
    void FormClose() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void showEvent(QShowEvent *event) override;

private:
    TTierMeldung *CurrentTierMeldung() const;
    /** The cat shown: another cat chosen in this run, or the registration's own. */
    TTier *ShownTier() const;

    // Another cat chosen in this run; it replaces the registration's cat only on OK.
    std::unique_ptr<TTier> m_andereKatze;
};
