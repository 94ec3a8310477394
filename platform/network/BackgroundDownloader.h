#pragma once

#include "platform/network/DownloadOperation.h"
#include "platform/network/Uri.h"
#include "platform/storage/StorageFile.h"

namespace Platform::Network {

// Creates downloads; holds no state, so any number of downloaders may be used from any thread. HTTP and
// HTTPS only; redirects are followed.
class BackgroundDownloader {
public:
    // The download starts with StartAsync. Throws ArgumentException without a result file.
    DownloadOperationPtr CreateDownload(const Uri& uri, Storage::StorageFilePtr resultFile) const;
};

} // namespace Platform::Network
