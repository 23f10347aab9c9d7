#pragma once

#include "forms/fpickwindow.h"

#include <functional>
#include <memory>

class TFTierEdit;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QTextEdit;
class TAusSteller;
class TOrvane2DEdit;
class TOrvaneImageButton;
class TPanel;
class TTier;

/**
 * The cat selection: searches the cats by the beginning of the name, by
 * default among the cats this exhibitor has registered before, never
 * listing a cat the exhibitor has already registered in the open show, and
 * returns the chosen, changed or newly entered cat. Its OK action is the
 * search.
 */
class TFTierWahl : public TFPickWindow
{
    Q_OBJECT

public:
    /** The dialog for a new or changed cat, made by the owner of the windows when first asked for. */
    std::function<TFTierEdit &()> TierEdit;

    explicit TFTierWahl(QWidget *parent = nullptr);

    /**
     * Shows the selection for the exhibitor's cats in the open show. Returns
     * the cat taken over, changed ("Tier ändern") or entered ("Neue Katze"),
     * loaded and owned by the caller; none when cancelled or not saved.
     */
    std::unique_ptr<TTier> Execute(TAusSteller &aussteller);

    /** The exhibitor for whom cats are chosen (not owned). */
    TAusSteller *Aussteller = nullptr;
    /** Key of the open show. */
    int ShowKey = -1;
    /** Gives the key of the show open in the main window; set when the program's windows are created. */
    std::function<int()> AktAusstellungID;

    /** Runs the search with the typed name prefix and the exhibitor option. */
    void Suche();
    /** The search (the OK action of this dialog). */
    void OKButtonClick() override;

    void bernehmen1Click();
    void ndern1Click();
    void NeueKatzeClick();

    TPanel *Panel4;
    QLabel *SortLabel;
    TOrvane2DEdit *ETiername;
    TOrvaneImageButton *btnsuch;
    QCheckBox *cbAusStelleronly;
    TPanel *Panel1;
    TOrvaneImageButton *NeuButton;
    TOrvaneImageButton *btn_aendern;
    TPanel *Panel2;
    TPanel *Panel3;
    QLabel *gDetails;
    QFrame *lDetails;
    QTextEdit *mDetails;
    TOrvaneImageButton *btn_uebernehmen;
    TOrvaneImageButton *OrvaneImageButton1;
    QMenu *PopupMenu1;

protected:
    void FormShow() override;
    /** The selected cat's description, read when the selection comes to it. */
    void ShowRowDetails(int row) override;
    QString NothingSelectedText() const override;
    void showEvent(QShowEvent *event) override;
};
