/*
 * Keeps the history texts in a vector and answers exact look-ups from a hash that maps each text
 * to its first row. Look-ups and appends first call EnsureIndex, which rebuilds the hash if an
 * earlier change marked it stale. Appending and clearing keep the hash in step themselves, while
 * setData, insertRows and removeRows only set the stale flag, so a run of such edits costs one
 * rebuild. Changes to the number of rows are bracketed by the model's begin and end calls, which
 * attached views rely on.
 */
#include "window/session/HistoryList.h"

HistoryList::HistoryList(QObject* parent)
    : QAbstractListModel(parent)
{
}

void HistoryList::EnsureIndex() const
{
    if (!indexStale_)
        return;
    firstRow_.clear();
    firstRow_.reserve(static_cast<qsizetype>(items_.size()));
    // Rows are visited in ascending order and a text already present is skipped, so duplicates
    // keep their lowest row: "a", "b", "a" gives a = 0 and b = 1.
    for (std::size_t row = 0; row < items_.size(); ++row)
        if (!firstRow_.contains(items_[row]))
            firstRow_.insert(items_[row], static_cast<int>(row));
    indexStale_ = false;
}

bool HistoryList::Contains(const QString& text) const
{
    EnsureIndex();
    return firstRow_.contains(text);
}

int HistoryList::FindRow(const QString& text) const
{
    EnsureIndex();
    return firstRow_.value(text, -1);
}

void HistoryList::Append(const QString& text)
{
    // A stale index is rebuilt before the new text joins the list, so the single update below
    // starts from a map that matches the items.
    EnsureIndex();
    // The count before the append is the row the new entry will get.
    const int row = Count();
    beginInsertRows(QModelIndex(), row, row);
    items_.push_back(text);
    // A repeated text is still stored as a new row, but the index goes on pointing at its earlier
    // one.
    if (!firstRow_.contains(text))
        firstRow_.insert(text, row);
    endInsertRows();
}

void HistoryList::Clear()
{
    beginResetModel();
    // Swapping with an empty temporary also releases the vector's memory, which clear() would
    // keep.
    std::vector<QString>().swap(items_);
    firstRow_ = QHash<QString, int>();
    // An empty map is exact for an empty list, so no rebuild is due.
    indexStale_ = false;
    endResetModel();
}

int HistoryList::rowCount(const QModelIndex& parent) const
{
    // The list is flat: only the invalid root index has rows.
    return parent.isValid() ? 0 : Count();
}

QVariant HistoryList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return At(index.row());
    return {};
}

bool HistoryList::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= Count() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    items_[static_cast<std::size_t>(index.row())] = value.toString();
    // Overwriting one entry can move the first row of both the old and the new text. In "a", "b",
    // "a", setting row 0 to "b" moves a to 2 and b to 0.
    indexStale_ = true;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags HistoryList::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

bool HistoryList::insertRows(int row, int count, const QModelIndex& parent)
{
    // A row equal to the count is allowed and adds at the end.
    if (parent.isValid() || row < 0 || row > Count() || count <= 0)
        return false;
    // The last row is inclusive: 3 rows at row 2 are announced as 2 to 4.
    beginInsertRows(QModelIndex(), row, row + count - 1);
    items_.insert(items_.begin() + row, static_cast<std::size_t>(count), QString());
    indexStale_ = true;
    endInsertRows();
    return true;
}

bool HistoryList::removeRows(int row, int count, const QModelIndex& parent)
{
    // With 5 entries, removing 2 from row 3 passes (3 + 2 = 5), while 2 from row 4 is refused.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > Count())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    items_.erase(items_.begin() + row, items_.begin() + row + count);
    indexStale_ = true;
    endRemoveRows();
    return true;
}

QModelIndexList HistoryList::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                   Qt::MatchFlags flags) const
{
    // The combo box looks up the line's text exactly and case-sensitively
    // whenever editing ends (the line loses the focus); answer that one from
    // the index.
    const Qt::MatchFlags type = flags & Qt::MatchTypeMask;
    // The index knows only the first row of a text, so it can stand in for the general search only
    // when one hit is wanted, counted from row 0, for a string and with case respected. Other
    // requests take the base class's scan.
    const bool exact = (type == Qt::MatchExactly || type == Qt::MatchFixedString) && (flags & Qt::MatchCaseSensitive) && !(flags & Qt::MatchWrap) && (role == Qt::DisplayRole || role == Qt::EditRole) && hits == 1 && start.isValid() && start.row() == 0 && value.typeId() == QMetaType::QString;
    if (!exact)
        return QAbstractListModel::match(start, role, value, hits, flags);
    const int row = FindRow(value.toString());
    if (row < 0)
        return {};
    return {index(row)};
}
