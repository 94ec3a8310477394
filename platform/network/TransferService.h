#pragma once

#include "platform/Task.h"
#include "platform/network/BackgroundTransferStatus.h"
#include "platform/network/Uri.h"

#include <string>

namespace Platform::Network {

// What carries out a download (libcurl on Linux, a scripted double in tests); installed through
// PlatformServices, used by DownloadOperation.
class TransferService {
public:
    virtual ~TransferService() = default;

    // Fetches the resource into the file at resultPath. The file is replaced only when the transfer has
    // completed; until then, and after any other end, it stays as it was. Completes with Completed or
    // Canceled; fails (Platform::IOException) when the transfer failed.
    virtual Task<BackgroundTransferStatus> TransferAsync(Uri uri, std::string resultPath) = 0;
};

} // namespace Platform::Network
