#pragma once

#include "app/model/ImportExportSettingsModel.h"
#include "app/model/LumaloopSettingsModel.h"

#include <memory>
#include <optional>
#include <string>

namespace Lumaloop::Model {

// The root of the settings document. The live root is one shared_ptr that every page and view model
// holds; import and reset swap its two sub-objects, so every holder of the root sees the new values at
// once, while a sub-object taken from it before keeps pointing at the replaced one. Used on the UI thread
// only.
class SettingsModel {
public:
    std::shared_ptr<LumaloopSettingsModel> lumaloopSettingsmodel = std::make_shared<LumaloopSettingsModel>();
    std::shared_ptr<ImportExportSettingsModel> importExportSettingsModel
        = std::make_shared<ImportExportSettingsModel>();
    // Carried in the document; nothing reads it.
    std::optional<std::string> Platform = std::string("WINDOWS");
};

} // namespace Lumaloop::Model
