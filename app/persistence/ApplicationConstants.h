#pragma once

#include <cstdint>
#include <string>

namespace Lumaloop::Common {

// The app's named constants. All are fixed at build time except the two paths, which are computed from
// the local folder on first use and then fixed for the process.
class ApplicationConstants {
public:
    ApplicationConstants() = delete;

    static inline const std::string SettingsFileName = "Lumaloop.settings";
    static inline const std::string ImportSettingsFileName = "LumaloopMDM.settings";
    static inline const std::string MANAGED_SETTINGS_KEY = "Managed.App.Settings";
    static inline const std::string CheckSumFileName = "CheckSum.txt";

    // The video cache: local folder path + "/cache/", with the trailing separator. Thread-safe.
    static const std::string& cacheFolder();
    // Local folder path + "/MediaPlayerSettings.txt". Thread-safe.
    static const std::string& MediaPlayerSettingsPath();

    // Seconds.
    static constexpr std::int32_t AutoImportTimeSpan = 10;
    static constexpr std::int32_t PasswordDialogDismissTimeSpan = 30;
    // Minutes.
    static constexpr std::uint32_t cacheDeleteInterval = 1440;

    static inline const std::string PeriodicCacheDeleteTimeTriggerName = "PeriodicCacheDeleteTimeTrigger";
    static inline const std::string PeriodicCacheDeleteTimeTriggerTaskEntryPoint
        = "LumaloopBackgroundTasks.PeriodicCacheDeleteTimeTrigger";

    static inline const std::string ChangePasswordTag = "ChangePassword";
    static inline const std::string PlaylistSettingsTag = "PlaylistSettings";
    static inline const std::string MediaSettingsTag = "MediaSettings";
    static inline const std::string ScreensaverSettingsTag = "ScreensaverSettings";
    static inline const std::string WindowsLogonTag = "WindowsLogon";

    static inline const std::string ImportSettings = "Import Settings";
    static inline const std::string ExportSettings = "Export Settings";
    static inline const std::string ResetSettings = "Reset Settings";
    static inline const std::string ImportSucess = "The file has been imported successfully";
    static inline const std::string ImportFailed = "Import Settings failed";
    static inline const std::string ResetConfirmation = "This will reset all settings. Do you want to continue ?";
    static inline const std::string ResetSuccess = "Reset Successful";
    static inline const std::string ImportExportWarningMessage = "Please select a valid file";
    static inline const std::string IncorrectPassword = "Incorrect Password. Please try again";
    static inline const std::string OK = "OK";
    static inline const std::string Yes = "Yes";
    static inline const std::string No = "No";
    static inline const std::string Error = "Error";
};

} // namespace Lumaloop::Common
