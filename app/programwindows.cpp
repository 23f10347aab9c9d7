/*
 * Creates the program's windows and links them to each other, so that no window has to know where
 * another comes from. Create() has to run first: it makes the main window and the splash and
 * registers the callbacks; Start() then queues the main window's first show. The other accessors
 * go through Made(), which builds a window on the first request and returns that same instance
 * afterwards. Links are functions that call these accessors, so a linked window comes into being
 * only when it is really opened. They capture this object, which therefore has to outlive their
 * use.
 */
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
#include "dialogs/iado.h"
#include "exchange/fbackup.h"
#include "exchange/tabaustiere.h"
#include "forms/messageboxnotifier.h"
#include "forms/msgdlgnotifier.h"
#include "forms/startprogress.h"

#include <QTimer>

namespace {

/** The window in slot, made and linked by setup when first asked for. */
template <typename Window, typename Setup> Window &Made(std::unique_ptr<Window> &slot, Setup setup)
{
    // The slot is filled before setup runs, so a request for the same window from within setup
    // would get this instance instead of building a second one.
    if (!slot) {
        slot = std::make_unique<Window>();
        setup(*slot);
    }
    return *slot;
}

template <typename Window> Window &Made(std::unique_ptr<Window> &slot)
{
    return Made(slot, [](Window &) {});
}

} // namespace

TProgramWindows::TProgramWindows()
    : m_messageBoxNotifier(std::make_unique<TMessageBoxNotifier>()),
      m_msgDlgNotifier(std::make_unique<TMsgDlgNotifier>())
{
}

TProgramWindows::~TProgramWindows()
{
    // Runs before the members are destroyed: the notifier registered here belongs to this object,
    // and the progress function captures it.
    SetNotifier(nullptr);
    SetStartProgress({});
}

void TProgramWindows::Create()
{
    // Until start-up has opened the database, lower layers report in a plain message box.
    SetNotifier(m_messageBoxNotifier.get());

    m_main = std::make_unique<TFmain>();
    m_start = std::make_unique<TFStart>();
    m_start->show();
    // Takes progress reported while Create() runs to the splash and is withdrawn at its end. The
    // start-up sequence later calls Step() on the splash directly.
    SetStartProgress([this](int count, const QString &text) {
        if (m_start)
            m_start->Step(count, text);
    });
    // The connection dialogs are asked for while start-up opens the database.
    m_iAdo = std::make_unique<TIAdo>();
    TFPreview::SetSpreadsheetExport(
        [](const std::function<void(lxw_workbook *, lxw_worksheet *)> &write) { return OpenInSpreadsheet(write); });

    // The return types are spelled out because a lambda without one would return by value, and a
    // window cannot be copied.
    TFmain::TFenster &fenster = m_main->Fenster;
    fenster.AusStellList = [this]() -> TFausStellList & { return AusStellList(); };
    fenster.AusStellEdit = [this]() -> TFAusStellEdit & { return AusStellEdit(); };
    fenster.AusKlassList = [this]() -> TFAusKlassList & { return AusKlassList(); };
    fenster.MeldungEdit = [this]() -> TFMeldungEdit & { return MeldungEdit(); };
    fenster.AusstellerWahl = [this]() -> TFAusstellerWahl & { return AusstellerWahl(); };
    fenster.Preview = [this]() -> TFPreview & { return Preview(); };
    fenster.UrkundeDlg = [this]() -> TFUrkundeDlg & { return UrkundeDlg(); };
    fenster.KatalogDlg = [this]() -> TFKatalogDlg & { return KatalogDlg(); };
    fenster.Backup = [this]() -> TFBackup & { return Backup(); };
    fenster.Start = [this] { return Splash(); };
    m_main->ShowSettings = [this] { OptForm().exec(); };

    SetStartProgress({});
    // Connected once the main window exists and before Start() can show it, so the signal cannot
    // be missed. With the main window as context, the connection ends together with it.
    QObject::connect(m_main.get(), &TFmain::Gestartet, m_main.get(), [this] { SetNotifier(m_msgDlgNotifier.get()); });
}

void TProgramWindows::Start()
{
    // A zero timer fires only when the event loop runs, so the start-up sequence triggered by this
    // show already has a loop that can carry out a quit. Needs Create() first, since the main
    // window is the timer's context.
    QTimer::singleShot(0, m_main.get(), [this] { m_main->show(); });
}

TFmain &TProgramWindows::Main()
{
    // Valid only after Create(); before that the pointer is null.
    return *m_main;
}

TFStart *TProgramWindows::Splash()
{
    return m_start.get();
}

TFOptForm &TProgramWindows::OptForm()
{
    // The connection belongs in setup, which runs once per window. Made at each call, it would add
    // up, and one apply would reopen the show several times.
    return Made(m_optForm, [this](TFOptForm &window) {
        // After an apply the main window shows the open show from the new connection.
        QObject::connect(&window, &TFOptForm::Uebernommen, m_main.get(), &TFmain::ReopenAusstellung);
    });
}

TFPreview &TProgramWindows::Preview()
{
    return Made(m_preview,
                [this](TFPreview &window) { window.Druckdlg = [this]() -> TFDruckdlg & { return Druckdlg(); }; });
}

TFDruckdlg &TProgramWindows::Druckdlg()
{
    return Made(m_druckdlg);
}

TFUrkundeDlg &TProgramWindows::UrkundeDlg()
{
    return Made(m_urkundeDlg);
}

TFKatalogDlg &TProgramWindows::KatalogDlg()
{
    return Made(m_katalogDlg);
}

TFBackup &TProgramWindows::Backup()
{
    return Made(m_backup);
}

TFausStellList &TProgramWindows::AusStellList()
{
    // The edit window handed out here is the same instance the main window gets through its own
    // link.
    return Made(m_ausStellList, [this](TFausStellList &window) {
        window.AusStellEdit = [this]() -> TFAusStellEdit & { return AusStellEdit(); };
    });
}

TFAusStellEdit &TProgramWindows::AusStellEdit()
{
    return Made(m_ausStellEdit);
}

TFAusKlassList &TProgramWindows::AusKlassList()
{
    return Made(m_ausKlassList, [this](TFAusKlassList &window) {
        window.AusKlassEdit = [this]() -> TFAusKlassEdit & { return AusKlassEdit(); };
    });
}

TFAusKlassEdit &TProgramWindows::AusKlassEdit()
{
    return Made(m_ausKlassEdit);
}

TFMeldungEdit &TProgramWindows::MeldungEdit()
{
    // Setup only stores these functions, so opening this window builds none of the four others.
    // The exhibitor editor is shared with the exhibitor selection, and the cat selection with the
    // cat registration window.
    return Made(m_meldungEdit, [this](TFMeldungEdit &window) {
        window.AusstellerWahl = [this]() -> TFAusstellerWahl & { return AusstellerWahl(); };
        window.AusstellerEdit = [this]() -> TFAusstellerEdit & { return AusstellerEdit(); };
        window.TierWahl = [this]() -> TFTierWahl & { return TierWahl(); };
        window.TierMeldungEdit = [this]() -> TFTierMeldungEdit & { return TierMeldungEdit(); };
    });
}

TFAusstellerWahl &TProgramWindows::AusstellerWahl()
{
    return Made(m_ausstellerWahl, [this](TFAusstellerWahl &window) {
        window.AusstellerEdit = [this]() -> TFAusstellerEdit & { return AusstellerEdit(); };
    });
}

TFAusstellerEdit &TProgramWindows::AusstellerEdit()
{
    return Made(m_ausstellerEdit);
}

TFTierWahl &TProgramWindows::TierWahl()
{
    return Made(m_tierWahl, [this](TFTierWahl &window) {
        window.TierEdit = [this]() -> TFTierEdit & { return TierEdit(); };
        // The cat selection lists the cats not yet registered in the show open in the main window.
        window.AktAusstellungID = [this] { return m_main ? m_main->AktAusstellungID() : -1; };
    });
}

TFTierEdit &TProgramWindows::TierEdit()
{
    return Made(m_tierEdit);
}

TFTierMeldungEdit &TProgramWindows::TierMeldungEdit()
{
    return Made(m_tierMeldungEdit, [this](TFTierMeldungEdit &window) {
        window.TierWahl = [this]() -> TFTierWahl & { return TierWahl(); };
        window.TierEdit = [this]() -> TFTierEdit & { return TierEdit(); };
    });
}
