#pragma once

namespace Platform {

namespace Network {
class TransferService;
class YouTubeResolver;
} // namespace Network
namespace Background {
class BackgroundTaskBroker;
}
namespace System {
class UriLauncher;
class DeviceFamilySource;
} // namespace System

// The implementations behind the platform's service contracts (downloads, the YouTube resolver, the
// background-task broker, the launcher, the device family). The app installs the Linux ones at start
// (platform/linux/services/LinuxServices.h), tests install the doubles (platform/testing/services/
// TestServices.h). Nothing is installed by default: using a service before that throws
// InvalidOperationException. Installing and reading are safe from any thread; the caller keeps the
// objects alive until Reset.
class PlatformServices {
public:
    struct Providers {
        Network::TransferService* transfers = nullptr;
        Network::YouTubeResolver* youTube = nullptr;
        Background::BackgroundTaskBroker* backgroundTasks = nullptr;
        System::UriLauncher* launcher = nullptr;
        System::DeviceFamilySource* deviceFamily = nullptr;
    };

    // Providers left null keep what is installed.
    static void Install(const Providers& providers);
    static void Reset();

    static Network::TransferService& Transfers();
    static Network::YouTubeResolver& YouTube();
    static Background::BackgroundTaskBroker& BackgroundTasks();
    static System::UriLauncher& Launcher();
    static System::DeviceFamilySource& DeviceFamily();
};

} // namespace Platform
