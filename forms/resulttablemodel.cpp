#include "forms/resulttablemodel.h"

#include "base/germanorder.h"
#include "data/rowreader.h"

#include <algorithm>
#include <numeric>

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

void TResultTableModel::SetSortTexts(int shownColumn, const QList<int> &storedTexts)
{
    m_sortTexts.insert(shownColumn, storedTexts);
}

void TResultTableModel::SetTieKeys(const QList<int> &keys)
{
    m_tieKeys = keys;
}

void TResultTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_captions.size() || m_filling)
        return;
    const QList<int> texts = m_sortTexts.value(column, {column});
    const std::size_t n = std::size_t(texts.size());
    // Each row's sort texts in UTF-8, made once, not in every comparison.
    std::vector<QByteArray> sortKeys(static_cast<std::size_t>(m_rowCount) * n);
    for (int row = 0; row < m_rowCount; ++row)
        for (std::size_t t = 0; t < n; ++t)
            sortKeys[std::size_t(row) * n + t] = cell(row, texts[qsizetype(t)]).toUtf8();
    std::vector<int> rows(static_cast<std::size_t>(m_rowCount));
    std::iota(rows.begin(), rows.end(), 0);
    const bool descending = order == Qt::DescendingOrder;
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        for (std::size_t t = 0; t < n; ++t) {
            const int c = CompareGerman(QByteArrayView(sortKeys[std::size_t(a) * n + t]),
                                        QByteArrayView(sortKeys[std::size_t(b) * n + t]));
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        for (const int k : m_tieKeys) {
            if (Key(a, k) != Key(b, k))
                return Key(a, k) < Key(b, k);
        }
        return false;
    });

    beginResetModel();
    QString sorted;
    sorted.reserve(m_texts.size());
    std::vector<qsizetype> ends;
    ends.reserve(m_ends.size());
    std::vector<int> keys;
    keys.reserve(m_keys.size());
    std::vector<bool> marked;
    marked.reserve(m_marked.size());
    for (const int row : rows) {
        for (int t = 0; t < m_textCount; ++t) {
            sorted += cell(row, t);
            ends.push_back(sorted.size());
        }
        for (int k = 0; k < m_keyCount; ++k)
            keys.push_back(Key(row, k));
        marked.push_back(m_marked[std::size_t(row)]);
    }
    m_texts = std::move(sorted);
    m_ends = std::move(ends);
    m_keys = std::move(keys);
    m_marked = std::move(marked);
    endResetModel();
}

void TResultTableModel::BeginRows(int expected)
{
    beginResetModel();
    m_filling = true;
    m_rowCount = 0;
    // The room of the last fill is kept: a grid is mostly filled again with about as many rows.
    const qsizetype lastTexts = m_texts.size();
    m_texts.resize(0);
    m_ends.clear();
    m_keys.clear();
    m_marked.clear();
    const std::size_t rows = std::size_t(qMax(0, expected));
    m_ends.reserve(rows * std::size_t(m_textCount));
    m_keys.reserve(rows * std::size_t(m_keyCount));
    m_marked.reserve(rows);
    m_texts.reserve(qMax(lastTexts + lastTexts / 8, qsizetype(rows) * m_textCount * 12));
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

void TResultTableModel::AppendCell(const TRowReader &rows, int column)
{
    rows.AppendText(column, m_texts);
    EndCell();
}

void TResultTableModel::AppendCell(const TRowReader &rows, int first, QLatin1StringView separator, int second,
                                   bool dropEmpty)
{
    rows.AppendText(first, m_texts);
    const qsizetype at = m_texts.size();
    m_texts += separator;
    rows.AppendText(second, m_texts);
    if (dropEmpty && m_texts.size() == at + separator.size())
        m_texts.truncate(at);
    EndCell();
}

void TResultTableModel::EndRow(std::initializer_list<int> keys, bool marked)
{
    const std::size_t rowEnd = std::size_t(m_rowCount + 1) * std::size_t(m_textCount);
    Q_ASSERT(m_ends.size() <= rowEnd);
    while (m_ends.size() < rowEnd)
        m_ends.push_back(m_texts.size());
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
    // A row left half made (its reading failed) is dropped.
    m_ends.resize(std::size_t(m_rowCount) * std::size_t(m_textCount));
    m_texts.truncate(m_ends.empty() ? 0 : m_ends.back());
    m_filling = false;
    // Much more room than the texts need (after a big fill, a small one) is given back; an emptied grid
    // keeps it for the fill that mostly follows.
    if (m_rowCount > 0 && m_texts.capacity() > 4 * m_texts.size() + (1 << 16))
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
