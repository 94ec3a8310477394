#pragma once

#include "app/shell/ViewModelBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Lumaloop::ViewModel {

// The app's version, as the build names it. UI thread.
class AboutSettingsViewModel : public ViewModelBase {
public:
    struct PackageVersion {
        std::uint16_t Major = 0;
        std::uint16_t Minor = 0;
        std::uint16_t Build = 0;
        std::uint16_t Revision = 0;
    };

    explicit AboutSettingsViewModel(std::shared_ptr<Model::SettingsModel> settings);

    const Platform::UI::CustomPropertyTable& GetCustomProperties() const override;

    // The build's version as "{0}.{1}.{2}.{3}".
    std::string LumaloopVersion() const;
    static PackageVersion CurrentVersion();
    static std::string Format(const PackageVersion& version);
};

} // namespace Lumaloop::ViewModel
