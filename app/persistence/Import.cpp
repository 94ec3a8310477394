/*
 * Brings a settings document, given as text or as a file, into the live settings. Both entry
 * points parse to a tree or null and pass it to Apply, which merges, saves and then raises
 * ImportCompleted. Parse and read failures travel as null rather than as exceptions.
 */
#include "app/persistence/Import.h"

#include "app/model/BlankText.h"
#include "app/persistence/SettingsStore.h"
#include "logging/Logger.h"
#include "platform/Exception.h"

#include <algorithm>
#include <cctype>

namespace Lumaloop::Common::Settings {

using Utility::Logger::Logger;

Import::Import(std::shared_ptr<Model::SettingsModel> settings)
    : baseModel(std::move(settings))
{
}

void Import::Apply(const std::shared_ptr<Model::SettingsModel>& loaded)
{
    if (!loaded) {
        SendImportStatus(false);
        return;
    }
    // The merge must come before the save, because Save serialises baseModel at once and would
    // otherwise write the old values.
    Utils::LoadSettings(baseModel, loaded);
    Utils::Save(baseModel);
    SendImportStatus(true);
}

void Import::ImportFromXml(const std::string& xml)
{
    Apply(Utils::LoadSettings(xml));
}

Platform::FireAndForget Import::ImportFromFile(Platform::Storage::StorageFilePtr file)
{
    // Holds the importer until the coroutine ends; without it, Apply could run on a destroyed
    // object after the wait.
    auto self = shared_from_this();
    auto loaded = co_await ImportSettingsFromFile(std::move(file));
    Apply(loaded);
}

Platform::Task<std::shared_ptr<Model::SettingsModel>> Import::ImportSettingsFromFile(
    Platform::Storage::StorageFilePtr file)
{
    std::shared_ptr<Model::SettingsModel> result;
    try {
        if (!file)
            throw Platform::ArgumentException("No settings file was given");
        if (!Common::IsBlank(file->Path())) {
            std::string text = co_await Platform::Storage::FileIO::ReadTextAsync(file);
            result = Utils::LoadSettings(text);
        }
    } catch (...) {
        Logger::LogException(std::current_exception());
    }
    co_return result;
}

void Import::SendImportStatus(bool success)
{
    ImportCompleted(success);
}

} // namespace Lumaloop::Common::Settings
