#pragma once

#include "mail/bestaetigungsversand.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TAusStellung;

/**
 * The window "Meldebestätigungen per E-Mail": the open show's registrations
 * with exhibitor, address, date sent and state; the ticked ones (by default
 * those never sent and those changed since) are mailed one by one, each with
 * its PDF, with a progress bar and a cancel button. Each line shows what
 * became of its mail; a failure sets nothing and the next one goes on.
 */
class TFMailVersand : public QDialog
{
    Q_OBJECT

public:
    /** The window for show (not owned). */
    TFMailVersand(TAusStellung *ausstellung, QWidget *parent = nullptr);
    ~TFMailVersand() override;

    /** Reads the mail settings and the registrations and fills the list; false (message shown) on failure. */
    bool Laden();
    /** Sends the ticked lines. */
    void SendenClick();

    QTableWidget *Liste;
    QCheckBox *CbEinlasskontrolle;
    QProgressBar *Fortschritt;
    QLabel *LabelStand;
    QPushButton *BtnSenden;
    QPushButton *BtnAbbrechen;
    QPushButton *BtnSchliessen;
    std::unique_ptr<TBestaetigungsVersand> Versand;

protected:
    void reject() override;

private:
    void ZeileZeigen(int index);
    bool m_sendet = false;
};
