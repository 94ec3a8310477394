#pragma once

#include "platform/network/Uri.h"

#include <string>

namespace Platform::UI {

// Launch: started without an argument. Protocol: started with a URI (xdg-open of a "lumaloop:" URI).
// The other kinds exist on other platforms; the Linux host never delivers them.
enum class ActivationKind { Launch, Protocol, File, ToastNotification };

class IActivatedEventArgs {
public:
    explicit IActivatedEventArgs(ActivationKind kind)
        : kind_(kind)
    {
    }
    virtual ~IActivatedEventArgs() = default;

    ActivationKind Kind() const noexcept { return kind_; }

private:
    ActivationKind kind_;
};

enum class Prelaunch { No, Yes };

class LaunchActivatedEventArgs final : public IActivatedEventArgs {
public:
    explicit LaunchActivatedEventArgs(Prelaunch prelaunch = Prelaunch::No)
        : IActivatedEventArgs(ActivationKind::Launch)
        , prelaunch_(prelaunch)
    {
    }

    // Linux never pre-launches; the test host does.
    bool PrelaunchActivated() const noexcept { return prelaunch_ == Prelaunch::Yes; }

private:
    Prelaunch prelaunch_;
};

class ProtocolActivatedEventArgs final : public IActivatedEventArgs {
public:
    explicit ProtocolActivatedEventArgs(Platform::Uri uri)
        : IActivatedEventArgs(ActivationKind::Protocol)
        , uri_(std::move(uri))
    {
    }

    const Platform::Uri& Uri() const noexcept { return uri_; }

private:
    Platform::Uri uri_;
};

} // namespace Platform::UI
