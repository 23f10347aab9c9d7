#pragma once

#include <QAbstractItemView>
#include <QString>

class QPushButton;
class QTableView;
class QWidget;

/**
 * Sets up a grid of records as the main window and the record list window
 * show them: read-only rows chosen whole, grid lines, no word wrap, no row
 * header, a header that does not take clicks as selections, and the
 * program's cream base with the orange selection.
 */
void SetUpRecordGrid(QTableView *grid, QAbstractItemView::SelectionMode selectionMode);

/**
 * Sets up a grid of texts as the dialogs show them: read-only rows chosen
 * one at a time, no frame, rows rowHeight high, Tab leaves the grid, and
 * cells drawn one pixel in from the edges, clipped, never shortened.
 */
void SetUpStringGrid(QTableView *grid, int rowHeight);

/** The grid's current row; -1 for none. */
int GridRow(const QTableView *grid);

/** Makes row the current and only selected row, keeping the current column; ignored outside the rows. */
void SelectGridRow(QTableView *grid, int row);

/**
 * A zero-size button that takes no focus. As the window's default button it
 * catches Enter wherever the focus is (see TVorFormBasis), for windows that
 * handle Enter themselves.
 */
QPushButton *AddHiddenButton(QWidget *parent, const QString &name, bool isDefault);
