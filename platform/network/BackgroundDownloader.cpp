/*
 * Hands the URI and the result file to a new DownloadOperation, whose constructor rejects a null
 * file.
 */
#include "platform/network/BackgroundDownloader.h"

namespace Platform::Network {

DownloadOperationPtr BackgroundDownloader::CreateDownload(const Uri& uri, Storage::StorageFilePtr resultFile) const
{
    return std::make_shared<DownloadOperation>(uri, std::move(resultFile));
}

} // namespace Platform::Network
