/*
 * Creates a uniquely named folder with one subfolder per XDG variable, points the environment at
 * them and deletes the tree on destruction. The environment belongs to the whole process, so of
 * two such objects alive together, the later one's folders apply to both.
 */
#include "platform/testing/TemporaryXdgFolders.h"

#include "platform/storage/StorageFile.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace Platform::Testing {

TemporaryXdgFolders::TemporaryXdgFolders()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "lumaloop-test-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so pattern must be writable and holds the
    // real path afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    root_ = pattern;
    for (const char* name : { "data", "config", "runtime" })
        std::filesystem::create_directories(root_ + "/" + name);
    ::setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root_ + "/runtime").c_str(), 1);
}

TemporaryXdgFolders::~TemporaryXdgFolders()
{
    // With an error_code a failed removal is reported, not thrown; an exception leaving a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string TemporaryXdgFolders::LocalFolder() const
{
    return Storage::ApplicationData::LocalFolder()->Path();
}

} // namespace Platform::Testing
