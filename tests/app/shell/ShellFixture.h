#pragma once

#include "app/model/SettingsModel.h"
#include "platform/testing/TemporaryXdgFolders.h"
#include "platform/testing/TestPlatform.h"
#include "platform/testing/services/TestServices.h"
#include "platform/testing/ui/TestHost.h"
#include "platform/testing/ui/dialogs/ScriptedDialogPresenter.h"
#include "platform/ui/Frame.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace Lumaloop::Testing {

// Temporary folders, virtual time and the test host, with helpers to read what the app wrote.
class ShellFixture : public ::testing::Test {
protected:
    // The log file exists from the start, so the logger knows its path before the first record.
    ShellFixture() { Write(LocalPath("Lumaloop_ServiceLog.txt"), ""); }

    Platform::Testing::TemporaryXdgFolders folders;
    Platform::Testing::TestPlatform platform;
    // The player page's view model asks for the device family, the companion launch and the daily task.
    Platform::Testing::TestServices services;
    // The password prompt and the failed-import notice.
    Platform::Testing::ScriptedDialogPresenter dialogs;
    Platform::Testing::UI::TestHost host;

    std::string LocalPath(const std::string& name) const { return folders.LocalFolder() + "/" + name; }
    std::string SettingsPath() const { return LocalPath("Lumaloop.settings"); }
    std::string MediaPlayerPath() const { return LocalPath("MediaPlayerSettings.txt"); }
    // Nothing when the file does not exist.
    static std::optional<std::string> Read(const std::string& path);
    static void Write(const std::string& path, const std::string& text);
    // The log once every record so far is written.
    std::string Log() const;
    std::shared_ptr<Platform::UI::Frame> RootFrame() { return host.Window().Content(); }
    // A settings document as the app writes it.
    static std::string Document(const std::shared_ptr<Model::SettingsModel>& settings);
};

} // namespace Lumaloop::Testing
