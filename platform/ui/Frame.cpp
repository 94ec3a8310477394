#include "platform/ui/Frame.h"

#include "platform/Exception.h"
#include "platform/Runtime.h"

namespace Platform::UI {

std::shared_ptr<Page> Frame::CreatePage(const PageType& type)
{
    try {
        return type.Create();
    } catch (...) {
        NavigationFailedEventArgs args { &type, std::current_exception() };
        NavigationFailed(*this, args);
        if (!args.Handled)
            throw;
        return nullptr;
    }
}

void Frame::Show(std::shared_ptr<Page> page, Entry entry, NavigationMode mode)
{
    page->frame_ = weak_from_this();
    // Navigations start from the old page's own events (a list click, the back arrow): the old page and
    // its markup go only once the UI thread is done with the current work, never under a running handler.
    if (auto* ui = Runtime::UiOrNull(); ui && content_)
        ui->Post([old = std::move(content_)] {});
    content_ = page;
    current_ = entry;
    NavigationEventArgs args { page, std::move(entry.parameter), mode, entry.type };
    page->OnNavigatedTo(args);
    Navigated(*this, args);
}

bool Frame::Navigate(const PageType& sourcePageType, std::any parameter)
{
    auto page = CreatePage(sourcePageType);
    if (!page)
        return false;
    if (content_)
        backStack_.push_back(current_);
    Show(std::move(page), { &sourcePageType, std::move(parameter) }, NavigationMode::New);
    return true;
}

void Frame::GoBack()
{
    if (backStack_.empty())
        throw InvalidOperationException("The frame has no page to go back to");
    Entry previous = backStack_.back();
    auto page = CreatePage(*previous.type);
    if (!page)
        return;
    backStack_.pop_back();
    Show(std::move(page), std::move(previous), NavigationMode::Back);
}

} // namespace Platform::UI
