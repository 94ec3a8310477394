/*
 * Checks that settings containers are a live view of the disk: a container is a folder under
 * Settings, and a value is a file in it whose bytes are the value. The tests write the tree
 * directly through Place and read it through ApplicationData, or delete through the API and then
 * look at the disk. Temporary folders keep all this apart from the user's own data.
 */
#include "platform/system/ApplicationDataContainer.h"

#include "platform/Exception.h"
#include "platform/storage/StorageFile.h"
#include "platform/testing/TemporaryXdgFolders.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace Platform::Storage;
namespace fs = std::filesystem;

namespace {

class SettingsContainers : public ::testing::Test {
protected:
    // A nested container is given as a path, as in "Managed.App.Settings/Nested". The stream is a
    // temporary, so the file is flushed and closed before the next statement reads it.
    void Place(const std::string& container, const std::string& value, const std::string& text)
    {
        fs::create_directories(root + "/" + container);
        std::ofstream(root + "/" + container + "/" + value, std::ios::binary) << text;
    }

    // Must stay ahead of root: members are initialised in declaration order, and DataRoot() has to
    // see the redirected folders.
    Platform::Testing::TemporaryXdgFolders folders;
    std::string root = ApplicationData::DataRoot() + "/Settings";
};

TEST_F(SettingsContainers, AreTheFoldersUnderTheDataRoot)
{
    auto settings = ApplicationData::LocalSettings();
    EXPECT_EQ(settings->Path(), folders.Root() + "/data/lumaloop/Settings");
    // Nothing pushed yet: not even the root folder exists.
    EXPECT_TRUE(settings->Containers().empty());

    Place("Managed.App.Settings", "Server", "<SettingsModel>\r\n</SettingsModel>");
    Place("Other", "Key", "x");
    // A plain file directly under Settings is no container, hence two entries below and not three.
    std::ofstream(root + "/stray-file") << "not a container";

    auto containers = settings->Containers();
    ASSERT_EQ(containers.size(), 2u);
    ASSERT_TRUE(containers.contains("Managed.App.Settings"));
    auto managed = containers.at("Managed.App.Settings");
    EXPECT_EQ(managed->Name(), "Managed.App.Settings");
    EXPECT_EQ(managed->Values()["Server"], "<SettingsModel>\r\n</SettingsModel>");
    EXPECT_TRUE(managed->Values().HasKey("Server"));
    EXPECT_EQ(managed->Values()["Missing"], std::nullopt);
    EXPECT_FALSE(managed->Values().HasKey("Missing"));
}

TEST_F(SettingsContainers, AValueIsReadAnewAtEveryAccess)
{
    Place("Managed.App.Settings", "Server", "first");
    // The same container object is kept through the rewrite, the removal and the change to a
    // folder, so a cached value would show.
    auto managed = ApplicationData::LocalSettings()->Containers().at("Managed.App.Settings");
    Place("Managed.App.Settings", "Server", "second");
    EXPECT_EQ(managed->Values()["Server"], "second");
    fs::remove(root + "/Managed.App.Settings/Server");
    EXPECT_EQ(managed->Values()["Server"], std::nullopt);
    // A child container of that name is no value.
    fs::create_directories(root + "/Managed.App.Settings/Server");
    EXPECT_EQ(managed->Values()["Server"], std::nullopt);
}

TEST_F(SettingsContainers, DeleteContainerRemovesItWhole)
{
    Place("Managed.App.Settings", "Server", "document");
    // A folder inside the container means that removing only its value files would not be enough.
    Place("Managed.App.Settings/Nested", "Value", "x");
    Place("Kept", "Value", "y");
    auto settings = ApplicationData::LocalSettings();

    settings->DeleteContainer("Managed.App.Settings");
    EXPECT_FALSE(fs::exists(root + "/Managed.App.Settings"));
    EXPECT_TRUE(fs::exists(root + "/Kept/Value"));
    // Deleting what is not there is no failure.
    EXPECT_NO_THROW(settings->DeleteContainer("Managed.App.Settings"));
}

TEST_F(SettingsContainers, NamesThatLeaveTheFolderAreRefused)
{
    Place("Inside", "Value", "x");
    // Lies beside Settings, exactly where "../outside" leads from there, so a name let through
    // would hit a real file.
    std::ofstream(folders.Root() + "/data/lumaloop/outside") << "must stay";
    auto settings = ApplicationData::LocalSettings();
    auto inside = settings->Containers().at("Inside");
    // "Inside/Value" stays below Settings but is a path, not a single name, and is refused as
    // well.
    for (const char* name : { "", ".", "..", "../outside", "Inside/Value", "/etc/passwd" }) {
        EXPECT_THROW(settings->DeleteContainer(name), Platform::ArgumentException) << name;
        EXPECT_THROW(inside->Values()[name], Platform::ArgumentException) << name;
    }
    EXPECT_TRUE(fs::exists(root + "/Inside/Value"));
    EXPECT_TRUE(fs::exists(folders.Root() + "/data/lumaloop/outside"));
}

} // namespace
