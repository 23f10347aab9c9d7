/*
 * Edits one cat registration: the cage numbers for two days, the ticked classes and the cat
 * itself. OK hands the values to the record in SqlObj without saving it. Another cat chosen with
 * F4 waits in m_andereKatze and is shown from there, and BeforeSave moves it into the
 * registration; cancelling therefore leaves the registration's cat as it was. The class check
 * boxes are built in showEvent, after the first load, so FillKlassen loads the fields once more to
 * set the ticks.
 */
#include "dialogs/ftiermeldungedit.h"

#include "base/inifile.h"
#include "base/textfunctions.h"
#include "controls/anchors.h"
#include "controls/buttonpictures.h"
#include "controls/checklistview.h"
#include "controls/dialogkeys.h"
#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "controls/orvaneimagebutton.h"
#include "controls/panel.h"
#include "dialogs/ausklassenfield.h"
#include "dialogs/dialogparts.h"
#include "dialogs/ftieredit.h"
#include "dialogs/ftierwahl.h"
#include "forms/f_msgdlg.h"
#include "forms/sqlstringfield.h"
#include "records/ausklassenliste.h"
#include "records/optionen.h"
#include "records/tiermeldung.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTextEdit>

#include <map>
#include <vector>

// TierWahl and TierEdit are not set here. The owner has to assign both before F4 or F5 is used,
// because calling an empty std::function throws.
TFTierMeldungEdit::TFTierMeldungEdit(QWidget *parent) : TFVSQLDLG(parent)
{
    setObjectName(QStringLiteral("FTierMeldungEdit"));
    resize(497, 392);
    PlaceButtons(267, 382);

    Panel3 = new TPanel(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(8, 8, 481, 193);
    lDetails = MakeFrameShape(Panel3, QStringLiteral("lDetails"), QRect(15, 17, 287, 157));
    // The memo is one pixel smaller than the frame shape on each side (16, 18, 285 x 155 inside
    // 15, 17, 287 x 157), so the border stays visible around it.
    MemoTier = MakeDetailsMemo(Panel3, QStringLiteral("MemoTier"), QRect(16, 18, 285, 155), 13);
    gDetails = MakeTitlePicture(Panel3, QStringLiteral("gDetails"), QStringLiteral("Details"), QPoint(312, 14));
    // "a" belongs to Abbrechen: the picture shows no underline (see MarkAccessKeyOwners); F4 is its key.
    btn_andereKAtze = MakeImageButton(Panel3, QStringLiteral("btn_andereKAtze"), QStringLiteral("F4 &andere Katze"),
                                      QRect(323, 116, 148, 25), QStringLiteral("a"));
    ButtonKatzeKorrigieren =
        MakeImageButton(Panel3, QStringLiteral("ButtonKatzeKorrigieren"), QStringLiteral("F5 Korrigieren"),
                        QRect(323, 148, 148, 25), QStringLiteral("B"));
    SetAnchors(btn_andereKAtze, Qt::RightEdge | Qt::TopEdge);
    SetAnchors(ButtonKatzeKorrigieren, Qt::RightEdge | Qt::TopEdge);
    connect(btn_andereKAtze, &TOrvaneImageButton::clicked, this, &TFTierMeldungEdit::andere_KatzeClick);
    connect(ButtonKatzeKorrigieren, &TOrvaneImageButton::clicked, this,
            &TFTierMeldungEdit::ButtonKatzeKorrigierenClick);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 207, 481, 140);
    EKaefigNummerSa = new TOrvane2DEdit(Panel1);
    EKaefigNummerSa->setObjectName(QStringLiteral("EKaefigNummerSa"));
    EKaefigNummerSa->setGeometry(100, 26, 54, 22);
    EKaefigNummerSo = new TOrvane2DEdit(Panel1);
    EKaefigNummerSo->setObjectName(QStringLiteral("EKaefigNummerSo"));
    EKaefigNummerSo->setGeometry(174, 26, 54, 22);
    AusKl = new TCheckListView(Panel1);
    AusKl->setObjectName(QStringLiteral("AusKl"));
    AusKl->setGeometry(10, 75, 460, 51);
    AusKl->setFont(PixelFont(QStringLiteral("Verdana"), 13));
    QPalette palette = AusKl->palette();
    palette.setColor(QPalette::Base, QColor(254, 253, 245));
    palette.setColor(QPalette::Window, QColor(254, 253, 245));
    AusKl->setPalette(palette);
    // The labels come after the edits and the list because each call takes its control as an
    // argument, and those pointers are unset until the controls are created.
    MakeFieldLabel(Panel1, QStringLiteral("Label1"), QStringLiteral("Käfignummer &Samstag"), EKaefigNummerSa,
                   QPoint(10, 10));
    // "o" is OK's and "s" Samstag's: Sonntag and the classes take letters of their own.
    MakeFieldLabel(Panel1, QStringLiteral("Label2"), QStringLiteral("So&nntag"), EKaefigNummerSo, QPoint(174, 10));
    MakeFieldLabel(Panel1, QStringLiteral("Label3"), QStringLiteral("Ausstellungs&klassen"), AusKl, QPoint(10, 59));
    EKaefigNummerSo->setToolTip(QStringLiteral("+ übernimmt die Käfignummer vom Samstag"));
    SetAnchors(Panel3, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    SetAnchors(Panel1, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    SetAnchors(AusKl, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    AddMenuEntry(this, PopupMenu1, QStringLiteral("andereKatze1"), QStringLiteral("andere Katze"),
                 QKeySequence(Qt::Key_F4), [this] { andere_KatzeClick(); });
    AddMenuEntry(this, PopupMenu1, QStringLiteral("Katzekorrigieren1"), QStringLiteral("Katze korrigieren"),
                 QKeySequence(Qt::Key_F5), [this] { ButtonKatzeKorrigierenClick(); });
    // Qt emits customContextMenuRequested only under this policy. The position arrives in the
    // dialog's own coordinates, while popup expects screen coordinates, hence mapToGlobal.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(mapToGlobal(pos)); });

    // Each call places its second widget right after the first, so the chain has to be built from
    // front to back. FillKlassen later inserts the class check boxes between the Sunday field and
    // OK.
    setTabOrder(EKaefigNummerSa, EKaefigNummerSo);
    setTabOrder(EKaefigNummerSo, AusKl);
    setTabOrder(AusKl, OkButton);
    setTabOrder(OkButton, CancelButton);
    setTabOrder(CancelButton, btn_andereKAtze);
    setTabOrder(btn_andereKAtze, ButtonKatzeKorrigieren);

    // This minimum is larger than the 497 x 392 the controls are placed for; the anchors stretch
    // the panels and the class list once it takes effect. FormShow also uses it as the lower limit
    // for a stored size.
    MinTrackWidth = 525;
    MinTrackHeight = 626;
    setSizeGripEnabled(true);
}

// Defined here because unique_ptr needs the complete TTier to delete it, and the header only
// declares that class.
TFTierMeldungEdit::~TFTierMeldungEdit() = default;

// Gives null when no record is bound or when it is of another type, so callers test the result.
TTierMeldung *TFTierMeldungEdit::CurrentTierMeldung() const
{
    return dynamic_cast<TTierMeldung *>(SqlObj);
}

// The pointer is only borrowed. It goes stale when m_andereKatze is replaced, so fetch it again
// after a new choice instead of keeping it.
TTier *TFTierMeldungEdit::ShownTier() const
{
    if (m_andereKatze)
        return m_andereKatze.get();
    TTierMeldung *tm = CurrentTierMeldung();
    return tm ? &tm->Tier() : nullptr;
}

void TFTierMeldungEdit::CreateFields()
{
    SaveOnOk = false;
    // Drops a cat left over from a run that ended without BeforeSave; otherwise ShownTier would
    // show it for the next registration.
    m_andereKatze.reset();
    FieldList.push_back(std::make_unique<TSQLstringfield>(EKaefigNummerSa, 50, QStringLiteral("KaefignrSa"),
                                                          QStringLiteral("Käfignummer Samstag"), true));
    FieldList.push_back(std::make_unique<TSQLstringfield>(EKaefigNummerSo, 50, QStringLiteral("KaefignrSo"),
                                                          QStringLiteral("Käfignummer Sonntag"), true));
    // The class adapter works on the registration itself, not on a named column, so it is added
    // only when the record really is one.
    if (TTierMeldung *tm = CurrentTierMeldung())
        FieldList.push_back(std::make_unique<TAusklassenField>(AusKl, *tm));
}

void TFTierMeldungEdit::LoadFields(TSqlObj &record)
{
    // The base load has to come first: it fills in the stored numbers that are then cleared by
    // day. With KaefignrSo "12" and Sonntag "N" the Sunday field ends up empty. Any value other
    // than exactly "J", an empty one included, counts as not shown that day.
    TFVSQLDLG::LoadFields(record);
    if (record.GetValue(QStringLiteral("Samstag")) != QLatin1String("J"))
        EKaefigNummerSa->clear();
    if (record.GetValue(QStringLiteral("Sonntag")) != QLatin1String("J"))
        EKaefigNummerSo->clear();
}

bool TFTierMeldungEdit::CheckFields()
{
    if (!TFVSQLDLG::CheckFields())
        return false;
    // Joining both texts tests them in one step: "" and "7" give "7" and pass, while two fields
    // holding only blanks trim to nothing and are refused.
    if ((EKaefigNummerSa->text() + EKaefigNummerSo->text()).trimmed().isEmpty()) {
        MsgFehler(QStringLiteral("Bitte geben Sie mindestens eine Käfignummer für einen Ausstellungstag an!"));
        EKaefigNummerSa->setFocus();
        return false;
    }
    return true;
}

void TFTierMeldungEdit::BeforeSave(TSqlObj &record)
{
    // The flags are derived from the entered text, so they agree with what LoadFields expects next
    // time: Saturday "12" and a blank Sunday give "J" and "N".
    record.SetValue(QStringLiteral("Samstag"),
                    EKaefigNummerSa->text().trimmed().isEmpty() ? QStringLiteral("N") : QStringLiteral("J"));
    record.SetValue(QStringLiteral("Sonntag"),
                    EKaefigNummerSo->text().trimmed().isEmpty() ? QStringLiteral("N") : QStringLiteral("J"));
    if (m_andereKatze) {
        // The move empties m_andereKatze and passes ownership to the registration; from then on
        // ShownTier returns the registration's own cat.
        if (TTierMeldung *tm = CurrentTierMeldung())
            tm->SetTier(std::move(m_andereKatze));
    }
}

void TFTierMeldungEdit::FormShow()
{
    // A sizeable dialog: it opens at the size it was last closed with.
    const TIniFile ini = Optionen.OpenIni();
    // -1 stands for "nothing stored". The size is used only when both values are positive, and
    // each is raised to the minimum: a stored 400 x 700 opens as 525 x 700.
    const int storedWidth = ini.ReadInteger(SectionName(), QStringLiteral("Width"), -1);
    const int storedHeight = ini.ReadInteger(SectionName(), QStringLiteral("Height"), -1);
    if (storedWidth > 0 && storedHeight > 0)
        resize(std::max(storedWidth, MinTrackWidth), std::max(storedHeight, MinTrackHeight));
    TFVSQLDLG::FormShow();
    TierAnzeigen();
    MarkAccessKeyOwners(this);
    // Set last, so that it overrides any focus the base show has given.
    EKaefigNummerSa->setFocus();
}

void TFTierMeldungEdit::FormClose()
{
    SaveWindowPlacement(true);
}

void TFTierMeldungEdit::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    // "+" in the empty Sunday field takes Saturday's cage number: one key for the
    // usual case, and never a silent prefill for a cat shown on Saturday only.
    if (key == Qt::Key_Plus && focusWidget() == EKaefigNummerSo && EKaefigNummerSo->text().isEmpty() &&
        !EKaefigNummerSa->text().trimmed().isEmpty()) {
        EKaefigNummerSo->setText(EKaefigNummerSa->text().trimmed());
        // The key comes by reference; zero marks it as used up, and the return skips the base
        // handling. In other cases, such as a Sunday field that already has text, the plus goes on
        // to the base dialog.
        key = 0;
        return;
    }
    TFVSQLDLG::FormKeyDown(key, shift);
}

void TFTierMeldungEdit::showEvent(QShowEvent *event)
{
    // A sizeable border, unlike the base dialog's fixed one.
    QDialog::showEvent(event);
    // The class list is laid out for the width it has on screen, which the minimum size and the anchors give it
    // only now.
    FillKlassen();
}

void TFTierMeldungEdit::TierAnzeigen()
{
    const TTier *tier = ShownTier();
    QString text;
    if (tier) {
        try {
            text = tier->Beschreibung();
        } catch (const EConvertError &) {
            // A cat without a readable birth date is described by its name.
            text = tier->NameTitel();
        }
    }
    // Also reached with no cat at all; the empty text then clears what the memo showed before.
    SetMemoText(MemoTier, text);
}

// Works in three passes: create the items and measure them, turn the column widths into left
// edges, then move each item to its place. The left edge of a column is unknown until all items to
// its left are measured.
void TFTierMeldungEdit::FillKlassen()
{
    // Without this a second show of the dialog would add every class again.
    AusKl->Clear();
    const TAusKlassenListe &klassen = Optionen.AusKlassen();
    // Every sheet column in use gets the width of its longest caption, so
    // that no class is cut off or out of sight; the dialog grows to show them.
    struct TPlace
    {
        QCheckBox *item;
        int spalte;
        int zeile;
    };
    std::vector<TPlace> places;
    std::map<int, int> columnWidths;
    for (int i = 0; i < klassen.Count(); ++i) {
        const TAusKlasse &klasse = klassen.Items(i);
        int spalte = 1;
        int zeile = 1;
        try {
            // Zero and negative places are raised to 1. If only the row cannot be read, the column
            // read before it is kept and the row stays 1.
            spalte = std::max(1, klasse.Spalte());
            zeile = std::max(1, klasse.Zeile());
        } catch (const EConvertError &) {
            // A class without a place on the sheet goes to the first place.
        }
        QCheckBox *item = AusKl->AddItem(klasse.Bez(), klasse.ID, QPoint(0, 0));
        // Enter on a class confirms the dialog.
        SetControlTag(item, 1);
        places.push_back({item, spalte, zeile});
        // A column seen for the first time starts at 0, so its first item sets the width. Items 90
        // and 120 wide give 136, with 16 pixels as the gap to the next column.
        columnWidths[spalte] = std::max(columnWidths[spalte], item->width() + 16);
    }
    std::map<int, int> columnLeft;
    int left = 8;
    // The map runs in ascending column order and holds only columns in use, so gaps close up:
    // columns 1 and 3, 136 and 100 wide, start at 8 and 144, and left ends at 244.
    for (const auto &[spalte, width] : columnWidths) {
        columnLeft[spalte] = left;
        left += width;
    }
    QWidget *previous = EKaefigNummerSo;
    for (const TPlace &place : places) {
        // Rows are 18 pixels apart and start at 2: row 1 lies at 2, row 2 at 20.
        AusKl->MoveItem(place.item, QPoint(columnLeft[place.spalte], place.zeile * 18 - 16));
        setTabOrder(previous, place.item);
        previous = place.item;
    }
    setTabOrder(previous, OkButton);
    // The width still needed, with a margin of 8 on the right: left 244 and an area of 200 give
    // 52.
    const int missing = left + 8 - AusKl->ItemAreaWidth();
    if (missing > 0) {
        const QScreen *screen = this->screen();
        const int available = screen ? screen->availableGeometry().width() : width() + missing;
        // Grows by the missing width, but not beyond the screen, and the inner max keeps a dialog
        // already wider than the screen from shrinking. At width 525 with 600 missing on a screen
        // of 1024, the result is 1024.
        resize(std::min(width() + missing, std::max(available, width())), height());
    }
    // The first load of the run happened before the items existed.
    if (SqlObj)
        LoadFields(*SqlObj);
}

void TFTierMeldungEdit::andere_KatzeClick()
{
    TTierMeldung *tm = CurrentTierMeldung();
    if (!tm || !tm->Aussteller())
        return;
    std::unique_ptr<TTier> tier = TierWahl().Execute(*tm->Aussteller());
    if (!tier)
        return;
    // An earlier choice is deleted here. A cancelled selection has returned before this line and
    // leaves that choice in place.
    m_andereKatze = std::move(tier);
    TierAnzeigen();
}

void TFTierMeldungEdit::ButtonKatzeKorrigierenClick()
{
    // The correction works directly on the shown cat and is saved by its own dialog, so cancelling
    // this dialog afterwards does not take it back.
    TTier *tier = ShownTier();
    if (tier && TierEdit().EditRecord(*tier, QStringLiteral("Katze korrigieren ....")))
        TierAnzeigen();
}
