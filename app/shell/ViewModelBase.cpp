/*
 * Supplies view models with an empty default property table and with change notification, where
 * the name overload wraps its text and passes it to the one that raises PropertyChanged.
 */
#include "app/shell/ViewModelBase.h"

namespace Lumaloop::ViewModel {

const Platform::UI::CustomPropertyTable& ViewModelBase::GetCustomProperties() const
{
    // Static because a reference to it is returned.
    static const Platform::UI::CustomPropertyTable none;
    return none;
}

void ViewModelBase::OnPropertyChanged(const std::string& propertyName)
{
    OnPropertyChanged(Platform::UI::PropertyChangedEventArgs { propertyName });
}

void ViewModelBase::OnPropertyChanged(const Platform::UI::PropertyChangedEventArgs& args)
{
    PropertyChanged(*this, args);
}

} // namespace Lumaloop::ViewModel
