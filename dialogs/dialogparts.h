#pragma once
// Building blocks shared by the exhibitor, cat and registration windows:
// image buttons, result grids with row tags, read-only detail memos, frame
// shapes, title pictures and context-menu entries with function keys.

#include <QKeySequence>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QTableWidget;
class QTextEdit;
class QWidget;
class TOrvaneImageButton;

/** An image button labelled caption ("&" before the access letter) with hotKey as its access key. */
TOrvaneImageButton *MakeImageButton(QWidget *parent, const QString &name, const QString &caption, const QRect &rect,
                                    const QString &hotKey);

/**
 * A string grid in the look of the list windows: whole-row selection, lines,
 * no editing, header cells centred, cells clipped one pixel in from the edges.
 * Row r of the grid is data row r + 1 of a grid with a fixed header row.
 */
QTableWidget *MakeStringGrid(QWidget *parent, const QString &name, const QRect &rect, int rowHeight);

/** Sets the header texts and widths of the grid's columns (a width of 0 hides the column). */
void SetGridColumns(QTableWidget *grid, const QStringList &captions, const QList<int> &widths);

/** Stores tag with the grid's row (the row's cell in column 0 must exist). */
void SetRowTag(QTableWidget *grid, int row, int tag);
/** The tag stored with row, or -1 when the row has none. */
int RowTag(const QTableWidget *grid, int row);
/** Text of a cell; empty when the cell does not exist. */
QString CellText(const QTableWidget *grid, int row, int column);
/** Sets the text of a cell, creating it when needed. */
void SetCellText(QTableWidget *grid, int row, int column, const QString &text);

/** A read-only white memo that shows a description; it takes no focus. */
QTextEdit *MakeDetailsMemo(QWidget *parent, const QString &name, const QRect &rect, int fontPixels);

/** A frame shape: a one-pixel rectangle in the frame colour RGB (210, 133, 41). */
QFrame *MakeFrameShape(QWidget *parent, const QString &name, const QRect &rect);

/** A title picture reading text, at pos. */
QLabel *MakeTitlePicture(QWidget *parent, const QString &name, const QString &text, QPoint pos);

/**
 * An entry of a context menu that also answers its function key anywhere in
 * window; it runs action.
 */
QAction *AddMenuEntry(QWidget *window, QMenu *menu, const QString &name, const QString &caption,
                      const QKeySequence &key, std::function<void()> action);

/** Shows text in a memo, lines separated by CR LF. */
void SetMemoText(QTextEdit *memo, const QString &text);


class TRecordset;
/** The text of a column of the current row; NULL reads as an empty text. */
QString FieldText(TRecordset &rs, const QString &name);

/** A field caption in the dialogs' look (bold Verdana 11 px, RGB (182, 85, 14)) above buddy. */
QLabel *MakeFieldLabel(QWidget *parent, const QString &name, const QString &text, QWidget *buddy, QPoint pos);
