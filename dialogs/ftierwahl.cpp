#include "dialogs/ftierwahl.h"

#include "base/textfunctions.h"
#include "controls/anchors.h"
#include "controls/dialogkeys.h"
#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "controls/orvaneimagebutton.h"
#include "controls/panel.h"
#include "data/recordset.h"
#include "data/zradotable.h"
#include "dialogs/dialogparts.h"
#include "dialogs/ftieredit.h"
#include "forms/f_msgdlg.h"
#include "forms/recordgrid.h"
#include "forms/resulttablemodel.h"
#include "records/aussteller.h"
#include "records/listen.h"
#include "records/optionen.h"
#include "records/tier.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTextEdit>

TFTierWahl::TFTierWahl(QWidget *parent) : TFPickWindow(parent)
{
    setObjectName(QStringLiteral("FTierWahl"));
    setWindowTitle(QStringLiteral("Katze melden ..."));
    resize(707, 491);
    // OK (the search, reached by Enter) and cancel lie behind the details panel.
    OkButton->setGeometry(455, 376, 109, 25);
    // Both buttons lie within the area of Panel3, which is created later and so is stacked above
    // them. The user sees btnsuch and OrvaneImageButton1 instead. The anchors to the right and
    // bottom edges keep them behind the panel when the window is resized.
    CancelButton->setGeometry(250, 344, 109, 25);
    SetAnchors(OkButton, Qt::RightEdge | Qt::BottomEdge);
    SetAnchors(CancelButton, Qt::RightEdge | Qt::BottomEdge);

    Panel4 = new TPanel(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setGeometry(8, 8, 377, 85);
    MakeTitlePicture(Panel4, QStringLiteral("Image1"), QStringLiteral("Suchen"), QPoint(12, 2));
    ETiername = new TOrvane2DEdit(Panel4);
    ETiername->setObjectName(QStringLiteral("ETiername"));
    ETiername->setGeometry(12, 37, 304, 22);
    // Enter in the search field runs the search (OKButtonClick), as in the exhibitor selection.
    SetControlTag(ETiername, 1);
    SortLabel = MakeFieldLabel(Panel4, QStringLiteral("SortLabel"), QStringLiteral("&Name"), ETiername, QPoint(12, 22));
    btnsuch = MakeImageButton(Panel4, QStringLiteral("btnsuch"), QStringLiteral("OK"), QRect(322, 37, 41, 22),
                              QStringLiteral("S"));
    connect(btnsuch, &TOrvaneImageButton::clicked, this, &TFTierWahl::Suche);
    cbAusStelleronly = new QCheckBox(Panel4);
    cbAusStelleronly->setObjectName(QStringLiteral("cbAusStelleronly"));
    // The caption is left empty here because it names the exhibitor, who is known only when
    // FormShow runs.
    cbAusStelleronly->setGeometry(12, 61, 357, 19);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(391, 8, 308, 85);
    NeuButton = MakeImageButton(Panel1, QStringLiteral("NeuButton"), QStringLiteral("F7 &Neue Katze anlegen ..."),
                                QRect(12, 10, 214, 25), QStringLiteral("N"));
    btn_aendern = MakeImageButton(Panel1, QStringLiteral("btn_aendern"), QStringLiteral("F9 Ä&ndern"),
                                  QRect(186, 53, 109, 25), QStringLiteral("n"));
    connect(NeuButton, &TOrvaneImageButton::clicked, this, &TFTierWahl::NeueKatzeClick);
    connect(btn_aendern, &TOrvaneImageButton::clicked, this, &TFTierWahl::ndern1Click);

    Panel2 = new TPanel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(8, 104, 691, 180);
    MakeTitlePicture(Panel2, QStringLiteral("Image2"), QStringLiteral("Suchergebnisse"), QPoint(8, 4));
    // The headings, the widths and the cells that Suche appends match by position, six of each; a
    // new column has to be added in all three places. The call also has to come before the anchors
    // and the tab order, which use grid.
    MakeResultGrid(Panel2, QRect(8, 31, 678, 140), 18,
                   {QStringLiteral("Name"), QStringLiteral("Geboren"), QStringLiteral("Rasse"), QStringLiteral("Farbe"),
                    QStringLiteral("Vater"), QStringLiteral("Mutter")},
                   {200, 120, 200, 130, 130, 130}, QStringLiteral("keine Katze gefunden"), QRect(8, 40, 400, 20));

    Panel3 = new TPanel(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(8, 294, 691, 189);
    gDetails = MakeTitlePicture(Panel3, QStringLiteral("gDetails"), QStringLiteral("Details"), QPoint(310, 18));
    lDetails = MakeFrameShape(Panel3, QStringLiteral("lDetails"), QRect(15, 17, 287, 157));
    mDetails = MakeDetailsMemo(Panel3, QStringLiteral("mDetails"), QRect(16, 18, 285, 155), 13);
    btn_uebernehmen = MakeImageButton(Panel3, QStringLiteral("btn_uebernehmen"), QStringLiteral("F8 Ü&bernehmen"),
                                      QRect(416, 152, 148, 25), QStringLiteral("b"));
    OrvaneImageButton1 = MakeImageButton(Panel3, QStringLiteral("OrvaneImageButton1"), QStringLiteral("&Abbrechen"),
                                         QRect(570, 152, 109, 25), QStringLiteral("a"));
    SetAnchors(btn_uebernehmen, Qt::RightEdge | Qt::BottomEdge);
    SetAnchors(OrvaneImageButton1, Qt::RightEdge | Qt::BottomEdge);
    connect(btn_uebernehmen, &TOrvaneImageButton::clicked, this, &TFTierWahl::bernehmen1Click);
    connect(OrvaneImageButton1, &TOrvaneImageButton::clicked, this, [this] { CancelButtonClick(); });

    SetAnchors(Panel1, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    // Panel2 is tied to all four edges and takes up any extra height, while Panel3 keeps its
    // height and moves with the bottom edge.
    SetAnchors(Panel2, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    SetAnchors(grid, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    SetAnchors(Panel3, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    AddMenuEntry(this, PopupMenu1, QStringLiteral("NeueKatze"), QStringLiteral("&Neue Katze"), QKeySequence(Qt::Key_F7),
                 [this] { NeueKatzeClick(); });
    AddMenuEntry(this, PopupMenu1, QStringLiteral("bernehmen1"), QStringLiteral("Übernehmen"), QKeySequence(Qt::Key_F8),
                 [this] { bernehmen1Click(); });
    AddMenuEntry(this, PopupMenu1, QStringLiteral("ndern1"), QStringLiteral("Ä&ndern"), QKeySequence(Qt::Key_F9),
                 [this] { ndern1Click(); });
    // The dialog and the grid both need the policy to offer the menu. The position is relative to
    // the widget that was clicked, so each connection captures its own target for the conversion.
    for (QWidget *target : std::initializer_list<QWidget *>{this, grid}) {
        target->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(target, &QWidget::customContextMenuRequested, this,
                [this, target](const QPoint &pos) { PopupMenu1->popup(target->mapToGlobal(pos)); });
    }

    setTabOrder(ETiername, btnsuch);
    setTabOrder(btnsuch, cbAusStelleronly);
    setTabOrder(cbAusStelleronly, NeuButton);
    setTabOrder(NeuButton, btn_aendern);
    setTabOrder(btn_aendern, grid);
    setTabOrder(grid, btn_uebernehmen);
    setTabOrder(btn_uebernehmen, OrvaneImageButton1);

    MinTrackWidth = 715;
    MinTrackHeight = 449;
    setSizeGripEnabled(true);
}

std::unique_ptr<TTier> TFTierWahl::Execute(TAusSteller &aussteller)
{
    // The window is reused, so key and choice of the previous run are cleared. A Choice still 0
    // after exec means cancelled and ends in the default branch.
    SelectedKey = -1;
    Choice = 0;
    Aussteller = &aussteller;
    // Asked anew for each run, since another show may have been opened meanwhile; -1 stands for no
    // show when the callback is not set.
    ShowKey = AktAusstellungID ? AktAusstellungID() : -1;
    exec();
    auto tier = std::make_unique<TTier>();
    switch (Choice) {
    case 1:
    case 2:
        // The grid holds only some columns as text, so the whole cat is read again by its key. A
        // failed load is reported and returns no cat.
        if (!tier->Load(SelectedKey)) {
            MsgFehler(QStringLiteral("Fehler beim Laden der Katze:\r\n") + tier->LastError);
            return nullptr;
        }
        // For choice 1 the || stops before the edit dialog opens and the cat is returned as
        // loaded. For choice 2 it is returned only if the edit was confirmed; otherwise the
        // changed object is dropped.
        if (Choice == 1 || TierEdit().EditRecord(*tier, QStringLiteral("Tier ändern")))
            return tier;
        return nullptr;
    case 3:
        // Starts from an empty TTier and needs no selected row. If the entry is not completed, the
        // unique_ptr deletes the object on return.
        if (TierEdit().NewRecord(*tier, QStringLiteral("Neue Katze")))
            return tier;
        return nullptr;
    default:
        return nullptr;
    }
}

void TFTierWahl::FormShow()
{
    TFVSQLDLG::FormShow();
    ETiername->clear();
    ETiername->setFocus();
    // Set before Suche reads it, so each run starts with this exhibitor's cats whatever was ticked
    // last time.
    cbAusStelleronly->setChecked(true);
    cbAusStelleronly->setText(QStringLiteral("Nur Katzen von ") + (Aussteller ? Aussteller->VollerName() : QString()));
    lNotFound->hide();
    grid->hide();
    // Removes the previous run's rows before the search, so nothing of another exhibitor remains.
    Rows->Clear();
    // The name field is empty at this point, so the first search is not narrowed by name.
    // ShowDetails follows it because it depends on the rows just filled.
    Suche();
    ShowDetails();
}

void TFTierWahl::showEvent(QShowEvent *event)
{
    // A sizeable border, unlike the base dialog's fixed one.
    QDialog::showEvent(event);
}

void TFTierWahl::OKButtonClick()
{
    // The base OK handling is left out on purpose: Enter searches and the window stays open.
    Suche();
}

void TFTierWahl::Suche()
{
    std::unique_ptr<TRowReader> rows = SucheTiere(Optionen.DB(), Aussteller ? Aussteller->ID : -1, ShowKey,
                                                  ETiername->text(), cbAusStelleronly->isChecked());
    BeginResult(Rows->RowCount());
    if (!rows) {
        MsgFehler(Optionen.DB().LastError);
    } else {
        try {
            // The columns are looked up once; the rows go into the grid as they are read. The description is
            // read only for the row selected.
            const int key = rows->Column(QStringLiteral("TierID"));
            const int name = rows->Column(QStringLiteral("Tiername"));
            const int geburtsdatum = rows->Column(QStringLiteral("Geburtsdatum"));
            const int rasse = rows->Column(QStringLiteral("Rasse"));
            const int farbe = rows->Column(QStringLiteral("FellFarbe"));
            const int vater = rows->Column(QStringLiteral("Vater"));
            const int mutter = rows->Column(QStringLiteral("Mutter"));
            QString &text = Rows->CellText();
            QString geboren;
            while (rows->Next()) {
                Rows->AppendCell(*rows, name);
                geboren.truncate(0);
                if (!rows->AppendDate(geburtsdatum, text))
                    rows->AppendText(geburtsdatum, geboren);
                if (!geboren.isEmpty()) {
                    try {
                        text += DatumText(TextZuDatumZeit(geboren));
                    } catch (const EConvertError &) {
                        // An unreadable birth date leaves the cell empty.
                    }
                }
                Rows->EndCell();
                Rows->AppendCell(*rows, rasse);
                Rows->AppendCell(*rows, farbe);
                Rows->AppendCell(*rows, vater);
                Rows->AppendCell(*rows, mutter);
                Rows->EndRow({rows->Integer(key)});
            }
            if (rows->Failed()) {
                Optionen.DB().ReportReadError(*rows);
                MsgFehler(Optionen.DB().LastError);
            }
        } catch (const EDatabaseError &e) {
            MsgFehler(e.Message());
        }
    }
    ShowResult();
}

void TFTierWahl::ShowRowDetails(int row)
{
    // A negative row means no selection; frame and memo are then hidden and nothing is read from
    // the database.
    const bool selected = row >= 0;
    lDetails->setVisible(selected);
    mDetails->setVisible(selected);
    if (!selected)
        return;
    TTier tier;
    QString beschreibung;
    try {
        // When the load fails, the description stays empty and no message appears, so moving
        // through the list is not interrupted. The memo is set in either case, which removes the
        // text of the cat selected before.
        if (tier.Load(Rows->Key(row)))
            beschreibung = tier.Beschreibung();
    } catch (const EConvertError &) {
        // An unreadable birth date leaves the description empty.
    }
    SetMemoText(mDetails, beschreibung);
}

QString TFTierWahl::NothingSelectedText() const
{
    return QStringLiteral("Bitte wählen Sie erst eine Katze");
}

void TFTierWahl::bernehmen1Click()
{
    // The numbers here and in the next two methods are the cases of the switch in Execute and have
    // to change together with it.
    CloseWithSelected(1);
}

void TFTierWahl::ndern1Click()
{
    CloseWithSelected(2);
}

void TFTierWahl::NeueKatzeClick()
{
    // Unlike the other two this does not ask for a selected row, since a new cat can be entered
    // with an empty result.
    CloseWith(3);
}
