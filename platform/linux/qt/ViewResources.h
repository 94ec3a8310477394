#pragma once

#include "platform/ui/FrameworkElement.h"

#include <QObject>
#include <QVariant>

namespace Platform::Linux::Qt {

// The view's converters as the markup calls them, through the context property `viewResources`:
//   visible: viewResources.convert("BooleanVisibilityConverter", dataContext.MainScreenVisible)
// GUI thread only; the view's markup detaches it before the view goes.
class ViewResources final : public QObject {
    Q_OBJECT
public:
    ViewResources(const Platform::UI::FrameworkElement& view, QObject* parent);
    void Detach() noexcept { view_ = nullptr; }

    Q_INVOKABLE QVariant convert(const QString& key, const QVariant& value, const QVariant& parameter = {},
        const QString& targetType = {}) const;
    Q_INVOKABLE QVariant convertBack(const QString& key, const QVariant& value, const QVariant& parameter = {},
        const QString& targetType = {}) const;

private:
    template <typename Call> QVariant Run(const QString& key, Call call) const;

    const Platform::UI::FrameworkElement* view_;
};

} // namespace Platform::Linux::Qt
