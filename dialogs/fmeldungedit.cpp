/*
 * Edits one show registration: its exhibitor, the cats entered for it, the cage counts and the
 * fee. Execute lends the caller's record to the dialog through Meldung, and the button handlers
 * change that record directly, then redraw through ShowAussteller or RefreshKatzen. The three
 * edits are copied into the record when OK is pressed, and OKButtonClick saves before it lets the
 * dialog close. Unsaved changes are noticed by comparing a text snapshot from FormShow with the
 * state at closing. Outside Execute, Meldung is null and the handlers do nothing to a record.
 */
#include "dialogs/fmeldungedit.h"

#include "base/textfunctions.h"
#include "controls/anchors.h"
#include "controls/buttonpictures.h"
#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "controls/orvaneimagebutton.h"
#include "controls/panel.h"
#include "dialogs/dialogparts.h"
#include "dialogs/fausstelleredit.h"
#include "dialogs/fausstellerwahl.h"
#include "dialogs/ftiermeldungedit.h"
#include "dialogs/ftierwahl.h"
#include "forms/f_msgdlg.h"
#include "forms/sqlcurrfield.h"
#include "forms/sqldoublefield.h"
#include "forms/sqlintegerfield.h"
#include "records/meldung.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QTextEdit>

TFMeldungEdit::TFMeldungEdit(QWidget *parent) : TFVSQLDLG(parent)
{
    setObjectName(QStringLiteral("FMeldungEdit"));
    resize(625, 667);
    PlaceButtons(395, 508);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 609, 146);
    sDetails = MakeFrameShape(Panel1, QStringLiteral("sDetails"), QRect(15, 13, 287, 123));
    MemoAusSteller = MakeDetailsMemo(Panel1, QStringLiteral("MemoAusSteller"), QRect(16, 14, 285, 121), 13);
    MakeTitlePicture(Panel1, QStringLiteral("Image3"), QStringLiteral("Aussteller"), QPoint(490, 8));
    // "a" belongs to Abbrechen: the picture shows no underline (see MarkAccessKeyOwners); F4 is its key.
    ButtonAndererAussteller =
        MakeImageButton(Panel1, QStringLiteral("ButtonAndererAussteller"), QStringLiteral("F4 &anderer Aussteller"),
                        QRect(383, 78, 214, 25), QStringLiteral("a"));
    ButtonAusstellerKorrigieren =
        MakeImageButton(Panel1, QStringLiteral("ButtonAusstellerKorrigieren"),
                        QStringLiteral("F5 Aussteller korrigieren"), QRect(383, 110, 214, 25), QString());
    connect(ButtonAndererAussteller, &TOrvaneImageButton::clicked, this, &TFMeldungEdit::ButtonAndererAusstellerClick);
    connect(ButtonAusstellerKorrigieren, &TOrvaneImageButton::clicked, this,
            &TFMeldungEdit::ButtonAusstellerKorrigierenClick);

    Panel3 = new TPanel(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(8, 163, 609, 386);
    MakeTitlePicture(Panel3, QStringLiteral("Image1"), QStringLiteral("gemeldete Katzen"), QPoint(9, 8));
    Shape2 = MakeFrameShape(Panel3, QStringLiteral("Shape2"), QRect(8, 35, 593, 160));
    grid = MakeStringGrid(Panel3, QStringLiteral("grid"), QRect(9, 36, 591, 158), 20);
    // The lambda takes just the new current row from the signal's arguments. That row is -1 when
    // the grid loses its current cell, which ShowKatze ignores.
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row) { ShowKatze(row); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { ButtonMeldungAendernClick(); });
    lNothing = new QLabel(QStringLiteral("noch keine Katze gemeldet"), Panel3);
    lNothing->setObjectName(QStringLiteral("lNothing"));
    lNothing->setFont(PixelFont(QStringLiteral("Verdana"), 13, true));
    lNothing->setStyleSheet(QStringLiteral("color: rgb(182, 85, 14); background: transparent;"));
    lNothing->setGeometry(16, 44, 400, 20);
    lDetails = MakeFrameShape(Panel3, QStringLiteral("lDetails"), QRect(15, 213, 287, 157));
    MemoKatze = MakeDetailsMemo(Panel3, QStringLiteral("MemoKatze"), QRect(16, 214, 285, 155), 13);
    gDetails = MakeTitlePicture(Panel3, QStringLiteral("gDetails"), QStringLiteral("Details"), QPoint(312, 210));
    ButtonKatzeHinzufuegen =
        MakeImageButton(Panel3, QStringLiteral("ButtonKatzeHinzufuegen"), QStringLiteral("F7 Katze &hinzufügen"),
                        QRect(452, 280, 148, 25), QStringLiteral("h"));
    ButtonMeldungAendern =
        MakeImageButton(Panel3, QStringLiteral("ButtonMeldungAendern"), QStringLiteral("F9 Meldung än&dern"),
                        QRect(452, 312, 148, 25), QStringLiteral("d"));
    ButtonKatzeEntfernen =
        MakeImageButton(Panel3, QStringLiteral("ButtonKatzeEntfernen"), QStringLiteral("F6 &Katze entfernen"),
                        QRect(452, 344, 148, 25), QStringLiteral("K"));
    connect(ButtonKatzeHinzufuegen, &TOrvaneImageButton::clicked, this, &TFMeldungEdit::ButtonKatzeHinzufuegenClick);
    connect(ButtonMeldungAendern, &TOrvaneImageButton::clicked, this, &TFMeldungEdit::ButtonMeldungAendernClick);
    connect(ButtonKatzeEntfernen, &TOrvaneImageButton::clicked, this, &TFMeldungEdit::ButtonKatzeEntfernenClick);

    Panel2 = new TPanel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(8, 560, 609, 57);
    EditEinzelKaefig = new TOrvane2DEdit(Panel2);
    EditEinzelKaefig->setObjectName(QStringLiteral("EditEinzelKaefig"));
    EditEinzelKaefig->setGeometry(16, 26, 120, 22);
    EditDoppelKaefig = new TOrvane2DEdit(Panel2);
    EditDoppelKaefig->setObjectName(QStringLiteral("EditDoppelKaefig"));
    EditDoppelKaefig->setGeometry(180, 26, 120, 22);
    EditPreis = new TOrvane2DEdit(Panel2);
    EditPreis->setObjectName(QStringLiteral("EditPreis"));
    EditPreis->setGeometry(344, 26, 120, 22);
    EditPreis->setAlignment(Qt::AlignRight);
    MakeFieldLabel(Panel2, QStringLiteral("Label1"), QStringLiteral("Anzahl &Einzelkäfige"), EditEinzelKaefig,
                   QPoint(16, 8));
    MakeFieldLabel(Panel2, QStringLiteral("Label2"), QStringLiteral("Anzahl &Doppelkäfige"), EditDoppelKaefig,
                   QPoint(180, 8));
    MakeFieldLabel(Panel2, QStringLiteral("Label3"), QStringLiteral("&Preis"), EditPreis, QPoint(344, 8));

    SetAnchors(Panel1, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    SetAnchors(Panel3, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each entry carries the function key named in the caption of the matching button and calls
    // the same handler, so button, menu and key behave alike. A key changed here has to be changed
    // in the button caption too.
    AddMenuEntry(this, PopupMenu1, QStringLiteral("andererAussteller1"), QStringLiteral("anderer Aussteller"),
                 QKeySequence(Qt::Key_F4), [this] { ButtonAndererAusstellerClick(); });
    AddMenuEntry(this, PopupMenu1, QStringLiteral("Ausstellerkorrigieren1"), QStringLiteral("Aussteller korrigieren"),
                 QKeySequence(Qt::Key_F5), [this] { ButtonAusstellerKorrigierenClick(); });
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    AddMenuEntry(this, PopupMenu1, QStringLiteral("Katzeentfernen1"), QStringLiteral("Katze entfernen"),
                 QKeySequence(Qt::Key_F6), [this] { ButtonKatzeEntfernenClick(); });
    AddMenuEntry(this, PopupMenu1, QStringLiteral("Katzehinzufgen1"), QStringLiteral("Katze hinzufügen"),
                 QKeySequence(Qt::Key_F7), [this] { ButtonKatzeHinzufuegenClick(); });
    AddMenuEntry(this, PopupMenu1, QStringLiteral("Katzekorrigieren1"), QStringLiteral("Katze korrigieren"),
                 QKeySequence(Qt::Key_F9), [this] { ButtonMeldungAendernClick(); });
    // The request position is relative to the widget that sent it, so each connection captures its
    // own target for the conversion to screen coordinates.
    for (QWidget *target : std::initializer_list<QWidget *>{this, grid}) {
        target->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(target, &QWidget::customContextMenuRequested, this,
                [this, target](const QPoint &pos) { PopupMenu1->popup(target->mapToGlobal(pos)); });
    }

    // Each call places its second widget right after its first, so the calls form one chain and
    // have to stay in this order. It starts at the grid and ends with the two exhibitor buttons.
    setTabOrder(grid, ButtonKatzeHinzufuegen);
    setTabOrder(ButtonKatzeHinzufuegen, ButtonMeldungAendern);
    setTabOrder(ButtonMeldungAendern, ButtonKatzeEntfernen);
    setTabOrder(ButtonKatzeEntfernen, EditEinzelKaefig);
    setTabOrder(EditEinzelKaefig, EditDoppelKaefig);
    setTabOrder(EditDoppelKaefig, EditPreis);
    setTabOrder(EditPreis, OkButton);
    setTabOrder(OkButton, CancelButton);
    setTabOrder(CancelButton, ButtonAndererAussteller);
    setTabOrder(ButtonAndererAussteller, ButtonAusstellerKorrigieren);
}

// Works on the caller's object, not on a copy: cats added, removed or edited are already changed
// in meldung before OK. After a false return it can therefore still hold changes that were not
// saved.
bool TFMeldungEdit::Execute(TMeldung &meldung)
{
    // Set before anything is shown, because ShowAussteller, the grid and the handlers read the
    // record through this pointer. The dialog does not own it.
    Meldung = &meldung;
    ShowAussteller();
    // A negative ID marks a record that is not stored yet and selects the title for a new
    // registration.
    const bool saved =
        EditRecord(meldung, meldung.ID < 0 ? QStringLiteral("Neue Meldung") : QStringLiteral("Meldung ändern"));
    // Cleared before the grid is emptied, so a row change reported by setRowCount finds no record
    // and ShowKatze returns at once.
    Meldung = nullptr;
    grid->setRowCount(0);
    return saved;
}

void TFMeldungEdit::CreateFields()
{
    // OK saves the registration itself while the dialog is still open (see OKButtonClick).
    SaveOnOk = false;
    // Each field ties an edit to the column named in its third argument. OKButtonClick later walks
    // FieldList in this order to write the edits into the record.
    FieldList.push_back(std::make_unique<TSQLIntegerfield>(EditEinzelKaefig, 255, QStringLiteral("Einzelkaefige"),
                                                           QStringLiteral("Anzahl Einzelkäfige"), false));
    FieldList.push_back(std::make_unique<TSQLIntegerfield>(EditDoppelKaefig, 255, QStringLiteral("Doppelkaefige"),
                                                           QStringLiteral("Anzahl Doppelkäfige"), false));
    FieldList.push_back(
        std::make_unique<TSQLDoublefield>(EditPreis, 255, QStringLiteral("Preis"), QStringLiteral("Preis"), false));
}

// Checks the fields, copies them into the record, rounds the fee and saves. Each failure returns
// before the base class is called. Values already copied into the record stay there, and the next
// OK writes them again from the edits.
void TFMeldungEdit::OKButtonClick()
{
    if (!Meldung || !CheckFields())
        return;
    // Saved here, before the dialog closes: a failed save keeps everything the
    // user entered on screen, and the transaction of the save makes OK safe to
    // try again.
    try {
        for (const auto &field : FieldList)
            field->savevalue(*Meldung);
        // Has to run after the loop, since it replaces the Preis that the field has just written,
        // and before Save, so that the rounded amount is what gets stored.
        BeforeSave(*Meldung);
        if (!Meldung->Save()) {
            MsgFehler(QStringLiteral("Fehler beim Speichern:\r\n") + Meldung->LastError);
            return;
        }
    } catch (const EConvertError &e) {
        MsgFehler(QStringLiteral("Fehler beim Speichern:\r\n") + e.Message());
        return;
    } catch (const EFeldNichtGefunden &e) {
        MsgFehler(e.Message());
        return;
    }
    // Reached only after a successful Save.
    TFVSQLDLG::OKButtonClick();
}

void TFMeldungEdit::BeforeSave(TSqlObj &record)
{
    // The stored fee is the amount shown, to the cent: the edit shows the rounded amount that is stored
    // (45,555 becomes 45,56 on screen and 45.56 in the database).
    double amount = 0;
    // A text that cannot be read as an amount leaves both the edit and the record as they are.
    if (!ReadAmount(EditPreis->text(), amount))
        return;
    const QString stored = AufCentGerundet(EditPreis->text());
    // stored keeps its decimal point for the record. replace changes the string it is called on,
    // so a copy gets the comma for the screen: 45.56 is shown as 45,56.
    EditPreis->setText(QString(stored).replace(QLatin1Char('.'), QLatin1Char(',')));
    record.SetValue(QStringLiteral("Preis"), stored);
}

void TFMeldungEdit::FormShow()
{
    TFVSQLDLG::FormShow();
    InitGrid();
    RefreshKatzen();
    MarkAccessKeyOwners(this);
    // Taken last, so that what the steps above put into the dialog counts as the starting state
    // and not as a change by the user.
    m_geladen = Zustand();
}

// Puts everything the closing question has to notice into one string: the exhibitor's ID, the
// three edits, and for each cat its ID, days, cage numbers and classes. Equal strings mean nothing
// to lose. Corrected exhibitor data with the same ID does not count as a change;
// ButtonAusstellerKorrigierenClick saves that itself. A new editable value has to be added here,
// or closing drops it without asking.
QString TFMeldungEdit::Zustand() const
{
    if (!Meldung)
        return QString();
    QStringList parts{QString::number(Meldung->Aussteller().ID), EditEinzelKaefig->text(), EditDoppelKaefig->text(),
                      EditPreis->text()};
    for (const auto &tm : Meldung->TierMeldungen) {
        // Classes are joined in list order, so 1 and 3 give "1,3", and the same classes in another
        // order count as a change.
        QStringList klassen;
        for (const int klasse : tm->Klassen)
            klassen << QString::number(klasse);
        parts << QString::number(tm->Tier().ID) << tm->GetValue(QStringLiteral("Samstag"))
              << tm->GetValue(QStringLiteral("Sonntag")) << tm->GetValue(QStringLiteral("KaefigNrSa"))
              << tm->GetValue(QStringLiteral("KaefigNrSo")) << klassen.join(QLatin1Char(','));
    }
    // The control character keeps neighbouring values apart: without it, cage counts 1 and 12
    // would look the same as 11 and 2.
    return parts.join(QChar(0x1f));
}

void TFMeldungEdit::closeEvent(QCloseEvent *event)
{
    // Escape, Abbrechen and the close box would drop every cat added or
    // removed and every class changed since the dialog opened: ask first.
    if (!Confirmed && isVisible() && Meldung && Zustand() != m_geladen &&
        !MsgFrage(QStringLiteral("Änderungen verwerfen?"))) {
        event->ignore();
        return;
    }
    TFVSQLDLG::closeEvent(event);
}

void TFMeldungEdit::ShowAussteller()
{
    SetMemoText(MemoAusSteller, Meldung ? Meldung->Aussteller().Adresse() : QString());
}

// Sets up the columns and fills the grid. RefreshKatzen hides the grid when there are no cats, so
// it is shown again here before it gets the focus; the call at the end hides it once more if the
// list is empty.
void TFMeldungEdit::InitGrid()
{
    grid->show();
    grid->setRowCount(0);
    SetGridColumns(grid,
                   {QStringLiteral("Katze"), QStringLiteral("Käfig Sa"), QStringLiteral("Käfig So"),
                    QStringLiteral("Rasse"), QStringLiteral("Ausstellungsklassen")},
                   {200, 60, 60, 150, 250});
    grid->setFocus();
    RefreshKatzen();
}

// Writes one row per cat, with cat i in row i. For an empty list or no record it returns false and
// leaves the old rows alone; RefreshKatzen removes them.
bool TFMeldungEdit::FillKatzen()
{
    if (!Meldung || Meldung->TierMeldungen.empty())
        return false;
    const int n = int(Meldung->TierMeldungen.size());
    grid->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        const TTierMeldung &tm = Meldung->Items(i);
        SetCellText(grid, i, 0, tm.Tier().NameTitel());
        SetCellText(grid, i, 1, tm.GetValue(QStringLiteral("KaefigNrSa")));
        SetCellText(grid, i, 2, tm.GetValue(QStringLiteral("KaefigNrSo")));
        SetCellText(grid, i, 3, tm.Tier().GetValue(QStringLiteral("Rasse")));
        SetCellText(grid, i, 4, tm.KlassenText());
        // The tag is the cat's index in TierMeldungen, which SelectedTierMeldung uses to get from
        // the row back to the entry. It goes stale when the list changes, so a change to the list
        // must be followed by RefreshKatzen.
        SetRowTag(grid, i, i);
    }
    return true;
}

// Brings the grid, the details and the "noch keine Katze gemeldet" label in line with the list,
// keeping the selected row where possible.
void TFMeldungEdit::RefreshKatzen()
{
    // Read before FillKatzen, because shrinking the grid can move the current cell.
    int row = grid->currentRow();
    const bool any = FillKatzen();
    grid->setVisible(any);
    lNothing->setVisible(!any);
    Shape2->setVisible(any);
    if (any) {
        // Without a current row, -1 becomes 0. After the last of three cats is removed, row 2 is
        // limited to 1, the new last row.
        row = qBound(0, row, grid->rowCount() - 1);
        grid->setCurrentCell(row, 0);
        grid->selectRow(row);
        // Called directly because the grid reports only a change of the current cell. After a
        // removal or an edit the same row can stand for other data, and the details would stay
        // old.
        ShowKatze(row);
    } else {
        grid->setRowCount(0);
    }
    lDetails->setVisible(any);
    gDetails->setVisible(any);
    MemoKatze->setVisible(any);
}

// Takes the row as the index into TierMeldungen, which holds because FillKatzen keeps the list's
// order. The range check covers -1 and rows the list no longer has; the memo then keeps its text.
void TFMeldungEdit::ShowKatze(int row)
{
    if (!Meldung || row < 0 || row >= int(Meldung->TierMeldungen.size()))
        return;
    const TTier &tier = Meldung->Items(row).Tier();
    try {
        SetMemoText(MemoKatze, tier.Beschreibung());
    } catch (const EConvertError &) {
        // A cat without a readable birth date is described by its name.
        SetMemoText(MemoKatze, tier.NameTitel());
    }
}

// Returns the entry behind the current row, or nullptr when there is none. A hidden grid counts as
// no selection, since RefreshKatzen hides it when the list is empty. The entry stays owned by the
// list, so the pointer must not be used after its removal.
TTierMeldung *TFMeldungEdit::SelectedTierMeldung() const
{
    const int row = grid->currentRow();
    if (!Meldung || grid->isHidden() || row < 0 || row >= grid->rowCount())
        return nullptr;
    const int index = RowTag(grid, row);
    if (index < 0 || index >= int(Meldung->TierMeldungen.size()))
        return nullptr;
    return &Meldung->Items(index);
}

void TFMeldungEdit::ButtonAndererAusstellerClick()
{
    if (!Meldung)
        return;
    // A negative key means that no exhibitor was chosen, and the registration stays as it is.
    const int key = AusstellerWahl().Execute();
    if (key < 0)
        return;
    // An exhibitor has one registration per show: one who already has one keeps it.
    TAusSteller chosen;
    int other = -1;
    // Loaded into a separate object first, so the registration keeps its present exhibitor if
    // loading fails or the chosen one is turned down below.
    if (!chosen.Load(key)) {
        MsgFehler(QStringLiteral("Fehler beim Laden eines Ausstellers:\r\n") + chosen.LastError);
        return;
    }
    // The return value tells whether the lookup worked, while other tells what it found: 0 or more
    // is another registration of this exhibitor and ends the change.
    if (!Meldung->AndereMeldung(key, other)) {
        MsgFehler(QStringLiteral("Fehler beim Laden eines Ausstellers:\r\n") + Meldung->LastError);
        return;
    }
    if (other >= 0) {
        MsgFehler(DoppelteMeldungText(chosen));
        return;
    }
    // Loads into the existing object instead of replacing it, because cats added in this dialog
    // were created with a pointer to it. The list of cats is not touched.
    if (Meldung->Aussteller().Load(key))
        ShowAussteller();
    else
        MsgFehler(QStringLiteral("Fehler beim Laden eines Ausstellers:\r\n") + Meldung->Aussteller().LastError);
}

// Saves the exhibitor at once, independently of the registration's OK, so discarding the
// registration afterwards does not undo the correction.
void TFMeldungEdit::ButtonAusstellerKorrigierenClick()
{
    if (!Meldung)
        return;
    TAusSteller &aussteller = Meldung->Aussteller();
    if (!AusstellerEdit().EditRecord(aussteller, QStringLiteral("Aussteller korrigieren")))
        return;
    if (aussteller.Save())
        ShowAussteller();
    else
        MsgFehler(QStringLiteral("Fehler beim Speichern eines Ausstellers:\r\n") + aussteller.LastError);
}

void TFMeldungEdit::ButtonKatzeEntfernenClick()
{
    TTierMeldung *tm = SelectedTierMeldung();
    if (!tm) {
        MsgHinweis(QStringLiteral("Bitte wählen Sie eine Katze aus!"));
        return;
    }
    auto &list = Meldung->TierMeldungen;
    // tm has to be an entry of this list, because erase must not be given end(). The list owns its
    // entries, so erasing destroys this one and tm must not be used afterwards. Nothing is saved
    // here; that waits for OK.
    list.erase(std::find_if(list.begin(), list.end(), [tm](const auto &item) { return item.get() == tm; }));
    RefreshKatzen();
}

void TFMeldungEdit::ButtonKatzeHinzufuegenClick()
{
    if (!Meldung)
        return;
    std::unique_ptr<TTier> tier = TierWahl().Execute(Meldung->Aussteller());
    if (!tier)
        return;
    // The new entry gets the address of the registration's exhibitor and then takes over the
    // chosen cat. It belongs to this function until the entry dialog is confirmed; after a cancel
    // it is destroyed with its cat on return.
    auto tm = std::make_unique<TTierMeldung>(&Meldung->Aussteller());
    tm->SetTier(std::move(tier));
    // Moving the entry into the list hands over ownership, and from then on OK saves it with the
    // registration.
    if (TierMeldungEdit().NewRecord(*tm, QStringLiteral("Katze anmelden...")))
        Meldung->TierMeldungen.push_back(std::move(tm));
    RefreshKatzen();
}

void TFMeldungEdit::ButtonMeldungAendernClick()
{
    TTierMeldung *tm = SelectedTierMeldung();
    if (!tm) {
        MsgHinweis(QStringLiteral("Bitte wählen Sie eine Katze aus!"));
        return;
    }
    // The dialog edits the list's own entry, so a confirmed change only needs the rows redrawn,
    // and RefreshKatzen keeps the same cat selected.
    if (TierMeldungEdit().EditRecord(*tm, QStringLiteral("Anmeldung bearbeiten ...")))
        RefreshKatzen();
}
