#pragma once

#include <string>

namespace Utility {

// A desktop notification with one line of text.
class ToastMessage {
public:
    ToastMessage() = delete;

    // Returns at once; shows nothing when no notification tool is installed.
    static void ShowToastMessage(const std::string& message);
};

} // namespace Utility
