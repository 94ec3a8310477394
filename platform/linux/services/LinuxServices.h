#pragma once

#include "platform/linux/services/ChassisDeviceFamily.h"
#include "platform/linux/services/CurlTransferService.h"
#include "platform/linux/services/SystemdBackgroundTaskBroker.h"
#include "platform/linux/services/XdgOpenLauncher.h"
#include "platform/linux/services/YtDlpResolver.h"

namespace Platform::Linux {

// The real platform services, installed in PlatformServices for the object's lifetime: the app creates
// one in main before anything uses them. Its destruction cancels running downloads and uninstalls them.
class LinuxServices {
public:
    LinuxServices();
    ~LinuxServices();
    LinuxServices(const LinuxServices&) = delete;
    LinuxServices& operator=(const LinuxServices&) = delete;

    CurlTransferService transfers;
    YtDlpResolver youTube;
    SystemdBackgroundTaskBroker backgroundTasks;
    XdgOpenLauncher launcher;
    ChassisDeviceFamily deviceFamily;
};

} // namespace Platform::Linux
