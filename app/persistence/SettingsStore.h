#pragma once

#include "app/model/MediaPlayerSettings.h"
#include "app/model/SettingsModel.h"
#include "platform/Task.h"
#include "platform/storage/StorageFile.h"

#include <memory>
#include <string>

// Where the two documents live and how they are opened, read, written and merged into the live settings.
// Failures after the file is in hand go to the log, never to the caller; no document text is ever logged.
namespace Lumaloop::Common::Utils {

// Opens "Lumaloop.settings" in the local folder, creating it empty when missing. Blocks the calling thread
// until the file is open; a failure reaches the caller.
Platform::Storage::StorageFilePtr GetSettingsFile();

// Writes the settings document; the file is opened at once (a failure to open it reaches the caller), the
// write is started and not awaited.
void Save(const std::shared_ptr<Model::SettingsModel>& settings);
// Serialises now and replaces the file's content atomically, started and not awaited: overlapping saves
// and crashes leave one whole document. The file ends readable by its owner only. Outcome only in the log.
void Save(const std::shared_ptr<Model::SettingsModel>& settings, Platform::Storage::StorageFilePtr file);

// Logs "++LoadSettings". When the text is no settings document: logs the failure and "--LoadSettings"
// and gives null. A nil root also gives null, without further log lines.
std::shared_ptr<Model::SettingsModel> LoadSettings(const std::string& xml);
// Puts the loaded tree's two sub-objects into the live root, as they are; Platform stays. Nothing when
// either is null. Saves nothing.
void LoadSettings(
    const std::shared_ptr<Model::SettingsModel>& live, const std::shared_ptr<Model::SettingsModel>& loaded);

// Writes the media-player document at `path`, started and not awaited; may be called from any thread.
void SaveMediaPlayerSettings(const std::shared_ptr<Model::MediaPlayerSettings>& settings, const std::string& path);
// Null when the document is missing (not logged), unreadable or no media-player document (logged). Never
// fails.
Platform::Task<std::shared_ptr<Model::MediaPlayerSettings>> GetMediaPlayerSettings();

} // namespace Lumaloop::Common::Utils
