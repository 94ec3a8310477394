#pragma once

#include "platform/ui/Host.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Testing::UI {

// The user-interface host of a test: a window, back navigation and display keeping without Qt, installed
// for the object's lifetime. The test plays the platform: it starts the app, delivers activations and
// lifecycle events, presses back, and decides what each markup location holds. Use with TestPlatform,
// on the test thread.
class TestHost final : public Platform::UI::Host {
public:
    TestHost();
    ~TestHost() override;
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    // Creates the application as Application::Start does.
    std::shared_ptr<Platform::UI::Application> Start(Platform::UI::ApplicationInitializationCallback callback);
    void Launch(Platform::UI::Prelaunch prelaunch = Platform::UI::Prelaunch::No);
    void Activate(const Platform::UI::IActivatedEventArgs& args);
    void LeaveBackground();
    void EnterBackground();
    // Raises Suspending; true when every deferral taken was completed during the raise.
    bool Suspend();
    // The Back key: true when the app handled the request.
    bool PressBack() { return navigation_.RequestBack(); }

    // What loading `uri` connects: the view's Connect gets each (id, element) in order. A location with no
    // elements set loads and connects nothing.
    using Connections = std::vector<std::pair<int, Platform::UI::UIElementPtr>>;
    void SetMarkup(const std::string& uri, Connections connections) { markup_[uri] = std::move(connections); }
    // Loading `uri` throws, as the real loader does for broken markup.
    void FailMarkup(const std::string& uri) { failing_.push_back(uri); }
    // Every markup location loaded, in order.
    const std::vector<std::string>& LoadedMarkup() const noexcept { return loaded_; }

    int WindowActivations() const noexcept { return activations_; }
    // "active" and "released", one per change of the display keeper's state.
    const std::vector<std::string>& DisplayHistory() const noexcept { return display_.history; }
    bool DisplayKeptOn() const noexcept { return display_.count > 0; }
    int ExitRequests() const noexcept { return exits_; }

    Platform::UI::Window& Window() override { return window_; }
    Platform::UI::SystemNavigationManager& NavigationManager() override { return navigation_; }
    Platform::UI::DisplayKeeper& Display() override { return display_; }
    void LoadComponent(Platform::UI::FrameworkElement& component, const std::string& uri) override;
    void Exit() override { ++exits_; }

private:
    struct Keeper final : Platform::UI::DisplayKeeper {
        int count = 0;
        std::vector<std::string> history;
        void Acquire() override
        {
            if (count++ == 0)
                history.push_back("active");
        }
        void Release() override
        {
            if (--count == 0)
                history.push_back("released");
        }
    };

    Platform::UI::Window window_;
    Platform::UI::SystemNavigationManager navigation_;
    Keeper display_;
    std::shared_ptr<Platform::UI::Application> application_;
    std::map<std::string, Connections> markup_;
    std::vector<std::string> failing_;
    std::vector<std::string> loaded_;
    int activations_ = 0;
    int exits_ = 0;
};

} // namespace Platform::Testing::UI
