#pragma once

#include "core/memory/TextList.h"

#include <QAbstractListModel>

#include <string>
#include <vector>

// The items of the memory list CB2: number texts exactly as they entered,
// held as Windows-1251 bytes in one block (thirteen million items of a big
// data file cost about a hundred and fifty megabytes) and turned into display
// text only for the rows the drop-down shows. The statistics and the data
// file read the texts directly.
class MemoryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit MemoryListModel(QObject* parent = nullptr);

    const TextList& Items() const { return items_; }
    std::size_t Size() const { return items_.size(); }

    void Append(std::string item);
    // The whole list at once: one reset instead of a signal per row.
    void Replace(TextList items);
    void Replace(const std::vector<std::string>& items) { Replace(TextList(items)); }
    void Clear();
    void RemoveAt(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The combo box's own item calls (addItem, setItemText, removeItem,
    // clear) work on the texts too, as the settings restore uses them.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

private:
    TextList items_;
};
