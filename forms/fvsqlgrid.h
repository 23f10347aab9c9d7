#pragma once

#include "forms/fvorform.h"
#include "forms/searchpanel.h"

#include <QPixmap>
#include <QString>
#include <memory>
#include <vector>

class QEventLoop;
class TPanel;
class QLabel;
class QPushButton;
class QTableView;
class TResultTableModel;
class TOrvane2DEdit;
class TOrvaneImageButton;
class TRecordset;
class TField;

/** One column of a record list window. */
class TGridcolumn
{
public:
    /** Display pattern for floating-point and date values; empty = default conversion. */
    QString Format;
    /** Name of the result-set column shown; also the column the search looks in. */
    QString FieldName;
    /** Header text, also shown in the sort label. */
    QString Caption;
    /** 0 left, 1 right, 2 centred (header cells are always centred). */
    int Alignment = 0;
    /** Pixels when positive; 0 hides the column; negative: a proportional share of the free width. */
    int Width = 0;
};

/**
 * The generic record list window: shows the rows of one query in a grid,
 * sorts by a clicked column header, searches the sort column and offers
 * Neu, Bearbeiten, Löschen, Übernehmen and Schließen. A derived window
 * declares its columns (init_columns), its query (init_sql) and what new,
 * edit and delete do; it must call Init() at the end of its constructor.
 * The same window serves managing mode (with Löschen) and choosing mode
 * (with Übernehmen, returning the chosen key).
 */
class TFvsqlgrid : public TFVorForm
{
    Q_OBJECT

public:
    explicit TFvsqlgrid(QWidget *parent = nullptr);
    ~TFvsqlgrid() override;

    /**
     * Shows the window modally. In choosing mode the result is the key taken
     * with Übernehmen or a double click (-1 if that failed); closing the
     * window any other way returns preselectID unchanged. In managing mode
     * the result is preselectID.
     */
    int Execute(bool selectMode, int preselectID);

    /** Appends a column (derived windows, in init_columns). */
    void AddColumn(const QString &caption, const QString &fieldName, const QString &format, int width, int alignment);
    /** Sets the query without its order clause, the sort column and direction and the opening operation. */
    void SetSQL(const QString &sql, int sortColumn, bool descending, bool executeOnConnection);
    /** The key of the grid's current row (-1 on the empty row of an empty list). */
    int SelectedID() const;
    /** Runs the query again and keeps the selected row (by position). */
    void RefreshList();
    /** Removes every column. */
    void ClearColumns();

    /** Sorts by column k (no-op for k < 0); the same column again reverses the direction. */
    void SortBy(int k);
    /** Closes the open result set and opens BaseSQL with the given order (e.g. "Bez ASC"). */
    void OpenSorted(const QString &order);
    /** The cell text of a column in the result set's current row; "ERROR" for unconvertible values, "???" for unknown
     * types. */
    QString FormatValue(const TGridcolumn &column) const;

    /** The open result set, or nullptr. */
    TRecordset *Recordset() const { return m_recordset.get(); }
    const std::vector<std::unique_ptr<TGridcolumn>> &Columns() const { return m_columns; }
    /** The rows as the grid shows them. */
    const TResultTableModel &Model() const { return *m_model; }

    /** On entry the preselected key, on exit the chosen key. */
    int ResultID = -1;
    /** True in choosing mode. */
    bool SelectMode = false;
    /** The query without its order clause. */
    QString BaseSQL;
    /** Index of the sort and search column; -1 for none. */
    qint16 SortColumn = -1;
    bool SortDescending = false;
    /** Open the query with OpenSQLReadOnly (true) or OpenSQL (false). */
    bool ExecuteOnConnection = false;

    // Click handlers, public so that menus of derived windows can reach them.
    void BtnSuchClick();
    void Button1Click();
    void NeuButtonClick();
    void BeaButtonClick();
    void DelButtonClick();
    void UeberButtonClick();
    void ExitButtonClick();
    void gridDblClick();

protected:
    /** Escape closes the window, like Schließen. */
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    /** Adds the columns with AddColumn. Derived windows must override it. */
    virtual void init_columns();
    /** Calls SetSQL. Derived windows must override it. */
    virtual void init_sql();
    /** Creates a record; true when the list must be read again. */
    virtual bool new_record();
    /** Edits the record SelectedID(); true when the list must be read again. */
    virtual bool edit_record();
    /** Deletes the record SelectedID(); true when the list must be read again. */
    virtual bool delete_record();

    /** Declares the columns and the query; derived windows call it at the end of their constructor. */
    void Init();

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    TPanel *Panel1 = nullptr;
    TPanel *Panel2 = nullptr;
    TPanel *Panel3 = nullptr;
    QLabel *SortLabel = nullptr;
    QLabel *Image1 = nullptr;
    TOrvane2DEdit *SuchEdit = nullptr;
    TOrvaneImageButton *BtnSuch = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QTableView *grid = nullptr;
    TOrvaneImageButton *NeuButton = nullptr;
    TOrvaneImageButton *BeaButton = nullptr;
    TOrvaneImageButton *DelButton = nullptr;
    TOrvaneImageButton *UeberButton = nullptr;
    TOrvaneImageButton *ExitButton = nullptr;

private:
    void FillGridRows();
    /** Fixed widths as given, hidden columns for 0, the free width shared among the negative widths. */
    void SetColumnWidths();
    void SelectRow(int row);
    void SetButtonsVisible();
    void LayoutControls();
    void CloseRecordset();
    bool RowMatches(const TField &field, const QString &text) const;

    std::unique_ptr<TRecordset> m_recordset;
    TResultTableModel *m_model = nullptr;
    std::vector<std::unique_ptr<TGridcolumn>> m_columns;
    QEventLoop *m_loop = nullptr;
    bool m_closeRequested = false;
};

