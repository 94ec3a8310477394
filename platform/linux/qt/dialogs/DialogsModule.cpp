/*
 * Registers the password box's base type, its QML document and its element adapter, all in one
 * step.
 */
#include "platform/linux/qt/dialogs/DialogsModule.h"

#include "platform/linux/qt/ElementAdapters.h"
#include "platform/linux/qt/dialogs/QtPasswordBox.h"
#include "platform/linux/qt/dialogs/QtPasswordBoxItem.h"

#include <QQmlEngine>
#include <QUrl>

namespace Platform::Linux::Qt {

void DialogsModule::Register()
{
    // The initializer of a local static runs once, so repeated calls register nothing again.
    static const bool registered = [] {
        qmlRegisterType<QtPasswordBoxItem>("Lumaloop.Dialogs", 1, 0, "PasswordBoxBase");
        qmlRegisterType(
            QUrl(QStringLiteral("qrc:/Platform/Dialogs/PasswordBox.qml")), "Lumaloop.Dialogs", 1, 0, "PasswordBox");
        // The static_cast relies on the adapter being called only for items of the class it is
        // registered under.
        RegisterElementAdapter(QtPasswordBoxItem::staticMetaObject.className(),
            [](QQuickItem* item) { return QtPasswordBox::Create(static_cast<QtPasswordBoxItem*>(item)); });
        return true;
    }();
    (void)registered;
}

} // namespace Platform::Linux::Qt
