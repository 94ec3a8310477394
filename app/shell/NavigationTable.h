#pragma once

#include "app/model/SettingsModel.h"
#include "app/shell/ViewModelBase.h"
#include "platform/ui/PageType.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Lumaloop::View {

class BasePage;

// Which view model belongs to which page type: HandleNavigation creates it on every navigation to a page
// of that type, over the live settings object; a page type without a row gets no view model. Each page
// adds its row in the file that defines the page's constructor (so the row is linked in whenever the page
// is), once its view model exists:
//
//   const NavigationTable::Row row { Platform::UI::PageType::Of<MainSettings>(),
//       [](BasePage&, const std::shared_ptr<Model::SettingsModel>& settings) {
//           return std::make_shared<ViewModel::MainSettingsViewModel>(settings);
//       } };
//
// The row gets the page too, for what it also wires (the player page subscribes to its view model's
// RefreshDataContext). Rows are added while the program starts, before anything navigates.
class NavigationTable {
public:
    NavigationTable() = delete;

    using CreateViewModel = std::function<std::shared_ptr<ViewModel::ViewModelBase>(
        BasePage& page, const std::shared_ptr<Model::SettingsModel>& settings)>;

    struct Row {
        Row(const Platform::UI::PageType& page, CreateViewModel create);
    };

    // Null when the page's type has no row.
    static std::shared_ptr<ViewModel::ViewModelBase> Create(
        BasePage& page, const std::shared_ptr<Model::SettingsModel>& settings);
    // The page type of the row named so ("Lumaloop.View.MainSettings"), for code that cannot name the page's
    // class without a cycle of libraries; null when no such row is linked in.
    static const Platform::UI::PageType* FindPageType(std::string_view fullName);
};

} // namespace Lumaloop::View
