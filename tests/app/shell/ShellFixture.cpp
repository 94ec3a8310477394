/*
 * Lets shell tests set up and inspect the files the app works with, reading and writing them whole
 * and in binary so that no byte changes. The log is read only after the logger has been drained.
 */
#include "tests/app/shell/ShellFixture.h"

#include "app/persistence/ObjectXMLSerializer.h"
#include "logging/Logger.h"

#include <fstream>
#include <sstream>

namespace Lumaloop::Testing {

std::optional<std::string> ShellFixture::Read(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void ShellFixture::Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string ShellFixture::Log() const
{
    // An ASSERT would not compile in a function that returns a value; after a timeout the test is
    // marked failed but still gets the text written so far.
    EXPECT_TRUE(Utility::Logger::Logger::Drain(std::chrono::seconds(20)));
    return Read(LocalPath("Lumaloop_ServiceLog.txt")).value_or("");
}

std::string ShellFixture::Document(const std::shared_ptr<Model::SettingsModel>& settings)
{
    return Common::ObjectXMLSerializer<Model::SettingsModel>::SerializeXml(settings);
}

} // namespace Lumaloop::Testing
