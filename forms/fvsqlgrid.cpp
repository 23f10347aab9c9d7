/*
 * Lists the result of an SQL query in a modal window, where rows can be sorted, searched, edited
 * or chosen. Columns and query have to be set through AddColumn and SetSQL before Execute runs;
 * Init leaves this to the overridden init_columns and init_sql. Execute opens the sorted query,
 * fills the grid and waits in its own event loop until hideEvent ends it; the answer is ResultID.
 * The first field of the query is the row key. Search and preselection walk the open recordset and
 * take record n for grid row n - 1, so both must keep the same order.
 */
#include "forms/fvsqlgrid.h"

#include "forms/recordgrid.h"
#include "forms/resulttablemodel.h"

#include "records/optionen.h"
#include "base/textfunctions.h"
#include "controls/anchors.h"
#include "controls/buttonpictures.h"
#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "controls/orvaneimagebutton.h"
#include "controls/panel.h"
#include "data/recordset.h"
#include "data/zradotable.h"
#include "forms/f_msgdlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <cmath>
#include <cstdlib>


namespace {

// Group separators are refused on reading, so "1.234" is not taken for 1234; RowMatches then reads
// it as 1.234 with the C locale.
const QLocale &German()
{
    static const QLocale locale = [] {
        QLocale l(QLocale::German, QLocale::Germany);
        l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        return l;
    }();
    return locale;
}

/** A number pattern of the "#,##0.00" kind: decimals after the point, grouping when a comma is present. */
QString FormatNumber(double value, const QString &pattern)
{
    // With "#,##0.00" the value 1234.5 gets two decimals and grouping and becomes 1.234,50; with
    // "0.0#" it becomes 1234,5.
    const int point = pattern.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (point >= 0) {
        for (int i = point + 1;
             i < pattern.size() && (pattern[i] == QLatin1Char('0') || pattern[i] == QLatin1Char('#')); ++i)
            ++decimals;
    }
    QLocale locale(QLocale::German, QLocale::Germany);
    if (!pattern.left(point < 0 ? pattern.size() : point).contains(QLatin1Char(',')))
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, 'f', decimals);
    // Optional decimals ('#') drop trailing zeros.
    const int optional = point < 0 ? 0 : int(pattern.mid(point + 1).count(QLatin1Char('#')));
    // At most as many zeros go as the pattern has '#' decimals: with "0.0#" the value 2 is first
    // 2,00 and then 2,0.
    for (int i = 0; i < optional && text.endsWith(QLatin1Char('0')); ++i)
        text.chop(1);
    // Under "0.##" the value 3 shrinks from 3,00 to "3,", and the bare comma goes too.
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

/** Turns a date-time pattern written in the program's notation (mm month, nn minutes) into Qt's. */
QString QtDateTimePattern(const QString &pattern)
{
    // Example: "dd/mm/yyyy hh:nn" becomes "dd.MM.yyyy HH:mm". Letters are compared in lower case,
    // and a run of equal letters is handled as one token.
    QString out;
    bool afterHour = false;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toLower();
        int run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == c)
            ++run;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Without a closing quote the rest of the pattern is literal text. Single quotes
            // inside the literal are doubled, as Qt's patterns require.
            const int end = pattern.indexOf(pattern[i], i + 1);
            const QString literal = pattern.mid(i + 1, end < 0 ? -1 : end - i - 1);
            out += QLatin1Char('\'') + QString(literal).replace(QLatin1Char('\''), QStringLiteral("''")) +
                   QLatin1Char('\'');
            i = end < 0 ? int(pattern.size()) : end + 1;
            continue;
        }
        if (c == QLatin1Char('d') || c == QLatin1Char('y') || c == QLatin1Char('s') || c == QLatin1Char('z')) {
            out += QString(run, c);
        } else if (c == QLatin1Char('m')) {
            // One or two m after an hour are minutes, as in hh:mm; elsewhere m is the month, which
            // Qt writes as M.
            out += afterHour && run <= 2 ? QString(run, QLatin1Char('m')) : QString(run, QLatin1Char('M'));
        } else if (c == QLatin1Char('n')) {
            out += QString(qMin(run, 2), QLatin1Char('m'));
        } else if (c == QLatin1Char('h')) {
            out += QString(qMin(run, 2), QLatin1Char('H'));
        } else if (c == QLatin1Char('/')) {
            out += QLatin1Char('.');
        } else if (c.isLetter()) {
            out += QLatin1Char('\'') + pattern.mid(i, run) + QLatin1Char('\'');
        } else {
            out += pattern.mid(i, run);
        }
        // Separators and quoted text leave the flag alone, so the colon in hh:mm does not cut the
        // minutes off from the hour.
        if (c.isLetter())
            afterHour = c == QLatin1Char('h');
        i += run;
    }
    return out;
}

/**
 * Draws a cell as the list has always drawn it: the cell filled with the
 * grid's current brush, the text one pixel in from the left and right edges,
 * at the top, centred in the header and aligned by the column in data rows,
 * clipped rather than shortened with an ellipsis.
 */
class TGridCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette &palette = option.palette;
        painter->save();
        painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
        painter->setPen(selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text));
        painter->setFont(option.font);
        const QRect text = option.rect.adjusted(1, 1, -1, 0);
        // Only the horizontal bits of the model's alignment count; vertically the text is always
        // centred. A cell without an alignment is drawn left.
        const int alignment = index.data(Qt::TextAlignmentRole).isValid()
                                  ? index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask
                                  : int(Qt::AlignLeft);
        painter->setClipRect(option.rect);
        painter->drawText(text, alignment | Qt::AlignVCenter | Qt::TextSingleLine, index.data().toString());
        painter->restore();
    }
};

} // namespace

TFvsqlgrid::TFvsqlgrid(QWidget *parent) : TFVorForm(parent)
{
    setObjectName(QStringLiteral("Fvsqlgrid"));
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 13));
    resize(649, 204);

    Panel2 = new TPanel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(8, 8, 329, 77);

    const TSearchPanel search = MakeSearchPanel(Panel2, 44, 145, 18);
    Image1 = search.Image1;
    SortLabel = search.SortLabel;
    SuchEdit = search.SuchEdit;
    BtnSuch = search.BtnSuch;
    Button1 = search.Button1;
    connect(BtnSuch, &TOrvaneImageButton::clicked, this, &TFvsqlgrid::BtnSuchClick);
    connect(Button1, &QPushButton::clicked, this, &TFvsqlgrid::Button1Click);

    Panel3 = new TPanel(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(348, 8, 289, 77);
    SetAnchors(Panel3, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);

    Button2 = AddHiddenButton(Panel3, QStringLiteral("Button2"), false);
    connect(Button2, &QPushButton::clicked, this, &TFvsqlgrid::Button1Click);

    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    m_model = new TResultTableModel(grid);
    grid->setModel(m_model);
    grid->setGeometry(8, 91, 629, 61);
    SetAnchors(grid, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    SetUpRecordGrid(grid, QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setMinimumSectionSize(0);
    QFont gridFont(QStringLiteral("Verdana"));
    gridFont.setPointSize(10);
    grid->setFont(gridFont);
    grid->setItemDelegate(new TGridCellDelegate(grid));
    grid->installEventFilter(this);
    // Mouse presses on a header arrive at its viewport, so the filter has to sit there and not on
    // the header.
    grid->horizontalHeader()->viewport()->installEventFilter(this);
    connect(grid, &QTableView::doubleClicked, this, [this] { gridDblClick(); });

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 158, 629, 40);
    SetAnchors(Panel1, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);

    const struct
    {
        TOrvaneImageButton **Button;
        const char *Name;
        QString Caption;
        QString HotKey;
        QRect Rect;
        void (TFvsqlgrid::*Click)();
    } buttons[] = {
        {&NeuButton, "NeuButton", QStringLiteral("&Neu"), QStringLiteral("N"), QRect(5, 8, 109, 25),
         &TFvsqlgrid::NeuButtonClick},
        {&BeaButton, "BeaButton", QStringLiteral("&Bearbeiten"), QStringLiteral("B"), QRect(120, 8, 109, 25),
         &TFvsqlgrid::BeaButtonClick},
        {&DelButton, "DelButton", QStringLiteral("&Löschen"), QStringLiteral("L"), QRect(236, 8, 109, 25),
         &TFvsqlgrid::DelButtonClick},
        {&UeberButton, "UeberButton", QStringLiteral("Ü&bernehmen"), QStringLiteral("b"), QRect(352, 8, 148, 25),
         &TFvsqlgrid::UeberButtonClick},
        {&ExitButton, "ExitButton", QStringLiteral("&Schließen"), QStringLiteral("S"), QRect(515, 8, 109, 25),
         &TFvsqlgrid::ExitButtonClick},
    };
    for (const auto &b : buttons) {
        auto *button = new TOrvaneImageButton(Panel1);
        button->setObjectName(QString::fromLatin1(b.Name));
        SetButtonPictures(button, b.Caption, b.Rect.size());
        button->SetHotKey(b.HotKey);
        button->setGeometry(b.Rect);
        connect(button, &TOrvaneImageButton::clicked, this, b.Click);
        *b.Button = button;
    }
    SetAnchors(ExitButton, Qt::RightEdge | Qt::TopEdge);
    // Tab moves between the controls in this order, not between the grid's cells.
    grid->setTabKeyNavigation(false);
    const QList<QWidget *> tabOrder{SuchEdit, BtnSuch, grid, NeuButton, BeaButton, DelButton, UeberButton, ExitButton};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    setWindowModality(Qt::ApplicationModal);
    SortColumn = -1;
    MinTrackWidth = 637;
    MinTrackHeight = 238;
    SortDescending = false;
}

TFvsqlgrid::~TFvsqlgrid() = default;

void TFvsqlgrid::Init()
{
    // Without this a second Init would append the columns again.
    ClearColumns();
    init_columns();
    init_sql();
}

void TFvsqlgrid::init_columns()
{
    // A plain TFvsqlgrid passes without columns. In a derived class with Q_OBJECT this base
    // version ends the program, so an override must not call it; without Q_OBJECT metaObject() is
    // still the base's and a forgotten override goes unnoticed.
    if (metaObject() == &TFvsqlgrid::staticMetaObject)
        return;
    MsgFehler(QString::fromLatin1(metaObject()->className()) + QStringLiteral(" init_columns nicht überschrieben"));
    std::exit(EXIT_FAILURE);
}

void TFvsqlgrid::init_sql()
{
    if (metaObject() == &TFvsqlgrid::staticMetaObject)
        return;
    MsgFehler(QString::fromLatin1(metaObject()->className()) + QStringLiteral(" init_sql nicht überschrieben"));
    std::exit(EXIT_FAILURE);
}

// The three record hooks return true when the data has changed, and the button handlers then
// reload the list. The base versions change nothing and so return false.
bool TFvsqlgrid::new_record()
{
    return false;
}

bool TFvsqlgrid::edit_record()
{
    return false;
}

bool TFvsqlgrid::delete_record()
{
    return false;
}

// A positive width is in pixels, 0 hides the column and a negative one is a share of the remaining
// width. Alignment 1 is right, 2 centred, any other value left. The field name is used both to
// read the cell and in the ORDER BY clause, so it must be valid in both places.
void TFvsqlgrid::AddColumn(const QString &caption, const QString &fieldName, const QString &format, int width,
                           int alignment)
{
    auto column = std::make_unique<TGridcolumn>();
    column->Caption = caption;
    column->FieldName = fieldName;
    column->Format = format;
    column->Width = width;
    column->Alignment = alignment;
    m_columns.push_back(std::move(column));
}

void TFvsqlgrid::ClearColumns()
{
    m_columns.clear();
}

// The sql must come without its own ORDER BY, since OpenSorted appends one. sortColumn is an index
// into the columns in the order of the AddColumn calls. Nothing is read before Execute.
void TFvsqlgrid::SetSQL(const QString &sql, int sortColumn, bool descending, bool executeOnConnection)
{
    BaseSQL = sql;
    SortColumn = qint16(sortColumn);
    SortDescending = descending;
    ExecuteOnConnection = executeOnConnection;
}

int TFvsqlgrid::Execute(bool selectMode, int preselectID)
{
    SelectMode = selectMode;
    // Stays the result unless UeberButtonClick sets another, so a cancelled window returns
    // preselectID.
    ResultID = preselectID;

    QStringList headers;
    QList<Qt::Alignment> alignments;
    for (const auto &column : m_columns) {
        headers << column->Caption;
        alignments << (column->Alignment == 1   ? Qt::AlignRight
                       : column->Alignment == 2 ? Qt::AlignHCenter
                                                : Qt::AlignLeft);
    }
    m_model->SetColumns(headers, alignments);
    // One empty row stands in the grid until the rows are read.
    m_model->BeginRows(1);
    m_model->AppendRow({}, {-1});
    m_model->EndRows();
    grid->verticalHeader()->setDefaultSectionSize(18);

    SetColumnWidths();

    // OpenSorted sets this when the query throws, and the window is then not shown at all. It is
    // cleared first, or the failure of an earlier run would end this one.
    m_closeRequested = false;
    SortBy(SortColumn);
    SuchEdit->clear();
    if (m_closeRequested)
        return ResultID;

    QEventLoop loop;
    m_loop = &loop;
    show();
    raise();
    activateWindow();
    // If the window is already hidden again, hideEvent has called quit() before exec(), where it
    // has no effect, and the loop would wait for an end that has passed.
    if (isVisible())
        loop.exec();
    m_loop = nullptr;
    return ResultID;
}

void TFvsqlgrid::SetColumnWidths()
{
    // Starts with 32 pixels that are not shared out. At window width 649 with column widths 100,
    // -1 and -3, fixed is 132 and share 4; of the 517 pixels left the two columns get 129 and 388.
    int fixed = 32;
    int share = 0;
    for (const auto &column : m_columns) {
        if (column->Width > 0)
            fixed += column->Width;
        else if (column->Width < 0)
            share += -column->Width;
    }
    for (int i = 0; i < int(m_columns.size()) && i < m_model->columnCount(); ++i) {
        const int w = m_columns[std::size_t(i)]->Width;
        grid->setColumnHidden(i, w == 0);
        if (w > 0) {
            grid->setColumnWidth(i, w);
        } else if (w < 0 && share > 0) {
            const double pixels = double(width() - fixed) * double(-w) / double(share);
            // When the fixed columns use up the window, the computed width is zero or negative; 10
            // pixels keep the column visible.
            grid->setColumnWidth(i, qMax(10, int(std::lround(pixels))));
        }
    }
}

void TFvsqlgrid::SortBy(int k)
{
    if (k < 0 || k >= int(m_columns.size()))
        return;
    const TGridcolumn &column = *m_columns[std::size_t(k)];
    SortLabel->setText(column.Caption);
    // A click on the column already sorted by turns the order round; another column starts
    // ascending. SortColumn still holds the old column here and may change only after this
    // comparison.
    if (k == SortColumn)
        SortDescending = !SortDescending;
    else
        SortDescending = false;
    OpenSorted(column.FieldName + (SortDescending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    SortColumn = qint16(k);
}

void TFvsqlgrid::CloseRecordset()
{
    if (m_recordset) {
        m_recordset->Close();
        m_recordset.reset();
    }
}

void TFvsqlgrid::OpenSorted(const QString &order)
{
    try {
        CloseRecordset();
        QString clause;
        if (!order.trimmed().isEmpty())
            clause = QStringLiteral("order BY ") + order;
        const QString sql = BaseSQL + QLatin1Char(' ') + clause;
        m_recordset = ExecuteOnConnection ? Optionen.DB().OpenSQLReadOnly(sql) : Optionen.DB().OpenSQL(sql);
        // Without a recordset FillGridRows returns at once, and the grid keeps the rows it had.
        if (!m_recordset)
            MsgFehler(Optionen.DB().LastError);
        FillGridRows();
    } catch (const EDatabaseError &e) {
        MsgFehler(QStringLiteral("Datenbankfehler:\r\n") + e.Message());
        // Dropped before close(), so that closeEvent finds no recordset left to close after the
        // error.
        m_recordset.reset();
        // Tells Execute, which may not have shown the window yet; close() serves a window that is
        // already open.
        m_closeRequested = true;
        close();
    } catch (const EConvertError &e) {
        MsgFehler(QStringLiteral("Datenbankfehler:\r\n") + e.Message());
        m_recordset.reset();
        m_closeRequested = true;
        close();
    }
}

void TFvsqlgrid::FillGridRows()
{
    if (!m_recordset)
        return;
    // Read before the rows are replaced. The row number is kept, not the record, so after a new
    // sort the selected line may have another key.
    const int current = GridRow(grid);
    const int n = m_recordset->RecordCount();
    const std::size_t count = m_columns.size();
    m_model->BeginRows(qMax(1, n));
    if (n > 0) {
        QStringList cells;
        cells.resize(qsizetype(count));
        const TField key = m_recordset->Fields().Item(0);
        m_recordset->MoveFirst();
        for (int r = 0; !m_recordset->Eof() && r < n; ++r) {
            for (std::size_t c = 0; c < count; ++c)
                cells[qsizetype(c)] = FormatValue(*m_columns[c]);
            m_model->AppendRow(cells, {key.AsInteger()});
            m_recordset->MoveNext();
        }
    } else {
        // An empty result leaves one blank row with key -1, so SelectedID has no record to report.
        m_model->AppendRow({}, {-1});
    }
    m_model->EndRows();
    SelectRow(qBound(0, current, m_model->rowCount() - 1));
}

QString TFvsqlgrid::FormatValue(const TGridcolumn &column) const
{
    if (!m_recordset)
        return QString();
    try {
        const TField field = m_recordset->Fields().Item(column.FieldName);
        const int type = field.Type();
        // NULL is shown as the text ERROR, as is a value whose reading throws; catching those
        // exceptions here lets the other cells and rows still load.
        if (field.IsNull())
            return QStringLiteral("ERROR");
        // Format is ignored for integers and text; it applies to floating-point numbers and dates
        // only.
        if (AdoType::IsIntegerType(type))
            return QString::number(field.Value().toLongLong());
        if (AdoType::IsFloatType(type))
            return column.Format.isEmpty() ? field.AsString() : FormatNumber(field.AsFloat(), column.Format);
        if (AdoType::IsDateType(type))
            return column.Format.isEmpty() ? field.AsString()
                                           : German().toString(field.AsDateTime(), QtDateTimePattern(column.Format));
        if (AdoType::IsTextType(type))
            return field.AsString();
        return QStringLiteral("???");
    } catch (const EDatabaseError &) {
        return QStringLiteral("ERROR");
    } catch (const EConvertError &) {
        return QStringLiteral("ERROR");
    }
}

int TFvsqlgrid::SelectedID() const
{
    return m_model->Key(GridRow(grid));
}

void TFvsqlgrid::SelectRow(int row)
{
    SelectGridRow(grid, row);
}

void TFvsqlgrid::RefreshList()
{
    if (!m_recordset)
        return;
    // Taken before the rows change. If the last of five rows was selected and deleted, r is 4 and
    // drops to 3, the new last row.
    int r = GridRow(grid);
    try {
        m_recordset->Requery();
        FillGridRows();
    } catch (const EDatabaseError &e) {
        MsgFehler(QStringLiteral("Datenbankfehler:\r\n") + e.Message());
    }
    if (r >= m_model->rowCount())
        r = m_model->rowCount() - 1;
    if (r >= 0)
        SelectRow(r);
}

bool TFvsqlgrid::RowMatches(const TField &field, const QString &text) const
{
    if (field.IsNull())
        return false;
    const int type = field.Type();
    // Text matches by its beginning, whatever the case: "mei" finds "Meier". The other types need
    // the full value.
    if (AdoType::IsTextType(type))
        return field.AsString().startsWith(text, Qt::CaseInsensitive);
    if (AdoType::IsDateType(type)) {
        try {
            return field.AsDateTime() == TextZuDatumZeit(text);
        } catch (const EConvertError &) {
            return false;
        }
    }
    if (AdoType::IsIntegerType(type) || AdoType::IsFloatType(type)) {
        bool ok = false;
        // Both 12,5 and 12.5 find the value 12.5: the German reading refuses the point, and the C
        // locale then accepts it.
        double wanted = German().toDouble(text.trimmed(), &ok);
        if (!ok)
            wanted = QLocale::c().toDouble(text.trimmed(), &ok);
        return ok && field.AsFloat() == wanted;
    }
    return field.AsString().compare(text, Qt::CaseInsensitive) == 0;
}

void TFvsqlgrid::BtnSuchClick()
{
    SuchEdit->setFocus();
    const QString text = SuchEdit->text();
    if (text.isEmpty()) {
        MsgHinweis(QStringLiteral("Bitte geben Sie einen Suchbegriff ein!"));
        return;
    }
    // The typed text is compared with the rows here; it never becomes part of a query or a criterion.
    int found = -1;
    // Only the sorted column is searched, from the first record each time, so repeating a search
    // finds the same row again.
    if (SortColumn >= 0 && SortColumn < int(m_columns.size()) && m_recordset) {
        try {
            const TField field = m_recordset->Fields().Item(m_columns[std::size_t(SortColumn)]->FieldName);
            m_recordset->MoveFirst();
            for (int position = 1; !m_recordset->Eof(); ++position, m_recordset->MoveNext()) {
                if (RowMatches(field, text)) {
                    found = position;
                    break;
                }
            }
        } catch (const EDatabaseError &) {
            found = -1;
        }
    }
    // The position counts from 1 and grid rows from 0. The upper bound covers a recordset with
    // more records than the grid was filled with.
    if (found > 0 && found <= m_model->rowCount())
        SelectRow(found - 1);
    else
        MsgHinweis(QStringLiteral("Nicht gefunden!"));
}

void TFvsqlgrid::Button1Click()
{
    // Enter in the grid acts as a double click (Übernehmen when choosing), on a
    // button it presses the button; elsewhere it runs the search.
    QWidget *focus = focusWidget();
    if (focus == grid) {
        gridDblClick();
        return;
    }
    if (auto *button = qobject_cast<TOrvaneImageButton *>(focus)) {
        button->Click();
        return;
    }
    BtnSuchClick();
}

void TFvsqlgrid::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_Escape) {
        key = 0;
        ExitButtonClick();
        return;
    }
    TFVorForm::FormKeyDown(key, shift);
}

void TFvsqlgrid::NeuButtonClick()
{
    if (new_record())
        RefreshList();
}

void TFvsqlgrid::BeaButtonClick()
{
    if (edit_record())
        RefreshList();
}

void TFvsqlgrid::DelButtonClick()
{
    if (delete_record())
        RefreshList();
}

void TFvsqlgrid::UeberButtonClick()
{
    ResultID = -1;
    // Has to be set before close(), which ends the loop in Execute; the blank row of an empty list
    // gives -1.
    ResultID = SelectedID();
    close();
}

void TFvsqlgrid::ExitButtonClick()
{
    close();
}

void TFvsqlgrid::gridDblClick()
{
    if (SelectMode)
        UeberButtonClick();
    else
        BeaButtonClick();
}

void TFvsqlgrid::LayoutControls()
{
    // The bottom panel stays 40 high, 8 pixels above the bottom edge; the grid ends 8 pixels above it.
    Panel1->setGeometry(Panel1->x(), height() - 48, Panel1->width(), 40);
    // At window height 204 the panel starts at 156 and the grid, from 91 on, gets 57 pixels; a
    // window that is too low gives 0 and no negative height.
    grid->resize(grid->width(), qMax(0, Panel1->y() - grid->y() - 8));
    SetAnchors(Panel1, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
    SetAnchors(grid, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
}

void TFvsqlgrid::SetButtonsVisible()
{
    UeberButton->setVisible(SelectMode);
    DelButton->setVisible(!SelectMode);
    // Übernehmen shares its key with Bearbeiten and Schließen with the search button.
    MarkAccessKeyOwners(this);
}

void TFvsqlgrid::resizeEvent(QResizeEvent *event)
{
    TFVorForm::resizeEvent(event);
    // With the button at 352 and 148 wide this is 550. The resize below causes another resize
    // event, which finds the width sufficient and stops there. Qt holds back the resize events of
    // a hidden widget until it is shown, so the buttons exist by then.
    const int minimum = UeberButton->x() + UeberButton->width() + 50;
    if (width() < minimum)
        resize(minimum, height());
    SetButtonsVisible();
}

void TFvsqlgrid::showEvent(QShowEvent *event)
{
    TFVorForm::showEvent(event);
    LayoutControls();
    // The window now has its restored size: share the free width again.
    SetColumnWidths();
    // Only a positive ResultID is looked for; with 0 or -1, or an ID that is not in the list, the
    // current selection stays.
    if (ResultID > 0 && m_recordset) {
        try {
            const TField key = m_recordset->Fields().Item(0);
            m_recordset->MoveFirst();
            for (int position = 1; !m_recordset->Eof(); ++position, m_recordset->MoveNext()) {
                if (!key.IsNull() && key.AsInteger() == ResultID) {
                    if (position < m_model->rowCount() + 1)
                        SelectRow(position - 1);
                    break;
                }
            }
        } catch (const EDatabaseError &) {
            // No row is preselected.
        }
    }
    // From the grid, Enter takes over or edits the current row through Button1Click; from SuchEdit
    // it would start a search.
    grid->setFocus();
    SetButtonsVisible();
}

void TFvsqlgrid::closeEvent(QCloseEvent *event)
{
    TFVorForm::closeEvent(event);
    // The recordset goes only when the window really closes. ResultID is set by then and needs no
    // recordset.
    if (event->isAccepted())
        CloseRecordset();
}

void TFvsqlgrid::hideEvent(QHideEvent *event)
{
    TFVorForm::hideEvent(event);
    // Covers hiding by other means than close() too; outside Execute m_loop is null.
    if (m_loop)
        m_loop->quit();
}

bool TFvsqlgrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Insert) {
            NeuButtonClick();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            DelButtonClick();
            return true;
        }
    }
    if (watched == grid->horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const int column = grid->horizontalHeader()->logicalIndexAt(mouse->position().toPoint());
        // Right of the last column the index is -1 and nothing is sorted. The press is swallowed
        // either way, so the header's own reactions, such as dragging a column border, do not
        // start.
        if (column >= 0)
            SortBy(column);
        return true;
    }
    return TFVorForm::eventFilter(watched, event);
}
