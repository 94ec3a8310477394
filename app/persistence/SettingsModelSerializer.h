#pragma once

#include "app/model/SettingsModel.h"
#include "app/persistence/XmlDocumentReader.h"
#include "app/persistence/XmlWriter.h"

#include <memory>

namespace Lumaloop::Common {

// Maps a SettingsModel tree onto the settings document (root "Lumaloop") and back. Holds no state.
class SettingsModelSerializer {
public:
    // Null writes a nil root. Reads the tree while writing; it must not change meanwhile.
    void Serialize(XmlWriter& writer, const Model::SettingsModel* settings) const;
    // Null for a nil root.
    std::shared_ptr<Model::SettingsModel> Deserialize(XmlDocumentReader& reader) const;
};

} // namespace Lumaloop::Common
