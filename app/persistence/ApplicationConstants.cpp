/*
 * Builds the two paths as function-local statics, so the local folder is asked for at the first
 * call and not during static initialization; if that throws, the next call tries again.
 */
#include "app/persistence/ApplicationConstants.h"

#include "platform/storage/StorageFile.h"

namespace Lumaloop::Common {

const std::string& ApplicationConstants::cacheFolder()
{
    static const std::string path = Platform::Storage::ApplicationData::LocalFolder()->Path() + "/cache/";
    return path;
}

const std::string& ApplicationConstants::MediaPlayerSettingsPath()
{
    static const std::string path
        = Platform::Storage::ApplicationData::LocalFolder()->Path() + "/MediaPlayerSettings.txt";
    return path;
}

} // namespace Lumaloop::Common
