#include "app/programwindows.h"

#include "app/fmain.h"
#include "app/fstart.h"
#include "base/notifier.h"
#include "dialogs/fausklassedit.h"
#include "dialogs/fausklasslist.h"
#include "dialogs/fausstelledit.h"
#include "dialogs/fausstelllist.h"
#include "exchange/fbackup.h"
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
    FAusStellEdit = nullptr;
    FausStellList = nullptr;
    FAusKlassEdit = nullptr;
    FAusKlassList = nullptr;
    Fvsqlgrid = nullptr;
    FVSQLDLG = nullptr;
    FBackup = nullptr;
    FStart = nullptr;
    Fmain = nullptr;
    m_ausStellEdit.reset();
    m_ausStellList.reset();
    m_ausKlassEdit.reset();
    m_ausKlassList.reset();
    m_vsqlGrid.reset();
    m_vsqlDlg.reset();
    m_msgDlg.reset();
    m_vorDlg.reset();
    m_vorForm.reset();
    m_backup.reset();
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
    // The certificate and catalogue dialogs are created here, before the backup window.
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
    // The preview follows here.
    m_vsqlDlg = std::make_unique<TFVSQLDLG>();
    FVSQLDLG = m_vsqlDlg.get();
    m_vsqlGrid = std::make_unique<TFvsqlgrid>();
    Fvsqlgrid = m_vsqlGrid.get();
    // The data module, the connection dialogs, the printer dialog and the settings dialog follow here.
    m_ausKlassList = std::make_unique<TFAusKlassList>();
    FAusKlassList = m_ausKlassList.get();
    m_ausKlassEdit = std::make_unique<TFAusKlassEdit>();
    FAusKlassEdit = m_ausKlassEdit.get();
    m_ausStellList = std::make_unique<TFausStellList>();
    FausStellList = m_ausStellList.get();
    m_ausStellEdit = std::make_unique<TFAusStellEdit>();
    FAusStellEdit = m_ausStellEdit.get();
    // The registration, exhibitor and cat windows follow here.

    SetStartProgress({});
    QObject::connect(m_main.get(), &TFmain::Gestartet, m_main.get(), [this] { SetNotifier(m_msgDlgNotifier.get()); });
}

void TProgramWindows::Start()
{
    QTimer::singleShot(0, m_main.get(), [this] { m_main->show(); });
}
