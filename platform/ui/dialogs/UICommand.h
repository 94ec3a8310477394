#pragma once

#include "platform/ui/dialogs/IUICommand.h"

#include <string>

namespace Platform::UI::Popups {

// A command created empty (no label, identifier 0); callers set Label and Id.
class UICommand final : public IUICommand {
public:
    UICommand() = default;
    UICommand(std::string label, int id)
        : label_(std::move(label))
        , id_(id)
    {
    }

    const std::string& Label() const noexcept override { return label_; }
    void Label(std::string label) override { label_ = std::move(label); }
    int Id() const noexcept override { return id_; }
    void Id(int id) noexcept override { id_ = id; }

private:
    std::string label_;
    int id_ = 0;
};

} // namespace Platform::UI::Popups
