/*
 * Lets QML bindings call a view's value converters by key. convert and convertBack differ only in
 * the converter method they hand to Run, which does the lookup, guards the call and turns the
 * result into a QVariant.
 */
#include "platform/linux/qt/ViewResources.h"

#include "platform/linux/qt/Guarded.h"
#include "platform/linux/qt/QmlValue.h"
#include "platform/ui/DependencyProperty.h"

namespace Platform::Linux::Qt {

ViewResources::ViewResources(const Platform::UI::FrameworkElement& view, QObject* parent)
    : QObject(parent)
    , view_(&view)
{
}

template <typename Call> QVariant ViewResources::Run(const QString& key, Call call) const
{
    // After Detach the view is null, so a late binding ends like one with an unknown key: a
    // warning and an invalid QVariant, which QML sees as undefined.
    auto converter = view_ ? view_->Resources().Lookup(key.toStdString()) : nullptr;
    if (!converter) {
        qWarning("The markup names the converter %s, which the view does not have", qPrintable(key));
        return {};
    }
    QVariant converted;
    Guarded([&] {
        auto result = call(*converter);
        // An unset result leaves the QVariant invalid too. The cast is needed because Run is const
        // while ToQVariant is given this object as a mutable one.
        if (!Platform::UI::DependencyProperty::IsUnsetValue(result))
            converted = ToQVariant(result, const_cast<ViewResources*>(this));
    });
    return converted;
}

QVariant ViewResources::convert(
    const QString& key, const QVariant& value, const QVariant& parameter, const QString& targetType) const
{
    return Run(key, [&](const Platform::UI::IValueConverter& converter) {
        return converter.Convert(ToValue(value), targetType.toStdString(), ToValue(parameter), "");
    });
}

QVariant ViewResources::convertBack(
    const QString& key, const QVariant& value, const QVariant& parameter, const QString& targetType) const
{
    return Run(key, [&](const Platform::UI::IValueConverter& converter) {
        return converter.ConvertBack(ToValue(value), targetType.toStdString(), ToValue(parameter), "");
    });
}

} // namespace Platform::Linux::Qt
