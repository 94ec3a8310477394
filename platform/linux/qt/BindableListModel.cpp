/*
 * Lets QML views read a bound collection through Qt's model interface. No rows are cached: counts
 * and values are asked of the list on each call, and its Changed event is translated into the
 * signals that make views read again. data and roleNames share one numbering, property i being
 * role UserRole + 1 + i, so the two must change together.
 */
#include "platform/linux/qt/BindableListModel.h"

#include "platform/linux/qt/QmlValue.h"

namespace Platform::Linux::Qt {

BindableListModel::BindableListModel(std::shared_ptr<Platform::UI::IBindableList> list, QObject* parent)
    : QAbstractListModel(parent)
    , list_(std::move(list))
{
    token_ = list_->Changed += [this](const Platform::CollectionChangedArgs& args) { OnChanged(args); };
}

BindableListModel::~BindableListModel()
{
    // The handler holds a raw this and the shared list may outlive the model, so it must be
    // removed here.
    list_->Changed -= token_;
}

int BindableListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(list_->Size());
}

QVariant BindableListModel::data(const QModelIndex& index, int role) const
{
    // UserRole + 3 gives property 2, while a built-in role such as DisplayRole comes out negative
    // and yields an empty value.
    int property = role - (::Qt::UserRole + 1);
    if (!index.isValid() || index.row() >= rowCount() || property < 0)
        return {};
    // Plain values have no property names; counting at least one keeps property 0, their
    // "modelData", readable.
    std::size_t count = std::max<std::size_t>(1, list_->ItemPropertyNames().size());
    if (static_cast<std::size_t>(property) >= count)
        return {};
    return ToQVariant(list_->ItemProperty(static_cast<std::size_t>(index.row()), static_cast<std::size_t>(property)),
        const_cast<BindableListModel*>(this));
}

QHash<int, QByteArray> BindableListModel::roleNames() const
{
    QHash<int, QByteArray> roles;
    const auto& names = list_->ItemPropertyNames();
    if (names.empty())
        roles.insert(::Qt::UserRole + 1, "modelData");
    for (std::size_t i = 0; i < names.size(); ++i)
        roles.insert(::Qt::UserRole + 1 + static_cast<int>(i), QByteArray::fromStdString(names[i]));
    return roles;
}

std::any BindableListModel::ItemAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return list_->Item(static_cast<std::size_t>(row));
}

// The collection reports a change once it has happened; the view is told in one step each time.
void BindableListModel::OnChanged(const Platform::CollectionChangedArgs& args)
{
    switch (args.action) {
    case Platform::CollectionChange::Add:
        beginInsertRows({}, args.index, args.index);
        endInsertRows();
        break;
    case Platform::CollectionChange::Remove:
        beginRemoveRows({}, args.index, args.index);
        endRemoveRows();
        break;
    case Platform::CollectionChange::Replace:
        emit dataChanged(index(args.index), index(args.index));
        break;
    case Platform::CollectionChange::Reset:
        beginResetModel();
        endResetModel();
        break;
    }
}

} // namespace Platform::Linux::Qt
