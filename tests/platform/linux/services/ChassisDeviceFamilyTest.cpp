/*
 * Checks how the device family is derived from three sources, in falling order of precedence: the
 * CHASSIS entry of machine-info, the output of hostnamectl and the DMI chassis type. Each row
 * describes a computer by those sources and names the expected family. The test body turns the row
 * into files and a hostnamectl script in a temporary folder, then passes their paths as options.
 */
#include "platform/linux/services/ChassisDeviceFamily.h"

#include "platform/testing/TemporaryXdgFolders.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using Platform::Linux::ChassisDeviceFamily;

namespace {

// A null source is absent or failing, while an empty string is a source that answers with nothing,
// as in HostnamedEmpty.
struct Machine {
    const char* what;
    const char* machineInfo; // null: no file
    const char* hostnamectl; // what it prints; null: it fails
    const char* dmiType; // null: no file
    const char* family;
};

// GoogleTest finds this through argument-dependent lookup and prints the row's label instead of
// the raw bytes of the struct.
void PrintTo(const Machine& value, std::ostream* out)
{
    *out << value.what;
}

class DeviceFamily : public ::testing::TestWithParam<Machine> {
protected:
    Platform::Testing::TemporaryXdgFolders folders;
};

TEST_P(DeviceFamily, FollowsTheChassis)
{
    const Machine& machine = GetParam();
    // Filled by position, so the paths must follow the order of the fields in Options.
    ChassisDeviceFamily::Options options { folders.Root() + "/machine-info", folders.Root() + "/hostnamectl",
        folders.Root() + "/chassis_type" };
    if (machine.machineInfo)
        std::ofstream(options.machineInfo) << machine.machineInfo;
    if (machine.dmiType)
        std::ofstream(options.dmiChassisType) << machine.dmiType << "\n";
    // Written for every row, so that the machine's real hostnamectl plays no part. "vm" becomes
    // "echo vm", null a message on stderr with exit code 1, and "" a bare echo that prints just a
    // newline. The text reaches the shell unquoted, so rows must use plain words.
    std::ofstream(options.hostnamectl) << "#!/bin/sh\n"
                                       << (machine.hostnamectl
                                                  ? std::string("echo ") + machine.hostnamectl
                                                  : std::string("echo 'Failed to connect to bus' >&2; exit 1"))
                                       << "\n";
    ::chmod(options.hostnamectl.c_str(), 0755);

    EXPECT_EQ(ChassisDeviceFamily(options).DeviceFamily(), machine.family);
}

// Where precedence matters, the lower sources contradict the winner: MachineInfoFirst has tablet
// against desktop and 3. In HostnamedBeforeDmi machine-info has no CHASSIS line, so "vm" decides
// against 31, which alone gives Windows.Tablet in DmiConvertible.
INSTANTIATE_TEST_SUITE_P(Chassis, DeviceFamily,
    ::testing::Values(
        // machine-info wins over what hostnamed and the firmware say.
        Machine { "MachineInfoFirst", "PRETTY_HOSTNAME=Kiosk\nCHASSIS=tablet\n", "desktop", "3", "Windows.Tablet" },
        Machine {
            "QuotedHandset", "# set by the installer\nCHASSIS=\"handset\"\n", nullptr, nullptr, "Windows.Mobile" },
        Machine { "ConvertibleInCapitals", "CHASSIS=Convertible\n", nullptr, nullptr, "Windows.Tablet" },
        Machine { "Watch", "CHASSIS=watch\n", nullptr, nullptr, "watch" },
        // Without it, hostnamed's answer, which also knows virtual machines and containers.
        Machine { "HostnamedBeforeDmi", "PRETTY_HOSTNAME=Kiosk\n", "vm", "31", "Windows.Desktop" },
        Machine { "Container", nullptr, "container", nullptr, "Windows.Desktop" },
        Machine { "Server", nullptr, "server", nullptr, "Windows.Desktop" },
        Machine { "Embedded", nullptr, "embedded", nullptr, "embedded" },
        // Last, the firmware's chassis type.
        Machine { "DmiConvertible", nullptr, nullptr, "31", "Windows.Tablet" },
        Machine { "DmiTablet", nullptr, nullptr, "30", "Windows.Tablet" },
        Machine { "DmiNotebook", nullptr, nullptr, "10", "Windows.Desktop" },
        Machine { "DmiHandHeld", nullptr, nullptr, "11", "Windows.Mobile" },
        Machine { "DmiEmbeddedPc", nullptr, nullptr, "34", "embedded" },
        // Nothing known: a desktop.
        Machine { "DmiUnknown", nullptr, nullptr, "2", "Windows.Desktop" },
        Machine { "HostnamedEmpty", nullptr, "", nullptr, "Windows.Desktop" },
        Machine { "NothingKnown", nullptr, nullptr, nullptr, "Windows.Desktop" }));

} // namespace
