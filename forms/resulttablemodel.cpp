/*
 * Holds a query's rows in flat arrays and serves them to a table view. SetColumns fixes how many
 * texts and keys a row has; BeginRows, the AppendRow calls and EndRows then replace the content
 * inside one model reset. Lookups compute an array position from row and column, so an appended
 * row must add exactly m_textCount ends, m_keyCount keys and one mark. data() reads through the
 * same bounds-checked helpers as Text and Key.
 */
#include "forms/resulttablemodel.h"

TResultTableModel::TResultTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void TResultTableModel::SetColumns(const QStringList &captions, const QList<Qt::Alignment> &alignments, int textCount,
                                   int keyCount)
{
    beginResetModel();
    m_captions = captions;
    m_alignments = alignments;
    // The default of -1 yields one text per caption. With 3 captions and a textCount of 5, texts 3
    // and 4 have no column of their own but still serve Text(), prefix searches and the tool tip.
    m_textCount = qMax(int(captions.size()), textCount);
    m_keyCount = qMax(0, keyCount);
    m_rowCount = 0;
    m_texts.clear();
    m_ends.clear();
    m_keys.clear();
    m_marked.clear();
    endResetModel();
}

void TResultTableModel::SetToolTipText(int shownColumn, int storedText)
{
    m_toolTipColumn = shownColumn;
    m_toolTipText = storedText;
}

void TResultTableModel::SetMarkColor(int shownColumn, const QColor &color)
{
    m_markColumn = shownColumn;
    m_markColor = color;
}

void TResultTableModel::BeginRows(int expected)
{
    // The reset opened here stays open until EndRows closes it, so the two calls must come in
    // pairs.
    beginResetModel();
    m_filling = true;
    m_rowCount = 0;
    m_texts.clear();
    m_ends.clear();
    m_keys.clear();
    m_marked.clear();
    const std::size_t rows = std::size_t(qMax(0, expected));
    m_ends.reserve(rows * std::size_t(m_textCount));
    m_keys.reserve(rows * std::size_t(m_keyCount));
    m_marked.reserve(rows);
    // Reserves for a guess of 12 characters per text; a wrong guess costs memory or a
    // reallocation, not correctness.
    m_texts.reserve(qsizetype(rows) * m_textCount * 12);
}

void TResultTableModel::AppendRow(std::initializer_list<QStringView> texts, std::initializer_list<int> keys,
                                  bool marked)
{
    auto text = texts.begin();
    for (int t = 0; t < m_textCount; ++t) {
        if (text != texts.end())
            m_texts.append(*text++);
        // The end is recorded even when the text is missing: it then equals the previous end,
        // which makes the cell empty and keeps later cells at their computed positions. Surplus
        // texts are dropped.
        m_ends.push_back(m_texts.size());
    }
    appendKeys(keys, marked);
}

void TResultTableModel::AppendRow(const QStringList &texts, std::initializer_list<int> keys, bool marked)
{
    for (int t = 0; t < m_textCount; ++t) {
        if (t < texts.size())
            m_texts.append(texts[t]);
        m_ends.push_back(m_texts.size());
    }
    appendKeys(keys, marked);
}

void TResultTableModel::appendKeys(std::initializer_list<int> keys, bool marked)
{
    auto key = keys.begin();
    for (int k = 0; k < m_keyCount; ++k)
        m_keys.push_back(key != keys.end() ? *key++ : -1);
    m_marked.push_back(marked);
    ++m_rowCount;
}

void TResultTableModel::EndRows()
{
    m_filling = false;
    // Gives back what the estimate in BeginRows reserved beyond need.
    m_texts.squeeze();
    endResetModel();
}

void TResultTableModel::Clear()
{
    BeginRows(0);
    EndRows();
}

QStringView TResultTableModel::cell(int row, int text) const
{
    if (row < 0 || row >= m_rowCount || text < 0 || text >= m_textCount)
        return {};
    // With 3 texts per row, text 1 of row 2 is cell 7: it starts at m_ends[6] and stops before
    // m_ends[7]. The returned view points into m_texts and holds only until that buffer changes.
    const std::size_t i = std::size_t(row) * std::size_t(m_textCount) + std::size_t(text);
    const qsizetype begin = i == 0 ? 0 : m_ends[i - 1];
    return QStringView(m_texts).mid(begin, m_ends[i] - begin);
}

QString TResultTableModel::Text(int row, int text) const
{
    return cell(row, text).toString();
}

int TResultTableModel::Key(int row, int k) const
{
    if (row < 0 || row >= m_rowCount || k < 0 || k >= m_keyCount)
        return -1;
    return m_keys[std::size_t(row) * std::size_t(m_keyCount) + std::size_t(k)];
}

int TResultTableModel::RowOfKey(int key, int k) const
{
    for (int row = 0; row < m_rowCount; ++row) {
        if (Key(row, k) == key)
            return row;
    }
    return -1;
}

int TResultTableModel::RowStartingWith(int text, const QString &prefix) const
{
    for (int row = 0; row < m_rowCount; ++row) {
        if (cell(row, text).startsWith(prefix, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

int TResultTableModel::rowCount(const QModelIndex &parent) const
{
    // While rows are appended the view still counts the old ones, which are gone.
    return parent.isValid() || m_filling ? 0 : m_rowCount;
}

int TResultTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_captions.size());
}

QVariant TResultTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rowCount || index.column() >= m_captions.size())
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // The shown columns are the first stored texts, so the column number is also the text
        // index.
        return cell(index.row(), column).toString();
    case Qt::TextAlignmentRole:
        return int((column < m_alignments.size() ? m_alignments[column] : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        if (column == m_toolTipColumn && m_toolTipText >= 0)
            return cell(index.row(), m_toolTipText).toString();
        return {};
    case Qt::ForegroundRole:
        if (column == m_markColumn && m_marked[std::size_t(index.row())])
            return m_markColor;
        return {};
    case KeyRole:
        // Here the column number picks the key, whatever text that column shows.
        if (column < m_keyCount)
            return Key(index.row(), column);
        return {};
    default:
        return {};
    }
}

QVariant TResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_captions.size())
        return m_captions[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}
