#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QString>

#include <vector>

// The history of the expression line: the texts of the drop-down, oldest
// first. A list model over a vector with an index from text to row, so that
// appending, the "is it there yet" test and the drop-down's exact look-ups
// cost the same at a hundred thousand entries as at ten. The combo box's
// own item calls (addItem, itemText, clear, findText) work on it as usual.
class HistoryList : public QAbstractListModel {
    Q_OBJECT
public:
    explicit HistoryList(QObject* parent = nullptr);

    bool Contains(const QString& text) const;
    // The row of the first entry equal to the text, or -1.
    int FindRow(const QString& text) const;
    void Append(const QString& text);
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    const QString& At(int row) const { return items_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;

private:
    // Row of the first entry of each text. Appends keep it up to date; an
    // insertion or removal inside the list marks it stale, and it is rebuilt
    // at the next look-up.
    void EnsureIndex() const;

    std::vector<QString> items_;
    mutable QHash<QString, int> firstRow_;
    mutable bool indexStale_ = false;
};
