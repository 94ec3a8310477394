#pragma once

#include "platform/linux/mpv/MpvMediaPlayer.h"
#include "platform/media/MediaPlaybackList.h"
#include "platform/media/MediaTransportControls.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>
#include <memory>
#include <vector>

namespace Platform::Linux::Mpv {

class MediaPlayerPresenter;
class MpvRenderer;

// The QML type MediaPlayerElement (import Lumaloop.Media 1.0): plays `source` (a playback list, as the
// view-model bridge hands it over) through its own MpvMediaPlayer, drawn under the scene by MpvRenderer.
// While `isFullWindow` is set its picture and controls fill the window, the rest of the window's content
// is hidden (popups stay above), and the window goes full screen; clearing it restores all three. The
// transport controls show while `areTransportControlsEnabled` is set and the `transportControls` settings
// are visible, after pointer activity, and hide again after a few seconds.
//
// Items drawn over the element's area cover the video, since the video is drawn first: the page keeps
// that area free of opaque items, and the window's colour shows where nothing is drawn.
//
// GUI thread only. The player's state reaches the QML properties through queued calls, so the
// properties change on the GUI thread.
class MediaPlayerElementItem : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QVariant source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool isFullWindow READ isFullWindow WRITE setIsFullWindow NOTIFY isFullWindowChanged)
    Q_PROPERTY(bool areTransportControlsEnabled READ areTransportControlsEnabled WRITE setAreTransportControlsEnabled
            NOTIFY controlsChanged)
    Q_PROPERTY(QVariant transportControls READ transportControls WRITE setTransportControls NOTIFY controlsChanged)
    // For the transport controls' markup.
    Q_PROPERTY(bool controlsAllowed READ controlsAllowed NOTIFY controlsChanged)
    Q_PROPERTY(bool fullWindowButtonVisible READ fullWindowButtonVisible NOTIFY controlsChanged)
    Q_PROPERTY(bool zoomButtonVisible READ zoomButtonVisible NOTIFY controlsChanged)
    Q_PROPERTY(bool compact READ compact NOTIFY controlsChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(bool muted READ muted NOTIFY mutedChanged)
    Q_PROPERTY(bool zoomed READ zoomed NOTIFY zoomedChanged)
public:
    explicit MediaPlayerElementItem(QQuickItem* parent = nullptr);
    ~MediaPlayerElementItem() override;

    QVariant source() const;
    void setSource(const QVariant& source);
    bool isFullWindow() const noexcept { return fullWindow_; }
    void setIsFullWindow(bool fullWindow);
    bool areTransportControlsEnabled() const noexcept { return controlsEnabled_; }
    void setAreTransportControlsEnabled(bool enabled);
    QVariant transportControls() const;
    void setTransportControls(const QVariant& controls);

    bool controlsAllowed() const;
    bool fullWindowButtonVisible() const { return controls_->IsFullWindowButtonVisible(); }
    bool zoomButtonVisible() const { return controls_->IsZoomButtonVisible(); }
    bool compact() const { return controls_->IsCompact(); }
    bool paused() const { return player_->IsPaused(); }
    double volume() const { return player_->Volume(); }
    bool muted() const { return player_->IsMuted(); }
    bool zoomed() const noexcept { return zoomed_; }

    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void setVolume(double volume);
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void toggleFullWindow();
    Q_INVOKABLE void toggleZoom();

    // The same state for the element contract.
    const std::shared_ptr<MpvMediaPlayer>& Player() const noexcept { return player_; }
    Platform::Media::MediaPlaybackListPtr SourceList() const { return player_->Source(); }
    void SourceList(Platform::Media::MediaPlaybackListPtr list);
    const Platform::Media::MediaTransportControlsPtr& Controls() const noexcept { return controls_; }
    void Controls(Platform::Media::MediaTransportControlsPtr controls);

signals:
    void sourceChanged();
    void isFullWindowChanged();
    void controlsChanged();
    void pausedChanged();
    void volumeChanged();
    void mutedChanged();
    void zoomedChanged();
    // In the element's coordinates; the element contract's pointer events.
    void pointerPressed(double x, double y);
    void pointerMoved(double x, double y);

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void releaseResources() override;

private:
    void ApplyFullWindow();
    void LeaveFullWindow();
    void FitPresenter();

    std::shared_ptr<MpvMediaPlayer> player_;
    MediaPlayerPresenter* presenter_;
    std::shared_ptr<MpvRenderer> renderer_;
    Platform::Media::MediaTransportControlsPtr controls_;
    EventToken controlsToken_, volumeToken_, mutedToken_;
    bool fullWindow_ = false;
    bool controlsEnabled_ = false;
    bool zoomed_ = false;
    // While full-window: the window before, and the window content hidden meanwhile with its opacity.
    QPointer<QQuickWindow> fullWindowOf_;
    QWindow::Visibility visibilityBefore_ = QWindow::Windowed;
    std::vector<std::pair<QPointer<QQuickItem>, qreal>> hidden_;
    std::vector<QMetaObject::Connection> fullWindowConnections_;
};

} // namespace Platform::Linux::Mpv
