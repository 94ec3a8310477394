#include "app/persistence/SettingsStore.h"

#include "app/persistence/ApplicationConstants.h"
#include "app/persistence/ObjectXMLSerializer.h"
#include "logging/Logger.h"
#include "platform/Exception.h"

#include <filesystem>

namespace Lumaloop::Common::Utils {

namespace {

using Platform::Storage::ApplicationData;
using Platform::Storage::CreationCollisionOption;
using Platform::Storage::FileExists;
using Platform::Storage::FileIO;
using Platform::Storage::StorageFile;
using Platform::Storage::StorageFilePtr;
using Platform::Storage::StorageFolder;
using Utility::Logger::Logger;

// Every step runs in the coroutine, so any failure, serialisation included, lands in the catch.
Platform::FireAndForget WriteSettings(std::shared_ptr<Model::SettingsModel> settings, StorageFilePtr file)
{
    try {
        std::string text = ObjectXMLSerializer<Model::SettingsModel>::SerializeXml(settings);
        if (!file)
            throw Platform::ArgumentException("No file to save the settings to");
        co_await FileIO::WriteTextAsync(file, std::move(text));
        // The document carries the logon password as entered, so only its owner may read it, also when
        // someone else created the file. A file system without Unix permissions has nothing to restrict.
        std::error_code ignored;
        std::filesystem::permissions(file->Path(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
            std::filesystem::perm_options::replace, ignored);
    } catch (...) {
        Logger::LogException(std::current_exception());
    }
}

Platform::FireAndForget WriteMediaPlayerSettings(std::shared_ptr<Model::MediaPlayerSettings> settings, std::string path)
{
    try {
        std::string text = ObjectXMLSerializer<Model::MediaPlayerSettings>::SerializeXml(settings);
        if (!FileExists(path)) {
            std::size_t slash = path.rfind('/');
            if (slash == std::string::npos)
                throw Platform::ArgumentException("Not a full path: '" + path + "'");
            // Named: g++ 12 destroys the temporaries of a conditional inside a co_await operand twice.
            std::string folderPath = slash == 0 ? "/" : path.substr(0, slash);
            auto folder = co_await StorageFolder::GetFolderFromPathAsync(folderPath);
            // Two first saves may race here; the later one opens what the earlier one created.
            co_await folder->CreateFileAsync(path.substr(slash + 1), CreationCollisionOption::OpenIfExists);
        }
        auto file = co_await StorageFile::GetFileFromPathAsync(path);
        co_await FileIO::WriteTextAsync(file, std::move(text));
    } catch (...) {
        Logger::LogException(std::current_exception());
    }
}

} // namespace

StorageFilePtr GetSettingsFile()
{
    auto folder = ApplicationData::LocalFolder();
    std::string path = folder->Path() + "/" + ApplicationConstants::SettingsFileName;
    if (FileExists(path))
        return StorageFile::GetFileFromPathAsync(path).Get();
    // Opens rather than truncates a document that appeared since the test above.
    return folder->CreateFileAsync(ApplicationConstants::SettingsFileName, CreationCollisionOption::OpenIfExists).Get();
}

void Save(const std::shared_ptr<Model::SettingsModel>& settings)
{
    Save(settings, GetSettingsFile());
}

void Save(const std::shared_ptr<Model::SettingsModel>& settings, StorageFilePtr file)
{
    WriteSettings(settings, std::move(file));
}

std::shared_ptr<Model::SettingsModel> LoadSettings(const std::string& xml)
{
    try {
        Logger::LogMessage("++LoadSettings");
        return ObjectXMLSerializer<Model::SettingsModel>::DeserializeXml(xml);
    } catch (...) {
        Logger::LogException(std::current_exception());
        Logger::LogMessage("--LoadSettings");
        return nullptr;
    }
}

void LoadSettings(
    const std::shared_ptr<Model::SettingsModel>& live, const std::shared_ptr<Model::SettingsModel>& loaded)
{
    if (!live || !loaded)
        return;
    live->lumaloopSettingsmodel = loaded->lumaloopSettingsmodel;
    live->importExportSettingsModel = loaded->importExportSettingsModel;
}

void SaveMediaPlayerSettings(const std::shared_ptr<Model::MediaPlayerSettings>& settings, const std::string& path)
{
    WriteMediaPlayerSettings(settings, path);
}

Platform::Task<std::shared_ptr<Model::MediaPlayerSettings>> GetMediaPlayerSettings()
{
    std::shared_ptr<Model::MediaPlayerSettings> result;
    try {
        const std::string& path = ApplicationConstants::MediaPlayerSettingsPath();
        if (FileExists(path)) {
            auto file = co_await StorageFile::GetFileFromPathAsync(path);
            std::string text = co_await FileIO::ReadTextAsync(file);
            result = ObjectXMLSerializer<Model::MediaPlayerSettings>::DeserializeXml(text);
        }
    } catch (...) {
        Logger::LogException(std::current_exception());
    }
    co_return result;
}

} // namespace Lumaloop::Common::Utils
