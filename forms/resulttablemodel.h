#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <initializer_list>
#include <vector>

class TRowReader;

/**
 * The rows of one query as a grid shows them, read-only. The texts of all
 * cells stand in one buffer with an end position per cell, the keys of a
 * row (a registration's, an exhibitor's ...) in one array: no item or value
 * object per cell and no record object per row. A row may hold more texts
 * than the grid shows (a description, a tool tip); the rows come in the
 * order the window asked its query for, until sort() orders them anew.
 */
class TResultTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    /** The role under which column k < KeyCount() gives the row's k-th key. */
    static constexpr int KeyRole = Qt::UserRole;

    explicit TResultTableModel(QObject *parent = nullptr);

    /**
     * The shown columns with their header texts and horizontal alignments
     * (left when missing); a row holds textCount texts (at least one per
     * shown column) and keyCount keys. Empties the model.
     */
    void SetColumns(const QStringList &captions, const QList<Qt::Alignment> &alignments, int textCount = -1,
                    int keyCount = 1);
    /** The stored text shown as the tool tip of column shownColumn; -1 for none. */
    void SetToolTipText(int shownColumn, int storedText);
    /** The text colour of column shownColumn in marked rows. */
    void SetMarkColor(int shownColumn, const QColor &color);
    /**
     * What sort(shownColumn) orders the rows by: the stored texts storedTexts in turn, in the German
     * order (see base/germanorder.h); none: the tie keys alone. Without this call a column sorts by its
     * own text.
     */
    void SetSortTexts(int shownColumn, const QList<int> &storedTexts);
    /** The keys that order rows whose sort texts are equal, in turn and always ascending. */
    void SetTieKeys(const QList<int> &keys);

    /** Empties the rows and announces a new content; reserve room for about expected rows. */
    void BeginRows(int expected);
    /** Appends a row: its texts (missing ones empty) and keys (missing ones -1). */
    void AppendRow(std::initializer_list<QStringView> texts, std::initializer_list<int> keys, bool marked = false);
    /** As above, for texts made one by one. */
    void AppendRow(const QStringList &texts, std::initializer_list<int> keys, bool marked = false);
    /**
     * The texts of all cells so far: the next cell's text is appended here, straight from where it is read,
     * and EndCell closes that cell. A row made this way ends with EndRow.
     */
    QString &CellText() { return m_texts; }
    /** Closes the cell whose text was appended to CellText. */
    void EndCell() { m_ends.push_back(m_texts.size()); }
    /** Appends the value of column of the reader's row as the next cell (see TRowReader::AppendText). */
    void AppendCell(const TRowReader &rows, int column);
    /**
     * Appends first, separator and second as the next cell; with dropEmpty the separator is left out when
     * second is empty ("surname, first name" or the surname alone).
     */
    void AppendCell(const TRowReader &rows, int first, QLatin1StringView separator, int second, bool dropEmpty);
    /** Closes the row whose cells EndCell closed (missing ones empty), with its keys (missing ones -1). */
    void EndRow(std::initializer_list<int> keys, bool marked = false);
    /** Shows the rows appended since BeginRows. */
    void EndRows();
    /** Removes every row. */
    void Clear();

    int RowCount() const { return m_rowCount; }
    /** The stored text; empty outside the rows. */
    QString Text(int row, int text) const;
    /** The row's k-th key; -1 outside the rows. */
    int Key(int row, int k = 0) const;
    /** The first row whose k-th key is key, -1 for none. */
    int RowOfKey(int key, int k = 0) const;
    /** The first row whose text begins with prefix without regard to case, -1 for none. */
    int RowStartingWith(int text, const QString &prefix) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    /**
     * Puts the rows in the order of column (see SetSortTexts), descending for Qt::DescendingOrder, rows
     * equal in it by their tie keys; a stable sort. The model is reset.
     */
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    void appendKeys(std::initializer_list<int> keys, bool marked);
    QStringView cell(int row, int text) const;

    QStringList m_captions;
    QList<Qt::Alignment> m_alignments;
    int m_textCount = 0;
    int m_keyCount = 0;
    int m_toolTipColumn = -1;
    int m_toolTipText = -1;
    int m_markColumn = -1;
    QColor m_markColor;
    QHash<int, QList<int>> m_sortTexts;
    QList<int> m_tieKeys;

    int m_rowCount = 0;
    bool m_filling = false;
    /** All texts of all rows, one after the other. */
    QString m_texts;
    /** Where each cell's text ends in m_texts, row by row. */
    std::vector<qsizetype> m_ends;
    std::vector<int> m_keys;
    std::vector<bool> m_marked;
};
