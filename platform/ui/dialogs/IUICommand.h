#pragma once

#include <memory>
#include <string>

namespace Platform::UI::Popups {

// A button of a message dialog: its label and the number by which a caller tells the answers apart.
class IUICommand {
public:
    virtual ~IUICommand() = default;

    virtual const std::string& Label() const noexcept = 0;
    virtual void Label(std::string label) = 0;
    virtual int Id() const noexcept = 0;
    virtual void Id(int id) noexcept = 0;
};

using IUICommandPtr = std::shared_ptr<IUICommand>;

} // namespace Platform::UI::Popups
