#pragma once

#include <string>

namespace Platform::Linux::Testing {

// A folder of stand-in programs (shell scripts) placed first on PATH for the object's lifetime, so the code
// under test runs them instead of the real tools. Each script may record what it was called with in
// Log(name), one line per call, the arguments separated by spaces.
class StandInPrograms {
public:
    explicit StandInPrograms(std::string folder);
    ~StandInPrograms();
    StandInPrograms(const StandInPrograms&) = delete;
    StandInPrograms& operator=(const StandInPrograms&) = delete;

    const std::string& Folder() const noexcept { return folder_; }
    // Writes an executable script; "$LOG" in the body is the script's log file.
    std::string Add(const std::string& name, const std::string& body) const;
    std::string LogPath(const std::string& name) const { return folder_ + "/" + name + ".log"; }
    // The script's log, empty when it never ran.
    std::string Log(const std::string& name) const;

private:
    std::string folder_;
    std::string previousPath_;
};

} // namespace Platform::Linux::Testing
