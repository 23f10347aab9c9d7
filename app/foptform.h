#pragma once

#include "forms/fvordlg.h"

#include <memory>

class QFrame;
class QLabel;
class QPlainTextEdit;
class Toptionen;
class TOrvane2DEdit;
class TOrvaneImageButton;
class TPanel;

/**
 * The dialog "Einstellungen": the templates folder and the database
 * connection. It works on a private copy of the settings, OptKopie, filled
 * from Optionen each time it is shown; applying (Übernehmen or OK) writes
 * the copy to the settings file and copies it into Optionen, which
 * reconnects. Cancel discards what was changed since the last apply.
 */
class TFOptForm : public TFVorDLG
{
    Q_OBJECT

public:
    explicit TFOptForm(QWidget *parent = nullptr);
    ~TFOptForm() override;

    /** The working copy of the settings, with a connection of its own. */
    std::unique_ptr<Toptionen> OptKopie;

    /** EVzVorlagen := OptKopie's templates folder; DBMemo := its connection's description; where the file is. */
    void FillControls();
    /** OptKopie's templates folder := EVzVorlagen without a trailing backslash; always true. */
    bool ReadControls();

    /** Opens a folder chooser at the folder in EVzVorlagen; a chosen folder goes into the edit. */
    void btnvzvorlagenClick();
    /** Lets the user choose the kind of database and its connection for OptKopie ("Datenbank konfigurieren"). */
    void ButtonDbChangeClick();
    /**
     * Applies: ReadControls, OptKopie.Save, OptKopie.AssignTo(Optionen) and
     * the class list loaded again. A settings file that cannot be written or
     * a connection that does not open is reported with its reason. True when
     * both succeeded.
     */
    bool UeberButtonClick();
    /** Applies and closes; stays open when applying failed. */
    void OKButtonClick() override;

    TPanel *Panel1;
    QLabel *SortLabel;
    QFrame *sDetails;
    QPlainTextEdit *DBMemo;
    TOrvaneImageButton *ButtonDbChange;
    QLabel *Label1;
    TOrvane2DEdit *EVzVorlagen;
    TOrvaneImageButton *BtnVZVorlagen;
    QLabel *LabelIniDatei;
    TOrvaneImageButton *UeberButton;
    /** Opens the settings of the outgoing mail server and the confirmation mails. */
    TOrvaneImageButton *MailButton;

signals:
    /** An apply gave Optionen new settings and reconnected it (whether or not the connection opened). */
    void Uebernommen();

protected:
    /** The base dialog's show, then Optionen.AssignTo(OptKopie) and FillControls. */
    void FormShow() override;
    /** Closes the copy's connection, so that only the program's own stays open. */
    void FormClose() override;
};
