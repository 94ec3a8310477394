#pragma once

#include "platform/Event.h"
#include "platform/ui/ActivatedEventArgs.h"
#include "platform/ui/FrameworkElement.h"
#include "platform/ui/LifecycleEventArgs.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform::UI {

class Application;

struct ApplicationInitializationCallbackParams { };

// Creates the one application object; the host keeps it until the process ends.
using ApplicationInitializationCallback
    = std::function<std::shared_ptr<Application>(const ApplicationInitializationCallbackParams&)>;

// The base of the app's application object. The host delivers activations to OnLaunched (launches) and
// OnActivated (every other kind), and raises the lifecycle events, all on the UI thread.
class Application {
public:
    // Becomes Current.
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the app: the real host (Qt Quick) turns the command line into the activation, hands it to the
    // running instance when there is one, and otherwise runs the UI thread until Exit. Returns the
    // process's exit code. Defined by the Linux host library.
    static int Start(int argc, char** argv, ApplicationInitializationCallback callback);

    static Application* Current() noexcept;
    // Ends the app after the current UI work: the window leaves, Suspending is raised, Start returns.
    void Exit();

    // Loads a view's markup from its location ("qrc:/View/MainPage.qml"), calling the view's Connect for
    // each element with a connection id. Throws when the markup cannot be loaded.
    static void LoadComponent(FrameworkElement& component, const std::string& uri);

    Event<Application&, const SuspendingEventArgs&> Suspending;
    Event<Application&, const EnteredBackgroundEventArgs&> EnteredBackground;
    Event<Application&, const LeavingBackgroundEventArgs&> LeavingBackground;

protected:
    virtual void OnLaunched(const LaunchActivatedEventArgs&) { }
    virtual void OnActivated(const IActivatedEventArgs&) { }

private:
    friend class Host;
};

} // namespace Platform::UI
