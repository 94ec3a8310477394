/*
 * Turns presses and hover moves into signals carrying positions in the presenter's own
 * coordinates.
 */
#include "platform/linux/mpv/MediaPlayerPresenter.h"

#include <QHoverEvent>
#include <QMouseEvent>

namespace Platform::Linux::Mpv {

MediaPlayerPresenter::MediaPlayerPresenter(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without these two settings Qt delivers neither presses nor hover moves to an item.
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptHoverEvents(true);
}

void MediaPlayerPresenter::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->position());
    event->ignore();
}

void MediaPlayerPresenter::hoverMoveEvent(QHoverEvent* event)
{
    emit moved(event->position());
    event->ignore();
}

} // namespace Platform::Linux::Mpv
