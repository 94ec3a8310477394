#pragma once

#include "platform/Event.h"

#include <string>

namespace Platform::UI {

struct PropertyChangedEventArgs {
    std::string PropertyName;
};

// Change notification for data binding. Subscribing and unsubscribing are safe from any thread (the
// handler list is swapped lock-free); handlers run on the thread that raises the event.
class INotifyPropertyChanged {
public:
    virtual ~INotifyPropertyChanged() = default;

    Event<INotifyPropertyChanged&, const PropertyChangedEventArgs&> PropertyChanged;
};

} // namespace Platform::UI
