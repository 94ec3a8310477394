#pragma once

#include <QQuickItem>

namespace Platform::Linux::Mpv {

// What a media player element shows: the area the video is drawn under and the transport controls on
// top. It fills its element, or the whole window while the element is full-window. Pointer presses and
// moves over it are reported and left unaccepted, so the items under it (the page) see them too. GUI
// thread only.
class MediaPlayerPresenter final : public QQuickItem {
    Q_OBJECT
public:
    explicit MediaPlayerPresenter(QQuickItem* parent = nullptr);

signals:
    void pressed(QPointF position);
    void moved(QPointF position);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
};

} // namespace Platform::Linux::Mpv
