#pragma once

#include "platform/network/Uri.h"

#include <string>

namespace Lumaloop::Common::Utils {

// The cache name of a web URL: the last segment (after the last '/', '\' or ':') of its percent-escaped
// absolute path; empty when the path ends in a separator. "." and ".." are no names either, since they
// would name the cache folder or its parent.
std::string GetCacheName(const Platform::Uri& url);

// A cache file counts only when it is a file longer than 0 bytes.
bool IsUsableCacheFile(const std::string& path);

} // namespace Lumaloop::Common::Utils
