/*
 * Puts a folder of shell scripts ahead of the real programs on PATH until destruction, with Add
 * writing a script and Log reading back what it recorded.
 */
#include "StandInPrograms.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace Platform::Linux::Testing {

StandInPrograms::StandInPrograms(std::string folder)
    : folder_(std::move(folder))
{
    std::filesystem::create_directories(folder_);
    // Copied before setenv, which may invalidate the pointer. Without a PATH, the fallback is also
    // what the destructor sets.
    const char* path = std::getenv("PATH");
    previousPath_ = path ? path : "/usr/bin:/bin";
    ::setenv("PATH", (folder_ + ":" + previousPath_).c_str(), 1);
}

StandInPrograms::~StandInPrograms()
{
    ::setenv("PATH", previousPath_.c_str(), 1);
}

std::string StandInPrograms::Add(const std::string& name, const std::string& body) const
{
    std::string path = folder_ + "/" + name;
    // The single quotes keep spaces and $ in the log path literal, so the path must not contain a
    // single quote itself.
    std::ofstream(path) << "#!/bin/sh\nLOG='" << LogPath(name) << "'\n" << body << "\n";
    ::chmod(path.c_str(), 0755);
    return path;
}

std::string StandInPrograms::Log(const std::string& name) const
{
    std::ifstream log(LogPath(name));
    std::stringstream text;
    text << log.rdbuf();
    return text.str();
}

} // namespace Platform::Linux::Testing
