/*
 * Keeps the memory list's texts in one TextList and presents them to Qt views as a flat,
 * one-column list. Every change goes through the begin and end calls of QAbstractListModel, so
 * attached views stay in step with the stored texts. Clear works through Replace and RemoveAt
 * through removeRows, while text is converted from and to Windows-1251 only in data and setData.
 */
#include "window/memory/MemoryListModel.h"

#include "window/shell/TextCodec.h"

MemoryListModel::MemoryListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void MemoryListModel::Append(std::string item)
{
    const int row = static_cast<int>(items_.size());
    // The new row's number is the old size, and views must hear of it before the list grows.
    beginInsertRows(QModelIndex(), row, row);
    items_.push_back(item);
    endInsertRows();
}

void MemoryListModel::Replace(TextList items)
{
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

void MemoryListModel::Clear()
{
    Replace(TextList());
}

void MemoryListModel::RemoveAt(int row)
{
    // A row outside the list is refused by the checks in removeRows, so nothing happens.
    removeRows(row, 1);
}

int MemoryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant MemoryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(items_.size()))
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return ToQString(items_[static_cast<std::size_t>(index.row())]);
    return {};
}

Qt::ItemFlags MemoryListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

bool MemoryListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= static_cast<int>(items_.size()) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    // The text goes back to its stored byte form, so Items() shows the edit at once.
    items_.replace(static_cast<std::size_t>(index.row()), ToCp1251(value.toString()));
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

bool MemoryListModel::insertRows(int row, int count, const QModelIndex& parent)
{
    // A row equal to the size is allowed and inserts at the end.
    if (parent.isValid() || row < 0 || row > static_cast<int>(items_.size()) || count < 1)
        return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    items_.insert(static_cast<std::size_t>(row), static_cast<std::size_t>(count));
    endInsertRows();
    return true;
}

bool MemoryListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > static_cast<int>(items_.size()))
        return false;
    // Qt takes the last row inclusively: two rows from row 3 are announced as 3 to 4.
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    items_.erase(static_cast<std::size_t>(row), static_cast<std::size_t>(count));
    endRemoveRows();
    return true;
}
