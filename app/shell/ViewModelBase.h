#pragma once

#include "app/model/SettingsModel.h"
#include "platform/Event.h"
#include "platform/ui/ICustomPropertyProvider.h"
#include "platform/ui/INotifyPropertyChanged.h"

#include <memory>
#include <string>

namespace Lumaloop::ViewModel {

// The base of every view model: it holds the live settings object and raises PropertyChanged for data
// binding. A derived view model shows its bindable properties by overriding GetCustomProperties with one
// static table (see Platform::UI::Properties); its setters call OnPropertyChanged with the property's name.
// Used on the UI thread; subscribing to PropertyChanged is safe from any thread.
class ViewModelBase : public Platform::UI::INotifyPropertyChanged, public Platform::UI::ICustomPropertyProvider {
public:
    // The event types of view models: MyEventHandler carries the live settings object (RefreshDataContext
    // of the player's view model), ImportStatusEvent whether an import succeeded (ImportCompleted).
    using MyEventHandler = Platform::Event<std::shared_ptr<Model::SettingsModel>>;
    using ImportStatusEvent = Platform::Event<bool>;

    ViewModelBase() = default;

    // No bindable properties unless a derived view model declares them.
    const Platform::UI::CustomPropertyTable& GetCustomProperties() const override;

    // Raises PropertyChanged with this view model as sender; with no subscriber nothing happens.
    void OnPropertyChanged(const std::string& propertyName);
    void OnPropertyChanged(const Platform::UI::PropertyChangedEventArgs& args);

    // The live settings object; each derived constructor stores its argument here.
    std::shared_ptr<Model::SettingsModel> baseModel;
};

} // namespace Lumaloop::ViewModel
