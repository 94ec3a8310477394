/*
 * Downloads a URL to a file with libcurl, off the caller's thread. Transfer writes to a temporary
 * file beside the target and renames it over the target only after success, so the target holds
 * either its old content or the complete new one. TransferAsync counts a transfer before it starts
 * and SignOff uncounts it when it ends. The destructor sets the stopping flag, which curl's
 * progress callback polls, and waits until the count is zero.
 */
#include "platform/linux/services/CurlTransferService.h"

#include "platform/Exception.h"
#include "platform/linux/services/DedicatedThread.h"

#include <cerrno>
#include <cstring>
#include <curl/curl.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::Linux {

using Network::BackgroundTransferStatus;

namespace {

struct EasyDeleter {
    void operator()(CURL* easy) const noexcept { curl_easy_cleanup(easy); }
};

// Closes the descriptor on every way out and deletes the file unless keep is set, so a failed or
// cancelled transfer leaves no partial file behind.
struct TemporaryFile {
    std::string path;
    int fd = -1;
    bool keep = false;
    ~TemporaryFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (!keep && !path.empty())
            ::unlink(path.c_str());
    }
};

struct Sink {
    int fd;
    const std::atomic<bool>* stopping;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* context)
{
    auto* sink = static_cast<Sink*>(context);
    std::size_t total = size * count;
    std::size_t left = total;
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop continues from where it stopped.
        ssize_t written = ::write(sink->fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            // A count other than the one curl passed in makes it end the transfer with a write
            // error.
            return 0;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return total;
}

// Called by curl at least once a second, also while nothing arrives, so a shutdown is seen promptly.
int CheckStop(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A nonzero return makes curl stop with CURLE_ABORTED_BY_CALLBACK, which Transfer reports as
    // Canceled.
    return static_cast<Sink*>(context)->stopping->load(std::memory_order_acquire) ? 1 : 0;
}

// Messages reach the log: the userinfo and the query of a URL may hold secrets and are left out.
std::string Describe(const Uri& uri)
{
    return uri.SchemeName() + "://" + uri.Host() + uri.AbsolutePath();
}

[[noreturn]] void Fail(const Uri& uri, const std::string& reason)
{
    throw IOException("Download of " + Describe(uri) + " failed: " + reason);
}

BackgroundTransferStatus Transfer(
    const Uri& uri, const std::string& resultPath, std::chrono::seconds stall, const std::atomic<bool>& stopping)
{
    static std::once_flag initialised;
    // Global setup has to come before the first handle; call_once also holds back other transfers
    // that begin at the same time.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    // Beside the result file, so the final rename stays on one file system; hidden and never named like
    // a cache file, so nothing takes it for one.
    std::filesystem::path target(resultPath);
    TemporaryFile temporary;
    // Built by appending: g++ 12 warns falsely (-Wrestrict) on "." + name in optimised builds.
    std::string name(".");
    name += target.filename().string();
    name += ".part-XXXXXX";
    temporary.path = (target.parent_path() / name).string();
    // mkstemp replaces the six X characters in place, so path holds the real name afterwards.
    temporary.fd = ::mkstemp(temporary.path.data());
    if (temporary.fd < 0) {
        int error = errno;
        // No file was created, so the destructor must have no name to delete.
        temporary.path.clear();
        Fail(uri, "cannot create a file beside '" + resultPath + "': " + std::strerror(error));
    }

    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy)
        Fail(uri, "libcurl cannot start");
    Sink sink { temporary.fd, &stopping };
    char errors[CURL_ERROR_SIZE] = {};
    long stallSeconds = static_cast<long>(stall.count());
    curl_easy_setopt(easy.get(), CURLOPT_URL, uri.AbsoluteUri().c_str());
    curl_easy_setopt(easy.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_MAXREDIRS, 10L);
    // Without this an HTTP error page, such as that of a 404, would be stored as the result.
    curl_easy_setopt(easy.get(), CURLOPT_FAILONERROR, 1L);
    // Keeps curl from using signals for its timeouts, which does not work well with transfers on
    // several threads.
    curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_CONNECTTIMEOUT, stallSeconds);
    // Less than 1 byte per second over the stall time ends the transfer. The total duration has no
    // limit, so a large, slow download may go on.
    curl_easy_setopt(easy.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_LOW_SPEED_TIME, stallSeconds);
    curl_easy_setopt(easy.get(), CURLOPT_USERAGENT, "Lumaloop/1.0");
    curl_easy_setopt(easy.get(), CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy.get(), CURLOPT_XFERINFOFUNCTION, &CheckStop);
    curl_easy_setopt(easy.get(), CURLOPT_XFERINFODATA, &sink);
    // curl calls the progress function only when this is 0; otherwise stopping would go unseen.
    curl_easy_setopt(easy.get(), CURLOPT_NOPROGRESS, 0L);

    CURLcode code = curl_easy_perform(easy.get());
    if (code != CURLE_OK) {
        if (code == CURLE_ABORTED_BY_CALLBACK && stopping.load(std::memory_order_acquire))
            return BackgroundTransferStatus::Canceled;
        long status = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        // The buffer holds the more specific text but may be empty, in which case the general text
        // for the code is used.
        std::string reason = *errors ? errors : curl_easy_strerror(code);
        // The status is added only when the text does not already contain it, so "404" does not
        // appear twice.
        if (status >= 400 && reason.find(std::to_string(status)) == std::string::npos)
            reason += " (HTTP " + std::to_string(status) + ")";
        Fail(uri, reason);
    }

    // The result keeps the permissions its file was created with.
    struct stat existing { };
    // mkstemp creates the file with mode 0600. An existing result with 0644 passes that on to the
    // new file; without one, 0600 stays. The mask removes the file type bits.
    mode_t mode = ::stat(resultPath.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0600;
    // The data is flushed before the rename, so that a crash cannot leave the final name pointing
    // at content that never reached the disk.
    if (::fchmod(temporary.fd, mode) != 0 || ::fsync(temporary.fd) != 0)
        Fail(uri, std::string("cannot write the file: ") + std::strerror(errno));
    if (::rename(temporary.path.c_str(), resultPath.c_str()) != 0)
        Fail(uri, "cannot replace '" + resultPath + "': " + std::strerror(errno));
    // After the rename the temporary name is gone, so there is nothing left to delete.
    temporary.keep = true;
    return BackgroundTransferStatus::Completed;
}

} // namespace

CurlTransferService::CurlTransferService()
    : CurlTransferService(Options {})
{
}

CurlTransferService::CurlTransferService(Options options)
    : options_(options)
{
}

CurlTransferService::~CurlTransferService()
{
    // The flag is set before the wait, so running transfers stop early and new ones are turned
    // away. Without it the wait would last as long as the slowest download.
    transfers_->stopping.store(true, std::memory_order_release);
    std::unique_lock lock(transfers_->mutex);
    transfers_->idle.wait(lock, [&] { return transfers_->running == 0; });
}

Task<BackgroundTransferStatus> CurlTransferService::TransferAsync(Uri uri, std::string resultPath)
{
    {
        // Check and increment share one lock, so a transfer is either refused or already counted
        // when the destructor looks at running.
        std::lock_guard lock(transfers_->mutex);
        if (transfers_->stopping.load(std::memory_order_acquire))
            return FromResult(BackgroundTransferStatus::Canceled);
        ++transfers_->running;
    }
    try {
        return StartTransfer(std::move(uri), std::move(resultPath));
    } catch (...) {
        // No thread could be started, so none will sign off.
        std::lock_guard lock(transfers_->mutex);
        if (--transfers_->running == 0)
            transfers_->idle.notify_all();
        throw;
    }
}

Task<BackgroundTransferStatus> CurlTransferService::StartTransfer(Uri uri, std::string resultPath)
{
    return DedicatedThread::Run<BackgroundTransferStatus>(
        [transfers = transfers_, stall = options_.stallTimeout, uri = std::move(uri), resultPath] {
            struct SignOff {
                Transfers& transfers;
                ~SignOff()
                {
                    std::lock_guard lock(transfers.mutex);
                    if (--transfers.running == 0)
                        transfers.idle.notify_all();
                }
            } signOff { *transfers };
            // signOff was built before this call, so the count drops whether Transfer returns or
            // throws, and only after its temporary file has been dealt with.
            return Transfer(uri, resultPath, stall, transfers->stopping);
        });
}

} // namespace Platform::Linux
