#pragma once

#include "app/shell/BasePage.h"
#include "app/shell/ViewModelBase.h"

#include <string_view>

namespace Lumaloop::Testing {

// The view model of the test pages' row: counts how many were made.
class CountingViewModel final : public ViewModel::ViewModelBase {
public:
    explicit CountingViewModel(std::shared_ptr<Model::SettingsModel> settings)
    {
        baseModel = std::move(settings);
        ++created;
    }
    static inline int created = 0;
};

// A settings page with a row of the navigation table.
class TestSettingsPage final : public View::BasePage {
public:
    static constexpr std::string_view FullTypeName = "Lumaloop.View.TestSettingsPage";
    TestSettingsPage();
    void Connect(int, const Platform::UI::UIElementPtr&) override { }
};

// A page without a row.
class PlainPage final : public View::BasePage {
public:
    static constexpr std::string_view FullTypeName = "Lumaloop.View.PlainPage";
    void Connect(int, const Platform::UI::UIElementPtr&) override { }
};

} // namespace Lumaloop::Testing
