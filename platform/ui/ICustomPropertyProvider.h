#pragma once

#include "platform/ui/BindableList.h"
#include "platform/ui/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform::UI {

class ICustomPropertyProvider;

// One property that data binding can read and, when it has a setter, write.
struct CustomProperty {
    std::string Name;
    std::function<Value(const ICustomPropertyProvider&)> GetValue;
    std::function<void(ICustomPropertyProvider&, const Value&)> SetValue;

    bool CanWrite() const noexcept { return static_cast<bool>(SetValue); }
};

using CustomPropertyTable = std::vector<CustomProperty>;

// The properties an object shows to data binding, by name: what the markup binds to. Each class keeps one
// table, built once.
class ICustomPropertyProvider {
public:
    virtual ~ICustomPropertyProvider() = default;
    virtual const CustomPropertyTable& GetCustomProperties() const = 0;
};

// Builds the rows of Owner's table from its accessors; T names the property's type, which also picks the
// right one of an overloaded getter and setter:
//   Properties<MediaSettingsViewModel>::ReadWrite<bool>("EnableFullScreen", &MediaSettingsViewModel::EnableFullScreen,
//       &MediaSettingsViewModel::EnableFullScreen)
template <typename Owner> struct Properties {
    template <typename T> static CustomProperty ReadOnly(std::string name, T (Owner::*get)() const)
    {
        return { std::move(name), Getter(get), {} };
    }

    template <typename T> static CustomProperty ReadOnly(std::string name, const T& (Owner::*get)() const)
    {
        return { std::move(name), Getter(get), {} };
    }

    template <typename T>
    static CustomProperty ReadWrite(std::string name, T (Owner::*get)() const, void (Owner::*set)(T))
    {
        return { std::move(name), Getter(get), Setter<T>(set) };
    }

    template <typename T>
    static CustomProperty ReadWrite(std::string name, T (Owner::*get)() const, void (Owner::*set)(const T&))
    {
        return { std::move(name), Getter(get), Setter<T>(set) };
    }

    template <typename T>
    static CustomProperty ReadWrite(std::string name, const T& (Owner::*get)() const, void (Owner::*set)(const T&))
    {
        return { std::move(name), Getter(get), Setter<T>(set) };
    }

    template <typename T>
    static CustomProperty ReadWrite(std::string name, const T& (Owner::*get)() const, void (Owner::*set)(T))
    {
        return { std::move(name), Getter(get), Setter<T>(set) };
    }

    // A collection, shown as a list model whose items have the given properties (none: plain values).
    template <typename Item>
    static CustomProperty List(std::string name, std::shared_ptr<ObservableCollection<Item>> (Owner::*get)() const,
        std::vector<ItemProperty<Item>> itemProperties = {})
    {
        return { std::move(name),
            [get, itemProperties](const ICustomPropertyProvider& owner) -> Value {
                auto collection = (static_cast<const Owner&>(owner).*get)();
                if (!collection)
                    return std::monostate {};
                return std::shared_ptr<IBindableList>(
                    std::make_shared<BindableList<Item>>(std::move(collection), itemProperties));
            },
            {} };
    }

private:
    template <typename Get> static auto Getter(Get get)
    {
        return
            [get](const ICustomPropertyProvider& owner) { return ToValue((static_cast<const Owner&>(owner).*get)()); };
    }

    template <typename T, typename Set> static auto Setter(Set set)
    {
        return [set](ICustomPropertyProvider& owner, const Value& value) {
            (static_cast<Owner&>(owner).*set)(FromValue<std::remove_cvref_t<T>>(value));
        };
    }
};

} // namespace Platform::UI
