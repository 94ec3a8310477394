#include "platform/linux/services/XdgOpenLauncher.h"

#include "StandInPrograms.h"
#include "platform/system/Launcher.h"
#include "platform/system/PlatformServices.h"
#include "platform/testing/TemporaryXdgFolders.h"

#include <gtest/gtest.h>

using namespace Platform;
using Platform::Linux::XdgOpenLauncher;
using Platform::Linux::Testing::StandInPrograms;

namespace {

class Launching : public ::testing::Test {
protected:
    Launching() { PlatformServices::Install({ .launcher = &launcher }); }
    ~Launching() override { PlatformServices::Reset(); }

    Testing::TemporaryXdgFolders folders;
    StandInPrograms programs { folders.Root() + "/bin" };
    XdgOpenLauncher launcher;
};

TEST_F(Launching, SucceedsWhenXdgOpenDoes)
{
    programs.Add("xdg-open", R"(printf '%s|' "$@" >> "$LOG"; exit 0)");
    EXPECT_TRUE(System::Launcher::LaunchUriAsync(Uri("Lumaloop.Wpf.Protocol://")).Get());
    // One argument, the normalised URI, never an option.
    EXPECT_EQ(programs.Log("xdg-open"), "lumaloop.wpf.protocol:///|");
}

TEST_F(Launching, FailsWhenXdgOpenFailsOrIsMissing)
{
    programs.Add("xdg-open", "echo 'no handler' >&2; exit 4");
    EXPECT_FALSE(System::Launcher::LaunchUriAsync(Uri("Lumaloop.Wpf.Protocol://")).Get());

    XdgOpenLauncher::Options options;
    options.program = "lumaloop-test-no-such-xdg-open";
    XdgOpenLauncher missing(options);
    EXPECT_FALSE(missing.LaunchUriAsync(Uri("Lumaloop.Wpf.Protocol://")).Get());
}

} // namespace
