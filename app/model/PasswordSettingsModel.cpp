/*
 * Gives new password settings the digest of a password compiled in through a macro, without which
 * the build stops.
 */
#include "app/model/PasswordSettingsModel.h"

#include "app/model/SHA512.h"

#ifndef LUMALOOP_DEFAULT_SETTINGS_PASSWORD
#error "The build supplies LUMALOOP_DEFAULT_SETTINGS_PASSWORD (app/model/CMakeLists.txt)"
#endif

namespace Lumaloop::Model {

PasswordSettingsModel::PasswordSettingsModel()
    : Password(Common::SHA512::EncryptString(std::string(LUMALOOP_DEFAULT_SETTINGS_PASSWORD)))
{
}

} // namespace Lumaloop::Model
