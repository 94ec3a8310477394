#pragma once

#include "app/model/MediaPlayerSettings.h"
#include "app/persistence/XmlDocumentReader.h"
#include "app/persistence/XmlWriter.h"

#include <memory>

namespace Lumaloop::Common {

// Maps MediaPlayerSettings onto the media-player document (root "MediaPlayerSettings") and back.
class MediaPlayerSettingsSerializer {
public:
    // Null writes a nil root.
    void Serialize(XmlWriter& writer, const Model::MediaPlayerSettings* settings) const;
    // Null for a nil root.
    std::shared_ptr<Model::MediaPlayerSettings> Deserialize(XmlDocumentReader& reader) const;
};

} // namespace Lumaloop::Common
