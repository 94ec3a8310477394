/*
 * Converts between the platform's Value variant and QVariant. The two directions do not mirror
 * each other: a visibility sent to QML comes back as a plain bool, and a list comes back as the
 * wrapped QVariant that carries its model.
 */
#include "platform/linux/qt/QmlValue.h"

#include "platform/linux/qt/BindableListModel.h"

namespace Platform::Linux::Qt {

using Platform::UI::Value;

QVariant ToQVariant(const Value& value, QObject* owner)
{
    return std::visit(
        [owner](const auto& v) -> QVariant {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, std::string>)
                return QString::fromStdString(v);
            else if constexpr (std::is_same_v<T, Platform::UI::Visibility>)
                return v == Platform::UI::Visibility::Visible;
            else if constexpr (std::is_same_v<T, std::shared_ptr<Platform::UI::IBindableList>>) {
                // A null list becomes undefined instead of a model with no list behind it.
                if (!v)
                    return {};
                // Each conversion makes a new model, which lives until its owner deletes it.
                return QVariant::fromValue<QObject*>(new BindableListModel(v, owner));
            } else if constexpr (std::is_same_v<T, std::any>)
                return QVariant::fromValue(OpaqueValue { v });
            else
                return QVariant::fromValue(v);
        },
        value);
}

Value ToValue(const QVariant& variant)
{
    if (!variant.isValid() || variant.isNull())
        return std::monostate {};
    // Has to come before the switch, whose default would wrap the OpaqueValue itself in a second
    // std::any.
    if (variant.metaType() == QMetaType::fromType<OpaqueValue>())
        return variant.value<OpaqueValue>().value;
    switch (variant.typeId()) {
    case QMetaType::Bool:
        return variant.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return variant.toInt();
    case QMetaType::Double:
    case QMetaType::Float:
        return variant.toDouble();
    case QMetaType::QString:
        return variant.toString().toStdString();
    default:
        // The whole QVariant is kept, so a QObject pointer, for example, stays retrievable.
        return std::any(variant);
    }
}

} // namespace Platform::Linux::Qt
