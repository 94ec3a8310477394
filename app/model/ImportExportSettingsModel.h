#pragma once

#include <optional>
#include <string>

namespace Lumaloop::Model {

class ImportExportSettingsModel {
public:
    // The settings file last picked on the import screen.
    std::optional<std::string> ImportFilePath;
};

} // namespace Lumaloop::Model
