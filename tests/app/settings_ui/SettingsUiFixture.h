#pragma once

#include "platform/testing/ui/controls/ScriptedFilePickerHost.h"
#include "platform/testing/ui/dialogs/ScriptedDialogPresenter.h"
#include "platform/ui/Frame.h"
#include "tests/app/shell/ShellFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace Lumaloop::Testing {

// The shell's fixture with the dialogs and pickers of the settings screens, a frame and a live settings
// object.
class SettingsUiFixture : public ShellFixture {
protected:
    Platform::Testing::ScriptedDialogPresenter dialogs;
    Platform::Testing::UI::ScriptedFilePickerHost pickers;
    std::shared_ptr<Platform::UI::Frame> frame = std::make_shared<Platform::UI::Frame>();
    std::shared_ptr<Model::SettingsModel> settings = std::make_shared<Model::SettingsModel>();

    // The message dialogs shown so far, as "title: text".
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const auto& shown : dialogs.History()) {
            if (shown.kind == Platform::Testing::ScriptedDialogPresenter::Shown::Kind::Message)
                messages.push_back(shown.Title + ": " + shown.Content);
        }
        return messages;
    }
    // Closes the message dialogs on screen with "OK", one after the other.
    void CloseMessages()
    {
        platform.RunUntilIdle();
        while (dialogs.IsShowing()
            && dialogs.Current().kind == Platform::Testing::ScriptedDialogPresenter::Shown::Kind::Message) {
            dialogs.Choose(0);
            platform.RunUntilIdle();
        }
    }
    // The content dialog on screen, as the type expected; null when another is.
    template <typename Dialog> std::shared_ptr<Dialog> ShownDialog() const
    {
        if (!dialogs.IsShowing())
            return nullptr;
        return std::dynamic_pointer_cast<Dialog>(dialogs.Current().Dialog);
    }
};

} // namespace Lumaloop::Testing
