#include "app/fmain.h"
#include "app/fmailversand.h"

#include "app/foptform.h"
#include "app/fstart.h"
#include "app/startup.h"
#include "base/textfunctions.h"
#include "controls/buttonpictures.h"
#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "controls/orvaneimagebutton.h"
#include "controls/panel.h"
#include "data/recordset.h"
#include "data/zradotable.h"
#include "dialogs/fausklasslist.h"
#include "dialogs/fausstelledit.h"
#include "dialogs/fausstellerwahl.h"
#include "dialogs/fausstelllist.h"
#include "dialogs/fkatalogdlg.h"
#include "dialogs/fmeldungedit.h"
#include "dialogs/fmeldungeneinlesen.h"
#include "dialogs/fpreview.h"
#include "dialogs/furkundedlg.h"
#include "documents/documentregistry.h"
#include "documents/sammeldruck.h"
#include "exchange/fbackup.h"
#include "exchange/geloeschtemeldung.h"
#include "exchange/tabaustiere.h"
#include "forms/f_msgdlg.h"
#include "forms/fvsqlgrid.h"
#include "forms/recordgrid.h"
#include "forms/resulttablemodel.h"
#include "forms/searchpanel.h"
#include "mail/bestaetigungsstand.h"
#include "mail/bestaetigungsversand.h"
#include "print/plxbook.h"
#include "records/ausklassenliste.h"
#include "records/ausstellung.h"
#include "records/listen.h"
#include "records/meldung.h"
#include "records/optionen.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

namespace {

const QColor HeadingColor(203, 129, 4);
const QColor PanelColor(250, 242, 205);

// Gives a style sheet entry for the text colour; HeadingColor becomes "color: rgb(203, 129, 4);".
QString ColorStyle(const QColor &color)
{
    return QStringLiteral("color: rgb(%1, %2, %3);").arg(color.red()).arg(color.green()).arg(color.blue());
}

TOrvaneImageButton *MakeButton(QWidget *parent, const QString &name, const QString &caption, QSize size,
                               const QString &hotKey)
{
    auto *button = new TOrvaneImageButton(parent);
    button->setObjectName(name);
    SetButtonPictures(button, caption, size);
    button->SetHotKey(hotKey);
    return button;
}

// The action belongs to parent. It is in no menu yet and gets no shortcut when the sequence is
// empty.
QAction *MakeAction(QObject *parent, const QString &name, const QString &caption,
                    const QKeySequence &shortcut = QKeySequence())
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

} // namespace

TFmain::TFmain(QWidget *parent) : TFVorForm(parent)
{
    setObjectName(QStringLiteral("Fmain"));
    setWindowTitle(ProgrammName());
    Position = TFormPosition::poDesigned;
    MinTrackWidth = 846;
    MinTrackHeight = 500;
    // Until the settings file holds a size of its own, open large enough for the six columns.
    resize(1080, 700);

    CreateMenus();

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->SetBevelOuter(TBevel::bvNone);
    LabelAustellungName = new QLabel(Panel1);
    LabelAustellungName->setObjectName(QStringLiteral("LabelAustellungName"));
    LabelAustellungName->setAlignment(Qt::AlignCenter);
    LabelAustellungName->setFont(PixelFont(QStringLiteral("Arial"), 19, true));
    LabelAustellungName->setStyleSheet(ColorStyle(HeadingColor));
    LabelAusstellungDaten = new QLabel(Panel1);
    LabelAusstellungDaten->setObjectName(QStringLiteral("LabelAusstellungDaten"));
    LabelAusstellungDaten->setAlignment(Qt::AlignCenter);
    LabelAusstellungDaten->setFont(PixelFont(QStringLiteral("Arial"), 18, true));
    LabelAusstellungDaten->setStyleSheet(ColorStyle(HeadingColor));

    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    m_uebersicht = new TResultTableModel(Grid);
    // Six shown texts and behind them the exhibitor's tool tip, surname, first name and the cat's name; the
    // keys of the registration, the exhibitor and the cat's entry. A click on a column header sorts as the
    // overview's query does: by surname and first name, the cages, the cat's name or its breed, rows equal
    // in that by the registration and then the cat's entry.
    m_uebersicht->SetColumns({QStringLiteral("Aussteller"), QStringLiteral("Käfig Sa"), QStringLiteral("Käfig So"),
                              QStringLiteral("Katze"), QStringLiteral("Rasse"), QStringLiteral("Ausstellungsklassen")},
                             {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter}, 10, 3);
    m_uebersicht->SetSortTexts(0, {7, 8});
    m_uebersicht->SetSortTexts(3, {9});
    m_uebersicht->SetSortTexts(5, {});
    m_uebersicht->SetTieKeys({0, 2});
    m_uebersicht->SetToolTipText(0, 6);
    m_uebersicht->SetMarkColor(0, QColor(190, 0, 0));
    Grid->setModel(m_uebersicht);
    SetUpRecordGrid(Grid, QAbstractItemView::ContiguousSelection);
    Grid->setAlternatingRowColors(true);
    Grid->verticalHeader()->setDefaultSectionSize(20);
    Grid->horizontalHeader()->setStretchLastSection(true);
    QPalette palette = Grid->palette();
    palette.setColor(QPalette::AlternateBase, QColor(250, 244, 222));
    Grid->setPalette(palette);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(Grid->viewport()->mapToGlobal(pos)); });
    connect(Grid, &QTableView::doubleClicked, this, [this] { gridDblClick(); });
    Grid->horizontalHeader()->viewport()->installEventFilter(this);
    // The popup menu's keys work while the grid has the focus.
    Grid->addActions(PopupMenu1->actions());

    pNothing = new TPanel(this);
    pNothing->setObjectName(QStringLiteral("pNothing"));
    pNothing->SetBevelOuter(TBevel::bvNone);
    pNothingCaption = new QLabel(QStringLiteral("noch keine ausgestellten Tiere"), pNothing);
    pNothingCaption->setObjectName(QStringLiteral("pNothingCaption"));
    pNothingCaption->setAlignment(Qt::AlignCenter);
    pNothingCaption->setFont(PixelFont(QStringLiteral("MS Sans Serif"), 13, true));
    pNothingCaption->setStyleSheet(ColorStyle(HeadingColor));

    Panel2 = new TPanel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->SetColor(PanelColor);
    Panel2->SetBevelOuter(TBevel::bvNone);
    const TSearchPanel search = MakeSearchPanel(Panel2, 46, 250, 16);
    Image1 = search.Image1;
    SortLabel = search.SortLabel;
    SuchEdit = search.SuchEdit;
    BtnSuch = search.BtnSuch;
    Button1 = search.Button1;
    SuchEdit->installEventFilter(this);
    connect(BtnSuch, &TOrvaneImageButton::clicked, this, &TFmain::Suchen);
    connect(Button1, &QPushButton::clicked, this, &TFmain::EnterButtonClick);

    Panel4 = new TPanel(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->SetColor(PanelColor);
    Panel4->SetBevelOuter(TBevel::bvNone);
    Image2 = new QLabel(Panel4);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(TitlePicture(QStringLiteral("Neue Meldung")));
    Image2->setGeometry(QRect(QPoint(12, 6), Image2->pixmap().size()));
    btnNeueMeldung = MakeButton(Panel4, QStringLiteral("btnNeueMeldung"), QStringLiteral("Neue Meldung"),
                                QSize(150, 25), QStringLiteral("S"));
    btnNeueMeldung->move(12, 44);
    connect(btnNeueMeldung, &TOrvaneImageButton::clicked, NeueMeldung1, &QAction::trigger);

    Panel3 = new TPanel(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->SetColor(PanelColor);
    Panel3->SetBevelOuter(TBevel::bvNone);
    for (const TDocumentEntry *document : DocumentsAt(TDocumentPlace::Button)) {
        TOrvaneImageButton *button =
            MakeButton(Panel3, document->ObjectName, document->Caption, QSize(236, 25), document->HotKey);
        button->move(12, 10 + 32 * static_cast<int>(m_documentButtons.size()));
        connect(button, &TOrvaneImageButton::clicked, this, [this, document] { DocumentClick(*document); });
        m_documentButtons.push_back(button);
    }
    ShowButton(btnNeueMeldung, true);

    // Tab moves between the controls, not between the grid's cells (which
    // would also move the selected row that F6 deletes).
    Grid->setTabKeyNavigation(false);
    QList<QWidget *> tabOrder{Grid, SuchEdit, BtnSuch, btnNeueMeldung};
    tabOrder.append(QList<QWidget *>(m_documentButtons.begin(), m_documentButtons.end()));
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    LayoutControls();
    OpenAusstellungState(false);
}

TFmain::~TFmain() = default;

// Creates the menus and actions first and connects them at the end. Actions that need an open show
// are switched by OpenAusstellungState; the document entries of the popup menu are not, and rely
// on the check in DocumentClick.
void TFmain::CreateMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    QMenu *ausstellung = MainMenu1->addMenu(QStringLiteral("&Ausstellung"));
    ausstellung->setObjectName(QStringLiteral("Ausstellung1"));
    Ausstellunganlegen1 = MakeAction(this, QStringLiteral("Ausstellunganlegen1"), QStringLiteral("A&nlegen..."));
    Auswhlen1 = MakeAction(this, QStringLiteral("Auswhlen1"), QStringLiteral("Ö&ffnen"), QKeySequence(Qt::Key_F3));
    aendern = MakeAction(this, QStringLiteral("aendern"), QStringLiteral("Än&dern..."));
    AusClose =
        MakeAction(this, QStringLiteral("AusClose"), QStringLiteral("&Schließen"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    ausstellung->addActions({Ausstellunganlegen1, Auswhlen1, aendern, AusClose});

    QMenu *extras = MainMenu1->addMenu(QStringLiteral("E&xtras"));
    extras->setObjectName(QStringLiteral("Extras1"));
    Einstellungen1 = MakeAction(this, QStringLiteral("Einstellungen1"), QStringLiteral("&Einstellungen"));
    Ausstellungsklassen1 =
        MakeAction(this, QStringLiteral("Ausstellungsklassen1"), QStringLiteral("Ausstellungs&klassen..."));
    // Entries of a web form or a club's spreadsheet, taken into the open show.
    MeldungenEinlesen1 =
        MakeAction(this, QStringLiteral("MeldungenEinlesen1"), QStringLiteral("&Meldungen einlesen..."));
    MeldebestaetigungenMail1 = MakeAction(this, QStringLiteral("MeldebestaetigungenMail1"),
                                          QStringLiteral("Meldebestätigungen per &E-Mail..."));
    extras->addActions({Einstellungen1, Ausstellungsklassen1});
    // These entries are also collected in m_showDocumentActions, because they stay visible without
    // a show and must then be disabled.
    for (const TDocumentEntry *document : DocumentsAt(TDocumentPlace::ExtrasMenu)) {
        QAction *action = MakeAction(this, document->ObjectName, document->Caption, document->Shortcut);
        connect(action, &QAction::triggered, this, [this, document] { DocumentClick(*document); });
        extras->addAction(action);
        m_showDocumentActions.push_back(action);
    }
    extras->addActions({MeldungenEinlesen1, MeldebestaetigungenMail1});

    QMenu *sicherung = MainMenu1->addMenu(QStringLiteral("&Sicherung"));
    sicherung->setObjectName(QStringLiteral("Sicherung1"));
    Datensichern1 = MakeAction(this, QStringLiteral("Datensichern1"), QStringLiteral("&Daten sichern"));
    Dateneinspielen1 = MakeAction(this, QStringLiteral("Dateneinspielen1"), QStringLiteral("Daten &einspielen"));
    sicherung->addActions({Datensichern1, Dateneinspielen1});

    Beenden1 = MakeAction(this, QStringLiteral("Beenden1"), QStringLiteral("&Beenden"));
    MainMenu1->addAction(Beenden1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Meldungbearbeiten1 = MakeAction(this, QStringLiteral("Meldungbearbeiten1"), QStringLiteral("Meldung &bearbeiten"),
                                    QKeySequence(Qt::Key_F9));
    NeueMeldung1 =
        MakeAction(this, QStringLiteral("NeueMeldung1"), QStringLiteral("&Neue Meldung"), QKeySequence(Qt::Key_F4));
    Meldunglschen1 = MakeAction(this, QStringLiteral("Meldunglschen1"), QStringLiteral("Meldung &löschen "),
                                QKeySequence(Qt::Key_F6));
    // Beyond the original: F6 deletes without asking, so the last deletion can be taken back.
    Rueckgaengig1 = MakeAction(this, QStringLiteral("Rueckgaengig1"), QStringLiteral("&Rückgängig"),
                               QKeySequence(Qt::CTRL | Qt::Key_Z));
    Rueckgaengig1->setEnabled(false);
    PopupMenu1->addActions({Meldungbearbeiten1, NeueMeldung1, Meldunglschen1, Rueckgaengig1});
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    for (const TDocumentEntry *document : DocumentsAt(TDocumentPlace::RowMenu)) {
        QAction *action = MakeAction(this, document->ObjectName, document->Caption, document->Shortcut);
        connect(action, &QAction::triggered, this, [this, document] { DocumentClick(*document); });
        PopupMenu1->addAction(action);
    }
    // Runs after the document entries were added so that they get the context too. With it a key
    // works only while the focus is in a widget that has the action, or in a child of it: the
    // grid, or the whole window for the two actions added below.
    for (QAction *action : PopupMenu1->actions())
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A new registration and undo work wherever the focus is in the window,
    // also with the grid hidden (an empty show); a text field keeps Ctrl+Z
    // for its own undo. Undo has its entry in the main menu too.
    addAction(NeueMeldung1);
    addAction(Rueckgaengig1);
    ausstellung->addSeparator()->setObjectName(QStringLiteral("N2"));
    ausstellung->addAction(Rueckgaengig1);

    connect(Ausstellunganlegen1, &QAction::triggered, this, [this] {
        // Only a positive key stands for a new show; with any other result the show now open stays
        // open.
        const int key = NeueAusstellung(Fenster.AusStellEdit());
        if (key > 0)
            OpenAusstellung(key);
    });
    connect(Auswhlen1, &QAction::triggered, this,
            [this] { OpenAusstellung(Fenster.AusStellList().Execute(true, -1)); });
    connect(aendern, &QAction::triggered, this, [this] {
        if (!m_aktAusstellung)
            return;
        // The key is copied because OpenAusstellung first drops the loaded show. Opening it again
        // brings the changed data into the labels and the grid.
        const int key = m_aktAusstellung->ID;
        if (AusstellungAendern(Fenster.AusStellEdit(), key))
            OpenAusstellung(key);
    });
    connect(AusClose, &QAction::triggered, this, [this] { OpenAusstellung(-1); });
    connect(Ausstellungsklassen1, &QAction::triggered, this, [this] {
        // The classes kept in Optionen are read again, since the dialog may have changed them.
        Fenster.AusKlassList().Execute(false, -1);
        Optionen.AusKlassen().Load();
    });
    connect(Beenden1, &QAction::triggered, this, &QWidget::close);
    connect(Einstellungen1, &QAction::triggered, this, [this] {
        if (ShowSettings)
            ShowSettings();
    });
    connect(Meldunglschen1, &QAction::triggered, this, &TFmain::Meldunglschen1Click);
    connect(Rueckgaengig1, &QAction::triggered, this, &TFmain::Rueckgaengig1Click);
    connect(MeldungenEinlesen1, &QAction::triggered, this, &TFmain::MeldungenEinlesen1Click);
    connect(MeldebestaetigungenMail1, &QAction::triggered, this, &TFmain::MeldebestaetigungenMail1Click);
    connect(Meldungbearbeiten1, &QAction::triggered, this, &TFmain::gridDblClick);
    connect(NeueMeldung1, &QAction::triggered, this, [this] {
        if (!NewMeldung())
            return;
        // The order matters: ZeigeMeldung looks for the key among the grid's rows, and a new
        // registration is there only after the refresh.
        RefreshGrid();
        ZeigeMeldung(m_neueMeldung);
    });
    connect(Datensichern1, &QAction::triggered, this, &TFmain::Datensichern1Click);
    connect(Dateneinspielen1, &QAction::triggered, this, &TFmain::Dateneinspielen1Click);
}

// Switches what depends on an open show. pNothing is only hidden here, never shown: whether a show
// has no registrations is known only after RefreshGrid has asked the database.
void TFmain::OpenAusstellungState(bool open)
{
    Grid->setVisible(open);
    Panel2->setVisible(open);
    Panel3->setVisible(open);
    Panel4->setVisible(open);
    if (!open)
        pNothing->hide();
    aendern->setEnabled(open);
    for (QAction *action : m_showDocumentActions)
        action->setEnabled(open);
    MeldungenEinlesen1->setEnabled(open);
    MeldebestaetigungenMail1->setEnabled(open);
    AusClose->setEnabled(open);
    update();
}

// Gives -1 without an open show, which NewMeldung and the overview query take as it is.
int TFmain::AktAusstellungID() const
{
    return m_aktAusstellung ? m_aktAusstellung->ID : -1;
}

// Opens the show with this key; 0 or less closes the open one. If the load fails, the message
// appears and the window goes to the same state as after closing. The sort order, the search text
// and the selected row start afresh, also when the same show is opened again.
void TFmain::OpenAusstellung(int key)
{
    // The old show goes first, so that a failed load cannot leave it open under the new key.
    m_aktAusstellung.reset();
    if (key > 0) {
        auto ausstellung = std::make_unique<TAusStellung>();
        if (ausstellung->Load(key))
            m_aktAusstellung = std::move(ausstellung);
        else
            MsgFehler(QStringLiteral("Fehler beim Laden der Ausstellung\r\n") + ausstellung->LastError);
    }
    // Stored whether or not the load worked. After closing with -1 the next start therefore opens
    // no show, and after a failed load it tries the same key again.
    Optionen.LetzteAusstellung = key;
    Optionen.Save();
    // Has to follow the change of show, because undo is offered only for a deletion in the show
    // now open.
    UpdateRueckgaengig();

    if (!m_aktAusstellung) {
        OpenAusstellungState(false);
        m_uebersicht->Clear();
        LabelAusstellungDaten->clear();
        LabelAustellungName->setText(QStringLiteral("Bitte wählen Sie eine Ausstellung"));
        return;
    }
    OpenAusstellungState(true);
    LabelAustellungName->setText(m_aktAusstellung->Bez());
    try {
        LabelAusstellungDaten->setText(m_aktAusstellung->Beschreibung());
    } catch (const EConvertError &) {
        // A show without a valid date has no period to show.
        LabelAusstellungDaten->setText(m_aktAusstellung->Ort());
    }

    m_uebersicht->Clear();
    const int widths[] = {200, 60, 60, 250, 120, 350};
    for (int i = 0; i < 6; ++i)
        Grid->setColumnWidth(i, widths[i]);
    Grid->setCurrentIndex(QModelIndex());

    // SetSortSpalte reverses the direction when the column stays the same. Starting with column 0
    // and descending, the call below turns it to ascending, so a show opens sorted by exhibitor
    // from A on.
    SortSpalte = 0;
    SortAufsteigend = false;
    SuchEdit->clear();
    SetSortSpalte(0);
    RefreshGrid();
}

// Brings the show back after the database connection may have changed. The key comes from the open
// show or else from the options; without a positive key nothing happens.
void TFmain::ReopenAusstellung()
{
    // Without an open show the last one is still in the settings when the connection had failed before: a
    // database that opens again brings it back.
    const int key = m_aktAusstellung ? m_aktAusstellung->ID : Optionen.LetzteAusstellung;
    if (key <= 0)
        return;
    if (Optionen.DB().Connected()) {
        // Three outcomes: true opens the show again, false closes it and stores -1, and no value
        // means the question could not be answered. In the last case the code below clears the
        // window but leaves the stored key alone.
        if (const std::optional<bool> found = TAusStellung::Vorhanden(key)) {
            OpenAusstellung(*found ? key : -1);
            return;
        }
    }
    // Without a usable connection only the window is cleared: the next start may open the show again.
    m_aktAusstellung.reset();
    OpenAusstellungState(false);
    m_uebersicht->Clear();
    LabelAusstellungDaten->clear();
    LabelAustellungName->setText(QStringLiteral("Bitte wählen Sie eine Ausstellung"));
}

// A second click on the same column reverses the direction; another column takes over the current
// one. From column 0 ascending, a click on column 3 sorts it ascending too, and the next click
// there turns it to descending. The caller has to refresh the grid.
void TFmain::SetSortSpalte(int column)
{
    if (column == SortSpalte)
        SortAufsteigend = !SortAufsteigend;
    SortSpalte = column;
    if (column < 0)
        return;
    static const QStringList names{QStringLiteral("Aussteller"), QStringLiteral("Käfig Sa"), QStringLiteral("Käfig So"),
                                   QStringLiteral("Katze"), QStringLiteral("Rasse")};
    // Column 5, the show classes, has no name in the list, so sorting by it leaves the label
    // empty.
    SortLabel->setText(column < names.size() ? names[column] : QString());
}

// Reads the rows again and keeps the selection at the same row number, not at the same
// registration. An empty show and a failed query both end with the grid hidden and pNothing in its
// place; only the failed query has shown a message before.
void TFmain::RefreshGrid()
{
    // Taken before the model is refilled. With no row selected the first one is used.
    int row = qMax(0, GridRow(Grid));
    if (FillGrid()) {
        Grid->show();
        pNothing->hide();
        // After deleting the last of ten rows, row is 9 and nine rows remain, so 8 is selected,
        // the new last one.
        if (row >= m_uebersicht->rowCount())
            row = m_uebersicht->rowCount() - 1;
        SelectGridRow(Grid, row);
    } else {
        Grid->hide();
        m_uebersicht->Clear();
        pNothing->show();
    }
}

// Gives the query text for the same show, column and direction with which FillGrid opens the
// overview.
QString TFmain::OverviewSQL() const
{
    return UebersichtSQL(AktAusstellungID(), SortSpalte, SortAufsteigend);
}

bool TFmain::FillGrid()
{
    // The rows go into the grid as the database hands them on, without a copy of the whole result in between.
    std::unique_ptr<TRowReader> rows = OeffneUebersicht(Optionen.DB(), AktAusstellungID(), SortSpalte, SortAufsteigend);
    if (!rows) {
        MsgFehler(Optionen.DB().LastError);
        return false;
    }
    m_uebersicht->BeginRows(m_uebersicht->RowCount());
    try {
        // The columns are looked up once.
        const int nachname = rows->Column(QStringLiteral("Nachname"));
        const int vorname = rows->Column(QStringLiteral("Vorname"));
        const int tiername = rows->Column(QStringLiteral("Tiername"));
        const int titel = rows->Column(QStringLiteral("Titel"));
        const int kaefigSa = rows->Column(QStringLiteral("KaefigNrSa"));
        const int kaefigSo = rows->Column(QStringLiteral("KaefigNrSo"));
        const int rasse = rows->Column(QStringLiteral("TierRasse"));
        const int klassen = rows->Column(QStringLiteral("AusKlassen"));
        const int meldungID = rows->Column(QStringLiteral("MeldungID"));
        const int tierMeldungID = rows->Column(QStringLiteral("TierMeldungID"));
        const int ausstellerID = rows->Column(QStringLiteral("AusstellerID"));
        const int meldedruck = rows->Column(QStringLiteral("meldedruck"));
        const int letzteAenderung = rows->Column(QStringLiteral("letzteaenderung"));
        QString &text = m_uebersicht->CellText();
        const QLatin1StringView komma(", ");
        while (rows->Next()) {
            m_uebersicht->AppendCell(*rows, nachname, komma, vorname, true);
            m_uebersicht->AppendCell(*rows, kaefigSa);
            m_uebersicht->AppendCell(*rows, kaefigSo);
            m_uebersicht->AppendCell(*rows, tiername, komma, titel, true);
            m_uebersicht->AppendCell(*rows, rasse);
            m_uebersicht->AppendCell(*rows, klassen);
            // The exhibitor's cell says whether the confirmation that went out is out of date.
            const QDateTime versandt = rows->DateTime(meldedruck);
            bool veraltet = false;
            if (!BestaetigungVersandt(versandt)) {
                text += QStringView(u"Meldebestätigung noch nicht versandt");
            } else if (BestaetigungVeraltet(versandt, rows->DateTime(letzteAenderung))) {
                veraltet = true;
                text += QStringLiteral("Meldebestätigung veraltet: seit dem Versand am %1 geändert")
                            .arg(DatumZeitText(versandt));
            } else {
                text += QStringLiteral("Meldebestätigung versandt am ") + DatumZeitText(versandt);
            }
            m_uebersicht->EndCell();
            m_uebersicht->AppendCell(*rows, nachname);
            m_uebersicht->AppendCell(*rows, vorname);
            m_uebersicht->AppendCell(*rows, tiername);
            m_uebersicht->EndRow({rows->Integer(meldungID), rows->Integer(ausstellerID), rows->Integer(tierMeldungID)},
                                 veraltet);
        }
    } catch (const EDatabaseError &e) {
        m_uebersicht->EndRows();
        MsgFehler(e.Message());
        return false;
    }
    m_uebersicht->EndRows();
    if (rows->Failed()) {
        Optionen.DB().ReportReadError(*rows);
        MsgFehler(Optionen.DB().LastError);
        return false;
    }
    return m_uebersicht->RowCount() > 0;
}

// Searches only the column by which the grid is sorted, and only for rows whose text there starts
// with the input. To look for a cat, the user first sorts by the cat's column.
void TFmain::Suchen()
{
    SuchEdit->setFocus();
    const QString text = SuchEdit->text();
    if (text.isEmpty()) {
        MsgHinweis(QStringLiteral("Bitte geben Sie einen Suchbegriff ein!"));
        return;
    }
    // A hidden grid or a missing sort column counts as no match and leads to the same message.
    const int row = Grid->isHidden() || SortSpalte < 0 ? -1 : m_uebersicht->RowStartingWith(SortSpalte, text);
    if (row >= 0) {
        SelectGridRow(Grid, row);
        return;
    }
    MsgHinweis(QStringLiteral("Es wurde nichts gefunden!"));
}

// The hidden grid gives -1, since no row can be chosen there. Callers take a negative key as "no
// row".
int TFmain::RowKey(int column) const
{
    if (Grid->isHidden())
        return -1;
    return m_uebersicht->Key(GridRow(Grid), column);
}

int TFmain::SelMeldungID() const
{
    return RowKey(0);
}

int TFmain::SelAusstellerID() const
{
    return RowKey(1);
}

int TFmain::SelTierMeldungID() const
{
    return RowKey(2);
}

// Loads the registration afresh from the database instead of using the grid's texts. True is the
// dialog's own result and tells the caller to refresh the grid.
bool TFmain::EditMeldung(int key)
{
    // Without a registration in the line (no line selected) there is nothing to edit; loading key -1 would
    // give an empty registration without exhibitor.
    if (key < 0)
        return false;
    TMeldung meldung;
    if (!meldung.Load(key)) {
        MsgFehler(meldung.LastError);
        return false;
    }
    return Fenster.MeldungEdit().Execute(meldung);
}

// Asks for an exhibitor, then opens that exhibitor's registration for the open show. Returns false
// without an open show, when no exhibitor was chosen, when the load fails or when the dialog
// returns false; m_neueMeldung then keeps its old value.
bool TFmain::NewMeldung()
{
    if (AktAusstellungID() <= 0)
        return false;
    const int aussteller = Fenster.AusstellerWahl().Execute();
    if (aussteller < 0)
        return false;
    // An exhibitor who already has a registration in this show gets that one, not a second.
    TMeldung meldung;
    if (!meldung.LadeFuer(aussteller, AktAusstellungID())) {
        MsgFehler(meldung.LastError);
        return false;
    }
    if (!Fenster.MeldungEdit().Execute(meldung))
        return false;
    // Read after the dialog has returned, so that it is the key the registration has then; the
    // action for a new registration uses it to find the row.
    m_neueMeldung = meldung.ID;
    return true;
}

// Selects the row of this registration and scrolls to it. A key that is not in the grid leaves the
// selection as it is, and with the grid hidden nothing happens at all.
void TFmain::ZeigeMeldung(int key)
{
    if (Grid->isHidden())
        return;
    const int row = m_uebersicht->RowOfKey(key);
    if (row >= 0) {
        Grid->setCurrentIndex(m_uebersicht->index(row, 0));
        Grid->selectRow(row);
        Grid->scrollTo(m_uebersicht->index(row, 0));
    }
    // The grid takes the keys again: F9 opens the registration just saved, F4 starts the next.
    Grid->setFocus();
}

// Deletes the selected registration at once. Its rows are captured before the delete, and the copy
// becomes the undo only when the delete has succeeded.
void TFmain::Meldunglschen1Click()
{
    const int key = SelMeldungID();
    if (key < 0)
        return;
    TMeldung meldung;
    if (!meldung.Load(key)) {
        MsgFehler(meldung.LastError);
        return;
    }
    // The rows are kept before the delete so that it can be taken back; a registration
    // whose rows cannot be read is still deleted, as before, only without undo.
    auto geloescht = std::make_unique<TGeloeschteMeldung>();
    QString error;
    const bool captured = geloescht->Capture(Optionen.DB(), key, error);
    // A failed delete keeps its text in the record's LastError and leaves the grid as it is.
    if (meldung.Delete(key)) {
        // There is one step of undo: each successful deletion replaces the one before. If the
        // capture failed, the older one is dropped as well, so that undo cannot bring back a
        // different registration than the last one deleted.
        m_geloescht = captured ? std::move(geloescht) : nullptr;
        // The record loaded above still has the exhibitor after the delete; the name is kept for
        // the menu text and the message after undo.
        m_geloeschtName = meldung.Aussteller().GetValue(QStringLiteral("Nachname"));
        UpdateRueckgaengig();
        RefreshGrid();
    }
}

// Must be called after each change of m_geloescht or of the open show, because the action's state
// and text depend on both.
void TFmain::UpdateRueckgaengig()
{
    // Undo acts on the open show only: a deletion in another show waits until that show is open again.
    const bool possible = m_geloescht && m_geloescht->AusstellungID == AktAusstellungID();
    Rueckgaengig1->setEnabled(possible);
    Rueckgaengig1->setText(possible
                               ? QStringLiteral("&Rückgängig: Meldung ") + m_geloeschtName + QStringLiteral(" löschen")
                               : QStringLiteral("&Rückgängig"));
}

void TFmain::Rueckgaengig1Click()
{
    if (!m_geloescht || m_geloescht->AusstellungID != AktAusstellungID())
        return;
    QString error;
    // A failed restore keeps m_geloescht, so the user can try undo again.
    if (!m_geloescht->Restore(Optionen.DB(), error)) {
        MsgFehler(QStringLiteral("Die gelöschte Meldung konnte nicht wiederhergestellt werden:\r\n") + error);
        return;
    }
    // Dropped after success so that the same rows are not inserted twice. The name stays, as the
    // message below needs it.
    m_geloescht.reset();
    UpdateRueckgaengig();
    RefreshGrid();
    MsgHinweis(QStringLiteral("Die Meldung ") + m_geloeschtName + QStringLiteral(" wurde wiederhergestellt."));
}

void TFmain::PrintDocument(const QString &templateFile, std::unique_ptr<TPrintData> dataSource)
{
    // The preview takes over the data source. The options are saved after it returns, with the
    // printer that Optionen.Drucker then names.
    Fenster.Preview().ShowPreview(templateFile, std::move(dataSource), Optionen.Drucker);
    Optionen.Save();
}

// The one way to every document, whether from a button, the Extras menu or the popup menu. Tables
// and books take their own paths and return early. For the rest, the flags of the entry decide
// which arguments are collected first: the day, the exhibitor of the selected row, the cat with
// class and rating. A dialog that returns false ends the whole call before anything is built.
void TFmain::DocumentClick(const TDocumentEntry &document)
{
    if (!m_aktAusstellung)
        return;
    if (document.Kind == TDocumentKind::Table) {
        TTabAusTiere tabelle(m_aktAusstellung.get());
        tabelle.Export();
        return;
    }
    if (document.Kind == TDocumentKind::Book) {
        PrintBook(document);
        return;
    }
    TDocumentArguments arguments;
    // The show's date is the starting value for the choice of day. A show without a valid date
    // throws here, and the document is then given up with a message.
    if (document.Has(NeedsTag)) {
        QDate datum;
        try {
            datum = m_aktAusstellung->Datum();
        } catch (const EConvertError &e) {
            MsgFehler(e.Message());
            return;
        }
        if (!Fenster.KatalogDlg().ChooseDay(datum))
            return;
        arguments.Tag = Fenster.KatalogDlg().Tag;
    }
    if (document.Has(NeedsAussteller))
        arguments.AusstellerID = SelAusstellerID();
    if (document.Has(NeedsTierMeldung)) {
        arguments.TierMeldungID = SelTierMeldungID();
        // The class and the rating are read from the dialog after it has returned true.
        if (!Fenster.UrkundeDlg().ShowForCat(arguments.TierMeldungID))
            return;
        arguments.Klasse = Fenster.UrkundeDlg().Klasse;
        arguments.Bewertung = Fenster.UrkundeDlg().Bewertung;
    }
    PrintDocument(document.Template, document.MakeData(m_aktAusstellung.get(), arguments));
    // Looking at the preview marks nothing; the confirmation is noted only when the preview
    // reports that it was printed.
    if (document.MarksConfirmationPrinted && Fenster.Preview().Gedruckt)
        ConfirmationsPrinted(arguments.AusstellerID);
}

// Prints the documents of all exhibitors as one book. The exhibitors are loaded first, then comes
// the question, then the slow build, then the preview. A failed load and a show without exhibitors
// are kept apart: the first gives an error, the second a plain hint.
void TFmain::PrintBook(const TDocumentEntry &document)
{
    TSammeldruck sammeldruck(m_aktAusstellung.get(), false);
    // Nothing to ask about when there is nothing to print.
    if (!sammeldruck.LoadAussteller()) {
        MsgFehler(sammeldruck.LastError);
        return;
    }
    if (sammeldruck.Aussteller.empty()) {
        MsgHinweis(TSammeldruck::KeineKatzeText());
        return;
    }
    // The question appears only for documents with NeedsEinlasskontrolle; for others the && stops
    // before it and the value is false.
    sammeldruck.MitEinlasskontrolle =
        document.Has(NeedsEinlasskontrolle) &&
        MsgFrage(QStringLiteral("Sollen die tierärztlichen Einlasskontrollen der Aussteller mitgedruckt werden?"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<TPlxBook> book = sammeldruck.Build(1.0);
    // Taken back before the result is looked at, so that neither the error message nor the preview
    // appears under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!book) {
        MsgFehler(sammeldruck.LastError);
        return;
    }
    Fenster.Preview().ShowDocument(std::move(book), Optionen.Drucker);
    Optionen.Save();
    // The book is not about a single exhibitor, so -1 stands where DocumentClick passes the
    // exhibitor's ID.
    if (document.MarksConfirmationPrinted && Fenster.Preview().Gedruckt)
        ConfirmationsPrinted(-1);
}

// Notes the current time as the time of printing. It needs an open show, which DocumentClick has
// checked on both ways here. The grid is refreshed after a failure too, so that its hints follow
// what the database holds.
void TFmain::ConfirmationsPrinted(int ausstellerId)
{
    QString error;
    if (!BestaetigungGedrucktVermerken(m_aktAusstellung->ID, ausstellerId, VersandZeitJetzt(), error))
        MsgFehler(error);
    RefreshGrid();
}

void TFmain::MeldebestaetigungenMail1Click()
{
    if (!m_aktAusstellung)
        return;
    // The window works on the show's pointer without owning it, so the show must stay loaded until
    // exec returns.
    TFMailVersand window(m_aktAusstellung.get(), this);
    if (window.Laden())
        window.exec();
    // Runs whatever the window did: part of the mails may have gone out before a cancel, and their
    // rows then need a new hint.
    RefreshGrid();
}

void TFmain::MeldungenEinlesen1Click()
{
    if (!m_aktAusstellung)
        return;
    TFMeldungenEinlesen window(this);
    // Passes on the callable itself, without calling it, so the window can get the preview when it
    // needs one.
    window.Preview = Fenster.Preview;
    if (window.Execute(m_aktAusstellung.get()))
        RefreshGrid();
}

void TFmain::Datensichern1Click()
{
    QString folder = Optionen.SicherungsPfad();
    // The dialog starts from the last folder. The folder is stored only when the backup reports
    // success, so a cancelled or failed one leaves the stored path alone.
    if (Fenster.Backup().DoBackup(folder)) {
        Optionen.SetSicherungsPfad(folder);
        Optionen.Save();
    }
}

// The classes and the open show are read again whatever DoRestore returned; only the folder
// depends on its success.
void TFmain::Dateneinspielen1Click()
{
    QString folder = Optionen.SicherungsPfad();
    if (Fenster.Backup().DoRestore(folder)) {
        Optionen.SetSicherungsPfad(folder);
        Optionen.Save();
    }
    // The restored classes and show replace what was loaded before; a show that is gone is closed.
    Optionen.AusKlassen().Load();
    if (m_aktAusstellung)
        OpenAusstellung(m_aktAusstellung->ID);
}

void TFmain::gridDblClick()
{
    // Double click and Enter come here without passing the action, so its state has to be checked;
    // F9 would not arrive with the action disabled.
    if (!Meldungbearbeiten1->isEnabled())
        return;
    if (EditMeldung(SelMeldungID()))
        RefreshGrid();
}

// Runs when Button1 is clicked and passes the command to the control with the focus: the grid
// opens the selected registration, the search field searches, an image button is clicked. With the
// focus elsewhere nothing happens.
void TFmain::EnterButtonClick()
{
    QWidget *focus = QApplication::focusWidget();
    if (focus == Grid)
        gridDblClick();
    else if (focus == SuchEdit)
        Suchen();
    else if (auto *button = qobject_cast<TOrvaneImageButton *>(focus))
        button->Click();
}

void TFmain::showEvent(QShowEvent *event)
{
    TFVorForm::showEvent(event);
    LayoutControls();
    // A window gets show events more than once, but the startup belongs to the first. The flag is
    // set before the sequence runs, so an event that arrives during it does not start a second
    // one.
    if (m_shownBefore)
        return;
    m_shownBefore = true;
    // Fenster.Start may be unset, in which case the sequence gets a null pointer. If the sequence
    // returns false, no show is opened and Gestartet is not emitted.
    if (!RunStartupSequence(Fenster.Start ? Fenster.Start() : nullptr, this, ShowSettings))
        return;
    emit Gestartet();
    m_aktAusstellung.reset();
    OpenAusstellung(Optionen.LetzteAusstellung);
}

void TFmain::closeEvent(QCloseEvent *event)
{
    TFVorForm::closeEvent(event);
    // The base class may refuse to close. Only an accepted close ends the program, and then even
    // if other windows are still open.
    if (event->isAccepted())
        QCoreApplication::quit();
}

void TFmain::resizeEvent(QResizeEvent *event)
{
    TFVorForm::resizeEvent(event);
    LayoutControls();
}

// Places everything by hand, from the window's size. At 1080 by 700 the lower panels start at 612;
// Panel2 ends at 336 and Panel3 starts at 812, so their middle is 574 and Panel4 covers 487 to
// 660. At a width of 846 it covers 370 to 543 and still lies clear of both.
void TFmain::LayoutControls()
{
    const int w = width();
    const int h = height();
    const int top = MainMenu1->sizeHint().height();
    MainMenu1->setGeometry(0, 0, w, top);

    Panel1->setGeometry(8, top + 8, w - 16, 70);
    LabelAustellungName->setGeometry(0, 4, Panel1->width(), 35);
    LabelAusstellungDaten->setGeometry(0, 39, Panel1->width(), 27);

    const int bottomTop = h - 8 - 80;
    Panel2->setGeometry(8, bottomTop, 329, 80);
    Panel3->setGeometry(w - 8 - 260, bottomTop, 260, 80);
    const int middle = (Panel2->geometry().right() + Panel3->x()) / 2;
    Panel4->setGeometry(middle - 87, bottomTop, 174, 80);

    // bottom() of a QRect is the last row inside it, so 1 is added before the gap of 10.
    const int gridTop = Panel1->geometry().bottom() + 1 + 10;
    // A very low window would give a negative height, hence the lower bound of 0.
    Grid->setGeometry(8, gridTop, w - 16, qMax(0, bottomTop - 12 - gridTop));
    // Centred on the grid's area, so the grid must be placed first; its geometry counts even while
    // it is hidden.
    pNothing->setGeometry(Grid->x() + (Grid->width() - 320) / 2, Grid->y() + (Grid->height() - 40) / 2, 320, 40);
    pNothingCaption->setGeometry(0, 0, 320, 40);
}

bool TFmain::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+Z in the search field undoes its typing; with nothing typed to undo
    // (the focus lands there when F6 empties the show) it is the window's undo.
    if (watched == SuchEdit && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Undo) && !SuchEdit->isUndoAvailable()) {
        event->ignore();
        return true;
    }
    if (watched == Grid->horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const int column = Grid->horizontalHeader()->logicalIndexAt(mouse->position().toPoint());
        if (column >= 0) {
            SetSortSpalte(column);
            // The rows shown are put in the new order without asking the database again.
            const int row = GridRow(Grid);
            m_uebersicht->sort(column, SortAufsteigend ? Qt::AscendingOrder : Qt::DescendingOrder);
            if (!Grid->isHidden() && m_uebersicht->rowCount() > 0)
                SelectGridRow(Grid, qBound(0, row, m_uebersicht->rowCount() - 1));
        }
        return true;
    }
    return TFVorForm::eventFilter(watched, event);
}
