#pragma once

// Reading and moving in the program's grids (views over a table model) the way
// the window tests need it. Header-only: the support library has no widgets.

#include <QAbstractItemModel>
#include <QStringList>
#include <QTableView>

/** The text of a cell; empty outside the rows. */
inline QString CellText(const QTableView *grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

/** Number of rows of the grid. */
inline int GridRows(const QTableView *grid)
{
    return grid->model()->rowCount();
}

/** The texts of one column, top to bottom. */
inline QStringList Column(const QTableView *grid, int column)
{
    QStringList cells;
    for (int row = 0; row < GridRows(grid); ++row)
        cells << CellText(grid, row, column);
    return cells;
}

/** The grid's current row, -1 for none. */
inline int CurrentRow(const QTableView *grid)
{
    return grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
}

/** Makes the cell current, as a click on it would. */
inline void SetCurrentCell(QTableView *grid, int row, int column)
{
    grid->setCurrentIndex(grid->model()->index(row, column));
}
