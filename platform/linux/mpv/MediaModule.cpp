/*
 * Makes the media player element known twice: to QML as a type that markup can create, and to the
 * adapter registry, whose callback wraps such an item in a shared element and attaches the event
 * relay before returning it.
 */
#include "platform/linux/mpv/MediaModule.h"

#include "platform/linux/mpv/MediaPlayerElementItem.h"
#include "platform/linux/mpv/QtMediaPlayerElement.h"
#include "platform/linux/qt/ElementAdapters.h"
#include "platform/linux/qt/ElementEventRelay.h"

#include <QQmlEngine>

namespace Platform::Linux::Mpv {

void MediaModule::Register()
{
    qmlRegisterType<MediaPlayerElementItem>("Lumaloop.Media", 1, 0, "MediaPlayerElement");
    Platform::Linux::Qt::RegisterElementAdapter(
        MediaPlayerElementItem::staticMetaObject.className(), [](QQuickItem* item) -> Platform::UI::UIElementPtr {
            auto element = std::make_shared<QtMediaPlayerElement>(qobject_cast<MediaPlayerElementItem*>(item));
            // Loaded and the pointer events, as for every element.
            Platform::Linux::Qt::ElementEventRelay::Attach(element, item);
            return element;
        });
}

} // namespace Platform::Linux::Mpv
