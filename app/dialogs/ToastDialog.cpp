/*
 * Runs a notice that closes by itself: the constructor loads the markup and starts the timer, and
 * the tick handler hides the dialog.
 */
#include "app/dialogs/ToastDialog.h"

#include "platform/ui/Application.h"

#include <chrono>

namespace Lumaloop::View {

ToastDialog::ToastDialog()
{
    InitializeComponent();
    // The timer is a member: its ticks end with the dialog.
    timer.Tick += [this] { Timer_Tick(); };
    timer.Interval(std::chrono::seconds(5));
    timer.Start();
}

void ToastDialog::InitializeComponent()
{
    if (_contentLoaded)
        return;
    _contentLoaded = true;
    Platform::UI::Application::LoadComponent(*this, "qrc:/View/ToastDialog.qml");
}

void ToastDialog::Connect(int, const Platform::UI::UIElementPtr&)
{
    _contentLoaded = true;
}

std::shared_ptr<Platform::UI::IComponentConnector> ToastDialog::GetBindingConnector(
    int, const Platform::UI::UIElementPtr&)
{
    return nullptr;
}

void ToastDialog::Timer_Tick()
{
    // Stopping here makes the timer one-shot, so no later tick calls Hide on a dialog that is
    // already closed.
    timer.Stop();
    Hide();
}

} // namespace Lumaloop::View
