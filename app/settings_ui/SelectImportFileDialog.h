#pragma once

#include "platform/ui/IComponentConnector.h"
#include "platform/ui/dialogs/ContentDialog.h"

namespace Lumaloop::View {

// The import dialog: the path to import, a glyph that opens the picker, and the primary button that runs
// its data context's Import command (SelectImportFileViewModel). Create with std::make_shared; UI thread.
class SelectImportFileDialog final : public Platform::UI::ContentDialog, public Platform::UI::IComponentConnector {
public:
    SelectImportFileDialog();

    // Loads "qrc:/View/SelectImportFileDialog.qml" the first time it is called.
    void InitializeComponent();
    // 1: the choose-file glyph.
    void Connect(int connectionId, const Platform::UI::UIElementPtr& target) override;
    std::shared_ptr<Platform::UI::IComponentConnector> GetBindingConnector(
        int connectionId, const Platform::UI::UIElementPtr& target) override;

    void ChooseFile_Click();

private:
    bool _contentLoaded = false;
};

} // namespace Lumaloop::View
