#pragma once

#include "platform/ui/ActivatedEventArgs.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::Linux::Qt {

// The command line as an activation: no argument is a launch, one absolute URI a protocol activation
// (what xdg-open passes for a "lumaloop:" URI). And the one-line form in which a later process hands its
// activation to the running one: "launch" or "protocol <absolute URI>".
class CommandLineActivation {
public:
    CommandLineActivation() = delete;

    // The arguments after the program name. Throws Platform::ArgumentException, with a message for the
    // user, for anything else.
    static std::unique_ptr<Platform::UI::IActivatedEventArgs> Parse(const std::vector<std::string>& arguments);

    static std::string Encode(const Platform::UI::IActivatedEventArgs& args);
    // Null for a line that is not an activation.
    static std::unique_ptr<Platform::UI::IActivatedEventArgs> Decode(const std::string& line);
};

} // namespace Platform::Linux::Qt
