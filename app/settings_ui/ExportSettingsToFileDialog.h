#pragma once

#include "platform/ui/IComponentConnector.h"
#include "platform/ui/dialogs/ContentDialog.h"

namespace Lumaloop::View {

// The export dialog: the chosen file's path, a glyph that opens the save picker, and the primary button
// that exports (ExportSettingsToFileDialogViewModel) and closes the dialog whatever the outcome. Create
// with std::make_shared; UI thread.
class ExportSettingsToFileDialog final : public Platform::UI::ContentDialog, public Platform::UI::IComponentConnector {
public:
    ExportSettingsToFileDialog();

    // Loads "qrc:/View/ExportSettingsToFileDialog.qml" the first time it is called.
    void InitializeComponent();
    // 1: the choose-file glyph.
    void Connect(int connectionId, const Platform::UI::UIElementPtr& target) override;
    std::shared_ptr<Platform::UI::IComponentConnector> GetBindingConnector(
        int connectionId, const Platform::UI::UIElementPtr& target) override;

    void ChooseFile_Click();
    void Export_Click(Platform::UI::ContentDialog& sender, Platform::UI::ContentDialogButtonClickEventArgs& args);

private:
    bool _contentLoaded = false;
};

} // namespace Lumaloop::View
