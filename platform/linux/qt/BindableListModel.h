#pragma once

#include "platform/ui/BindableList.h"

#include <QAbstractListModel>
#include <memory>

namespace Platform::Linux::Qt {

// A bound collection as a QML list model: one role per item property (a delegate reads them by name), or
// the single role "modelData" for plain values. Follows the collection's changes. GUI thread only.
class BindableListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    BindableListModel(std::shared_ptr<Platform::UI::IBindableList> list, QObject* parent);
    ~BindableListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The item at `row` as the collection holds it; empty when out of range.
    std::any ItemAt(int row) const;

private:
    void OnChanged(const Platform::CollectionChangedArgs& args);

    std::shared_ptr<Platform::UI::IBindableList> list_;
    Platform::EventToken token_;
};

} // namespace Platform::Linux::Qt
