#pragma once

#include <QAbstractItemView>
#include <QString>

class QPushButton;
class QTableWidget;
class QWidget;

/**
 * Sets up a grid of records as the main window and the record list window
 * show them: read-only rows chosen whole, grid lines, no word wrap, no row
 * header, a header that does not take clicks as selections, and the
 * program's cream base with the orange selection.
 */
void SetUpRecordGrid(QTableWidget *grid, QAbstractItemView::SelectionMode selectionMode);

/**
 * A zero-size button that takes no focus. As the window's default button it
 * catches Enter wherever the focus is (see TVorFormBasis), for windows that
 * handle Enter themselves.
 */
QPushButton *AddHiddenButton(QWidget *parent, const QString &name, bool isDefault);
