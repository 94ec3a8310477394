/*
 * Groups the app's settings into sections, each behind its own shared_ptr and created with its
 * defaults, so a newly constructed object has no null section. Copying the object copies the
 * pointers: both copies then share the same sections.
 */
#pragma once

#include "app/model/MediaSettingsModel.h"
#include "app/model/PasswordSettingsModel.h"
#include "app/model/PlaylistSettingsModel.h"
#include "app/model/ScreensaverModel.h"
#include "app/model/WinLogonModel.h"

#include <memory>

namespace Lumaloop::Model {

// All settings of the app. A null member is an absent one.
class LumaloopSettingsModel {
public:
    // Constructing this section computes a SHA-512 digest, which can throw.
    std::shared_ptr<PasswordSettingsModel> passwordSettingsmodel = std::make_shared<PasswordSettingsModel>();
    std::shared_ptr<PlaylistSettingsModel> playlists = std::make_shared<PlaylistSettingsModel>();
    std::shared_ptr<MediaSettingsModel> mediaSettings = std::make_shared<MediaSettingsModel>();
    std::shared_ptr<ScreensaverModel> screensaverModel = std::make_shared<ScreensaverModel>();
    std::shared_ptr<WinLogonModel> winLogonModel = std::make_shared<WinLogonModel>();
};

} // namespace Lumaloop::Model
