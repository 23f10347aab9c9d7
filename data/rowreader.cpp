#include "data/rowreader.h"

#include "base/textfunctions.h"

int TRowReader::Column(const QString &name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    throw EDatabaseError(QStringLiteral("Spalte '%1' nicht gefunden").arg(name));
}

void TRowReader::AppendText(int column, QString &text) const
{
    const QVariant value = Value(column);
    if (!value.isNull())
        text += DbValue::AsString(value, m_columns.at(column).Name);
}

TStoredValue TRowReader::Stored(int) const
{
    return {};
}

QString TRowReader::Text(int column) const
{
    QString text;
    AppendText(column, text);
    return text;
}

bool TRowReader::AppendDate(int column, QString &text) const
{
    const QVariant value = Value(column);
    if (value.typeId() != QMetaType::QDateTime || !value.toDateTime().isValid())
        return false;
    text += DatumText(value.toDateTime().date());
    return true;
}

int TRowReader::Integer(int column, int fallback) const
{
    const QVariant value = Value(column);
    return value.isNull() ? fallback : DbValue::AsInteger(value, m_columns.at(column).Name);
}

QDateTime TRowReader::DateTime(int column) const
{
    const QVariant value = Value(column);
    return value.isNull() ? QDateTime() : DbValue::AsDateTime(value, m_columns.at(column).Name);
}

namespace {

class TResultRowReader : public TRowReader
{
public:
    explicit TResultRowReader(TQueryResult result)
        : TRowReader(std::move(result.Columns)), m_rows(std::move(result.Rows))
    {
    }

    bool Next() override
    {
        // From before the first row (-1) the next is row 0; after the last one the position stays there.
        if (m_current + 1 < m_rows.size()) {
            ++m_current;
            return true;
        }
        m_current = m_rows.size();
        return false;
    }
    bool IsNull(int column) const override { return value(column).isNull(); }
    QVariant Value(int column) const override { return value(column); }

private:
    const QVariant &value(int column) const
    {
        if (m_current >= m_rows.size())
            throw EDatabaseError(
                QStringLiteral("Kein aktueller Datensatz: die Position liegt vor dem ersten oder nach dem letzten"));
        return m_rows[m_current].at(std::size_t(column));
    }

    std::vector<std::vector<QVariant>> m_rows;
    std::size_t m_current = std::size_t(-1);
};

} // namespace

std::unique_ptr<TRowReader> ReaderOverResult(TQueryResult result)
{
    return std::make_unique<TResultRowReader>(std::move(result));
}
