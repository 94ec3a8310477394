#pragma once

#include "platform/ui/Value.h"

#include <QMetaType>
#include <QVariant>
#include <any>

class QObject;

namespace Platform::Linux::Qt {

// An object that QML only carries (a media source, for the element that knows its type): it reaches a
// QML property as this, and ToValue gives the object back.
struct OpaqueValue {
    std::any value;
};

// Nothing becomes undefined, a visibility a bool (Visible is true), a list a list model parented to
// `owner`, any other object an OpaqueValue.
QVariant ToQVariant(const Platform::UI::Value& value, QObject* owner);
// What QML writes: bools, numbers, texts, null or undefined, or an OpaqueValue it was given.
Platform::UI::Value ToValue(const QVariant& variant);

} // namespace Platform::Linux::Qt

Q_DECLARE_METATYPE(Platform::Linux::Qt::OpaqueValue)
