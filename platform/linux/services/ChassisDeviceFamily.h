#pragma once

#include "platform/system/DeviceFamilySource.h"

#include <mutex>
#include <string>

namespace Platform::Linux {

// The device family from the machine's chassis: CHASSIS= of machine-info, else what `hostnamectl chassis`
// reports (systemd-hostnamed, which also tells virtual machines and containers), else the DMI chassis type.
// desktop, laptop, server, vm and container give "Windows.Desktop"; tablet and convertible
// "Windows.Tablet"; handset "Windows.Mobile"; any other chassis its own name; no chassis known at all
// "Windows.Desktop". Found out once, at the first call (which may wait up to 5 s for hostnamectl), since
// the chassis does not change while the system runs; safe from any thread.
class ChassisDeviceFamily final : public System::DeviceFamilySource {
public:
    struct Options {
        std::string machineInfo = "/etc/machine-info";
        // Empty: not asked.
        std::string hostnamectl = "hostnamectl";
        std::string dmiChassisType = "/sys/class/dmi/id/chassis_type";
    };

    ChassisDeviceFamily();
    explicit ChassisDeviceFamily(Options options);

    std::string DeviceFamily() override;

    static std::string FamilyOfChassis(const std::string& chassis);
    // The chassis name of an SMBIOS chassis type number; empty for types that name no chassis.
    static std::string ChassisOfDmiType(int type);

private:
    std::string FindChassis() const;

    Options options_;
    std::once_flag found_;
    std::string family_;
};

} // namespace Platform::Linux
