#include "platform/ui/dialogs/DialogPresenter.h"

#include "platform/Exception.h"

#include <algorithm>

namespace Platform::UI {

namespace {
// Set and read on the UI thread only.
DialogPresenter* g_current = nullptr;
} // namespace

DialogPresenter::~DialogPresenter()
{
    if (g_current == this)
        g_current = nullptr;
}

DialogPresenter& DialogPresenter::Current()
{
    if (!g_current)
        throw InvalidOperationException("No dialog presenter is installed");
    return *g_current;
}

DialogPresenter* DialogPresenter::CurrentOrNull() noexcept
{
    return g_current;
}

void DialogPresenter::Install(DialogPresenter* presenter) noexcept
{
    g_current = presenter;
}

void DialogPresenter::Enqueue(const void* owner, std::function<void()> present)
{
    if (showing_) {
        waiting_.push_back({ owner, std::move(present) });
        return;
    }
    showing_ = true;
    present();
}

bool DialogPresenter::Withdraw(const void* owner) noexcept
{
    auto found = std::find_if(waiting_.begin(), waiting_.end(), [owner](const Waiting& w) { return w.owner == owner; });
    if (found == waiting_.end())
        return false;
    waiting_.erase(found);
    return true;
}

// A dialog whose presentation fails releases again from within `present`, so the next one gets its turn.
void DialogPresenter::Release()
{
    showing_ = false;
    if (waiting_.empty())
        return;
    auto next = std::move(waiting_.front());
    waiting_.pop_front();
    showing_ = true;
    next.present();
}

} // namespace Platform::UI
