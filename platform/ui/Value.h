#pragma once

#include "platform/Exception.h"
#include "platform/ui/Visibility.h"

#include <any>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Platform::UI {

class IBindableList;

// A property value as data binding sees it: nothing, a scalar, a visibility, a list, or any other object
// (held as it is, for elements that know its type, such as a media source).
using Value = std::variant<std::monostate, bool, int, double, std::string, Visibility, std::shared_ptr<IBindableList>,
    std::any>;

template <typename T> struct IsOptional : std::false_type {
};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {
};

// An absent optional is nothing.
template <typename T> Value ToValue(T&& value)
{
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<Plain, Value>)
        return std::forward<T>(value);
    else if constexpr (IsOptional<Plain>::value)
        return value ? ToValue(*value) : Value {};
    else if constexpr (std::is_same_v<Plain, bool>)
        return value;
    else if constexpr (std::is_integral_v<Plain>)
        return static_cast<int>(value);
    else if constexpr (std::is_floating_point_v<Plain>)
        return static_cast<double>(value);
    else if constexpr (std::is_convertible_v<const Plain&, std::string_view>)
        return std::string(std::string_view(value));
    else if constexpr (std::is_same_v<Plain, Visibility>)
        return value;
    else if constexpr (std::is_convertible_v<Plain, std::shared_ptr<IBindableList>>)
        return std::shared_ptr<IBindableList>(std::forward<T>(value));
    else
        return std::any(std::forward<T>(value));
}

// Converts what a binding writes back into the property's type; numbers convert into each other and a
// bool into a visibility (as QML writes visibilities). Throws ArgumentException when the value does not fit.
template <typename T> T FromValue(const Value& value)
{
    auto mismatch = [] { return ArgumentException("The value does not fit the property's type"); };
    if constexpr (std::is_same_v<T, Value>)
        return value;
    else if constexpr (std::is_same_v<T, bool>) {
        if (auto* b = std::get_if<bool>(&value))
            return *b;
        throw mismatch();
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (auto* i = std::get_if<int>(&value))
            return static_cast<T>(*i);
        if (auto* d = std::get_if<double>(&value)) {
            if constexpr (std::is_integral_v<T>)
                return static_cast<T>(std::llround(*d));
            else
                return static_cast<T>(*d);
        }
        throw mismatch();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (auto* s = std::get_if<std::string>(&value))
            return *s;
        throw mismatch();
    } else if constexpr (std::is_same_v<T, Visibility>) {
        if (auto* v = std::get_if<Visibility>(&value))
            return *v;
        if (auto* b = std::get_if<bool>(&value))
            return *b ? Visibility::Visible : Visibility::Collapsed;
        throw mismatch();
    } else if constexpr (IsOptional<T>::value) {
        if (std::holds_alternative<std::monostate>(value))
            return T {};
        return FromValue<typename T::value_type>(value);
    } else {
        if constexpr (std::is_default_constructible_v<T>) {
            if (std::holds_alternative<std::monostate>(value))
                return T {};
        }
        if (auto* any = std::get_if<std::any>(&value)) {
            if (auto* object = std::any_cast<T>(any))
                return *object;
        }
        throw mismatch();
    }
}

} // namespace Platform::UI
