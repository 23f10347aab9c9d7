#pragma once

#include "forms/fpickwindow.h"

#include <functional>

class TFAusstellerEdit;
class QLabel;
class QMenu;
class QTextEdit;
class QFrame;
class TOrvane2DEdit;
class TOrvaneImageButton;
class TPanel;

/**
 * The exhibitor selection: searches the active exhibitors by the beginning
 * of the surname and of the town, shows the result with details and returns
 * the key of the exhibitor taken over, or of a new one entered on request.
 * Uses only the base dialog's window behaviour; its OK action is the search.
 */
class TFAusstellerWahl : public TFPickWindow
{
    Q_OBJECT

public:
    /** The dialog for a new or changed exhibitor, made by the owner of the windows when first asked for. */
    std::function<TFAusstellerEdit &()> AusstellerEdit;

    explicit TFAusstellerWahl(QWidget *parent = nullptr);

    /**
     * Shows the selection modally. Returns the key of the exhibitor taken
     * over, or the key of the new exhibitor entered through "Neuer
     * Aussteller"; -1 when cancelled.
     */
    int Execute();

    /** Runs the search with the typed surname and town prefixes. */
    void BtnSuchClick();
    /** The search (the OK action of this dialog). */
    void OKButtonClick() override;

    void btn_uebernehmenClick();
    void NeuButtonClick();
    void btn_aendernClick();

    TPanel *Panel1;
    TOrvane2DEdit *ENachname;
    TOrvane2DEdit *Eort;
    TOrvaneImageButton *BtnSuch;
    TPanel *Panel2;
    QLabel *Label1;
    TPanel *Panel3;
    QFrame *sDetails;
    QLabel *gDetails;
    QLabel *Image3;
    QTextEdit *mDetails;
    TOrvaneImageButton *NeuButton;
    TOrvaneImageButton *btn_uebernehmen;
    TOrvaneImageButton *btn_Aendern;
    QMenu *PopupMenu1;

protected:
    void FormShow() override;
    void ShowRowDetails(int row) override;
    QString NothingSelectedText() const override;
    void showEvent(QShowEvent *event) override;
};
