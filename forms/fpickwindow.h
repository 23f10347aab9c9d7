#pragma once

#include "forms/fvsqldlg.h"

#include <QList>
#include <QRect>
#include <QStringList>

class QLabel;
class QTableView;
class TResultTableModel;

/**
 * What the exhibitor and the cat selection share: a grid of search results
 * (or, when there are none, a "nothing found" line in its place), the key of
 * the selected row shown in the details as the selection moves, and the
 * ways the window closes: taken over, changed, new, or cancelled.
 */
class TFPickWindow : public TFVSQLDLG
{
    Q_OBJECT

public:
    explicit TFPickWindow(QWidget *parent = nullptr);

    /** How the window was closed: 0 cancelled, 1 take over, 2 change, 3 new. */
    int Choice = 0;
    /** Key of the selected row, -1 for none. */
    int SelectedKey = -1;

    /** Shows the selected row's details and takes its key as SelectedKey. */
    void ShowDetails();
    /** True when a row is selected; otherwise shows the window's "choose first" message. */
    bool CheckSelected();

    QLabel *lNotFound = nullptr;
    QTableView *grid = nullptr;
    /** The search result as the grid shows it (owned by the grid). */
    TResultTableModel *Rows = nullptr;

protected:
    /**
     * Makes the grid "grid" with its columns (a width of 0 hides a column
     * that only holds texts for the details) and the "nothing found" label.
     */
    void MakeResultGrid(QWidget *parent, const QRect &rect, int rowHeight, const QStringList &captions,
                        const QList<int> &widths, const QString &notFound, const QRect &notFoundRect);
    /** Starts filling the grid anew; remembers the current row for ShowResult. */
    void BeginResult(int expected);
    /** Shows the rows filled since BeginResult, or the "nothing found" line; the selection stays on its row. */
    void ShowResult();
    /** Closes the window with choice when a row is selected (take over, change). */
    void CloseWithSelected(int choice);
    /** Closes the window with choice (a new record or cancel). */
    void CloseWith(int choice);

    /** Shows or hides the details of a row; row is -1 when none is selected. */
    virtual void ShowRowDetails(int row) = 0;
    /** The message of CheckSelected. */
    virtual QString NothingSelectedText() const = 0;
    /** A double click in the grid: take over. */
    virtual void gridDblClick();

private:
    int m_previousRow = -1;
};
