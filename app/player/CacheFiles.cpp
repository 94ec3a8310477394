/*
 * Derives cache file names from URLs and checks whether a path holds usable content.
 */
#include "app/player/CacheFiles.h"

#include <sys/stat.h>

namespace Lumaloop::Common::Utils {

std::string GetCacheName(const Platform::Uri& url)
{
    const std::string& path = url.AbsolutePath();
    auto separator = path.find_last_of("/\\:");
    // For example, "/media/a%20b.mp4" gives "a%20b.mp4"; a path without a separator is used whole.
    std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    if (name == "." || name == "..")
        return {};
    return name;
}

bool IsUsableCacheFile(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

} // namespace Lumaloop::Common::Utils
