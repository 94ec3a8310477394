#pragma once

#include "platform/Event.h"
#include "platform/ui/ICustomPropertyProvider.h"
#include "platform/ui/ResourceDictionary.h"
#include "platform/ui/UIElement.h"

#include <memory>

namespace Platform::UI {

// What the markup loader made of a view's markup (the host's live element tree); the view owns it.
class ComponentMarkup {
public:
    virtual ~ComponentMarkup() = default;
};

// An element with a data context (the object its markup binds to) and resources (the converters its
// markup names). Use from the UI thread.
class FrameworkElement : public UIElement {
public:
    const std::shared_ptr<ICustomPropertyProvider>& DataContext() const noexcept { return dataContext_; }
    // Raises DataContextChanged on every set, so bindings read the object's properties anew.
    void DataContext(std::shared_ptr<ICustomPropertyProvider> dataContext)
    {
        dataContext_ = std::move(dataContext);
        DataContextChanged(*this);
    }

    ResourceDictionary& Resources() noexcept { return resources_; }
    const ResourceDictionary& Resources() const noexcept { return resources_; }

    ComponentMarkup* Markup() const noexcept { return markup_.get(); }
    void Markup(std::unique_ptr<ComponentMarkup> markup) noexcept { markup_ = std::move(markup); }

    Event<FrameworkElement&> DataContextChanged;

private:
    std::shared_ptr<ICustomPropertyProvider> dataContext_;
    ResourceDictionary resources_;
    // Declared last, so it goes first and can still unsubscribe from the events above.
    std::unique_ptr<ComponentMarkup> markup_;
};

} // namespace Platform::UI
