#pragma once

#include "platform/ui/UIElement.h"

#include <functional>
#include <string>

class QQuickItem;

namespace Platform::Linux::Qt {

// How the markup loader turns a QML item into the element contract a view's Connect receives. Each
// element kind registers an adapter for its QML type name (QMetaObject::className of the item, or the
// name it was registered under); items of other types get a generic element.
using ElementAdapter = std::function<Platform::UI::UIElementPtr(QQuickItem* item)>;

void RegisterElementAdapter(const std::string& qmlTypeName, ElementAdapter adapter);
Platform::UI::UIElementPtr AdaptElement(QQuickItem* item);

} // namespace Platform::Linux::Qt
