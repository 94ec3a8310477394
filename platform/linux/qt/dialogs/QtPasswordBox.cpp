/*
 * Bridges a QML password item to the PasswordBox interface: reads and writes go straight to the
 * item, and its change signal is raised again as PasswordChanged. Create makes that connection, so
 * an element built by the constructor alone raises nothing.
 */
#include "platform/linux/qt/dialogs/QtPasswordBox.h"

#include "platform/linux/qt/ElementEventRelay.h"
#include "platform/linux/qt/Guarded.h"
#include "platform/linux/qt/dialogs/QtPasswordBoxItem.h"

namespace Platform::Linux::Qt {

std::shared_ptr<QtPasswordBox> QtPasswordBox::Create(QtPasswordBoxItem* item)
{
    auto element = std::make_shared<QtPasswordBox>(item);
    ElementEventRelay::Attach(element, item);
    // Held weakly: a shared pointer stored in the connection would keep the element alive, so its
    // destructor, which disconnects, could not run while the item exists.
    std::weak_ptr<QtPasswordBox> weak = element;
    element->changed_ = QObject::connect(item, &QtPasswordBoxItem::passwordChanged, item, [weak] {
        if (auto box = weak.lock())
            Guarded([&] { box->PasswordChanged(*box, {}); });
    });
    return element;
}

QtPasswordBox::QtPasswordBox(QtPasswordBoxItem* item)
    : QtElement<Platform::UI::PasswordBox>(item)
{
}

QtPasswordBox::~QtPasswordBox()
{
    QObject::disconnect(changed_);
}

std::string QtPasswordBox::Password() const
{
    auto* item = qobject_cast<QtPasswordBoxItem*>(Item());
    return item ? item->Password().toStdString() : std::string();
}

void QtPasswordBox::Password(const std::string& password)
{
    if (auto* item = qobject_cast<QtPasswordBoxItem*>(Item()))
        item->SetPassword(QString::fromStdString(password));
}

} // namespace Platform::Linux::Qt
