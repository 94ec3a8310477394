#pragma once

#include "platform/Event.h"

namespace Platform::UI {

enum class AppViewBackButtonVisibility { Visible, Collapsed };

struct BackRequestedEventArgs {
    // A handler that went back sets it; an unhandled request is left to the platform.
    bool Handled = false;
};

// The system's back navigation of the window: the host raises BackRequested for the Back key, Alt+Left,
// the mouse's back button and the on-screen back control, which it shows while the visibility is Visible.
// Use from the UI thread.
class SystemNavigationManager {
public:
    // The host's manager; throws InvalidOperationException when no host runs.
    static SystemNavigationManager& GetForCurrentView();

    UI::AppViewBackButtonVisibility AppViewBackButtonVisibility() const noexcept { return visibility_; }
    void AppViewBackButtonVisibility(UI::AppViewBackButtonVisibility visibility)
    {
        visibility_ = visibility;
        AppViewBackButtonVisibilityChanged(*this);
    }

    // Raises BackRequested; true when a handler handled it.
    bool RequestBack()
    {
        BackRequestedEventArgs args;
        BackRequested(*this, args);
        return args.Handled;
    }

    Event<SystemNavigationManager&, BackRequestedEventArgs&> BackRequested;
    Event<SystemNavigationManager&> AppViewBackButtonVisibilityChanged;

private:
    UI::AppViewBackButtonVisibility visibility_ = UI::AppViewBackButtonVisibility::Collapsed;
};

} // namespace Platform::UI
