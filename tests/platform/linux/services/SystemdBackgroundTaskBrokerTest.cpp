/*
 * Checks that background tasks become systemd user units: a oneshot service and a timer in the
 * config folder, enabled through systemctl. A script found first on PATH takes the place of
 * systemctl and logs its arguments, so tests compare the exact calls as well as the files; marker
 * files make it fail on demand. Tests go through the public builder with the fixture's broker
 * installed, or build a broker of their own when they need another host or systemctl.
 */
#include "platform/linux/services/SystemdBackgroundTaskBroker.h"

#include "StandInPrograms.h"
#include "platform/Exception.h"
#include "platform/background/BackgroundExecutionManager.h"
#include "platform/background/BackgroundTaskBuilder.h"
#include "platform/background/BackgroundTaskRegistration.h"
#include "platform/linux/services/ChildProcess.h"
#include "platform/system/PlatformServices.h"
#include "platform/testing/TemporaryXdgFolders.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace Platform;
using namespace Platform::Background;
using Platform::Linux::ChildProcess;
using Platform::Linux::SystemdBackgroundTaskBroker;
using Platform::Linux::Testing::StandInPrograms;
namespace fs = std::filesystem;

namespace {

// The name becomes part of the unit file names, and the entry point is the argument the host
// program receives.
constexpr const char* taskName = "PeriodicCacheDeleteTimeTrigger";
constexpr const char* entryPoint = "LumaloopBackgroundTasks.PeriodicCacheDeleteTimeTrigger";

// Records every call; a marker file next to its log makes a step fail as a real systemctl would.
constexpr const char* systemctl = R"(echo "$*" >> "$LOG"
case "$2" in
show-environment) [ -e "$LOG.no-manager" ] && { echo 'Failed to connect to bus: No medium found' >&2; exit 1; }
    echo 'HOME=/home/kiosk' ;;
enable) [ -e "$LOG.fail-enable" ] && { echo 'Failed to enable unit: boom' >&2; exit 1; } ;;
esac
exit 0)";

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The other options keep their defaults, so systemctl is found through PATH and is the script.
SystemdBackgroundTaskBroker::Options WithHost(const std::string& host)
{
    SystemdBackgroundTaskBroker::Options options;
    options.taskHost = host;
    return options;
}

class SystemdTasks : public ::testing::Test {
protected:
    SystemdTasks()
    {
        // The broker member already exists at this point, but the script is needed only when the
        // broker first runs systemctl.
        programs.Add("systemctl", systemctl);
        PlatformServices::Install({ .backgroundTasks = &broker });
    }
    // The broker is a member and dies after this body, so the installed pointer to it goes first.
    ~SystemdTasks() override { PlatformServices::Reset(); }

    // 1440 minutes is one day; the timer file shows it as OnUnitActiveSec=1440min.
    Task<BackgroundTaskRegistrationPtr> Register(const std::string& name, const std::string& entry = entryPoint)
    {
        BackgroundTaskBuilder builder;
        builder.Name(name);
        builder.TaskEntryPoint(entry);
        builder.SetTrigger(TimeTrigger(1440, TimeTriggerMode::Repeating));
        return builder.Register();
    }

    // Asks the installed broker, not one that a test has built for itself.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const auto& task : BackgroundTaskRegistration::AllTasks())
            names.push_back(task->Name());
        return names;
    }

    // The folder may not exist yet, and is_empty throws for a missing path, so existence is tested
    // first.
    bool UnitFolderIsEmpty() { return !fs::exists(units) || fs::is_empty(units); }

    // The order of these members matters: programs needs the temporary root and changes PATH, host
    // is the path of a script that programs writes, and broker takes host.
    Testing::TemporaryXdgFolders folders;
    StandInPrograms programs { folders.Root() + "/bin" };
    std::string host = programs.Add("lumaloop-background-task", "exit 0");
    std::string units = folders.Root() + "/config/systemd/user";
    SystemdBackgroundTaskBroker broker { WithHost(host) };
    std::string service = units + "/lumaloop-task-PeriodicCacheDeleteTimeTrigger.service";
    std::string timer = units + "/lumaloop-task-PeriodicCacheDeleteTimeTrigger.timer";
};

TEST_F(SystemdTasks, AccessFollowsTheUserManager)
{
    EXPECT_EQ(BackgroundExecutionManager::RequestAccessAsync().Get(), BackgroundAccessStatus::AlwaysAllowed);
    // LogPath plus ".no-manager" is what the script tests as $LOG.no-manager, so from here on
    // show-environment exits with 1.
    std::ofstream(programs.LogPath("systemctl") + ".no-manager").flush();
    EXPECT_EQ(BackgroundExecutionManager::RequestAccessAsync().Get(), BackgroundAccessStatus::DeniedBySystemPolicy);
    // Two lines show that the manager is asked on each request and the first answer is not reused.
    EXPECT_EQ(programs.Log("systemctl"), "--user show-environment\n--user show-environment\n");

    auto options = WithHost(host);
    // A systemctl that cannot be started counts as a denial, not as an exception.
    options.systemctl = "lumaloop-test-no-such-systemctl";
    SystemdBackgroundTaskBroker without(options);
    EXPECT_EQ(without.RequestAccessAsync().Get(), BackgroundAccessStatus::DeniedBySystemPolicy);
}

TEST_F(SystemdTasks, RegisterWritesAUnitPairAndEnablesTheTimer)
{
    auto registration = Register(taskName).Get();

    EXPECT_EQ(registration->Name(), taskName);
    // The reload comes first because systemd has to read the new files before it can enable them;
    // --now also starts the timer at once.
    EXPECT_EQ(programs.Log("systemctl"),
        "--user daemon-reload\n--user enable --now lumaloop-task-PeriodicCacheDeleteTimeTrigger.timer\n");
    EXPECT_EQ(Names(), std::vector<std::string> { taskName });

    std::string serviceText = ReadFile(service);
    EXPECT_NE(serviceText.find("Type=oneshot\n"), std::string::npos) << serviceText;
    // Host and entry point are quoted separately, so systemd sees one program and one argument
    // even when they contain spaces.
    EXPECT_NE(serviceText.find("ExecStart=\"" + host + "\" \"" + entryPoint + "\"\n"), std::string::npos)
        << serviceText;
    // The task cleans the data folder the app used, whatever the user manager's environment holds.
    EXPECT_NE(serviceText.find("Environment=\"XDG_DATA_HOME=" + folders.Root() + "/data\"\n"), std::string::npos)
        << serviceText;
    std::string timerText = ReadFile(timer);
    // OnUnitActiveSec counts from the last activation of the service and so cannot bring about the
    // first run. OnStartupSec does that, 15 minutes after the user manager started.
    for (const char* line : { "OnUnitActiveSec=1440min\n", "OnStartupSec=15min\n",
             "Unit=lumaloop-task-PeriodicCacheDeleteTimeTrigger.service\n", "WantedBy=timers.target\n" })
        EXPECT_NE(timerText.find(line), std::string::npos) << line << timerText;
}

TEST_F(SystemdTasks, UnitFilesPassSystemdsOwnCheck)
{
    // Exited means here that the program could be run, whatever its exit code.
    if (ChildProcess::Run({ "systemd-analyze", "--version" }, ChildProcess::Capture::Output, std::nullopt).outcome
        != ChildProcess::Outcome::Exited)
        GTEST_SKIP() << "systemd-analyze is not installed";
    // Spaces, specifiers and variables in the host's path reach ExecStart intact, and the argument's quotes,
    // backslashes, specifiers and variables too.
    std::string awkward = folders.Root() + "/odd dir 100% $HOME;x";
    // The host has to exist at the awkward path, since registration refuses a missing one.
    // copy_file keeps the permission bits, so the copy is executable too.
    fs::create_directories(awkward);
    fs::copy_file(host, awkward + "/lumaloop-background-task");
    // Hides the fixture's broker. It writes to the same service and timer paths, because the unit
    // names depend on the task name and not on the host.
    SystemdBackgroundTaskBroker broker(WithHost(awkward + "/lumaloop-background-task"));

    broker.RegisterAsync(taskName, "Odd.Entry \"x\" 100% $HOME \\y", TimeTrigger(1440, TimeTriggerMode::Repeating))
        .Get();

    auto verified = ChildProcess::Run(
        { "systemd-analyze", "verify", "--user", service, timer }, ChildProcess::Capture::Output, std::nullopt);
    EXPECT_TRUE(verified.Succeeded()) << verified.Describe() << "\n" << verified.errors;
    // verify can succeed and still print warnings, so its error output has to be empty as well.
    EXPECT_EQ(verified.errors, "");
}

TEST_F(SystemdTasks, AFailingStepRaisesAndLeavesNothingRegistered)
{
    // Lets daemon-reload pass and enable fail, so the failure comes when the unit files are
    // already written.
    std::ofstream(programs.LogPath("systemctl") + ".fail-enable").flush();

    try {
        Register(taskName).Get();
        FAIL() << "registered";
    } catch (const IOException& error) {
        std::string message = error.what();
        // The message has to name the step that failed and carry what systemctl wrote to stderr.
        EXPECT_NE(message.find("enable --now"), std::string::npos) << message;
        EXPECT_NE(message.find("boom"), std::string::npos) << message;
    }
    // The second reload makes the manager forget the units whose files were removed again.
    EXPECT_EQ(programs.Log("systemctl"),
        "--user daemon-reload\n--user enable --now lumaloop-task-PeriodicCacheDeleteTimeTrigger.timer\n"
        "--user daemon-reload\n");
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(UnitFolderIsEmpty());
}

TEST_F(SystemdTasks, AnExistingRegistrationIsNeverReplaced)
{
    Register(taskName).Get();
    std::string before = ReadFile(service);
    std::string calls = programs.Log("systemctl");

    // The entry point differs from the first one, so a rewritten service file would not equal the
    // text saved before. The unchanged log shows that the refusal precedes any call to systemctl.
    EXPECT_THROW(Register(taskName, "Other.EntryPoint").Get(), InvalidOperationException);
    EXPECT_EQ(ReadFile(service), before);
    EXPECT_EQ(programs.Log("systemctl"), calls);
    EXPECT_EQ(Names(), std::vector<std::string> { taskName });
}

TEST_F(SystemdTasks, RefusesWhatCannotGoIntoAUnitSafely)
{
    // The name goes into file names and unit text: a slash could lead out of the folder, and a
    // newline could begin a directive of its own, here a second ExecStart.
    for (const char* name :
        { "", "../escape", "a/b", "with space", "semi;colon", "line\nExecStart=/bin/sh", ".hidden" })
        EXPECT_THROW(Register(name).Get(), ArgumentException) << name;
    // The entry point is written into the ExecStart line, so a newline in it would have the same
    // effect.
    EXPECT_THROW(Register("Task", "Entry\nExecStartPre=/bin/sh").Get(), ArgumentException);

    // Nothing was created at this path. The broker is built all the same, and the missing host
    // shows at registration.
    SystemdBackgroundTaskBroker noHost(WithHost(folders.Root() + "/missing/lumaloop-background-task"));
    EXPECT_THROW(noHost.RegisterAsync("Task", entryPoint, TimeTrigger(1440, TimeTriggerMode::Repeating)).Get(),
        FileNotFoundException);

    // systemd would refuse to run it.
    std::string quoted = folders.Root() + "/say \"cheese\"";
    fs::create_directories(quoted);
    fs::copy_file(host, quoted + "/lumaloop-background-task");
    SystemdBackgroundTaskBroker quotedHost(WithHost(quoted + "/lumaloop-background-task"));
    EXPECT_THROW(quotedHost.RegisterAsync("Task", entryPoint, TimeTrigger(1440, TimeTriggerMode::Repeating)).Get(),
        ArgumentException);

    // Holds for all the refusals above together: no systemctl call was made and no unit file was
    // left.
    EXPECT_EQ(programs.Log("systemctl"), "");
    EXPECT_TRUE(UnitFolderIsEmpty());
}

TEST_F(SystemdTasks, OnlyTheAppsOwnTimersAreListed)
{
    fs::create_directories(units);
    // Each decoy lacks one mark of a task: other.timer has the X-LumaloopTask line but not the
    // name prefix, and Stray has both but is a service without a timer.
    std::ofstream(units + "/other.timer") << "[Unit]\nX-LumaloopTask=NotOurs\n";
    std::ofstream(units + "/lumaloop-task-Stray.service") << "[Unit]\nX-LumaloopTask=Stray\n";
    EXPECT_TRUE(Names().empty());
    // Registered in reverse, so the expected list shows sorting by name and not the order of
    // registration.
    Register("Second").Get();
    Register("First").Get();
    EXPECT_EQ(Names(), (std::vector<std::string> { "First", "Second" }));
}

} // namespace
