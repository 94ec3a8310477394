/*
 * Tells whether a text differs from the one last checked by comparing its MD5 hash with a hash
 * kept in a file. ValidateCheckSum hashes the text, gets the file from GetCheckSumFile and
 * overwrites an empty or different hash. The check itself therefore records the text, before the
 * caller has acted on it: the same new text checked twice gives false, then true.
 */
#include "app/persistence/CheckSum.h"

#include "app/persistence/ApplicationConstants.h"
#include "logging/Logger.h"
#include "platform/Exception.h"

#include <algorithm>
#include <cstdio>
#include <openssl/evp.h>

namespace Lumaloop::Common {

using Platform::Storage::ApplicationData;
using Platform::Storage::CreationCollisionOption;
using Platform::Storage::FileIO;
using Platform::Storage::StorageFile;
using Platform::Storage::StorageFilePtr;
using Utility::Logger::Logger;

std::string CheckSum::ComputeHash(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw Platform::InvalidOperationException("The MD5 digest could not be computed");
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        char pair[3];
        // The width of 2 keeps a leading zero, so 0x0A gives "0A"; the third char holds the
        // terminating null.
        std::snprintf(pair, sizeof pair, "%02X", digest[i]);
        hex += pair;
    }
    return hex;
}

Platform::Task<StorageFilePtr> CheckSum::GetCheckSumFile()
{
    auto folder = ApplicationData::LocalFolder();
    std::string path = folder->Path() + "/" + ApplicationConstants::CheckSumFileName;
    // An existing file must be opened, not created: ReplaceExisting would discard the stored hash.
    if (Platform::Storage::FileExists(path))
        co_return co_await StorageFile::GetFileFromPathAsync(path);
    co_return co_await folder->CreateFileAsync(
        ApplicationConstants::CheckSumFileName, CreationCollisionOption::ReplaceExisting);
}

Platform::Task<bool> CheckSum::ValidateCheckSum(std::string contents)
{
    try {
        std::string hash = ComputeHash(contents);
        StorageFilePtr file = co_await GetCheckSumFile();
        Logger::LogMessage("Checksum file exists");
        std::string stored = co_await FileIO::ReadTextAsync(file);
        // This is the case of a file just created. One holding only blanks passes this test but
        // fails the comparison below, with the same outcome.
        if (stored.empty()) {
            Logger::LogMessage("Check sum file is empty");
            co_await FileIO::WriteTextAsync(file, hash);
            co_return false;
        }
        // A hash followed by a line break still matches; letter case counts, so lower-case digits
        // do not.
        std::erase_if(stored, [](char c) { return c == '\r' || c == '\n' || c == '\t' || c == ' '; });
        if (stored == hash)
            co_return true;
        co_await FileIO::WriteTextAsync(file, hash);
        co_return false;
    } catch (...) {
        Logger::LogMessage("EXCEPTION :" + Platform::ExceptionMessage(std::current_exception()));
    }
    // Reached only after an exception, including a failed write of the new hash; the caller cannot
    // tell this from a match.
    co_return true;
}

} // namespace Lumaloop::Common
