#include "app/programwindows.h"

#include "app/fmain.h"
#include "app/foptform.h"
#include "app/fstart.h"
#include "base/notifier.h"
#include "dialogs/fausklassedit.h"
#include "dialogs/fausklasslist.h"
#include "dialogs/fausstelledit.h"
#include "dialogs/fausstelleredit.h"
#include "dialogs/fausstellerwahl.h"
#include "dialogs/fausstelllist.h"
#include "dialogs/fdruckdlg.h"
#include "dialogs/fkatalogdlg.h"
#include "dialogs/fmeldungedit.h"
#include "dialogs/fpreview.h"
#include "dialogs/ftieredit.h"
#include "dialogs/ftiermeldungedit.h"
#include "dialogs/ftierwahl.h"
#include "dialogs/furkundedlg.h"
#include "dialogs/fzradoart.h"
#include "dialogs/fzradoda400.h"
#include "dialogs/fzradosqlsvr.h"
#include "dialogs/iado.h"
#include "exchange/fbackup.h"
#include "exchange/tabaustiere.h"
#include "forms/f_msgdlg.h"
#include "forms/fvordlg.h"
#include "forms/fvorform.h"
#include "forms/fvsqldlg.h"
#include "forms/fvsqlgrid.h"
#include "forms/messageboxnotifier.h"
#include "forms/msgdlgnotifier.h"
#include "forms/startprogress.h"

#include <QTimer>

TProgramWindows::TProgramWindows()
    : m_messageBoxNotifier(std::make_unique<TMessageBoxNotifier>()),
      m_msgDlgNotifier(std::make_unique<TMsgDlgNotifier>())
{
}

TProgramWindows::~TProgramWindows()
{
    SetNotifier(nullptr);
    SetStartProgress({});
    FTierMeldungEdit = nullptr;
    FTierEdit = nullptr;
    FTierWahl = nullptr;
    FAusstellerWahl = nullptr;
    FAusstellerEdit = nullptr;
    FMeldungEdit = nullptr;
    FAusStellEdit = nullptr;
    FausStellList = nullptr;
    FAusKlassEdit = nullptr;
    FAusKlassList = nullptr;
    Fdruckdlg = nullptr;
    FOptForm = nullptr;
    FZrAdoSqlSVR = nullptr;
    FZrADODA400 = nullptr;
    FZrADOArt = nullptr;
    IAdo = nullptr;
    Fvsqlgrid = nullptr;
    FVSQLDLG = nullptr;
    FPreview = nullptr;
    FKatalogDlg = nullptr;
    FUrkundeDlg = nullptr;
    FBackup = nullptr;
    FStart = nullptr;
    Fmain = nullptr;
    m_tierMeldungEdit.reset();
    m_tierEdit.reset();
    m_tierWahl.reset();
    m_ausstellerWahl.reset();
    m_ausstellerEdit.reset();
    m_meldungEdit.reset();
    m_ausStellEdit.reset();
    m_ausStellList.reset();
    m_ausKlassEdit.reset();
    m_ausKlassList.reset();
    m_optForm.reset();
    m_druckdlg.reset();
    m_zrAdoSqlSvr.reset();
    m_zrAdoDa400.reset();
    m_zrAdoArt.reset();
    m_iAdo.reset();
    m_vsqlGrid.reset();
    m_vsqlDlg.reset();
    m_preview.reset();
    m_msgDlg.reset();
    m_vorDlg.reset();
    m_vorForm.reset();
    m_backup.reset();
    m_katalogDlg.reset();
    m_urkundeDlg.reset();
    m_start.reset();
    m_main.reset();
}

void TProgramWindows::Create()
{
    // Until start-up has opened the database, lower layers report in a plain message box.
    SetNotifier(m_messageBoxNotifier.get());

    m_main = std::make_unique<TFmain>();
    Fmain = m_main.get();
    m_start = std::make_unique<TFStart>();
    FStart = m_start.get();
    m_urkundeDlg = std::make_unique<TFUrkundeDlg>();
    FUrkundeDlg = m_urkundeDlg.get();
    m_katalogDlg = std::make_unique<TFKatalogDlg>();
    FKatalogDlg = m_katalogDlg.get();
    m_backup = std::make_unique<TFBackup>();
    FBackup = m_backup.get();
    m_start->show();
    SetStartProgress([](int count, const QString &text) {
        if (FStart)
            FStart->Step(count, text);
    });

    m_vorForm = std::make_unique<TFVorForm>();
    m_vorDlg = std::make_unique<TFVorDLG>();
    m_msgDlg = std::make_unique<TF_MsgDlg>();
    m_preview = std::make_unique<TFPreview>();
    FPreview = m_preview.get();
    TFPreview::SetSpreadsheetExport(
        [](const std::function<void(lxw_workbook *, lxw_worksheet *)> &write) { return OpenInSpreadsheet(write); });
    m_vsqlDlg = std::make_unique<TFVSQLDLG>();
    FVSQLDLG = m_vsqlDlg.get();
    m_vsqlGrid = std::make_unique<TFvsqlgrid>();
    Fvsqlgrid = m_vsqlGrid.get();
    m_iAdo = std::make_unique<TIAdo>();
    IAdo = m_iAdo.get();
    m_zrAdoArt = std::make_unique<TFZrADOArt>();
    FZrADOArt = m_zrAdoArt.get();
    m_zrAdoDa400 = std::make_unique<TFZrADODA400>();
    FZrADODA400 = m_zrAdoDa400.get();
    m_zrAdoSqlSvr = std::make_unique<TFZrAdoSqlSVR>();
    FZrAdoSqlSVR = m_zrAdoSqlSvr.get();
    m_druckdlg = std::make_unique<TFDruckdlg>();
    Fdruckdlg = m_druckdlg.get();
    m_optForm = std::make_unique<TFOptForm>();
    FOptForm = m_optForm.get();
    // After an apply the main window shows the open show from the new connection.
    QObject::connect(m_optForm.get(), &TFOptForm::Uebernommen, m_main.get(), &TFmain::ReopenAusstellung);
    m_main->ShowSettings = [] { FOptForm->exec(); };
    m_ausKlassList = std::make_unique<TFAusKlassList>();
    FAusKlassList = m_ausKlassList.get();
    m_ausKlassEdit = std::make_unique<TFAusKlassEdit>();
    FAusKlassEdit = m_ausKlassEdit.get();
    m_ausStellList = std::make_unique<TFausStellList>();
    FausStellList = m_ausStellList.get();
    m_ausStellEdit = std::make_unique<TFAusStellEdit>();
    FAusStellEdit = m_ausStellEdit.get();
    m_meldungEdit = std::make_unique<TFMeldungEdit>();
    FMeldungEdit = m_meldungEdit.get();
    m_ausstellerEdit = std::make_unique<TFAusstellerEdit>();
    FAusstellerEdit = m_ausstellerEdit.get();
    m_ausstellerWahl = std::make_unique<TFAusstellerWahl>();
    FAusstellerWahl = m_ausstellerWahl.get();
    m_tierWahl = std::make_unique<TFTierWahl>();
    FTierWahl = m_tierWahl.get();
    // The cat selection lists the cats not yet registered in the show open in the main window.
    m_tierWahl->AktAusstellungID = [] { return Fmain ? Fmain->AktAusstellungID() : -1; };
    m_tierEdit = std::make_unique<TFTierEdit>();
    FTierEdit = m_tierEdit.get();
    m_tierMeldungEdit = std::make_unique<TFTierMeldungEdit>();
    FTierMeldungEdit = m_tierMeldungEdit.get();

    SetStartProgress({});
    QObject::connect(m_main.get(), &TFmain::Gestartet, m_main.get(), [this] { SetNotifier(m_msgDlgNotifier.get()); });
}

void TProgramWindows::Start()
{
    QTimer::singleShot(0, m_main.get(), [this] { m_main->show(); });
}
