#include "app/shell/Program.h"

#include "app/shell/App.h"
#include "logging/Logger.h"
#include "platform/Task.h"
#include "platform/linux/mpv/MediaModule.h"
#include "platform/linux/services/LinuxServices.h"

#include <chrono>

namespace Lumaloop {

int Program::Main(int argc, char** argv)
{
    Platform::SetUnhandledExceptionSink([](std::exception_ptr error) { Utility::Logger::Logger::LogException(error); });
    // Downloads, YouTube resolution, the background-task broker, the launcher and the device family.
    Platform::Linux::LinuxServices services;
    int code = Platform::UI::Application::Start(
        argc, argv, [](const Platform::UI::ApplicationInitializationCallbackParams&) {
            // The video element of the player page's markup; on the UI thread, once its executor runs.
            Platform::Linux::Mpv::MediaModule::Register();
            return std::make_shared<App>();
        });
    Utility::Logger::Logger::Drain(std::chrono::seconds(5));
    return code;
}

} // namespace Lumaloop
