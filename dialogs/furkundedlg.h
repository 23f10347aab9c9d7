#pragma once

#include "forms/fvordlg.h"

#include <QString>

class QFrame;
class QLabel;
class QPlainTextEdit;
class TOrvaneComboBox;
class TPanel;

/**
 * The certificate dialog: shows a cat registration's particulars and its
 * exhibitor, lets the user choose one of the classes the cat is entered in
 * and type the judge's assessment. The assessment stays for the next
 * certificate of the run.
 */
class TFUrkundeDlg : public TFVorDLG
{
    Q_OBJECT

public:
    explicit TFUrkundeDlg(QWidget *parent = nullptr);

    /**
     * Fills and shows the dialog for the cat registration key; true when the
     * user confirmed, with Klasse and Bewertung set. A registration that
     * cannot be read, is not there or has no classes is reported and opens
     * no dialog.
     */
    bool ShowForCat(int key);

    void OKButtonClick() override;

    /** The class chosen when the dialog was last confirmed. */
    QString Klasse;
    /** The assessment entered when the dialog was last confirmed (lines separated by CR LF). */
    QString Bewertung;

    TPanel *Panel1;
    QLabel *LabelTitel;
    QLabel *LabelName;
    QLabel *LabelRasse;
    QLabel *LabelFarbe;
    QLabel *LabelGeschlecht;
    QLabel *LabelGesburtsdatum;
    QLabel *LabelAussteller;
    TPanel *Panel2;
    QLabel *Label17;
    TOrvaneComboBox *ComboBoxKlasse;
    QLabel *Label5;
    QFrame *lDetails;
    QPlainTextEdit *MemoBewertung;
};
