/*
 * Configures table views as read-only lists that select whole rows, and provides helpers to read
 * and move the current row. The two set-up functions use the same colours, but SetUpStringGrid
 * also fixes row height, font and cell painting. Row selection goes through the view's model, so
 * that must be set first.
 */
#include "forms/recordgrid.h"

#include "controls/fonts.h"
#include <QHeaderView>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

/** Cells drawn as in the list windows: one pixel in from the edges, clipped, never shortened with an ellipsis. */
class TCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Paints background and text itself without calling the base class, so icons, check marks,
    // focus frames and the model's own alignment or colours do not appear.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        // The view's painter is reused for other cells; without save and restore this clip, pen
        // and font would carry over.
        painter->save();
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(option.font);
        painter->setClipRect(option.rect);
        // A cell of 100 by 20 pixels leaves 97 by 19 for the text: two off the left, one each off
        // right and top.
        painter->drawText(option.rect.adjusted(2, 1, -1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data().toString());
        painter->restore();
    }
};

} // namespace

void SetUpRecordGrid(QTableView *grid, QAbstractItemView::SelectionMode selectionMode)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(selectionMode);
    grid->setShowGrid(true);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    // Otherwise the style's minimum section size would limit how low rows can be.
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, QColor(254, 253, 245));
    palette.setColor(QPalette::Highlight, QColor(210, 133, 41));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    grid->setPalette(palette);
}

void SetUpStringGrid(QTableView *grid, int rowHeight)
{
    grid->setFrameShape(QFrame::NoFrame);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves between the controls, not between the cells: walking the cells
    // would move the selection that F8 takes.
    grid->setTabKeyNavigation(false);
    grid->setShowGrid(true);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->horizontalHeader()->setMinimumSectionSize(0);
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, QColor(254, 253, 245));
    palette.setColor(QPalette::Highlight, QColor(210, 133, 41));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    grid->setPalette(palette);
    grid->setFont(PixelFont(QStringLiteral("Verdana"), 12));
    // The view does not take ownership of a delegate; passing the grid as parent gets it deleted
    // with the grid.
    grid->setItemDelegate(new TCellDelegate(grid));
}

// Gives the current row, which need not be selected, or -1 if there is none.
int GridRow(const QTableView *grid)
{
    return grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
}

// Rows out of range leave the selection as it is: with 5 rows, only 0 to 4 are accepted.
void SelectGridRow(QTableView *grid, int row)
{
    QAbstractItemModel *model = grid->model();
    if (!model || row < 0 || row >= model->rowCount())
        return;
    // Keeps the current column; without a current cell column() is -1, which qMax turns into 0.
    grid->setCurrentIndex(model->index(row, qMax(0, grid->currentIndex().column())));
    grid->selectRow(row);
}

// The button gets zero size instead of hide(), since a QDialog triggers its default button on
// Enter only while that is visible. The parent owns it.
QPushButton *AddHiddenButton(QWidget *parent, const QString &name, bool isDefault)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(0, 0, 0, 0);
    button->setFocusPolicy(Qt::NoFocus);
    button->setDefault(isDefault);
    return button;
}
