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
class TFOptForm;
class TIAdo;
class TFStart;
class TFTierEdit;
class TFTierMeldungEdit;
class TFTierWahl;
class TMessageBoxNotifier;
class TMsgDlgNotifier;

/**
 * Owns every long-lived window of the program. Create() builds the main
 * window and the splash window; every other window is made when it is first
 * asked for, through the accessor of that name, and gets from here the
 * windows it opens in turn. The windows live until this object is destroyed
 * at the end of the program. Messages of the lower layers go to a plain
 * message box until start-up has opened the database and to the message
 * dialog from then on.
 */
class TProgramWindows
{
public:
    TProgramWindows();
    ~TProgramWindows();
    TProgramWindows(const TProgramWindows &) = delete;
    TProgramWindows &operator=(const TProgramWindows &) = delete;

    /** Creates the main window and shows the splash window. */
    void Create();
    /** Shows the main window once the event loop runs; its first show runs the start-up sequence. */
    void Start();

    /** The main window (made by Create). */
    TFmain &Main();
    /** The splash window (nullptr before Create). */
    TFStart *Splash();

    TFOptForm &OptForm();
    TFPreview &Preview();
    TFDruckdlg &Druckdlg();
    TFUrkundeDlg &UrkundeDlg();
    TFKatalogDlg &KatalogDlg();
    TFBackup &Backup();
    TFausStellList &AusStellList();
    TFAusStellEdit &AusStellEdit();
    TFAusKlassList &AusKlassList();
    TFAusKlassEdit &AusKlassEdit();
    TFMeldungEdit &MeldungEdit();
    TFAusstellerWahl &AusstellerWahl();
    TFAusstellerEdit &AusstellerEdit();
    TFTierWahl &TierWahl();
    TFTierEdit &TierEdit();
    TFTierMeldungEdit &TierMeldungEdit();

private:
    std::unique_ptr<TMessageBoxNotifier> m_messageBoxNotifier;
    std::unique_ptr<TMsgDlgNotifier> m_msgDlgNotifier;
    // Destroyed in reverse order: the main window last.
    std::unique_ptr<TFmain> m_main;
    std::unique_ptr<TFStart> m_start;
    std::unique_ptr<TIAdo> m_iAdo;
    std::unique_ptr<TFOptForm> m_optForm;
    std::unique_ptr<TFPreview> m_preview;
    std::unique_ptr<TFDruckdlg> m_druckdlg;
    std::unique_ptr<TFUrkundeDlg> m_urkundeDlg;
    std::unique_ptr<TFKatalogDlg> m_katalogDlg;
    std::unique_ptr<TFBackup> m_backup;
    std::unique_ptr<TFausStellList> m_ausStellList;
    std::unique_ptr<TFAusStellEdit> m_ausStellEdit;
    std::unique_ptr<TFAusKlassList> m_ausKlassList;
    std::unique_ptr<TFAusKlassEdit> m_ausKlassEdit;
    std::unique_ptr<TFMeldungEdit> m_meldungEdit;
    std::unique_ptr<TFAusstellerWahl> m_ausstellerWahl;
    std::unique_ptr<TFAusstellerEdit> m_ausstellerEdit;
    std::unique_ptr<TFTierWahl> m_tierWahl;
    std::unique_ptr<TFTierEdit> m_tierEdit;
    std::unique_ptr<TFTierMeldungEdit> m_tierMeldungEdit;
};
