#pragma once

#include "platform/Task.h"
#include "platform/storage/StorageFile.h"

#include <string>

namespace Lumaloop::Common {

// An MD5 checksum of a text kept in "CheckSum.txt" in the local folder.
class CheckSum {
public:
    CheckSum() = delete;

    // The MD5 digest of the text's UTF-8 bytes, two upper-case hexadecimal digits per byte.
    static std::string ComputeHash(const std::string& text);
    // Opens the checksum file, creating it empty when missing.
    static Platform::Task<Platform::Storage::StorageFilePtr> GetCheckSumFile();
    // True when the stored checksum (white space aside) matches the text's; otherwise stores the text's
    // and yields false. Yields true when anything fails.
    static Platform::Task<bool> ValidateCheckSum(std::string contents);
};

} // namespace Lumaloop::Common
