/*
 * Creates and configures the widgets that several windows share, and reads and writes the cells of
 * their grids. Each maker gives its widget to the parent or window passed in, so Qt deletes it
 * with that owner and callers keep plain pointers. The grid helpers work together through the cell
 * items: a row's tag lives in its column 0 item, so that cell has to be filled before the tag is
 * set, or the tag is dropped.
 */
#include "dialogs/dialogparts.h"

#include "forms/recordgrid.h"

#include "controls/buttonpictures.h"
#include "controls/fonts.h"
#include "controls/orvaneimagebutton.h"
#include "data/recordset.h"
#include "forms/fvsqlgrid.h"

#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextEdit>

namespace {

// The tag has a data role of its own, which keeps it out of the displayed cell text.
constexpr int TagRole = Qt::UserRole + 1;

} // namespace

TOrvaneImageButton *MakeImageButton(QWidget *parent, const QString &name, const QString &caption, const QRect &rect,
                                    const QString &hotKey)
{
    auto *button = new TOrvaneImageButton(parent);
    button->setObjectName(name);
    SetButtonPictures(button, caption, rect.size());
    button->SetHotKey(hotKey);
    button->setGeometry(rect);
    return button;
}

QTableWidget *MakeStringGrid(QWidget *parent, const QString &name, const QRect &rect, int rowHeight)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(name);
    grid->setGeometry(rect);
    SetUpStringGrid(grid, rowHeight);
    return grid;
}

void SetGridColumns(QTableWidget *grid, const QStringList &captions, const QList<int> &widths)
{
    grid->setColumnCount(int(captions.size()));
    grid->setHorizontalHeaderLabels(captions);
    // Stops at the shorter list: with three captions and widths {0, 120}, column 0 is hidden,
    // column 1 is 120 wide and column 2 keeps the width it had.
    for (int i = 0; i < captions.size() && i < widths.size(); ++i) {
        grid->setColumnWidth(i, widths[i]);
        grid->setColumnHidden(i, widths[i] == 0);
    }
}

void SetRowTag(QTableWidget *grid, int row, int tag)
{
    if (QTableWidgetItem *item = grid->item(row, 0))
        item->setData(TagRole, tag);
}

int RowTag(const QTableWidget *grid, int row)
{
    const QTableWidgetItem *item = grid->item(row, 0);
    // The validity test keeps a stored 0 apart from a missing tag, because toInt would turn both
    // into 0.
    if (!item || !item->data(TagRole).isValid())
        return -1;
    return item->data(TagRole).toInt();
}

QString CellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

void SetCellText(QTableWidget *grid, int row, int column, const QString &text)
{
    // An existing item is changed in place, because replacing it in column 0 would lose the row's
    // tag; a new item becomes the grid's property.
    if (QTableWidgetItem *item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

QTextEdit *MakeDetailsMemo(QWidget *parent, const QString &name, const QRect &rect, int fontPixels)
{
    auto *memo = new QTextEdit(parent);
    memo->setObjectName(name);
    memo->setGeometry(rect);
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setLineWrapMode(QTextEdit::WidgetWidth);
    memo->setFont(PixelFont(QStringLiteral("Verdana"), fontPixels));
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, Qt::white);
    memo->setPalette(palette);
    return memo;
}

QFrame *MakeFrameShape(QWidget *parent, const QString &name, const QRect &rect)
{
    auto *shape = new QFrame(parent);
    shape->setObjectName(name);
    shape->setGeometry(rect);
    shape->setFrameShape(QFrame::Box);
    shape->setLineWidth(1);
    shape->setStyleSheet(QStringLiteral("QFrame { border: 1px solid rgb(210, 133, 41); background: transparent; }"));
    // Mouse events pass through, so the frame can lie over other controls without blocking clicks.
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    return shape;
}

QLabel *MakeTitlePicture(QWidget *parent, const QString &name, const QString &text, QPoint pos)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(TitlePicture(text));
    // The label takes its size from the picture, so the pixmap has to be set first.
    label->setGeometry(QRect(pos, label->pixmap().size()));
    return label;
}

QAction *AddMenuEntry(QWidget *window, QMenu *menu, const QString &name, const QString &caption,
                      const QKeySequence &key, std::function<void()> action)
{
    auto *entry = new QAction(caption, window);
    entry->setObjectName(name);
    entry->setShortcut(key);
    entry->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(entry, &QAction::triggered, window, [action = std::move(action)] { action(); });
    menu->addAction(entry);
    // Adding the entry to the window as well keeps its key working while the menu is closed.
    window->addAction(entry);
    return entry;
}

void SetMemoText(QTextEdit *memo, const QString &text)
{
    // The text is copied because replace works in place; set as plain text, any markup in it
    // appears literally.
    memo->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString FieldText(TRecordset &rs, const QString &name)
{
    const TField field = rs.Fields().Item(name);
    return field.IsNull() ? QString() : field.AsString();
}

QLabel *MakeFieldLabel(QWidget *parent, const QString &name, const QString &text, QWidget *buddy, QPoint pos)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(PixelFont(QStringLiteral("Verdana"), 11, true));
    label->setStyleSheet(QStringLiteral("color: rgb(182, 85, 14);"));
    // The buddy receives the focus when the caption's access letter is pressed; null is allowed
    // for a caption without a control.
    label->setBuddy(buddy);
    label->move(pos);
    label->adjustSize();
    return label;
}
