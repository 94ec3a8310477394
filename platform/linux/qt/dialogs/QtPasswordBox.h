#pragma once

#include "platform/linux/qt/QtElement.h"
#include "platform/ui/dialogs/PasswordBox.h"

#include <QObject>
#include <memory>

namespace Platform::Linux::Qt {

class QtPasswordBoxItem;

// The PasswordBox contract over a QML PasswordBox. GUI thread only; once the markup is gone, Password is
// empty and setting it does nothing.
class QtPasswordBox final : public QtElement<Platform::UI::PasswordBox> {
public:
    // Connects the item's change signal; the connection goes with the item or with this element.
    static std::shared_ptr<QtPasswordBox> Create(QtPasswordBoxItem* item);
    explicit QtPasswordBox(QtPasswordBoxItem* item);
    ~QtPasswordBox() override;

    std::string Password() const override;
    void Password(const std::string& password) override;

private:
    QMetaObject::Connection changed_;
};

} // namespace Platform::Linux::Qt
