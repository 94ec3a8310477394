#pragma once

#include "app/persistence/ApplicationConstants.h"
#include "app/player/MainPageViewModel.h"
#include "logging/Logger.h"
#include "platform/testing/TemporaryXdgFolders.h"
#include "platform/testing/TestPlatform.h"
#include "platform/testing/services/TestServices.h"
#include "platform/testing/ui/TestHost.h"
#include "platform/testing/ui/dialogs/ScriptedDialogPresenter.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

// What the player's view-model tests share: temporary folders, virtual time, scripted services, the
// live settings, and the log read back as messages.
namespace PlayerTesting {

using namespace Lumaloop;
using namespace std::chrono_literals;
using Utility::Logger::Logger;

inline std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class PlayerFixture : public testing::Test {
protected:
    PlayerFixture()
    {
        ::setenv("LC_ALL", "C", 1);
        // The logger keeps records only once its file exists.
        WriteFile(LogPath(), "");
        // No companion program unless a test asks for a desktop.
        services.deviceFamily.Set("embedded");
    }

    std::string LogPath() const { return xdg.LocalFolder() + "/Lumaloop_ServiceLog.txt"; }
    std::string Cache(const std::string& name) const { return Common::ApplicationConstants::cacheFolder() + name; }

    // The messages of the log, without their time stamps ("%x %X " in the C locale) and without the
    // lines of stack traces.
    std::vector<std::string> LogMessages() const
    {
        EXPECT_TRUE(Logger::Drain(5s));
        std::vector<std::string> messages;
        std::istringstream log(Slurp(LogPath()));
        for (std::string line; std::getline(log, line);) {
            auto first = line.find(' ');
            auto second = first == std::string::npos ? first : line.find(' ', first + 1);
            std::string message = second == std::string::npos ? line : line.substr(second + 1);
            // Stack traces are no messages of ours.
            if (!line.starts_with("   at ") && !message.starts_with("   at "))
                messages.push_back(message);
        }
        return messages;
    }

    int Count(const std::string& message) const
    {
        auto messages = LogMessages();
        return static_cast<int>(std::count(messages.begin(), messages.end(), message));
    }

    void Add(const std::string& path, bool isFile)
    {
        auto entry = std::make_shared<Model::PlaylistModel>();
        entry->Path = path;
        entry->IsFile = isFile;
        settings->lumaloopSettingsmodel->playlists->Playlist->Append(entry);
    }

    std::string LocalVideo(const std::string& name)
    {
        std::string path = xdg.Root() + "/" + name;
        WriteFile(path, "video");
        return path;
    }

    std::shared_ptr<ViewModel::MainPageViewModel> Build()
    {
        auto viewModel = ViewModel::MainPageViewModel::Create(settings);
        platform.RunUntilIdle();
        return viewModel;
    }

    static std::vector<std::string> Locations(const ViewModel::MainPageViewModel& viewModel)
    {
        std::vector<std::string> locations;
        auto list = viewModel.MediaPlayerSource();
        if (list) {
            for (const auto& item : list->Items())
                locations.push_back(item->Source()->Location());
        }
        return locations;
    }

    Platform::Testing::TemporaryXdgFolders xdg;
    Platform::Testing::TestPlatform platform;
    Platform::Testing::TestServices services;
    // The failed-import notice: its markup and its dialog.
    Platform::Testing::UI::TestHost host;
    Platform::Testing::ScriptedDialogPresenter dialogs;
    std::shared_ptr<Model::SettingsModel> settings = std::make_shared<Model::SettingsModel>();
};

} // namespace PlayerTesting
