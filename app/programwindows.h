#pragma once

#include <memory>

class TFAusKlassEdit;
class TFAusKlassList;
class TFAusStellEdit;
class TFAusstellerEdit;
class TFAusstellerWahl;
class TFDruckdlg;
class TFKatalogDlg;
class TFPreview;
class TFUrkundeDlg;
class TFBackup;
class TFausStellList;
class TFMeldungEdit;
class TFmain;
class TFODBCVerbindung;
class TFOptForm;
class TFZrADOArt;
class TFZrADODA400;
class TFZrAdoSqlSVR;
class TIAdo;
class TFStart;
class TFVorDLG;
class TFVorForm;
class TFVSQLDLG;
class TFvsqlgrid;
class TF_MsgDlg;
class TFTierEdit;
class TFTierMeldungEdit;
class TFTierWahl;
class TMessageBoxNotifier;
class TMsgDlgNotifier;

/**
 * Owns every long-lived window of the program. Create() builds them once,
 * in the program's fixed order, and publishes each through its global
 * pointer (Fmain, FStart, ...); the windows live until this object is
 * destroyed at the end of the program. Messages of the lower layers go to a
 * plain message box until start-up has opened the database and to the
 * message dialog from then on.
 */
class TProgramWindows
{
public:
    TProgramWindows();
    ~TProgramWindows();
    TProgramWindows(const TProgramWindows &) = delete;
    TProgramWindows &operator=(const TProgramWindows &) = delete;

    /** Creates the windows in order and shows the splash window. */
    void Create();
    /** Shows the main window once the event loop runs; its first show runs the start-up sequence. */
    void Start();

private:
    std::unique_ptr<TMessageBoxNotifier> m_messageBoxNotifier;
    std::unique_ptr<TMsgDlgNotifier> m_msgDlgNotifier;
    // In the order of creation; destroyed in reverse.
    std::unique_ptr<TFmain> m_main;
    std::unique_ptr<TFStart> m_start;
    std::unique_ptr<TFUrkundeDlg> m_urkundeDlg;
    std::unique_ptr<TFKatalogDlg> m_katalogDlg;
    std::unique_ptr<TFBackup> m_backup;
    std::unique_ptr<TFVorForm> m_vorForm;
    std::unique_ptr<TFVorDLG> m_vorDlg;
    std::unique_ptr<TF_MsgDlg> m_msgDlg;
    std::unique_ptr<TFPreview> m_preview;
    std::unique_ptr<TFVSQLDLG> m_vsqlDlg;
    std::unique_ptr<TFvsqlgrid> m_vsqlGrid;
    std::unique_ptr<TFDruckdlg> m_druckdlg;
    std::unique_ptr<TIAdo> m_iAdo;
    std::unique_ptr<TFZrADOArt> m_zrAdoArt;
    std::unique_ptr<TFZrADODA400> m_zrAdoDa400;
    std::unique_ptr<TFZrAdoSqlSVR> m_zrAdoSqlSvr;
    std::unique_ptr<TFOptForm> m_optForm;
    std::unique_ptr<TFAusKlassList> m_ausKlassList;
    std::unique_ptr<TFAusKlassEdit> m_ausKlassEdit;
    std::unique_ptr<TFausStellList> m_ausStellList;
    std::unique_ptr<TFAusStellEdit> m_ausStellEdit;
    std::unique_ptr<TFMeldungEdit> m_meldungEdit;
    std::unique_ptr<TFAusstellerEdit> m_ausstellerEdit;
    std::unique_ptr<TFAusstellerWahl> m_ausstellerWahl;
    std::unique_ptr<TFTierWahl> m_tierWahl;
    std::unique_ptr<TFTierEdit> m_tierEdit;
    std::unique_ptr<TFTierMeldungEdit> m_tierMeldungEdit;
};
