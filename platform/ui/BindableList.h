#pragma once

#include "platform/Event.h"
#include "platform/ObservableCollection.h"
#include "platform/ui/Value.h"

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Platform::UI {

// A collection as data binding sees it: items with named properties (or plain values), and its changes.
// Used on the UI thread, like the collection it shows.
class IBindableList {
public:
    virtual ~IBindableList() = default;

    virtual std::size_t Size() const = 0;
    // Empty when the items are plain values; the item's value then is ItemProperty(index, 0).
    virtual const std::vector<std::string>& ItemPropertyNames() const = 0;
    virtual Value ItemProperty(std::size_t index, std::size_t property) const = 0;
    // The item as the collection holds it, for handlers such as a list's item click.
    virtual std::any Item(std::size_t index) const = 0;

    Event<const CollectionChangedArgs&> Changed;
};

// One named property of a collection's items, read for display.
template <typename Item> struct ItemProperty {
    std::string Name;
    std::function<Value(const Item&)> Get;
};

namespace Detail {
// Collections hold items as values or through shared_ptr; a property reads the object either way.
template <typename T> struct ItemObject {
    using Type = T;
    static const T* Get(const T& item) { return &item; }
};
template <typename T> struct ItemObject<std::shared_ptr<T>> {
    using Type = T;
    static const T* Get(const std::shared_ptr<T>& item) { return item.get(); }
};
template <typename Item, typename Object> using ItemOrObject = std::conditional_t<std::is_void_v<Item>, Object, Item>;
} // namespace Detail

// A field of the items (or of the objects they point to; a null item shows nothing):
//   FieldOf<std::shared_ptr<PlaylistModel>>("IsFile", &PlaylistModel::IsFile)
template <typename Item = void, typename Object, typename Field>
ItemProperty<Detail::ItemOrObject<Item, Object>> FieldOf(std::string name, Field Object::*field)
{
    using I = Detail::ItemOrObject<Item, Object>;
    return { std::move(name), [field](const I& item) -> Value {
                const auto* object = Detail::ItemObject<I>::Get(item);
                return object ? ToValue(object->*field) : Value {};
            } };
}

// A getter of the items, likewise: GetterOf<std::shared_ptr<PlaylistModel>>("Icon", &PlaylistModel::PathIconProp)
template <typename Item = void, typename Object, typename Result>
ItemProperty<Detail::ItemOrObject<Item, Object>> GetterOf(std::string name, Result (Object::*get)() const)
{
    using I = Detail::ItemOrObject<Item, Object>;
    return { std::move(name), [get](const I& item) -> Value {
                const auto* object = Detail::ItemObject<I>::Get(item);
                return object ? ToValue((object->*get)()) : Value {};
            } };
}

// Shows an ObservableCollection. It holds the collection (or, through an aliasing pointer, the object that
// owns it), so a list that QML still shows never outlives its items.
template <typename T> class BindableList final : public IBindableList {
public:
    BindableList(std::shared_ptr<ObservableCollection<T>> collection, std::vector<UI::ItemProperty<T>> properties)
        : collection_(std::move(collection))
        , properties_(std::move(properties))
    {
        for (const auto& property : properties_)
            names_.push_back(property.Name);
        token_ = collection_->CollectionChanged += [this](const CollectionChangedArgs& args) { Changed(args); };
    }
    ~BindableList() override { collection_->CollectionChanged -= token_; }
    BindableList(const BindableList&) = delete;
    BindableList& operator=(const BindableList&) = delete;

    std::size_t Size() const override { return collection_->size(); }
    const std::vector<std::string>& ItemPropertyNames() const override { return names_; }
    Value ItemProperty(std::size_t index, std::size_t property) const override
    {
        const T& item = (*collection_)[index];
        if (properties_.empty())
            return ToValue(item);
        return properties_.at(property).Get(item);
    }
    std::any Item(std::size_t index) const override { return (*collection_)[index]; }

private:
    std::shared_ptr<ObservableCollection<T>> collection_;
    std::vector<UI::ItemProperty<T>> properties_;
    std::vector<std::string> names_;
    EventToken token_;
};

} // namespace Platform::UI
