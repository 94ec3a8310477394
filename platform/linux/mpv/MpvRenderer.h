#pragma once

#include "platform/linux/mpv/MpvMediaPlayer.h"

#include <QMetaObject>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

class QOpenGLFramebufferObject;
class QQuickItem;
class QQuickWindow;
struct mpv_render_context;

namespace Platform::Linux::Mpv {

// Draws a player's cores into a Qt Quick window, under the scene: on the render thread, before the scene
// graph records its pass, the playing core renders straight into the window's framebuffer (no copy), and
// QML draws on top. The other core's paused first frame is rendered once into an offscreen buffer, so its
// textures and shaders are ready when it takes over.
//
// Threads: the render contexts are created, used and freed on the render thread with the window's GL
// context current (Qt's scene graph must use OpenGL). mpv's update callbacks only queue a window update to
// the GUI thread. What the render thread needs of the item (its rectangle, whether it shows) is read in
// beforeSynchronizing, while the GUI thread is blocked.
//
// Lifetime: shared between the item and the window's render jobs. It holds the cores until their render
// contexts are freed (mpv requires that order): by Release's render job, or on sceneGraphInvalidated.
class MpvRenderer final : public std::enable_shared_from_this<MpvRenderer> {
public:
    MpvRenderer(std::shared_ptr<MpvMediaPlayer> player, QQuickItem* item, QQuickItem* presenter);
    ~MpvRenderer();
    MpvRenderer(const MpvRenderer&) = delete;
    MpvRenderer& operator=(const MpvRenderer&) = delete;

    // GUI thread: draw into this window (null: none); the contexts of a previous window are released.
    void Attach(QQuickWindow* window);
    // GUI thread: the item goes; the render contexts are freed on the render thread and the cores let go.
    void Release();

private:
    void OnBeforeSynchronizing();
    void OnBeforeRenderPassRecording(QQuickWindow* window);
    void CreateContexts(QQuickWindow* window);
    void FreeContexts();
    void ScheduleFree(QQuickWindow* window);
    void ScheduleUpdate(std::chrono::milliseconds delay);
    static void OnMpvUpdate(void* self);

    std::shared_ptr<MpvMediaPlayer> player_;
    // GUI thread, and the render thread while the GUI thread is blocked in synchronisation.
    QPointer<QQuickItem> item_;
    QPointer<QQuickItem> presenter_;
    // GUI thread only; the render thread is handed its window by the signal it handles.
    QPointer<QQuickWindow> window_;
    std::array<QMetaObject::Connection, 3> connections_;

    // Render thread only.
    std::array<mpv_render_context*, 2> contexts_ {};
    std::unique_ptr<QOpenGLFramebufferObject> offscreen_;
    bool failed_ = false;
    bool shows_ = false;
    QSize target_;
    QRectF margins_ { -1, -1, -1, -1 };
    // When each core's picture last changed, and the update asked for to end a frame's time.
    std::array<std::chrono::steady_clock::time_point, 2> lastFrameAt_ {};
    std::chrono::steady_clock::time_point updateAt_ {};
    // Whether contexts exist, for the GUI thread; FreeContexts may be reached from a job and from
    // sceneGraphInvalidated, and freeMutex_ makes the second a no-op.
    std::atomic<bool> hasContexts_ { false };
    std::mutex freeMutex_;
    std::array<std::shared_ptr<MpvCore>, 2> cores_;
};

} // namespace Platform::Linux::Mpv
