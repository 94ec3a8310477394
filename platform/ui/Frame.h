#pragma once

#include "platform/Event.h"
#include "platform/ui/NavigationEventArgs.h"
#include "platform/ui/Page.h"
#include "platform/ui/PageType.h"

#include <any>
#include <cstddef>
#include <memory>
#include <vector>

namespace Platform::UI {

// The page stack of a window. Every navigation, back included, creates a new page of the target type and
// hands it the navigation's parameter; the back stack keeps types and parameters, not pages. The host
// shows Content whenever Navigated is raised. Use from the UI thread; create with std::make_shared.
class Frame : public std::enable_shared_from_this<Frame> {
public:
    // False when the page could not be created: NavigationFailed was raised, a handler marked it handled,
    // and the frame stays as it was. An unhandled failure is rethrown.
    bool Navigate(const PageType& sourcePageType, std::any parameter = {});
    // Throws InvalidOperationException when there is nothing to go back to.
    void GoBack();
    bool CanGoBack() const noexcept { return !backStack_.empty(); }
    std::size_t BackStackDepth() const noexcept { return backStack_.size(); }

    // The page shown; null before the first navigation.
    const std::shared_ptr<Page>& Content() const noexcept { return content_; }
    const PageType* SourcePageType() const noexcept { return current_.type; }

    Event<Frame&, NavigationFailedEventArgs&> NavigationFailed;
    Event<Frame&, const NavigationEventArgs&> Navigated;

private:
    struct Entry {
        const PageType* type = nullptr;
        std::any parameter;
    };

    // Null when creating the page failed and a handler took care of it.
    std::shared_ptr<Page> CreatePage(const PageType& type);
    void Show(std::shared_ptr<Page> page, Entry entry, NavigationMode mode);

    std::shared_ptr<Page> content_;
    Entry current_;
    std::vector<Entry> backStack_;
};

} // namespace Platform::UI
