#include "platform/linux/mpv/MpvMediaPlayer.h"

#include "platform/Exception.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <strings.h>

namespace Platform::Linux::Mpv {

using Platform::Media::MediaPlaybackItemPtr;
using Platform::Media::MediaPlaybackListPtr;
using Platform::Media::MediaSourceKind;

namespace {
// A list whose every item fails is retried at this pace instead of spinning through failures.
constexpr std::chrono::milliseconds FailedPassRetryDelay { 2000 };
// A switch the renderer has not shown by then is made without it (a window that does not draw).
constexpr std::chrono::milliseconds UnshownSwitchTimeout { 500 };

// What reaches mpv: files by absolute path, and URLs of the web and of files. Other schemes would
// let a settings text reach mpv's own protocols (playlists built of other files, filter graphs,
// inherited descriptors), so they fail like an unplayable item.
bool Playable(const Platform::Media::MediaSource& source)
{
    if (source.Kind() == MediaSourceKind::StorageFile)
        return true;
    const auto& uri = source.Location();
    auto colon = uri.find(':');
    auto scheme = uri.substr(0, colon);
    return colon != std::string::npos
        && (strcasecmp(scheme.c_str(), "http") == 0 || strcasecmp(scheme.c_str(), "https") == 0
            || strcasecmp(scheme.c_str(), "file") == 0);
}

// The index of the item, where it was expected or elsewhere; -1 when it left the list.
std::int32_t Find(
    const Platform::Media::MediaPlaybackList& list, const MediaPlaybackItemPtr& item, std::int32_t expected)
{
    const auto& items = list.Items();
    if (expected >= 0 && static_cast<std::size_t>(expected) < items.size()
        && items[static_cast<std::size_t>(expected)] == item)
        return expected;
    auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : static_cast<std::int32_t>(found - items.begin());
}
} // namespace

std::shared_ptr<MpvMediaPlayer> MpvMediaPlayer::Create(const MpvOptions& options, Executor& ui)
{
    std::shared_ptr<MpvMediaPlayer> player(new MpvMediaPlayer(options, ui));
    for (int slot = 0; slot < 2; ++slot) {
        // The player outlives its cores' handlers: Shutdown clears them before the player goes.
        player->cores_[slot]->SetEventHandler(
            [raw = player.get(), slot](MpvCore&, const MpvCore::Event& event) { raw->OnCoreEvent(slot, event); });
    }
    return player;
}

MpvMediaPlayer::MpvMediaPlayer(const MpvOptions& options, Executor& ui)
    : ui_(ui)
    , needsRenderer_(options.video == MpvOptions::Video::RenderApi)
    , cores_ { MpvCore::Create(options, "first"), MpvCore::Create(options, "second") }
    , rendererReady_(!needsRenderer_)
{
}

MpvMediaPlayer::~MpvMediaPlayer()
{
    Shutdown();
}

void MpvMediaPlayer::Volume(double value)
{
    if (std::isnan(value))
        throw ArgumentException("The volume is not a number");
    value = std::clamp(value, 0.0, 1.0);
    for (auto& core : cores_)
        core->SetVolume(value * 100);
}

void MpvMediaPlayer::IsMuted(bool muted)
{
    for (auto& core : cores_)
        core->SetMuted(muted);
}

void MpvMediaPlayer::Source(MediaPlaybackListPtr list)
{
    if (list == list_)
        return;
    Detach();
    {
        std::lock_guard lock(mutex_);
        if (shutDown_)
            return;
        // Another list starts from scratch: what the cores hold belongs to the old one.
        for (int slot = 0; slot < 2; ++slot) {
            if (slots_[slot].state != SlotState::Empty)
                cores_[slot]->Stop();
            slots_[slot] = {};
        }
        active_.store(-1, std::memory_order_release);
        pending_.store(-1, std::memory_order_release);
        unseenAdvances_ = 0;
        ++generation_;
        failuresInRow_ = 0;
        RepaintLocked();
    }
    list_ = std::move(list);
    if (list_) {
        // The list holds no reference back, and Detach removes these before the player lets go of it.
        itemsToken_ = list_->Items().CollectionChanged += [this](const CollectionChangedArgs& change) {
            if (change.action == CollectionChange::Add)
                StartIfIdle();
            if (change.action == CollectionChange::Replace)
                KeepPlayingReplaced(change.index);
            Reconcile();
        };
        currentToken_ = list_->CurrentItemChanged += [this] { Reconcile(); };
        repeatToken_ = list_->AutoRepeatEnabledChanged += [this] { Reconcile(); };
        StartIfIdle();
    }
    Reconcile();
}

void MpvMediaPlayer::Detach()
{
    if (!list_)
        return;
    list_->Items().CollectionChanged -= itemsToken_;
    list_->CurrentItemChanged -= currentToken_;
    list_->AutoRepeatEnabledChanged -= repeatToken_;
    list_.reset();
}

void MpvMediaPlayer::StartIfIdle()
{
    if (list_ && list_->CurrentItemIndex() < 0 && !list_->Items().empty())
        list_->MoveTo(0);
}

void MpvMediaPlayer::Play()
{
    std::lock_guard lock(mutex_);
    paused_ = false;
    if (auto active = active_.load(); active >= 0 && slots_[active].state == SlotState::Playing)
        cores_[active]->SetPaused(false);
}

void MpvMediaPlayer::Pause()
{
    std::lock_guard lock(mutex_);
    paused_ = true;
    if (auto active = active_.load(); active >= 0 && slots_[active].state == SlotState::Playing)
        cores_[active]->SetPaused(true);
}

bool MpvMediaPlayer::IsPaused() const
{
    std::lock_guard lock(mutex_);
    return paused_;
}

void MpvMediaPlayer::Zoom(bool fill)
{
    for (auto& core : cores_)
        core->SetPanscan(fill ? 1.0 : 0.0);
}

void MpvMediaPlayer::Shutdown()
{
    Detach();
    {
        std::lock_guard lock(mutex_);
        if (shutDown_)
            return;
        shutDown_ = true;
        for (auto& core : cores_)
            core->Stop();
        active_.store(-1, std::memory_order_release);
        pending_.store(-1, std::memory_order_release);
    }
    // Without mutex_ held: a handler running now may be waiting for it.
    for (auto& core : cores_)
        core->SetEventHandler(nullptr);
}

void MpvMediaPlayer::RendererReady()
{
    {
        std::lock_guard lock(mutex_);
        if (rendererReady_)
            return;
        rendererReady_ = true;
    }
    ui_.Post([weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->Reconcile();
    });
}

void MpvMediaPlayer::SetRepaintRequest(std::function<void()> request)
{
    std::lock_guard lock(mutex_);
    repaint_ = std::move(request);
}

void MpvMediaPlayer::KeepPlayingReplaced(std::int32_t index)
{
    std::lock_guard lock(mutex_);
    // The core that plays the entry's old media goes on with it; the new media is for the next pass.
    int active = active_.load();
    if (active >= 0 && index == plan_.currentIndex && slots_[active].item == plan_.current)
        slots_[active].item = list_->Items()[static_cast<std::size_t>(index)];
}

void MpvMediaPlayer::Reconcile()
{
    Plan plan;
    if (list_ && list_->CurrentItemIndex() >= 0) {
        plan.currentIndex = list_->CurrentItemIndex();
        plan.current = list_->CurrentItem();
        plan.nextIndex = list_->NextItemIndex();
        if (plan.nextIndex >= 0)
            plan.next = list_->Items()[static_cast<std::size_t>(plan.nextIndex)];
    }
    std::lock_guard lock(mutex_);
    if (shutDown_ || unseenAdvances_ > 0)
        return;
    plan_ = std::move(plan);
    if (rendererReady_)
        ApplyLocked();
}

void MpvMediaPlayer::ApplyLocked()
{
    if (!plan_.current) {
        for (int slot = 0; slot < 2; ++slot) {
            if (slots_[slot].state != SlotState::Empty)
                cores_[slot]->Stop();
            slots_[slot] = {};
        }
        active_.store(-1, std::memory_order_release);
        pending_.store(-1, std::memory_order_release);
        RepaintLocked();
        return;
    }
    int active = active_.load();
    if (active >= 0 && slots_[active].item == plan_.current
        && (slots_[active].state == SlotState::Playing || slots_[active].state == SlotState::Ended)) {
        PrepareNextLocked(1 - active);
        if (slots_[active].state == SlotState::Ended)
            AdvanceAtEndLocked();
        return;
    }
    // The picture shows something other than the current item: the other core plays it as soon as it is
    // ready, and the old picture stays until then.
    int target = active < 0 ? 0 : 1 - active;
    for (int slot = 0; slot < 2; ++slot) {
        if (slot != active && slots_[slot].item == plan_.current
            && (slots_[slot].state == SlotState::Loading || slots_[slot].state == SlotState::Ready
                || slots_[slot].state == SlotState::Failed))
            target = slot;
    }
    auto& slot = slots_[target];
    if (slot.item == plan_.current && slot.state == SlotState::Failed)
        return; // its failure is on its way to the UI thread, which moves on
    if (slot.item != plan_.current || (slot.state != SlotState::Loading && slot.state != SlotState::Ready))
        LoadLocked(target, plan_.current, true);
    else
        slot.takeOver = true;
    if (slot.state == SlotState::Ready)
        SwitchLocked(target, SwitchKind::TakeOver);
}

void MpvMediaPlayer::PrepareNextLocked(int slot)
{
    auto& standby = slots_[slot];
    if (!plan_.next) {
        if (standby.state != SlotState::Empty)
            cores_[slot]->Stop();
        standby = {};
        return;
    }
    if (standby.item == plan_.next
        && (standby.state == SlotState::Loading || standby.state == SlotState::Ready
            || standby.state == SlotState::Failed))
        return;
    LoadLocked(slot, plan_.next, false);
}

void MpvMediaPlayer::LoadLocked(int slot, const MediaPlaybackItemPtr& item, bool takeOver)
{
    auto& target = slots_[slot];
    // A switch to this core not yet shown is void: the core gets another file.
    if (pending_.load() == slot)
        pending_.store(-1, std::memory_order_release);
    target.item = item;
    target.loadId = ++nextLoadId_;
    target.takeOver = takeOver;
    target.state = SlotState::Loading;
    const auto& source = *item->Source();
    if (!Playable(source) || !cores_[slot]->Load(source.Location(), target.loadId)) {
        target.state = SlotState::Failed;
        ++failuresInRow_;
        if (takeOver)
            PostFailedLocked(slot);
    }
}

void MpvMediaPlayer::SwitchLocked(int slot, SwitchKind kind)
{
    if (pending_.load() == slot)
        return;
    pending_.store(slot, std::memory_order_release);
    pendingKind_ = kind;
    if (kind == SwitchKind::AtEnd)
        ++unseenAdvances_;
    if (!needsRenderer_) {
        CommitLocked();
        return;
    }
    // The renderer makes the switch when the picture on screen has had its time.
    RepaintLocked();
    ui_.PostAfter(UnshownSwitchTimeout, [weak = weak_from_this(), slot] {
        if (auto self = weak.lock())
            self->CommitSwitch(slot);
    });
}

void MpvMediaPlayer::CommitSwitch(int slot)
{
    std::lock_guard lock(mutex_);
    if (!shutDown_ && pending_.load() == slot)
        CommitLocked();
}

void MpvMediaPlayer::CommitLocked()
{
    int slot = pending_.exchange(-1);
    int previous = active_.load();
    auto& next = slots_[slot];
    next.state = SlotState::Playing;
    next.takeOver = false;
    if (!paused_)
        cores_[slot]->SetPaused(false);
    active_.store(slot, std::memory_order_release);
    failuresInRow_ = 0;
    if (previous >= 0 && previous != slot) {
        // Also after its last frame: its sound may still be draining.
        cores_[previous]->SetPaused(true);
        slots_[previous].state = SlotState::Spent;
    }
    RepaintLocked();
    if (pendingKind_ == SwitchKind::AtEnd) {
        // The list moves on, and the UI thread's next reconcile preloads the item after.
        ui_.Post([weak = weak_from_this(), item = next.item, index = plan_.nextIndex, generation = generation_] {
            if (auto self = weak.lock())
                self->OnAdvanced(item, index, generation);
        });
    } else {
        PrepareNextLocked(1 - slot);
    }
}

void MpvMediaPlayer::AdvanceAtEndLocked()
{
    int active = active_.load();
    int standby = 1 - active;
    auto& next = slots_[standby];
    if (!plan_.next || next.item != plan_.next)
        return; // the end of a list that does not repeat, or the next item is not loaded yet
    if (next.state == SlotState::Ready)
        SwitchLocked(standby, SwitchKind::AtEnd);
    else if (next.state == SlotState::Failed) {
        PostFailedLocked(standby);
    }
}

void MpvMediaPlayer::PostFailedLocked(int slot)
{
    auto index = slots_[slot].takeOver ? plan_.currentIndex : plan_.nextIndex;
    ui_.Post([weak = weak_from_this(), item = slots_[slot].item, index] {
        if (auto self = weak.lock())
            self->OnFailed(item, index);
    });
}

void MpvMediaPlayer::RepaintLocked()
{
    if (repaint_)
        repaint_();
}

void MpvMediaPlayer::OnCoreEvent(int slotIndex, const MpvCore::Event& event)
{
    if (event.kind == MpvCore::EventKind::VolumeChanged || event.kind == MpvCore::EventKind::MuteChanged) {
        // Both cores get every request; the first one's report is the player's state.
        if (slotIndex != 0)
            return;
        if (event.kind == MpvCore::EventKind::VolumeChanged) {
            auto volume = std::clamp(event.volume / 100.0, 0.0, 1.0);
            if (volume_.exchange(volume) != volume)
                VolumeChanged(*this);
        } else if (muted_.exchange(event.muted) != event.muted) {
            IsMutedChanged(*this);
        }
        // Nothing after the raise: a handler may have released the last reference to this player.
        return;
    }
    std::lock_guard lock(mutex_);
    auto& slot = slots_[slotIndex];
    if (shutDown_ || event.loadId != slot.loadId)
        return;
    int active = active_.load();
    switch (event.kind) {
    case MpvCore::EventKind::Ready:
        if (slot.state != SlotState::Loading)
            return;
        slot.state = SlotState::Ready;
        if (slot.takeOver) {
            SwitchLocked(slotIndex, SwitchKind::TakeOver);
        } else if (active >= 0 && active != slotIndex && slots_[active].state == SlotState::Ended) {
            AdvanceAtEndLocked();
        } else {
            RepaintLocked(); // the renderer takes the paused first frame in
        }
        break;
    case MpvCore::EventKind::Ended:
        if (slotIndex != active || slot.state != SlotState::Playing)
            return;
        slot.state = SlotState::Ended;
        AdvanceAtEndLocked();
        break;
    case MpvCore::EventKind::Failed:
        if (slotIndex == active) {
            // Broke off while playing: on to the next item as at its end.
            if (slot.state == SlotState::Playing) {
                slot.state = SlotState::Ended;
                AdvanceAtEndLocked();
            }
            return;
        }
        slot.state = SlotState::Failed;
        ++failuresInRow_;
        if (slot.takeOver || (active >= 0 && slots_[active].state == SlotState::Ended))
            PostFailedLocked(slotIndex);
        break;
    default:
        break;
    }
}

void MpvMediaPlayer::OnAdvanced(const MediaPlaybackItemPtr& item, std::int32_t index, std::uint64_t generation)
{
    {
        std::lock_guard lock(mutex_);
        if (generation != generation_)
            return; // from the list before the current one
        --unseenAdvances_;
    }
    if (list_) {
        if (auto found = Find(*list_, item, index); found >= 0)
            list_->MoveTo(found);
    }
    Reconcile();
}

void MpvMediaPlayer::OnFailed(const MediaPlaybackItemPtr& item, std::int32_t index)
{
    if (!list_)
        return;
    auto failed = Find(*list_, item, index);
    if (failed < 0) {
        Reconcile(); // the item left the list meanwhile; whatever is current now plays
        return;
    }
    auto count = static_cast<std::int32_t>(list_->Items().size());
    auto next = failed + 1 < count ? failed + 1 : (list_->AutoRepeatEnabled() ? 0 : -1);
    bool wholePassFailed;
    {
        std::lock_guard lock(mutex_);
        wholePassFailed = failuresInRow_ >= count;
        // Moving on to the item whose last frame shows means playing it again from its start.
        if (int active = active_.load(); active >= 0 && slots_[active].state == SlotState::Ended)
            slots_[active].state = SlotState::Spent;
    }
    auto move = [weak = weak_from_this(), next] {
        auto self = weak.lock();
        if (!self || !self->list_)
            return;
        {
            // Failed items get another try when their turn comes again.
            std::lock_guard lock(self->mutex_);
            for (auto& slot : self->slots_) {
                if (slot.state == SlotState::Failed)
                    slot.state = SlotState::Spent;
            }
        }
        if (static_cast<std::size_t>(next) < self->list_->Items().size() && self->list_->CurrentItemIndex() != next)
            self->list_->MoveTo(next);
        self->Reconcile();
    };
    if (next < 0)
        return;
    if (wholePassFailed)
        ui_.PostAfter(FailedPassRetryDelay, std::move(move));
    else
        move();
}

} // namespace Platform::Linux::Mpv
