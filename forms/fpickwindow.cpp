/*
 * Shows search results in a grid and hands the caller the key of the chosen row and the way the
 * window was closed. A derived window calls MakeResultGrid once; for each search it calls
 * BeginResult, appends to Rows and calls ShowResult. Selection changes, clicks and ShowResult
 * itself all lead to ShowDetails, which refreshes SelectedKey, and CloseWithSelected tests that
 * key before it closes the window.
 */
#include "forms/fpickwindow.h"

#include "controls/fonts.h"
#include "forms/f_msgdlg.h"
#include "forms/recordgrid.h"
#include "forms/resulttablemodel.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>

TFPickWindow::TFPickWindow(QWidget *parent) : TFVSQLDLG(parent) {}

void TFPickWindow::MakeResultGrid(QWidget *parent, const QRect &rect, int rowHeight, const QStringList &captions,
                                  const QList<int> &widths, const QString &notFound, const QRect &notFoundRect)
{
    lNotFound = new QLabel(notFound, parent);
    lNotFound->setObjectName(QStringLiteral("lNotFound"));
    lNotFound->setFont(PixelFont(QStringLiteral("Verdana"), 13, true));
    lNotFound->setStyleSheet(QStringLiteral("color: rgb(182, 85, 14);"));
    lNotFound->setGeometry(notFoundRect);

    grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setGeometry(rect);
    SetUpStringGrid(grid, rowHeight);
    Rows = new TResultTableModel(grid);
    Rows->SetColumns(captions, {});
    grid->setModel(Rows);
    for (int i = 0; i < captions.size() && i < widths.size(); ++i) {
        grid->setColumnWidth(i, widths[i]);
        grid->setColumnHidden(i, widths[i] == 0);
    }
    // setModel creates a new selection model, so this connection has to come after it.
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ShowDetails(); });
    connect(grid, &QTableView::clicked, this, [this] { ShowDetails(); });
    connect(grid, &QTableView::doubleClicked, this, [this] { gridDblClick(); });
}

void TFPickWindow::BeginResult(int expected)
{
    m_previousRow = GridRow(grid);
    Rows->BeginRows(expected);
}

void TFPickWindow::ShowResult()
{
    Rows->EndRows();
    const bool found = Rows->rowCount() > 0;
    grid->setVisible(found);
    lNotFound->setVisible(!found);
    // A previous row of -1 selects row 0; row 7 of an earlier result becomes row 2 when only 3
    // rows remain.
    if (found)
        grid->setCurrentIndex(Rows->index(qBound(0, m_previousRow, Rows->rowCount() - 1), 0));
    ShowDetails();
}

void TFPickWindow::ShowDetails()
{
    SelectedKey = -1;
    const int row = GridRow(grid);
    // isHidden() reflects the setVisible call in ShowResult; isVisible() would be false until the
    // window itself is shown, and rows filled beforehand would get no details.
    const bool selected = !grid->isHidden() && row >= 0 && row < Rows->rowCount();
    ShowRowDetails(selected ? row : -1);
    if (selected)
        SelectedKey = Rows->Key(row);
}

bool TFPickWindow::CheckSelected()
{
    if (SelectedKey >= 0)
        return true;
    MsgFehler(NothingSelectedText());
    return false;
}

void TFPickWindow::CloseWithSelected(int choice)
{
    if (!CheckSelected())
        return;
    CloseWith(choice);
}

void TFPickWindow::CloseWith(int choice)
{
    Choice = choice;
    close();
}

void TFPickWindow::gridDblClick()
{
    ShowDetails();
    CloseWithSelected(1);
}
