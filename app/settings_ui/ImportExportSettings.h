#pragma once

#include "app/shell/BasePage.h"
#include "platform/ui/ListViewBase.h"

#include <memory>
#include <string_view>

namespace Lumaloop::View {

// The import/export page: import a settings file, export the settings, reset them; the busy indicator
// runs while an import is under way. UI thread.
class ImportExportSettings final : public BasePage {
public:
    static constexpr std::string_view FullTypeName = "Lumaloop.View.ImportExportSettings";

    ImportExportSettings();

    // Loads "qrc:/View/ImportExportSettings.qml" the first time it is called.
    void InitializeComponent();
    // 1: the back arrow; 2: the list of the three actions.
    void Connect(int connectionId, const Platform::UI::UIElementPtr& target) override;

    // "Import", "Export" or "Reset" (exact, case-sensitive); any other tag does nothing.
    void ImportExportListView_ItemClick(Platform::UI::UIElement& sender, const Platform::UI::ItemClickEventArgs& e);

    std::shared_ptr<Platform::UI::ListViewBase> ImportExportListView;

private:
    bool _contentLoaded = false;
};

} // namespace Lumaloop::View
