/*
 * Defines a navigation row at namespace scope, built at start-up, that pairs the test settings
 * page with a factory for the counting view model.
 */
#include "tests/app/shell/TestPages.h"

#include "app/shell/NavigationTable.h"

namespace Lumaloop::Testing {

namespace {
const View::NavigationTable::Row row { Platform::UI::PageType::Of<TestSettingsPage>(),
    [](View::BasePage&, const std::shared_ptr<Model::SettingsModel>& settings) {
        return std::make_shared<CountingViewModel>(settings);
    } };
}

// Defined out of line, so a test that makes the page also links this source and its row.
TestSettingsPage::TestSettingsPage() = default;

} // namespace Lumaloop::Testing
