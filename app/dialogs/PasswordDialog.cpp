/*
 * Loads the prompt's markup and passes its OK clicks and password edits on to the view model in
 * the data context. The constructor sets the captions and loads the markup, and Connect attaches
 * the handlers by connection id. The handlers look the view model up at each event, so the data
 * context may be set or replaced after construction.
 */
#include "app/dialogs/PasswordDialog.h"

#include "app/dialogs/PasswordDialogViewModel.h"
#include "platform/ui/Application.h"

namespace Lumaloop::View {

namespace {
// Null when the data context is empty or of another type, and the handlers then do nothing. The
// pointer does not own the view model.
ViewModel::PasswordDialogViewModel* ViewModelOf(const Platform::UI::FrameworkElement& view)
{
    return dynamic_cast<ViewModel::PasswordDialogViewModel*>(view.DataContext().get());
}
} // namespace

PasswordDialog::PasswordDialog()
{
    Title("Settings");
    PrimaryButtonText("OK");
    CloseButtonText("Cancel");
    InitializeComponent();
}

void PasswordDialog::InitializeComponent()
{
    if (_contentLoaded)
        return;
    // Set before the load, so a repeated or nested call returns at once; it also stays set when
    // the load throws.
    _contentLoaded = true;
    Platform::UI::Application::LoadComponent(*this, "qrc:/View/PasswordDialog.qml");
}

// The handlers capture this: the events belong to the dialog and to an element its markup keeps.
void PasswordDialog::Connect(int connectionId, const Platform::UI::UIElementPtr& target)
{
    switch (connectionId) {
    case 1:
        PrimaryButtonClick +=
            [this](Platform::UI::ContentDialog& sender, Platform::UI::ContentDialogButtonClickEventArgs& args) {
                ContentDialog_OkButtonClick(sender, args);
            };
        break;
    case 2:
        // A target of another type leaves the member null, and no handler is attached.
        PasswordBox = std::dynamic_pointer_cast<Platform::UI::PasswordBox>(target);
        if (PasswordBox) {
            PasswordBox->PasswordChanged +=
                [this](Platform::UI::UIElement& sender, const Platform::UI::RoutedEventArgs& e) {
                    PasswordBox_PasswordChanged(sender, e);
                };
        }
        break;
    default:
        break;
    }
    _contentLoaded = true;
}

std::shared_ptr<Platform::UI::IComponentConnector> PasswordDialog::GetBindingConnector(
    int, const Platform::UI::UIElementPtr&)
{
    return nullptr;
}

void PasswordDialog::ContentDialog_OkButtonClick(
    Platform::UI::ContentDialog&, Platform::UI::ContentDialogButtonClickEventArgs&)
{
    if (auto* viewModel = ViewModelOf(*this))
        viewModel->OnOk();
}

void PasswordDialog::PasswordBox_PasswordChanged(Platform::UI::UIElement&, const Platform::UI::RoutedEventArgs&)
{
    if (auto* viewModel = ViewModelOf(*this))
        viewModel->OnPasswordChanged();
}

void PasswordDialog::CloseDialog()
{
    Hide();
}

} // namespace Lumaloop::View
