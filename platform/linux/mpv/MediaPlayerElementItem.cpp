/*
 * Connects the QML element to its player, its renderer and its presenter, the child item that
 * carries the transport controls. Property setters act on the player or the settings object, and
 * player events come back as queued signals. The renderer is made when the item first enters a
 * window and is attached again for each later one. Full-window mode moves the presenter to the
 * window's content item and records what it changed, so that leaving can put it back.
 */
#include "platform/linux/mpv/MediaPlayerElementItem.h"

#include "platform/Runtime.h"
#include "platform/linux/mpv/MediaPlayerPresenter.h"
#include "platform/linux/mpv/MpvRenderer.h"
#include "platform/linux/qt/QmlValue.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace Platform::Linux::Mpv {

using Platform::Linux::Qt::OpaqueValue;
using Platform::Media::MediaPlaybackListPtr;
using Platform::Media::MediaTransportControls;
using Platform::Media::MediaTransportControlsPtr;

namespace {
// Just under the popups' layer of Qt Quick Controls, so dialogs stay above the full-window video.
constexpr qreal FullWindowZ = 999999;

// Calls `notify` on the GUI thread if the item is still there. Safe from any thread: the guard was
// made on the GUI thread, and copying it only counts a reference.
template <typename Notify> void Queue(const QPointer<MediaPlayerElementItem>& item, Notify notify)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [item, notify] {
            if (item)
                notify(item.data());
        },
        ::Qt::QueuedConnection);
}

// An empty value gives null silently; a value of the wrong type gives null with a warning. The
// callers differ on null: SourceList passes it on to the player, while Controls ignores it.
template <typename T> std::shared_ptr<T> Unwrap(const QVariant& value, const char* what)
{
    if (!value.isValid() || value.isNull())
        return nullptr;
    if (value.metaType() == QMetaType::fromType<OpaqueValue>()) {
        const auto& any = value.value<OpaqueValue>().value;
        // any_cast matches the exact type only, so a shared_ptr to a derived class would be
        // refused here.
        if (auto* object = std::any_cast<std::shared_ptr<T>>(&any))
            return *object;
    }
    qWarning("MediaPlayerElement: %s is not a %s", qPrintable(value.toString()), what);
    return nullptr;
}
} // namespace

MediaPlayerElementItem::MediaPlayerElementItem(QQuickItem* parent)
    : QQuickItem(parent)
    , player_(MpvMediaPlayer::Create(MpvOptions::FromEnvironment(), Platform::Runtime::Ui()))
    , presenter_(new MediaPlayerPresenter(this))
    , controls_(std::make_shared<MediaTransportControls>())
{
    connect(presenter_, &MediaPlayerPresenter::pressed, this, [this](QPointF position) {
        // The presenter may be filling the window, so its positions are mapped back to the
        // element. With an unscaled element at (100, 50), a full-window press at (120, 80) is
        // reported as (20, 30).
        auto local = mapFromItem(presenter_, position);
        emit pointerPressed(local.x(), local.y());
    });
    connect(presenter_, &MediaPlayerPresenter::moved, this, [this](QPointF position) {
        auto local = mapFromItem(presenter_, position);
        emit pointerMoved(local.x(), local.y());
    });
    // Raised on a core's event thread, maybe while the item goes: only queue the notice, through a guard.
    QPointer<MediaPlayerElementItem> self(this);
    volumeToken_ = player_->VolumeChanged += [self](Platform::Media::MediaPlayer&) {
        Queue(self, [](MediaPlayerElementItem* item) { emit item->volumeChanged(); });
    };
    mutedToken_ = player_->IsMutedChanged += [self](Platform::Media::MediaPlayer&) {
        Queue(self, [](MediaPlayerElementItem* item) { emit item->mutedChanged(); });
    };
    // This handler holds a bare `this`, so it must be taken off before the item goes or the
    // settings object is replaced.
    controlsToken_ = controls_->Changed += [this] { emit controlsChanged(); };
}

MediaPlayerElementItem::~MediaPlayerElementItem()
{
    // Goes first, while the presenter and window can still be put back. The callbacks are then
    // removed before the player shuts down.
    LeaveFullWindow();
    player_->VolumeChanged -= volumeToken_;
    player_->IsMutedChanged -= mutedToken_;
    controls_->Changed -= controlsToken_;
    player_->SetRepaintRequest(nullptr);
    player_->Shutdown();
    // Not through releaseResources: a destructor no longer reaches the override.
    if (renderer_)
        renderer_->Release();
}

QVariant MediaPlayerElementItem::source() const
{
    auto list = player_->Source();
    return list ? QVariant::fromValue(OpaqueValue { list }) : QVariant();
}

void MediaPlayerElementItem::setSource(const QVariant& source)
{
    SourceList(Unwrap<Platform::Media::MediaPlaybackList>(source, "playback list"));
}

void MediaPlayerElementItem::SourceList(MediaPlaybackListPtr list)
{
    // Compares pointers, not contents: setting the same list object again does nothing, even if
    // its entries have changed.
    if (list == player_->Source())
        return;
    player_->Source(std::move(list));
    emit sourceChanged();
}

void MediaPlayerElementItem::setIsFullWindow(bool fullWindow)
{
    if (fullWindow == fullWindow_)
        return;
    // Records the wish even without a window; ApplyFullWindow then returns early and itemChange
    // applies it once there is one.
    fullWindow_ = fullWindow;
    if (fullWindow_)
        ApplyFullWindow();
    else
        LeaveFullWindow();
    emit isFullWindowChanged();
}

void MediaPlayerElementItem::setAreTransportControlsEnabled(bool enabled)
{
    if (enabled == controlsEnabled_)
        return;
    controlsEnabled_ = enabled;
    emit controlsChanged();
}

QVariant MediaPlayerElementItem::transportControls() const
{
    return QVariant::fromValue(OpaqueValue { controls_ });
}

void MediaPlayerElementItem::setTransportControls(const QVariant& controls)
{
    Controls(Unwrap<MediaTransportControls>(controls, "transport controls object"));
}

void MediaPlayerElementItem::Controls(MediaTransportControlsPtr controls)
{
    // Null is ignored, so controls_ always points to an object and the getters can use it
    // unchecked.
    if (!controls || controls == controls_)
        return;
    // The token belongs to the old object, so it is removed before controls_ is replaced.
    controls_->Changed -= controlsToken_;
    controls_ = std::move(controls);
    controlsToken_ = controls_->Changed += [this] { emit controlsChanged(); };
    emit controlsChanged();
}

bool MediaPlayerElementItem::controlsAllowed() const
{
    return controlsEnabled_ && controls_->Visibility() == Platform::UI::Visibility::Visible;
}

void MediaPlayerElementItem::togglePlay()
{
    if (player_->IsPaused())
        player_->Play();
    else
        player_->Pause();
    emit pausedChanged();
}

void MediaPlayerElementItem::setVolume(double volume)
{
    // No signal is emitted here; volumeChanged comes from the player's event, as mutedChanged does
    // for toggleMute.
    player_->Volume(volume);
}

void MediaPlayerElementItem::toggleMute()
{
    player_->IsMuted(!player_->IsMuted());
}

void MediaPlayerElementItem::toggleFullWindow()
{
    setIsFullWindow(!fullWindow_);
}

void MediaPlayerElementItem::toggleZoom()
{
    zoomed_ = !zoomed_;
    player_->Zoom(zoomed_);
    emit zoomedChanged();
}

void MediaPlayerElementItem::componentComplete()
{
    QQuickItem::componentComplete();
    FitPresenter();
    auto* engine = qmlEngine(this);
    if (!engine)
        return;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Lumaloop/Media/MediaTransportControls.qml")));
    // The element is passed as an initial property so that the controls' bindings can already use
    // it while they are created.
    auto* object = component.createWithInitialProperties(
        { { QStringLiteral("element"), QVariant::fromValue(this) } }, qmlContext(this));
    if (auto* controls = qobject_cast<QQuickItem*>(object)) {
        // The first parent owns the controls' lifetime, the second places them in the scene. Under
        // the presenter they follow it into full-window mode.
        controls->setParent(presenter_);
        controls->setParentItem(presenter_);
    } else {
        for (const auto& error : component.errors())
            qWarning("%s", qPrintable(error.toString()));
        delete object;
    }
}

void MediaPlayerElementItem::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    // A null window means the item is leaving its scene; releaseResources does the detaching for
    // that.
    if (change != ItemSceneChange || !data.window)
        return;
    if (!renderer_) {
        renderer_ = std::make_shared<MpvRenderer>(player_, this, presenter_);
        player_->SetRepaintRequest([self = QPointer<MediaPlayerElementItem>(this)] {
            // Any thread, under the player's lock.
            Queue(self, [](MediaPlayerElementItem* item) {
                if (item->window())
                    item->window()->update();
            });
        });
    }
    renderer_->Attach(data.window);
    if (fullWindow_)
        ApplyFullWindow();
}

void MediaPlayerElementItem::releaseResources()
{
    // fullWindow_ stays set, so an item moved to another window becomes full-window again there.
    LeaveFullWindow();
    if (renderer_)
        renderer_->Attach(nullptr);
}

void MediaPlayerElementItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    FitPresenter();
}

void MediaPlayerElementItem::FitPresenter()
{
    // Goes by fullWindowOf_, the mode actually applied, not by the wish in fullWindow_. A 640x360
    // element keeps that size until ApplyFullWindow has recorded a window.
    auto* window = fullWindowOf_.data();
    if (window) {
        presenter_->setPosition({ 0, 0 });
        presenter_->setSize(window->contentItem()->size());
    } else {
        presenter_->setPosition({ 0, 0 });
        presenter_->setSize(size());
    }
}

void MediaPlayerElementItem::ApplyFullWindow()
{
    auto* window = this->window();
    if (!window || fullWindowOf_)
        return;
    // Set before FitPresenter runs below, which reads it to choose the window's size; it also
    // stops a second call from recording the hidden items again.
    fullWindowOf_ = window;
    auto* content = window->contentItem();
    // The video is drawn under the whole scene, so "covering" the rest of the window means not drawing it.
    for (auto* child : content->childItems()) {
        // Items already at opacity 0 need no hiding. Others are recorded with their own value, so
        // one at 0.5 returns to 0.5, not 1.
        if (child == presenter_ || child->inherits("QQuickOverlay") || child->opacity() == 0)
            continue;
        hidden_.emplace_back(child, child->opacity());
        child->setOpacity(0);
    }
    // Opacity passes down to child items, and the element sits in the content just hidden, so the
    // presenter has to move out to stay visible.
    presenter_->setParentItem(content);
    presenter_->setZ(FullWindowZ);
    // The content may be resized only after showFullScreen returns, so the presenter follows its
    // size changes.
    fullWindowConnections_.push_back(connect(content, &QQuickItem::widthChanged, this, [this] { FitPresenter(); }));
    fullWindowConnections_.push_back(connect(content, &QQuickItem::heightChanged, this, [this] { FitPresenter(); }));
    FitPresenter();
    // Has to be read before showFullScreen changes it, since LeaveFullWindow restores from it.
    visibilityBefore_ = window->visibility();
    if (visibilityBefore_ != QWindow::FullScreen)
        window->showFullScreen();
}

void MediaPlayerElementItem::LeaveFullWindow()
{
    if (!fullWindowOf_)
        return;
    auto window = fullWindowOf_;
    // Cleared before FitPresenter so that it sizes to the element again; the local copy is kept
    // for restoring the window.
    fullWindowOf_.clear();
    for (auto& connection : fullWindowConnections_)
        disconnect(connection);
    fullWindowConnections_.clear();
    for (auto& [item, opacity] : hidden_) {
        // The guard is null if the item was destroyed while hidden.
        if (item)
            item->setOpacity(opacity);
    }
    hidden_.clear();
    presenter_->setParentItem(this);
    presenter_->setZ(0);
    FitPresenter();
    // The window is changed back only if it is still full screen and was not so before. Maximized
    // returns to maximized and any other state to windowed.
    if (window && window->visibility() == QWindow::FullScreen && visibilityBefore_ != QWindow::FullScreen)
        window->setVisibility(visibilityBefore_ == QWindow::Maximized ? QWindow::Maximized : QWindow::Windowed);
}

} // namespace Platform::Linux::Mpv
