#include "app/shell/MainPage.h"

#include "platform/ui/Application.h"

namespace Lumaloop::View {

MainPage::MainPage()
{
    InitializeComponent();
}

void MainPage::InitializeComponent()
{
    if (_contentLoaded)
        return;
    _contentLoaded = true;
    Platform::UI::Application::LoadComponent(*this, "qrc:/View/MainPage.qml");
}

void MainPage::Connect(int, const Platform::UI::UIElementPtr&)
{
    _contentLoaded = true;
}

} // namespace Lumaloop::View
