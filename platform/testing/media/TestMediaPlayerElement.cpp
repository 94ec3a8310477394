/*
 * Follows a playback list the way a player would, moving its current item without playing
 * anything. Setting a source subscribes to the list's changes, and both that step and later
 * additions go through StartIfIdle. Detach ends the subscription, so it has to run while source_
 * still holds the old list.
 */
#include "platform/testing/media/TestMediaPlayerElement.h"

namespace Platform::Testing {

using Platform::Media::MediaPlaybackListPtr;

TestMediaPlayerElement::TestMediaPlayerElement(TestMediaPlayer::EchoMode echo)
    : player_(std::make_shared<TestMediaPlayer>(echo))
{
}

TestMediaPlayerElement::~TestMediaPlayerElement()
{
    // The list is shared and may outlive this element, while its handler captures this.
    Detach();
}

void TestMediaPlayerElement::Source(MediaPlaybackListPtr source)
{
    sources_.push_back(source);
    // Setting the same list again is recorded but neither subscribes twice nor touches the current
    // item.
    if (source == source_)
        return;
    Detach();
    source_ = std::move(source);
    if (!source_)
        return;
    // The element holds the list, so the handler never outlives it.
    itemsToken_ = source_->Items().CollectionChanged += [this](const CollectionChangedArgs& change) {
        if (change.action == CollectionChange::Add)
            StartIfIdle();
    };
    StartIfIdle();
}

void TestMediaPlayerElement::IsFullWindow(bool fullWindow)
{
    fullWindowWrites_.push_back(fullWindow);
    fullWindow_ = fullWindow;
}

void TestMediaPlayerElement::TransportControls(Platform::Media::MediaTransportControlsPtr controls)
{
    // Null is ignored and the previous controls stay.
    if (controls)
        controls_ = std::move(controls);
}

void TestMediaPlayerElement::EndCurrentItem()
{
    if (!source_ || source_->CurrentItemIndex() < 0)
        return;
    auto next = source_->NextItemIndex();
    // A negative next index means there is nowhere to go, so the current item stays.
    if (next >= 0)
        source_->MoveTo(next);
}

void TestMediaPlayerElement::RaiseLoaded()
{
    Loaded(*this, {});
}

void TestMediaPlayerElement::RaisePointerPressed(double x, double y)
{
    PointerPressed(*this, { {}, x, y });
}

void TestMediaPlayerElement::RaisePointerMoved(double x, double y)
{
    PointerMoved(*this, { {}, x, y });
}

void TestMediaPlayerElement::Detach()
{
    if (source_)
        source_->Items().CollectionChanged -= itemsToken_;
}

void TestMediaPlayerElement::StartIfIdle()
{
    // A negative index means no current item; a list already in progress keeps its position.
    if (source_ && source_->CurrentItemIndex() < 0 && !source_->Items().empty())
        source_->MoveTo(0);
}

} // namespace Platform::Testing
