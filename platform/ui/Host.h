#pragma once

#include "platform/ui/ActivatedEventArgs.h"
#include "platform/ui/Application.h"
#include "platform/ui/DisplayKeeper.h"
#include "platform/ui/FrameworkElement.h"
#include "platform/ui/SystemNavigationManager.h"
#include "platform/ui/Window.h"

#include <string>

namespace Platform::UI {

// What runs the user interface: the Qt Quick host in production, the test host in tests. It owns the
// window, the back navigation and the display keeper, loads markup, and delivers activations. Installed
// for the time it runs; UI thread only.
class Host {
public:
    virtual ~Host() = default;

    // Throws InvalidOperationException when none is installed.
    static Host& Current();
    static Host* CurrentOrNull() noexcept;
    static void Install(Host* host) noexcept;

    virtual UI::Window& Window() = 0;
    virtual SystemNavigationManager& NavigationManager() = 0;
    virtual DisplayKeeper& Display() = 0;
    virtual void LoadComponent(FrameworkElement& component, const std::string& uri) = 0;
    virtual void Exit() = 0;

protected:
    // A launch goes to OnLaunched, every other kind to OnActivated.
    static void DeliverActivation(Application& application, const IActivatedEventArgs& args);
};

} // namespace Platform::UI
