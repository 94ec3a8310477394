#pragma once

#include "app/shell/BasePage.h"
#include "platform/ui/ListViewBase.h"

#include <memory>
#include <string_view>

namespace Lumaloop::View {

// The playlist page: the entries with a row menu (edit, delete) on right-tap or press-and-hold, and the two
// add panels (files, URL), which show a hand cursor while the pointer is over them. UI thread.
class PlaylistSettings final : public BasePage {
public:
    static constexpr std::string_view FullTypeName = "Lumaloop.View.PlaylistSettings";

    PlaylistSettings();

    // Loads "qrc:/View/PlaylistSettings.qml" the first time it is called.
    void InitializeComponent();
    // 1: the list; 3, 4: the row menu's edit and delete entries; 5, 6: the add-files and add-URL panels;
    // 7: the back arrow.
    void Connect(int connectionId, const Platform::UI::UIElementPtr& target) override;

    void StackPanel_AddFilesPressed();
    void StackPanel_AddUrlPressed();
    // The entry is the one whose row menu was opened.
    void EditListItem_Click();
    void DeleteListItem_Click();

    std::shared_ptr<Platform::UI::ListViewBase> Playlist;

private:
    std::shared_ptr<Model::PlaylistModel> MenuEntry() const;

    bool _contentLoaded = false;
};

} // namespace Lumaloop::View
