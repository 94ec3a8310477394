#pragma once

#include "platform/ui/PageType.h"

#include <any>
#include <exception>
#include <memory>

namespace Platform::UI {

class Page;

enum class NavigationMode { New, Back };

struct NavigationEventArgs {
    // The page navigated to.
    std::shared_ptr<Page> Content;
    std::any Parameter;
    NavigationMode Mode = NavigationMode::New;
    const PageType* SourcePageType = nullptr;
};

struct NavigationFailedEventArgs {
    const PageType* SourcePageType = nullptr;
    std::exception_ptr Exception;
    // A handler sets it when it has dealt with the failure; otherwise the navigation rethrows it.
    bool Handled = false;
};

} // namespace Platform::UI
