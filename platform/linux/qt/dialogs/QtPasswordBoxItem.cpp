#include "platform/linux/qt/dialogs/QtPasswordBoxItem.h"

namespace Platform::Linux::Qt {

// A focus scope, so focus given to the box reaches its text field.
QtPasswordBoxItem::QtPasswordBoxItem(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
}

void QtPasswordBoxItem::SetPassword(const QString& password)
{
    if (password == password_)
        return;
    password_ = password;
    emit passwordChanged();
}

} // namespace Platform::Linux::Qt
