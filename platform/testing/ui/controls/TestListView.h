#pragma once

#include "platform/ui/controls/ListView.h"

#include <any>
#include <utility>

namespace Platform::Testing::UI {

// A list without a screen: the test selects entries, opens row menus and clicks items.
class TestListView final : public Platform::UI::Controls::ListView {
public:
    // Plays a selection by the user (SelectionChanged follows).
    void Select(int index)
    {
        selected_ = index;
        SelectionChanged(*this, {});
    }
    // Plays a right-tap or press-and-hold on the row of this item.
    void OpenRowMenu(std::any item) { contextItem_ = std::move(item); }
    void Click(std::any item, std::size_t index = 0)
    {
        Platform::UI::ItemClickEventArgs args;
        args.ClickedItem = std::move(item);
        args.Index = index;
        ItemClick(*this, args);
    }

    void SelectedValue(const std::any& value) override
    {
        if (value.has_value())
            return;
        selected_ = -1;
        SelectionChanged(*this, {});
    }
    bool HasSelection() const override { return selected_ >= 0; }
    std::any ContextItem() const override { return contextItem_; }

private:
    int selected_ = -1;
    std::any contextItem_;
};

} // namespace Platform::Testing::UI
