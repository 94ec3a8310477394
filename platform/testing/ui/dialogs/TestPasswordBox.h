#pragma once

#include "platform/ui/dialogs/PasswordBox.h"

#include <string>

namespace Platform::Testing {

// A password box without a screen: setting Password plays typing (PasswordChanged follows every change).
class TestPasswordBox final : public Platform::UI::PasswordBox {
public:
    std::string Password() const override { return password_; }
    void Password(const std::string& password) override
    {
        if (password == password_)
            return;
        password_ = password;
        PasswordChanged(*this, {});
    }

private:
    std::string password_;
};

} // namespace Platform::Testing
