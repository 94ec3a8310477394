/*
 * Turns a task registration into two unit files and has systemctl load them and start the timer.
 * Register checks its input, works out the paths, writes both files, reloads the user manager and
 * enables the timer; a failure once writing has begun deletes the files again. The unit folder is
 * the only record of registrations: AllTasks reads it back through the key line that both unit
 * writers put in. Access requests and registrations run on dedicated threads with copied options,
 * while AllTasks reads the folder on the caller's thread.
 */
#include "platform/linux/services/SystemdBackgroundTaskBroker.h"

#include "platform/Exception.h"
#include "platform/linux/services/ChildProcess.h"
#include "platform/linux/services/DedicatedThread.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Platform::Linux {

using Background::BackgroundAccessStatus;
using Background::BackgroundTaskRegistration;
using Background::BackgroundTaskRegistrationPtr;
using Background::TimeTrigger;
using Background::TimeTriggerMode;

namespace {

// Register and TimerUnit build unit names with this prefix and AllTasks filters by it, so changing
// it hides registrations made before.
constexpr std::string_view unitPrefix = "lumaloop-task-";
// systemd ignores keys that start with "X-", so the name can stand in the [Unit] section without a
// warning. The "=" belongs to the key, so NameInUnit can take the rest of the line as the name.
constexpr std::string_view nameKey = "X-LumaloopTask=";

// The name becomes part of the unit names: only characters systemd takes there without escaping.
bool IsUnitNameFragment(const std::string& name)
{
    // With the 14 characters of the prefix, 128 of name and ".service" a file name reaches at most
    // 150, below the usual limit of 255. Since "/" is refused, a name cannot lead out of the unit
    // folder.
    return !name.empty() && name.size() <= 128 && name.front() != '.'
        && std::all_of(name.begin(), name.end(), [](unsigned char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
                   || c == '.';
           });
}

bool HasControlCharacter(const std::string& text)
{
    // The unsigned parameter matters: as a signed char, a UTF-8 byte above 0x7f would be negative
    // and count as a control character. A newline does count, as it would end the line of the unit
    // file.
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < ' ' || c == 0x7f; });
}

// Where a quoted word goes. Only Argument changes what Quote does.
enum class Word { Executable, Argument, Environment };

// A double-quoted word of a unit file: backslash and quote escaped, "%" (specifiers) doubled, and "$"
// doubled where variables are expanded (arguments of ExecStart=), so the text arrives as it stands.
std::string Quote(const std::string& text, Word word)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"')
            quoted += '\\';
        // The character is added here and once more below, which doubles it. As an Argument,
        // a"b%c$d becomes "a\"b%%c$$d"; as an Environment word its "$" stays single.
        if (c == '%' || (word == Word::Argument && c == '$'))
            quoted += c;
        quoted += c;
    }
    return quoted + "\"";
}

// systemd runs no program whose path holds quotes, backslashes or control characters.
bool IsRunnableBySystemd(const std::string& path)
{
    return !HasControlCharacter(path) && path.find_first_of("\"'\\") == std::string::npos;
}

std::string UnitDirectory(const std::string& configured)
{
    if (!configured.empty())
        return configured;
    // A relative XDG_CONFIG_HOME is passed over, as the XDG rules ask, and HOME decides. With HOME
    // unset or empty the result is /tmp/.config/systemd/user.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/')
        return std::string(config) + "/systemd/user";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.config/systemd/user";
}

std::string TaskHost(const std::string& configured)
{
    if (!configured.empty())
        return configured;
    std::error_code error;
    // The link names the running binary whatever the working directory or PATH: /opt/app/bin/main
    // leads to /opt/app/bin/lumaloop-background-task.
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error)
        throw FileNotFoundException("Cannot find the running executable: " + error.message());
    return (self.parent_path() / "lumaloop-background-task").string();
}

// Replaces the file at once, so systemd never reads half a unit.
void WriteUnit(const std::string& path, const std::string& text)
{
    // The temporary file lies in the same folder because rename is atomic only within one file
    // system. Its name ends in the random part, not in ".timer", so AllTasks passes over it.
    std::string temporary = path + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        throw IOException("Cannot write '" + path + "': " + std::strerror(errno));
    // mkstemp creates the file readable by its owner only, hence the fchmod. The fsync comes
    // before the rename, so the final name never points at data that has not reached the disk. A
    // short write counts as a failure.
    bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fchmod(fd, 0644) == 0
        && ::fsync(fd) == 0;
    // Saved at once, because close may change errno.
    int error = errno;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        // After a good write the failure came from rename, so errno is read afresh, before unlink
        // can change it.
        error = written ? errno : error;
        ::unlink(temporary.c_str());
        throw IOException("Cannot write '" + path + "': " + std::strerror(error));
    }
}

std::string ServiceUnit(const std::string& name, const std::string& host, const std::string& entryPoint)
{
    std::ostringstream unit;
    // The name goes in unquoted, which relies on Register having checked it. The unit has no
    // [Install] section: the timer starts it. As a oneshot it counts as starting until the task
    // host exits, so the timer cannot start a second run beside it.
    unit << "# Written by Lumaloop for its background task " << name << "; removed with the registration.\n"
         << "[Unit]\n"
         << "Description=Lumaloop background task " << name << "\n"
         << nameKey << name << "\n\n"
         << "[Service]\n"
         << "Type=oneshot\n";
    // The task must find the app's data where the app keeps it, whatever the user manager's environment.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/' && !HasControlCharacter(data))
        unit << "Environment=" << Quote(std::string("XDG_DATA_HOME=") + data, Word::Environment) << "\n";
    // Quoting keeps an entry point with spaces in one argument, and an empty one still arrives as
    // an empty argument.
    unit << "ExecStart=" << Quote(host, Word::Executable) << " " << Quote(entryPoint, Word::Argument) << "\n";
    return unit.str();
}

std::string TimerUnit(const std::string& name, const TimeTrigger& trigger)
{
    std::string minutes = std::to_string(trigger.FreshnessTime()) + "min";
    std::ostringstream unit;
    unit << "# Written by Lumaloop for its background task " << name << "; removed with the registration.\n"
         << "[Unit]\n"
         << "Description=Lumaloop background task " << name << ", every " << minutes << "\n"
         << nameKey << name << "\n\n"
         << "[Timer]\n";
    // OneShot with 30 writes OnActiveSec=30min, counted from the start of the timer. Otherwise 60
    // writes a first run after 15min and then every 60min, while 10 writes 10min for both.
    // OnUnitActiveSec alone would not fire for a service that has not run yet, so the first run
    // needs the other line.
    if (trigger.Mode() == TimeTriggerMode::OneShot) {
        unit << "OnActiveSec=" << minutes << "\n";
    } else {
        // The period counts from the last run, which the user manager forgets when it stops; the run
        // after each start of the manager (boot or login) keeps devices that restart daily cleaned.
        unit << "OnStartupSec=" << std::min<std::uint32_t>(trigger.FreshnessTime(), 15) << "min\n"
             << "OnUnitActiveSec=" << minutes << "\n";
    }
    // "enable" needs the [Install] section: WantedBy tells it to make the link in
    // timers.target.wants that UnitFiles keeps as wants.
    unit << "Unit=" << unitPrefix << name << ".service\n\n"
         << "[Install]\n"
         << "WantedBy=timers.target\n";
    return unit.str();
}

// Gives the rest of the first line that starts with the key, or an empty string when there is none
// or the file cannot be opened; AllTasks skips such timers.
std::string NameInUnit(const fs::path& path)
{
    std::ifstream unit(path);
    std::string line;
    while (std::getline(unit, line)) {
        if (line.starts_with(nameKey))
            return line.substr(nameKey.size());
    }
    return {};
}

ChildProcess::Result Systemctl(const SystemdBackgroundTaskBroker::Options& options, std::vector<std::string> arguments,
    ChildProcess::Capture capture)
{
    // { "daemon-reload" } becomes systemctl --user daemon-reload, which addresses the user's own
    // manager and not the system's.
    arguments.insert(arguments.begin(), { options.systemctl, "--user" });
    return ChildProcess::Run(arguments, capture, options.timeout);
}

// The first three are full paths for file calls; timerName is the bare unit name that systemctl
// takes.
struct UnitFiles {
    std::string service;
    std::string timer;
    std::string wants;
    std::string timerName;

    // What a failed registration may have left: our two files and the link "enable" makes.
    void Remove() const
    {
        // The link goes first, so it does not outlast the timer it points to. Results are ignored,
        // since a registration may fail before some of these exist.
        for (const auto& path : { wants, timer, service })
            ::unlink(path.c_str());
    }
};

BackgroundTaskRegistrationPtr Register(const SystemdBackgroundTaskBroker::Options& options, const std::string& name,
    const std::string& entryPoint, const TimeTrigger& trigger)
{
    // The checks up to the try block throw before any unit file is written, so they leave nothing
    // to undo.
    if (!IsUnitNameFragment(name))
        throw ArgumentException(
            "A background task name may hold only letters, digits, '_', '-' and '.': '" + name + "'");
    if (HasControlCharacter(entryPoint))
        throw ArgumentException("A background task entry point cannot hold control characters");
    std::string directory = UnitDirectory(options.unitDirectory);
    std::string base = std::string(unitPrefix) + name;
    UnitFiles files { directory + "/" + base + ".service", directory + "/" + base + ".timer",
        directory + "/timers.target.wants/" + base + ".timer", base + ".timer" };

    std::string host = TaskHost(options.taskHost);
    if (!IsRunnableBySystemd(host))
        throw ArgumentException("systemd cannot run the background task host at '" + host + "'");
    // Checked here so that a missing host fails the registration instead of each later run.
    if (::access(host.c_str(), X_OK) != 0)
        throw FileNotFoundException("The background task host is missing: '" + host + "'");

    std::error_code error;
    fs::create_directories(directory, error);
    if (error)
        throw IOException("Cannot create '" + directory + "': " + error.message());
    // Registrations are never replaced: a pair in place, whole or not, belongs to a registration.
    if (fs::exists(files.timer) || fs::exists(files.service))
        throw InvalidOperationException("A background task named " + name + " is already registered");

    // The test for an existing registration must stay outside this block: the handler deletes the
    // files, and a refused duplicate would take the first registration's units with it.
    try {
        WriteUnit(files.service, ServiceUnit(name, host, entryPoint));
        WriteUnit(files.timer, TimerUnit(name, trigger));
        // The order counts: the manager must read the new files before it can start the timer.
        // "--now" starts it at once, where a plain "enable" would wait for the next start of
        // timers.target.
        for (const auto& step :
            std::vector<std::vector<std::string>> { { "daemon-reload" }, { "enable", "--now", files.timerName } }) {
            auto result = Systemctl(options, step, ChildProcess::Capture::Output);
            if (!result.Succeeded()) {
                // Trailing line ends are cut so that the text fits between the parentheses of the
                // message.
                std::string detail = result.errors;
                while (!detail.empty() && (detail.back() == '\n' || detail.back() == '\r'))
                    detail.pop_back();
                std::string command = options.systemctl + " --user";
                for (const auto& argument : step)
                    command += " " + argument;
                throw IOException("Cannot register the background task " + name + ": " + command + " "
                    + result.Describe() + (detail.empty() ? "" : " (" + detail + ")"));
            }
        }
    } catch (...) {
        // The files go before the reload, so the manager forgets the units. The result of the
        // reload is not examined.
        files.Remove();
        Systemctl(options, { "daemon-reload" }, ChildProcess::Capture::None);
        throw;
    }
    return std::make_shared<BackgroundTaskRegistration>(name);
}

} // namespace

SystemdBackgroundTaskBroker::SystemdBackgroundTaskBroker()
    : SystemdBackgroundTaskBroker(Options {})
{
}

SystemdBackgroundTaskBroker::SystemdBackgroundTaskBroker(Options options)
    : options_(std::move(options))
{
}

Task<BackgroundAccessStatus> SystemdBackgroundTaskBroker::RequestAccessAsync()
{
    // show-environment succeeds exactly when a user manager answers; what it prints is not wanted here.
    return DedicatedThread::Run<BackgroundAccessStatus>([options = options_] {
        // A failed call of whatever kind, a timeout included, reads as denied; the user is not
        // asked anything.
        return Systemctl(options, { "show-environment" }, ChildProcess::Capture::None).Succeeded()
            ? BackgroundAccessStatus::AlwaysAllowed
            : BackgroundAccessStatus::DeniedBySystemPolicy;
    });
}

std::vector<BackgroundTaskRegistrationPtr> SystemdBackgroundTaskBroker::AllTasks()
{
    std::vector<fs::path> timers;
    // With this error code a folder that does not exist yet gives an empty list instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(UnitDirectory(options_.unitDirectory), error)) {
        std::string file = entry.path().filename().string();
        // Matching only timers counts a pair once.
        if (file.starts_with(unitPrefix) && file.ends_with(".timer"))
            timers.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps the result the same between calls.
    std::sort(timers.begin(), timers.end());
    std::vector<BackgroundTaskRegistrationPtr> registrations;
    for (const auto& timer : timers) {
        std::string name = NameInUnit(timer);
        if (!name.empty())
            registrations.push_back(std::make_shared<BackgroundTaskRegistration>(name));
    }
    return registrations;
}

Task<BackgroundTaskRegistrationPtr> SystemdBackgroundTaskBroker::RegisterAsync(
    std::string name, std::string entryPoint, TimeTrigger trigger)
{
    // The checks in Register run on the new thread too, so even a bad name is reported through the
    // task and not thrown at the call.
    return DedicatedThread::Run<BackgroundTaskRegistrationPtr>(
        [options = options_, name, entryPoint, trigger] { return Register(options, name, entryPoint, trigger); });
}

} // namespace Platform::Linux
