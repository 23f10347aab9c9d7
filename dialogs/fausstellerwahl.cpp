#include "dialogs/fausstellerwahl.h"

#include "controls/anchors.h"
#include "controls/dialogkeys.h"
#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "controls/orvaneimagebutton.h"
#include "controls/panel.h"
#include "data/recordset.h"
#include "data/zradotable.h"
#include "dialogs/dialogparts.h"
#include "dialogs/fausstelleredit.h"
#include "forms/f_msgdlg.h"
#include "forms/recordgrid.h"
#include "forms/resulttablemodel.h"
#include "records/aussteller.h"
#include "records/listen.h"
#include "records/optionen.h"

#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTextEdit>

TFAusstellerWahl::TFAusstellerWahl(QWidget *parent) : TFPickWindow(parent)
{
    setObjectName(QStringLiteral("FAusstellerWahl"));
    setWindowTitle(QStringLiteral("Aussteller festlegen"));
    resize(875, 296);
    // The OK and cancel buttons lie behind the details panel: OK is the search, reached by Enter.
    OkButton->setGeometry(676, 247, 109, 25);
    CancelButton->setGeometry(95, 259, 109, 25);
    SetAnchors(OkButton, Qt::RightEdge | Qt::BottomEdge);
    SetAnchors(CancelButton, Qt::RightEdge | Qt::BottomEdge);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 421, 81);
    MakeTitlePicture(Panel1, QStringLiteral("Image1"), QStringLiteral("Suchen"), QPoint(12, 4));
    ENachname = new TOrvane2DEdit(Panel1);
    ENachname->setObjectName(QStringLiteral("ENachname"));
    ENachname->setGeometry(12, 48, 157, 22);
    // The tag makes Enter in this field trigger the dialog's OK action, which OKButtonClick turns
    // into a search; Eort gets the same tag below.
    SetControlTag(ENachname, 1);
    Eort = new TOrvane2DEdit(Panel1);
    Eort->setObjectName(QStringLiteral("Eort"));
    Eort->setGeometry(188, 48, 177, 22);
    SetControlTag(Eort, 1);
    MakeFieldLabel(Panel1, QStringLiteral("Label2"), QStringLiteral("&Nachname:"), ENachname, QPoint(12, 32));
    MakeFieldLabel(Panel1, QStringLiteral("Label3"), QStringLiteral("&Ort:"), Eort, QPoint(188, 32));
    BtnSuch = MakeImageButton(Panel1, QStringLiteral("BtnSuch"), QStringLiteral("&OK"), QRect(371, 48, 41, 22),
                              QStringLiteral("O"));
    connect(BtnSuch, &TOrvaneImageButton::clicked, this, &TFAusstellerWahl::BtnSuchClick);

    Panel2 = new TPanel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(8, 100, 859, 90);
    Label1 = MakeFieldLabel(Panel2, QStringLiteral("Label1"), QStringLiteral("Suchergebnisse:"), nullptr, QPoint(8, 6));
    // The five titles and five widths belong together by position. BtnSuchClick appends its texts
    // in this same order and ShowRowDetails reads columns 0 to 4, so a new column has to be added
    // in all of these places.
    MakeResultGrid(Panel2, QRect(8, 24, 846, 57), 18,
                   {QStringLiteral("Name"), QStringLiteral("Ort"), QStringLiteral("Strasse"), QStringLiteral("Land"),
                    QStringLiteral("Verein")},
                   {200, 200, 200, 130, 130}, QStringLiteral("keine Aussteller gefunden"), QRect(8, 30, 400, 20));

    Panel3 = new TPanel(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(8, 198, 859, 90);
    sDetails = MakeFrameShape(Panel3, QStringLiteral("sDetails"), QRect(8, 7, 300, 75));
    mDetails = MakeDetailsMemo(Panel3, QStringLiteral("mDetails"), QRect(9, 8, 298, 73), 11);
    QPalette cream = mDetails->palette();
    cream.setColor(QPalette::Base, QColor(254, 253, 245));
    mDetails->setPalette(cream);
    gDetails = MakeTitlePicture(Panel3, QStringLiteral("gDetails"), QStringLiteral("Details"), QPoint(316, 8));
    Image3 = MakeTitlePicture(Panel3, QStringLiteral("Image3"), QStringLiteral("Aussteller"), QPoint(316, 60));
    NeuButton = MakeImageButton(Panel3, QStringLiteral("NeuButton"), QStringLiteral("F7 &Neuen Aussteller anlegen ..."),
                                QRect(637, 4, 214, 25), QStringLiteral("N"));
    btn_Aendern = MakeImageButton(Panel3, QStringLiteral("btn_Aendern"), QStringLiteral("F9 Aussteller ä&ndern"),
                                  QRect(637, 32, 214, 25), QStringLiteral("n"));
    btn_uebernehmen =
        MakeImageButton(Panel3, QStringLiteral("btn_uebernehmen"), QStringLiteral("F8 Aussteller ü&bernehmen ..."),
                        QRect(637, 60, 214, 25), QStringLiteral("b"));
    for (TOrvaneImageButton *button : {NeuButton, btn_Aendern, btn_uebernehmen})
        SetAnchors(button, Qt::RightEdge | Qt::TopEdge);
    connect(NeuButton, &TOrvaneImageButton::clicked, this, &TFAusstellerWahl::NeuButtonClick);
    connect(btn_uebernehmen, &TOrvaneImageButton::clicked, this, &TFAusstellerWahl::btn_uebernehmenClick);
    connect(btn_Aendern, &TOrvaneImageButton::clicked, this, &TFAusstellerWahl::btn_aendernClick);

    // When the window grows, Panel2 and its grid take up the height, while Panel3 keeps its height
    // and moves with the bottom edge. Without the bottom anchor on Panel2 a gap would open between
    // the two.
    SetAnchors(Panel2, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    SetAnchors(grid, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    SetAnchors(Panel3, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The menu entries call the same methods as the buttons, and their keys F7, F8 and F9 are the
    // ones named in the button captions; change both together.
    AddMenuEntry(this, PopupMenu1, QStringLiteral("NeuerAussteller1"), QStringLiteral("&Neuer Aussteller"),
                 QKeySequence(Qt::Key_F7), [this] { NeuButtonClick(); });
    AddMenuEntry(this, PopupMenu1, QStringLiteral("bernehmen1"), QStringLiteral("Übernehmen"), QKeySequence(Qt::Key_F8),
                 [this] { btn_uebernehmenClick(); });
    AddMenuEntry(this, PopupMenu1, QStringLiteral("ndern1"), QStringLiteral("Ä&ndern"), QKeySequence(Qt::Key_F9),
                 [this] { btn_aendernClick(); });
    // Qt emits customContextMenuRequested only under this policy, so it is set on the window and
    // on the grid. The list type is spelled out because the two pointers have different types.
    for (QWidget *target : std::initializer_list<QWidget *>{this, grid}) {
        target->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(target, &QWidget::customContextMenuRequested, this,
                [this, target](const QPoint &pos) { PopupMenu1->popup(target->mapToGlobal(pos)); });
    }

    setTabOrder(ENachname, Eort);
    setTabOrder(Eort, BtnSuch);
    setTabOrder(BtnSuch, grid);
    setTabOrder(grid, NeuButton);
    setTabOrder(NeuButton, btn_Aendern);
    setTabOrder(btn_Aendern, btn_uebernehmen);

    MinTrackWidth = 883;
    MinTrackHeight = 500;
    setSizeGripEnabled(true);
}

int TFAusstellerWahl::Execute()
{
    // Both values are reset because the window object can be shown repeatedly, and an old choice
    // must not count for a cancelled run. Choice 1 means taken over and 3 means a new exhibitor;
    // all else gives -1.
    SelectedKey = -1;
    Choice = 0;
    exec();
    if (Choice == 1)
        return SelectedKey;
    if (Choice == 3) {
        // The entry dialog opens only after exec has returned, so the selection is already closed
        // by then. If the new exhibitor is not saved, the result is -1, the same as for a
        // cancelled selection.
        TAusSteller aussteller;
        if (AusstellerEdit().NewRecord(aussteller, QStringLiteral("Neuer Aussteller")))
            return aussteller.ID;
    }
    return -1;
}

void TFAusstellerWahl::FormShow()
{
    // The call names TFVSQLDLG and so passes over any FormShow of TFPickWindow. The fields are
    // emptied before the search, so each showing starts with the result for two empty prefixes and
    // not with the last search.
    TFVSQLDLG::FormShow();
    ENachname->clear();
    Eort->clear();
    ENachname->setFocus();
    lNotFound->hide();
    Rows->Clear();
    grid->show();
    BtnSuchClick();
    ShowDetails();
}

void TFAusstellerWahl::showEvent(QShowEvent *event)
{
    // A sizeable border, unlike the base dialog's fixed one.
    QDialog::showEvent(event);
}

void TFAusstellerWahl::OKButtonClick()
{
    // The base class's OK action is deliberately not called: Enter searches and the window stays
    // open.
    BtnSuchClick();
}

void TFAusstellerWahl::BtnSuchClick()
{
    // The selection stays on its row, as far as the new result reaches.
    std::unique_ptr<TRowReader> rows = SucheAussteller(Optionen.DB(), ENachname->text(), Eort->text());
    BeginResult(Rows->RowCount());
    if (!rows) {
        MsgFehler(Optionen.DB().LastError);
    } else {
        try {
            // The columns are looked up once; the rows go into the grid as they are read.
            const int nachname = rows->Column(QStringLiteral("Nachname"));
            const int vorname = rows->Column(QStringLiteral("Vorname"));
            const int plz = rows->Column(QStringLiteral("Plz"));
            const int ort = rows->Column(QStringLiteral("ort"));
            const int strasse = rows->Column(QStringLiteral("Strasse"));
            const int hausnummer = rows->Column(QStringLiteral("Hausnummer"));
            const int land = rows->Column(QStringLiteral("Land"));
            const int verein = rows->Column(QStringLiteral("Verein"));
            const int key = rows->Column(QStringLiteral("AusstellerID"));
            const QLatin1StringView komma(", ");
            const QLatin1StringView blank(" ");
            while (rows->Next()) {
                Rows->AppendCell(*rows, nachname, komma, vorname, true);
                Rows->AppendCell(*rows, plz, blank, ort, false);
                Rows->AppendCell(*rows, strasse, blank, hausnummer, false);
                Rows->AppendCell(*rows, land);
                Rows->AppendCell(*rows, verein);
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

void TFAusstellerWahl::ShowRowDetails(int row)
{
    // A negative row means that nothing is selected; picture, frame and memo then disappear
    // together, so no details of an earlier row stay visible.
    const bool selected = row >= 0;
    gDetails->setVisible(selected);
    sDetails->setVisible(selected);
    mDetails->setVisible(selected);
    if (!selected)
        return;
    QStringList lines;
    for (int column = 0; column < 5; ++column)
        lines << Rows->Text(row, column);
    SetMemoText(mDetails, lines.join(QStringLiteral("\r\n")));
}

QString TFAusstellerWahl::NothingSelectedText() const
{
    return QStringLiteral("Bitte wählen Sie erst einen Aussteller");
}

void TFAusstellerWahl::btn_uebernehmenClick()
{
    CloseWithSelected(1);
}

void TFAusstellerWahl::NeuButtonClick()
{
    // Only closes the window with choice 3; Execute does the rest. No selected row is needed,
    // unlike for taking over or changing.
    CloseWith(3);
}

void TFAusstellerWahl::btn_aendernClick()
{
    if (!CheckSelected())
        return;
    TAusSteller aussteller;
    if (!aussteller.Load(SelectedKey)) {
        MsgFehler(QStringLiteral("Fehler beim Laden des Ausstellers:\r\n") + aussteller.LastError);
        return;
    }
    // The window stays open and searches again with the typed prefixes, so the list shows the
    // changed data. An exhibitor whose new surname no longer fits the prefix drops out of the
    // result.
    if (AusstellerEdit().EditRecord(aussteller, QStringLiteral("Aussteller ändern")))
        BtnSuchClick();
}
