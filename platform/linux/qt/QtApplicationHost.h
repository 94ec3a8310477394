#pragma once

#include "platform/linux/qt/InstanceChannel.h"
#include "platform/linux/qt/MarkupLoader.h"
#include "platform/linux/qt/QtDisplayKeeper.h"
#include "platform/ui/Host.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;
class QSocketNotifier;

namespace Platform::Linux::Qt {

// The real user-interface host: one full-screen Qt Quick window showing the frame's page, activations
// from the command line and from later processes (InstanceChannel), the lifecycle from the window's state
// (in front while shown and not minimised; Suspending when the app ends), the Back key, Alt+Left, the
// mouse's back button and an on-screen back control. Everything runs on the GUI thread.
class QtApplicationHost final : public QObject, public Platform::UI::Host {
    Q_OBJECT
    Q_PROPERTY(bool backButtonVisible READ BackButtonVisible NOTIFY backButtonVisibleChanged)
public:
    QtApplicationHost(QQmlEngine& engine, InstanceChannel& channel);
    ~QtApplicationHost() override;

    // Creates the window and the application, installs the host, and queues the first activation.
    void Open(std::shared_ptr<const Platform::UI::IActivatedEventArgs> first,
        Platform::UI::ApplicationInitializationCallback create);
    // Runs the event loop until Exit or the last window closes, then Close; returns the exit code.
    int Run();
    // The app leaves: background, Suspending (waiting a few seconds for deferrals), then the pages and the
    // application object go, and the host is uninstalled. Once only.
    void Close();
    QQuickWindow* QuickWindow() const noexcept { return quickWindow_; }

    Platform::UI::Window& Window() override { return window_; }
    Platform::UI::SystemNavigationManager& NavigationManager() override { return navigation_; }
    Platform::UI::DisplayKeeper& Display() override { return display_; }
    void LoadComponent(Platform::UI::FrameworkElement& component, const std::string& uri) override;
    void Exit() override;

    bool BackButtonVisible() const noexcept;
    Q_INVOKABLE void requestBack();

signals:
    void backButtonVisibleChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateWindow();
    void WatchContent();
    void Present();
    void SetForeground(bool foreground);
    bool RequestBack() noexcept;
    void ReceiveActivation();
    void Deliver(const Platform::UI::IActivatedEventArgs& args);
    void Suspend();

    QQmlEngine& engine_;
    InstanceChannel& channel_;
    MarkupLoader loader_;
    QtDisplayKeeper display_;
    Platform::UI::Window window_;
    Platform::UI::SystemNavigationManager navigation_;
    std::shared_ptr<Platform::UI::Application> application_;
    QQuickWindow* quickWindow_ = nullptr;
    QQuickItem* content_ = nullptr;
    QPointer<QQuickItem> shown_;
    std::shared_ptr<Platform::UI::Frame> watchedFrame_;
    Platform::EventToken navigatedToken_;
    QSocketNotifier* activations_ = nullptr;
    QSocketNotifier* signals_ = nullptr;
    bool foreground_ = false;
};

} // namespace Platform::Linux::Qt
