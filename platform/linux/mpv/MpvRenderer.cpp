#include "platform/linux/mpv/MpvRenderer.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QQuickItem>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>
#include <QRunnable>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <mpv/render.h>
#include <mpv/render_gl.h>

namespace Platform::Linux::Mpv {

namespace {
// How much before the frame on screen has had its time the next core's frame is drawn: about what the
// drawing takes, so it reaches the screen on time.
constexpr std::chrono::milliseconds SwitchLead { 9 };

void* GetProcAddress(void*, const char* name)
{
    auto* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

int Render(mpv_render_context* context, GLuint fbo, QSize size, int flipY, int skip)
{
    mpv_opengl_fbo target { static_cast<int>(fbo), size.width(), size.height(), 0 };
    // Never wait for the frame's display time here: that would hold the scene graph's thread.
    int block = 0;
    mpv_render_param params[] = {
        { MPV_RENDER_PARAM_OPENGL_FBO, &target },
        { MPV_RENDER_PARAM_FLIP_Y, &flipY },
        { MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block },
        { MPV_RENDER_PARAM_SKIP_RENDERING, &skip },
        { MPV_RENDER_PARAM_INVALID, nullptr },
    };
    return mpv_render_context_render(context, params);
}
} // namespace

MpvRenderer::MpvRenderer(std::shared_ptr<MpvMediaPlayer> player, QQuickItem* item, QQuickItem* presenter)
    : player_(std::move(player))
    , item_(item)
    , presenter_(presenter)
    , cores_(player_->Cores())
{
}

MpvRenderer::~MpvRenderer()
{
    // Only reached without contexts (freed, or never made): a job or the item holds the renderer until then.
}

void MpvRenderer::Attach(QQuickWindow* window)
{
    if (window == window_)
        return;
    for (auto& connection : connections_)
        QObject::disconnect(connection);
    if (window_ && hasContexts_.load())
        ScheduleFree(window_);
    window_ = window;
    if (!window)
        return;
    // Direct connections: these run on the render thread. The window is the context object, so they end
    // with it; the renderer they reach is held by the item or by a pending job until then.
    std::weak_ptr<MpvRenderer> weak = shared_from_this();
    connections_[0] = QObject::connect(
        window, &QQuickWindow::beforeSynchronizing, window,
        [weak] {
            if (auto self = weak.lock())
                self->OnBeforeSynchronizing();
        },
        Qt::DirectConnection);
    connections_[1] = QObject::connect(
        window, &QQuickWindow::beforeRenderPassRecording, window,
        [weak, window] {
            if (auto self = weak.lock())
                self->OnBeforeRenderPassRecording(window);
        },
        Qt::DirectConnection);
    connections_[2] = QObject::connect(
        window, &QQuickWindow::sceneGraphInvalidated, window,
        [weak] {
            if (auto self = weak.lock())
                self->FreeContexts();
        },
        Qt::DirectConnection);
    window->update();
}

void MpvRenderer::Release()
{
    for (auto& connection : connections_)
        QObject::disconnect(connection);
    if (window_ && hasContexts_.load()) {
        // Keeps freeing the contexts also if the window goes before the job runs.
        std::weak_ptr<MpvRenderer> weak = shared_from_this();
        connections_[2] = QObject::connect(
            window_, &QQuickWindow::sceneGraphInvalidated, window_,
            [weak] {
                if (auto self = weak.lock())
                    self->FreeContexts();
            },
            Qt::DirectConnection);
        ScheduleFree(window_);
    }
    window_ = nullptr;
}

void MpvRenderer::ScheduleFree(QQuickWindow* window)
{
    window->scheduleRenderJob(QRunnable::create([self = shared_from_this()] { self->FreeContexts(); }),
        QQuickWindow::BeforeSynchronizingStage);
    window->update();
}

void MpvRenderer::OnBeforeSynchronizing()
{
    auto* item = item_.data();
    auto* presenter = presenter_.data();
    auto* window = presenter ? presenter->window() : nullptr;
    shows_ = item && window && item->isVisible() && presenter->isVisible() && presenter->width() > 0
        && presenter->height() > 0;
    if (!shows_)
        return;
    QSizeF size = window->size();
    target_ = (size * window->effectiveDevicePixelRatio()).toSize();
    QRectF place = presenter->mapRectToScene(presenter->boundingRect());
    // mpv always fills its whole target, so the picture is placed by margins: fractions of the window
    // outside the presenter.
    auto fraction = [](double part, double whole) { return std::clamp(whole > 0 ? part / whole : 0.0, 0.0, 1.0); };
    QRectF margins(fraction(place.left(), size.width()), fraction(place.top(), size.height()),
        fraction(size.width() - place.right(), size.width()), fraction(size.height() - place.bottom(), size.height()));
    if (margins != margins_) {
        margins_ = margins;
        for (auto& core : cores_) {
            if (core)
                core->SetMargins(margins.x(), margins.y(), margins.width(), margins.height());
        }
    }
}

void MpvRenderer::OnBeforeRenderPassRecording(QQuickWindow* window)
{
    if (failed_)
        return;
    if (!hasContexts_.load()) {
        CreateContexts(window);
        if (failed_)
            return;
    }
    auto* gl = QOpenGLContext::currentContext();
    if (!gl)
        return;
    window->beginExternalCommands();
    // mpv assumes GL's default state; Qt leaves its own, and the picture would come out black.
    QQuickOpenGLUtils::resetOpenGLState();
    std::array<std::uint64_t, 2> updates {};
    for (int i = 0; i < 2; ++i)
        updates[i] = mpv_render_context_update(contexts_[i]);
    int active = player_->ActiveCore();
    auto now = std::chrono::steady_clock::now();
    int pending = player_->PendingSwitch();
    bool fresh = active >= 0 && (updates[active] & MPV_RENDER_UPDATE_FRAME);
    if (fresh)
        lastFrameAt_[active] = now;
    if (pending >= 0 && pending != active) {
        // The next core takes over once the frame on screen has had its time: the last frame of an item
        // shows as long as any other, and the first frame of the next follows it on time.
        auto due = active < 0 ? now : lastFrameAt_[active] + cores_[active]->FrameInterval() - SwitchLead;
        if (!fresh && now >= due) {
            player_->CommitSwitch(pending);
            active = player_->ActiveCore();
            if (active >= 0)
                lastFrameAt_[active] = now;
        } else if (due != updateAt_) {
            // Nothing else may ask for a frame then: the old core has ended and the new one waits.
            updateAt_ = due;
            ScheduleUpdate(std::chrono::duration_cast<std::chrono::milliseconds>(due - now));
        }
    }
    if (active >= 0) {
        // Hidden, the frame is still taken, so the core keeps its pace.
        Render(contexts_[active], gl->defaultFramebufferObject(), target_, 1, shows_ ? 0 : 1);
    }
    for (int i = 0; i < 2; ++i) {
        if (i == active || !(updates[i] & MPV_RENDER_UPDATE_FRAME))
            continue;
        if (!offscreen_ || offscreen_->size() != target_)
            offscreen_ = std::make_unique<QOpenGLFramebufferObject>(target_.isEmpty() ? QSize(16, 16) : target_);
        Render(contexts_[i], offscreen_->handle(), offscreen_->size(), 0, 0);
    }
    QQuickOpenGLUtils::resetOpenGLState();
    window->endExternalCommands();
}

void MpvRenderer::CreateContexts(QQuickWindow* window)
{
    if (!cores_[0] || !QOpenGLContext::currentContext()
        || window->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL) {
        // The software scene graph (the offscreen platform) has nothing to draw mpv into; and once the
        // contexts were freed with the scene graph, the cores are gone.
        failed_ = true;
        return;
    }
    mpv_opengl_init_params init { &GetProcAddress, nullptr };
    const char* api = MPV_RENDER_API_TYPE_OPENGL;
    mpv_render_param params[] = {
        { MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(api) },
        { MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &init },
        { MPV_RENDER_PARAM_INVALID, nullptr },
    };
    for (int i = 0; i < 2; ++i) {
        if (mpv_render_context_create(&contexts_[i], cores_[i]->Handle(), params) < 0) {
            contexts_[i] = nullptr;
            failed_ = true;
            FreeContexts();
            return;
        }
        mpv_render_context_set_update_callback(contexts_[i], &MpvRenderer::OnMpvUpdate, this);
    }
    hasContexts_.store(true);
    player_->RendererReady();
}

void MpvRenderer::FreeContexts()
{
    std::lock_guard lock(freeMutex_);
    for (auto& context : contexts_) {
        if (!context)
            continue;
        mpv_render_context_set_update_callback(context, nullptr, nullptr);
        mpv_render_context_free(context);
        context = nullptr;
    }
    offscreen_.reset();
    hasContexts_.store(false);
    // Without contexts the cores may go.
    cores_ = {};
}

void MpvRenderer::ScheduleUpdate(std::chrono::milliseconds delay)
{
    std::weak_ptr<MpvRenderer> weak = weak_from_this();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak, delay] {
            QTimer::singleShot(delay, Qt::PreciseTimer, QCoreApplication::instance(), [weak] {
                auto renderer = weak.lock();
                if (renderer && renderer->window_)
                    renderer->window_->update();
            });
        },
        Qt::QueuedConnection);
}

void MpvRenderer::OnMpvUpdate(void* self)
{
    // On one of mpv's threads: only queue the repaint. The callback is cleared before the renderer can
    // go, so `self` is alive here; the queued part finds the renderer through a weak reference.
    std::weak_ptr<MpvRenderer> weak = static_cast<MpvRenderer*>(self)->weak_from_this();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak] {
            auto renderer = weak.lock();
            if (renderer && renderer->window_)
                renderer->window_->update();
        },
        Qt::QueuedConnection);
}

} // namespace Platform::Linux::Mpv
