#pragma once

#include "platform/Event.h"
#include "platform/ui/RoutedEventArgs.h"
#include "platform/ui/UIElement.h"

#include <string>

namespace Platform::UI {

// A text box that hides what is typed. Markup: `PasswordBox` of the QML module Lumaloop.Dialogs 1.0
// (a TextField in password echo mode; its text is the property `password`). PasswordChanged is raised on
// the UI thread after every change of Password, typed or set. UI thread only.
class PasswordBox : public UIElement {
public:
    virtual std::string Password() const = 0;
    virtual void Password(const std::string& password) = 0;

    Event<UIElement&, const RoutedEventArgs&> PasswordChanged;
};

} // namespace Platform::UI
