/*
 * Builds activation objects from program arguments and carries them between processes as a line of
 * text. Bad input makes Parse throw but Decode return null, and Encode and Decode must agree on
 * the words they use.
 */
#include "platform/linux/qt/CommandLineActivation.h"

#include "platform/Exception.h"

namespace Platform::Linux::Qt {

using namespace Platform::UI;

std::unique_ptr<IActivatedEventArgs> CommandLineActivation::Parse(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return std::make_unique<LaunchActivatedEventArgs>();
    if (arguments.size() > 1)
        throw ArgumentException("Expected at most one argument, a URI such as lumaloop:start");
    try {
        return std::make_unique<ProtocolActivatedEventArgs>(Platform::Uri(arguments[0]));
    } catch (const Platform::UriFormatException&) {
        throw ArgumentException("Not an absolute URI: " + arguments[0]);
    }
}

std::string CommandLineActivation::Encode(const IActivatedEventArgs& args)
{
    if (args.Kind() == ActivationKind::Protocol)
        return "protocol " + static_cast<const ProtocolActivatedEventArgs&>(args).Uri().AbsoluteUri();
    // Other kinds shrink to this word, so details they carry are not passed on.
    return "launch";
}

std::unique_ptr<IActivatedEventArgs> CommandLineActivation::Decode(const std::string& line)
{
    if (line == "launch")
        return std::make_unique<LaunchActivatedEventArgs>();
    const std::string prefix = "protocol ";
    // rfind from position 0 can match only at the start. "protocol lumaloop:start" passes, and the
    // 9 characters cut off below leave "lumaloop:start".
    if (line.rfind(prefix, 0) != 0)
        return nullptr;
    try {
        return std::make_unique<ProtocolActivatedEventArgs>(Platform::Uri(line.substr(prefix.size())));
    } catch (const Platform::UriFormatException&) {
        return nullptr;
    }
}

} // namespace Platform::Linux::Qt
