/*
 * Plays the platform's part towards an application under test. The constructor installs the host,
 * and Start must come before any activation or lifecycle call, because those use application_
 * without a check. LoadComponent stands in for markup loading by passing the test's elements to
 * the component's Connect.
 */
#include "platform/testing/ui/TestHost.h"

#include "platform/Exception.h"
#include "platform/ui/IComponentConnector.h"

#include <algorithm>

namespace Platform::Testing::UI {

using namespace Platform::UI;

TestHost::TestHost()
{
    window_.Activated += [this](Platform::UI::Window&) { ++activations_; };
    Host::Install(this);
}

TestHost::~TestHost()
{
    Host::Install(nullptr);
    // Releases the application while all other members of the host still exist.
    application_.reset();
}

std::shared_ptr<Application> TestHost::Start(ApplicationInitializationCallback callback)
{
    application_ = callback({});
    return application_;
}

void TestHost::Launch(Prelaunch prelaunch)
{
    Activate(LaunchActivatedEventArgs(prelaunch));
}

void TestHost::Activate(const IActivatedEventArgs& args)
{
    DeliverActivation(*application_, args);
}

void TestHost::LeaveBackground()
{
    application_->LeavingBackground(*application_, {});
}

void TestHost::EnterBackground()
{
    application_->EnteredBackground(*application_, {});
}

bool TestHost::Suspend()
{
    SuspendingOperation operation;
    application_->Suspending(*application_, SuspendingEventArgs { operation });
    // Read after the handlers return: a deferral still open then gives false, even if it completes
    // later.
    return !operation.HasPendingDeferrals();
}

void TestHost::LoadComponent(FrameworkElement& component, const std::string& uri)
{
    // Recorded before the failure check, so the history includes locations that throw.
    loaded_.push_back(uri);
    if (std::find(failing_.begin(), failing_.end(), uri) != failing_.end())
        throw Platform::Exception("Cannot load markup " + uri);
    auto* connector = dynamic_cast<IComponentConnector*>(&component);
    auto found = markup_.find(uri);
    // A component without a connector, or a location without markup, loads with nothing connected.
    if (!connector || found == markup_.end())
        return;
    for (const auto& [id, element] : found->second)
        connector->Connect(id, element);
}

} // namespace Platform::Testing::UI
