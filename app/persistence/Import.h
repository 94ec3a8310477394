#pragma once

#include "app/model/SettingsModel.h"
#include "platform/Event.h"
#include "platform/Task.h"
#include "platform/storage/StorageFile.h"

#include <memory>
#include <string>

namespace Lumaloop::Common::Settings {

// One import of a settings document into the live settings object: the loaded parts replace the live
// ones, the settings document is saved (started, not awaited), and ImportCompleted reports the outcome
// exactly once, on the thread that runs the import. Create with std::make_shared: a file import keeps
// the importer alive until it has reported.
class Import : public std::enable_shared_from_this<Import> {
public:
    using ImportStatusEvent = Platform::Event<bool>;

    explicit Import(std::shared_ptr<Model::SettingsModel> settings);

    // Reports before it returns.
    void ImportFromXml(const std::string& xml);
    // Returns at its first wait (the read) and reports later on the caller's thread; a blank path reports
    // before it returns.
    Platform::FireAndForget ImportFromFile(Platform::Storage::StorageFilePtr file);
    // Null for a blank path, an unreadable file (logged) or text that is no settings document.
    Platform::Task<std::shared_ptr<Model::SettingsModel>> ImportSettingsFromFile(
        Platform::Storage::StorageFilePtr file);
    void SendImportStatus(bool success);

    // Subscription is lock-free and safe from any thread.
    ImportStatusEvent ImportCompleted;
    std::shared_ptr<Model::SettingsModel> baseModel;

private:
    void Apply(const std::shared_ptr<Model::SettingsModel>& loaded);
};

} // namespace Lumaloop::Common::Settings
