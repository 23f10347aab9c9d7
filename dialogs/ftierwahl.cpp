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
#include "records/aussteller.h"
#include "records/optionen.h"
#include "records/tier.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QTextEdit>

TFTierWahl *FTierWahl = nullptr;

namespace {

constexpr int DescriptionColumn = 6;

} // namespace

TFTierWahl::TFTierWahl(QWidget *parent) : TFVSQLDLG(parent)
{
    setObjectName(QStringLiteral("FTierWahl"));
    setWindowTitle(QStringLiteral("Katze melden ..."));
    resize(707, 491);
    // OK (the search, reached by Enter) and cancel lie behind the details panel.
    OkButton->setGeometry(455, 376, 109, 25);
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
    lNotFound = new QLabel(QStringLiteral("keine Katze gefunden"), Panel2);
    lNotFound->setObjectName(QStringLiteral("lNotFound"));
    lNotFound->setFont(PixelFont(QStringLiteral("Verdana"), 13, true));
    lNotFound->setStyleSheet(QStringLiteral("color: rgb(182, 85, 14);"));
    lNotFound->setGeometry(8, 40, 400, 20);
    grid = MakeStringGrid(Panel2, QStringLiteral("grid"), QRect(8, 31, 678, 140), 18);
    SetGridColumns(grid,
                   {QStringLiteral("Name"), QStringLiteral("Geboren"), QStringLiteral("Rasse"), QStringLiteral("Farbe"),
                    QStringLiteral("Vater"), QStringLiteral("Mutter"), QString()},
                   {200, 120, 200, 130, 130, 130, 0});
    connect(grid, &QTableWidget::currentCellChanged, this, [this] { ShowDetails(); });
    connect(grid, &QTableWidget::cellClicked, this, [this] { ShowDetails(); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, &TFTierWahl::gridDblClick);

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
    SelectedKey = -1;
    Choice = 0;
    Aussteller = &aussteller;
    ShowKey = AktAusstellungID ? AktAusstellungID() : -1;
    exec();
    auto tier = std::make_unique<TTier>();
    switch (Choice) {
    case 1:
    case 2:
        if (!tier->Load(SelectedKey)) {
            MsgFehler(QStringLiteral("Fehler beim Laden der Katze:\r\n") + tier->LastError);
            return nullptr;
        }
        if (Choice == 1 || FTierEdit->EditRecord(*tier, QStringLiteral("Tier ändern")))
            return tier;
        return nullptr;
    case 3:
        if (FTierEdit->NewRecord(*tier, QStringLiteral("Neue Katze")))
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
    cbAusStelleronly->setChecked(true);
    cbAusStelleronly->setText(QStringLiteral("Nur Katzen von ") + (Aussteller ? Aussteller->VollerName() : QString()));
    lNotFound->hide();
    grid->hide();
    grid->setRowCount(0);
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
    Suche();
}

void TFTierWahl::Suche()
{
    const QString ausstellerKey = QString::number(Aussteller ? Aussteller->ID : -1);
    QString conditions;
    if (!ETiername->text().isEmpty())
        conditions += QStringLiteral(" and Tiere.Tiername like ") + LikePrefix(ETiername->text());
    if (cbAusStelleronly->isChecked())
        conditions += QStringLiteral(" and (exists (Select * from TierMeldungen left join Meldungen ") +
                      QStringLiteral(" on Meldungen.MeldungID=Tiermeldungen.MeldungID where "
                                     "TierMeldungen.TierID=Tiere.TierID ") +
                      QStringLiteral(" and Meldungen.AusstellerID=") + ausstellerKey + QStringLiteral("))");
    const QString sql =
        QStringLiteral("Select Tiere.* from Tiere where (not exists (Select * from TierMeldungen left join Meldungen  "
                       "on Meldungen.MeldungID=Tiermeldungen.MeldungID where TierMeldungen.TierID=Tiere.TierID  and "
                       "Meldungen.AusstellerID=") +
        ausstellerKey + QStringLiteral(" and Meldungen.AusstellungID=") + QString::number(ShowKey) +
        QStringLiteral(")) ") + conditions + QStringLiteral(" ORDER BY Tiername,TierID");

    const int previousRow = grid->currentRow();
    grid->setRowCount(0);
    std::unique_ptr<TRecordset> rs = Optionen.DB().OpenSQL(sql);
    if (!rs) {
        MsgFehler(Optionen.DB().LastError);
    } else {
        TTier tier;
        for (int row = 0; !rs->Eof(); rs->MoveNext(), ++row) {
            if (!tier.LoadFromRecordset(*rs)) {
                MsgFehler(tier.LastError);
                break;
            }
            grid->setRowCount(row + 1);
            QString geboren;
            QString beschreibung;
            try {
                geboren = DatumText(TextZuDatumZeit(tier.GetValue(QStringLiteral("Geburtsdatum"))));
                beschreibung = tier.Beschreibung();
            } catch (const EConvertError &) {
                // An unreadable birth date leaves the cell empty.
            }
            const QString cells[] = {tier.GetValue(QStringLiteral("Tiername")),
                                     geboren,
                                     tier.GetValue(QStringLiteral("Rasse")),
                                     tier.GetValue(QStringLiteral("FellFarbe")),
                                     tier.GetValue(QStringLiteral("Vater")),
                                     tier.GetValue(QStringLiteral("Mutter")),
                                     beschreibung};
            for (int column = 0; column < 7; ++column)
                SetCellText(grid, row, column, cells[column]);
            SetRowTag(grid, row, tier.ID);
        }
        rs->Close();
    }
    const bool found = grid->rowCount() > 0;
    grid->setVisible(found);
    lNotFound->setVisible(!found);
    if (found)
        grid->setCurrentCell(qBound(0, previousRow, grid->rowCount() - 1), 0);
    ShowDetails();
}

void TFTierWahl::ShowDetails()
{
    SelectedKey = -1;
    const int row = grid->currentRow();
    const bool selected = !grid->isHidden() && row >= 0 && row < grid->rowCount();
    lDetails->setVisible(selected);
    mDetails->setVisible(selected);
    if (!selected)
        return;
    SetMemoText(mDetails, CellText(grid, row, DescriptionColumn));
    SelectedKey = RowTag(grid, row);
}

bool TFTierWahl::CheckSelected()
{
    if (SelectedKey >= 0)
        return true;
    MsgFehler(QStringLiteral("Bitte wählen Sie erst eine Katze"));
    return false;
}

void TFTierWahl::bernehmen1Click()
{
    if (!CheckSelected())
        return;
    Choice = 1;
    close();
}

void TFTierWahl::ndern1Click()
{
    if (!CheckSelected())
        return;
    Choice = 2;
    close();
}

void TFTierWahl::NeueKatzeClick()
{
    Choice = 3;
    close();
}

void TFTierWahl::gridDblClick()
{
    bernehmen1Click();
}
