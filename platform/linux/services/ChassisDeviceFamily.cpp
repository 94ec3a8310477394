/*
 * Works out a device family by asking several sources in turn for a chassis name and mapping the
 * first one found. DeviceFamily runs the search once and keeps the answer; FindChassis sets the
 * order of the sources. Each helper says "not known" with an empty string, which moves the search
 * on, so a missing file, a failed command or an unlisted type number is not an error.
 */
#include "platform/linux/services/ChassisDeviceFamily.h"

#include "platform/linux/services/ChildProcess.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace Platform::Linux {

namespace {

std::string Trim(std::string text)
{
    auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && blank(text[start]))
        ++start;
    return text.substr(start);
}

std::string Lower(std::string text)
{
    // Only ASCII letters change, so the result does not depend on the locale.
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); });
    return text;
}

// machine-info is an environment-style file: KEY=VALUE lines, values optionally quoted, # comments.
std::string ChassisFromMachineInfo(const std::string& path)
{
    // If the file cannot be opened, the first getline fails and the result stays empty.
    std::ifstream file(path);
    std::string line;
    std::string chassis;
    while (std::getline(file, line)) {
        line = Trim(line);
        if (!line.starts_with("CHASSIS="))
            continue;
        std::string value = Trim(line.substr(8));
        // The size check keeps a lone quote from serving as both ends. With "tablet" in quotes the
        // value has 8 characters, and substr(1, 6) leaves the bare word.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // The loop goes on after a match, so the last CHASSIS= line wins, even when its value is
        // empty.
        chassis = Trim(value);
    }
    return chassis;
}

std::string ChassisFromHostnamectl(const std::string& program)
{
    if (program.empty())
        return {};
    auto result
        = ChildProcess::Run({ program, "chassis" }, ChildProcess::Capture::Output, std::chrono::milliseconds(5000));
    // A timeout, a nonzero exit and a program that could not be started all count as no answer.
    if (!result.Succeeded())
        return {};
    std::istringstream lines(result.output);
    std::string first;
    std::getline(lines, first);
    return Trim(first);
}

std::string ChassisFromDmi(const std::string& path)
{
    std::ifstream file(path);
    int type = 0;
    // The number is read as decimal, while the cases in ChassisOfDmiType are written in hex: "10"
    // is 0x0A and gives "laptop".
    if (!(file >> type))
        return {};
    return ChassisDeviceFamily::ChassisOfDmiType(type);
}

} // namespace

ChassisDeviceFamily::ChassisDeviceFamily()
    : ChassisDeviceFamily(Options {})
{
}

ChassisDeviceFamily::ChassisDeviceFamily(Options options)
    : options_(std::move(options))
{
}

std::string ChassisDeviceFamily::DeviceFamily()
{
    // Concurrent first callers wait here until the search is done; after that family_ is only read
    // and needs no lock. If the search throws, the flag stays unset and the next call searches
    // again.
    std::call_once(found_, [this] { family_ = FamilyOfChassis(FindChassis()); });
    return family_;
}

std::string ChassisDeviceFamily::FindChassis() const
{
    if (std::string chassis = Lower(ChassisFromMachineInfo(options_.machineInfo)); !chassis.empty())
        return chassis;
    if (std::string chassis = Lower(ChassisFromHostnamectl(options_.hostnamectl)); !chassis.empty())
        return chassis;
    // No Lower needed: ChassisOfDmiType returns lower-case names only.
    return ChassisFromDmi(options_.dmiChassisType);
}

std::string ChassisDeviceFamily::FamilyOfChassis(const std::string& chassis)
{
    static const std::map<std::string, std::string> families {
        { "desktop", "Windows.Desktop" },
        { "laptop", "Windows.Desktop" },
        { "server", "Windows.Desktop" },
        { "vm", "Windows.Desktop" },
        { "container", "Windows.Desktop" },
        { "tablet", "Windows.Tablet" },
        { "convertible", "Windows.Tablet" },
        { "handset", "Windows.Mobile" },
    };
    if (chassis.empty())
        return "Windows.Desktop";
    auto family = families.find(chassis);
    // The lookup is case-sensitive, so callers pass lower case. A name without an entry, such as
    // "embedded", comes back unchanged.
    return family != families.end() ? family->second : chassis;
}

std::string ChassisDeviceFamily::ChassisOfDmiType(int type)
{
    // SMBIOS 3.x chassis types, grouped as systemd-hostnamed groups them.
    switch (type) {
    case 0x03: // Desktop
    case 0x04: // Low Profile Desktop
    case 0x06: // Mini Tower
    case 0x07: // Tower
    case 0x0D: // All in One
    case 0x23: // Mini PC
    case 0x24: // Stick PC
        return "desktop";
    case 0x08: // Portable
    case 0x09: // Laptop
    case 0x0A: // Notebook
    case 0x0E: // Sub Notebook
        return "laptop";
    case 0x0B: // Hand Held
        return "handset";
    case 0x11: // Main Server Chassis
    case 0x17: // Rack Mount Chassis
    case 0x1C: // Blade
    case 0x1D: // Blade Enclosure
        return "server";
    case 0x1E: // Tablet
        return "tablet";
    case 0x1F: // Convertible
    case 0x20: // Detachable
        return "convertible";
    case 0x21: // IoT Gateway
    case 0x22: // Embedded PC
        return "embedded";
    // DMI is the last source asked, so an unlisted number ends up as "Windows.Desktop" through the
    // empty-name case of FamilyOfChassis.
    default:
        return {};
    }
}

} // namespace Platform::Linux
