#pragma once

#include "forms/fvsqldlg.h"

#include <functional>

class TFTierWahl;
class TFTierMeldungEdit;
class TFAusstellerWahl;
class TFAusstellerEdit;
class QFrame;
class QLabel;
class QMenu;
class QTableWidget;
class QTextEdit;
class TMeldung;
class TOrvane2DEdit;
class TOrvaneImageButton;
class TPanel;
class TTierMeldung;

/**
 * The registration dialog: the exhibitor, the registered cats with their
 * cages and classes, the number of cages and the fee. Changes are held in
 * the registration object; OK saves the whole registration as one unit
 * while the dialog is still open, so that a failed save loses nothing the
 * user entered. The exhibitor and cat corrections are saved at once by
 * their own dialogs.
 */
class TFMeldungEdit : public TFVSQLDLG
{
    Q_OBJECT

public:
    /** The windows this dialog opens, made by the owner of the windows when first asked for. */
    std::function<TFAusstellerWahl &()> AusstellerWahl;
    std::function<TFAusstellerEdit &()> AusstellerEdit;
    std::function<TFTierWahl &()> TierWahl;
    std::function<TFTierMeldungEdit &()> TierMeldungEdit;

    explicit TFMeldungEdit(QWidget *parent = nullptr);

    /**
     * Edits a new (key -1, exhibitor and show set) or loaded registration
     * with the caption "Neue Meldung" or "Meldung ändern"; true when it was
     * saved. The caller owns and frees the registration.
     */
    bool Execute(TMeldung &meldung);

    /** Binds the cage counts and the fee. */
    void CreateFields() override;
    /** Checks the fields, writes them into the registration and saves it; the dialog closes only when saved. */
    void OKButtonClick() override;
    /** The fee is written with a decimal point, rounded to the cent, and shown so rounded. */
    void BeforeSave(TSqlObj &record) override;

    /** Sets up the grid of cats (5 columns, header row) and fills it. */
    void InitGrid();
    /** Fills the grid from the cat registrations; false when there are none. */
    bool FillKatzen();
    /** Refills the grid and keeps the selected row, or shows "noch keine Katze gemeldet". */
    void RefreshKatzen();
    /** Shows the description of the cat in grid row row (from 0). */
    void ShowKatze(int row);
    /** The cat registration of the selected row, or nullptr. */
    TTierMeldung *SelectedTierMeldung() const;

    void ButtonAndererAusstellerClick();
    void ButtonAusstellerKorrigierenClick();
    void ButtonKatzeEntfernenClick();
    void ButtonKatzeHinzufuegenClick();
    void ButtonMeldungAendernClick();

    /** The registration being edited (not owned). */
    TMeldung *Meldung = nullptr;

    TPanel *Panel1;
    QFrame *sDetails;
    QTextEdit *MemoAusSteller;
    TOrvaneImageButton *ButtonAndererAussteller;
    TOrvaneImageButton *ButtonAusstellerKorrigieren;
    TPanel *Panel3;
    QFrame *Shape2;
    QTableWidget *grid;
    QLabel *lNothing;
    QFrame *lDetails;
    QLabel *gDetails;
    QTextEdit *MemoKatze;
    TOrvaneImageButton *ButtonKatzeHinzufuegen;
    TOrvaneImageButton *ButtonMeldungAendern;
    TOrvaneImageButton *ButtonKatzeEntfernen;
    TPanel *Panel2;
    TOrvane2DEdit *EditEinzelKaefig;
    TOrvane2DEdit *EditDoppelKaefig;
    TOrvane2DEdit *EditPreis;
    QMenu *PopupMenu1;

protected:
    void FormShow() override;
    /** With changes not saved, asks "Änderungen verwerfen?"; Nein keeps the dialog open. */
    void closeEvent(QCloseEvent *event) override;

private:
    void ShowAussteller();
    /** What OK would save: exhibitor, cats with days, cages and classes, the cage counts and the fee. */
    QString Zustand() const;

    // Zustand when the dialog was shown.
    QString m_geladen;
};
