/*
 * Carries the app process from its command line to its exit code. Application::Start claims the
 * single instance or hands the activation to the running one; the process that stays builds the Qt
 * application, the engine and the host, then calls Open and Run. New window content and frame
 * navigation both lead to Present, which swaps the page item shown, while the window's visibility
 * drives the foreground and background events. Later activations and termination signals reach the
 * event loop through socket notifiers, so they are handled on the GUI thread. Close suspends the
 * app before its pages and application object go.
 */
#include "platform/linux/qt/QtApplicationHost.h"

#include "platform/Exception.h"
#include "platform/Runtime.h"
#include "platform/Task.h"
#include "platform/linux/qt/CommandLineActivation.h"
#include "platform/linux/qt/Guarded.h"
#include "platform/linux/qt/QtMarkup.h"
#include "platform/linux/qt/QtUiExecutor.h"
#include "platform/linux/qt/controls/QtFilePickerHost.h"
#include "platform/linux/qt/dialogs/QtDialogPresenter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcHost, "lumaloop.host", QtInfoMsg)

namespace Platform::Linux::Qt {

using namespace Platform::UI;

namespace {

// Bounds a single hand-over as well as the retry loop, so an attempt begun just before 5 s can
// stretch the total to about 10 s.
constexpr auto handOverTimeout = std::chrono::seconds(5);
constexpr auto suspendTimeout = std::chrono::seconds(5);

// SIGTERM and SIGINT end the app the ordinary way (background, suspension, log drained): the handler
// only writes a byte that the event loop reads.
int g_signalPipe[2] = { -1, -1 };

// A signal handler may call only async-signal-safe functions; write() is one, Qt's functions are
// not.
void OnSignal(int)
{
    char byte = 1;
    [[maybe_unused]] auto written = ::write(g_signalPipe[1], &byte, 1);
}

// 0: this process is the running instance; otherwise the exit code of a process that handed over or
// could not.
int ClaimOrHandOver(InstanceChannel& channel, const IActivatedEventArgs& activation)
{
    auto deadline = std::chrono::steady_clock::now() + handOverTimeout;
    std::string message = CommandLineActivation::Encode(activation);
    for (;;) {
        // Claiming is tried again in each round, so when the old instance ends meanwhile, this
        // process takes its place instead of giving up.
        if (channel.BecomePrimary())
            return 0;
        // Negative marks a successful hand-over, which Start turns into exit code 0.
        if (channel.HandOver(message, handOverTimeout))
            return -1;
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "lumaloop: the running instance does not answer\n");
            return 1;
        }
        // The running instance holds the lock but is not listening yet, or is just ending.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace

QtApplicationHost::QtApplicationHost(QQmlEngine& engine, InstanceChannel& channel)
    : engine_(engine)
    , channel_(channel)
    , loader_(engine)
{
}

QtApplicationHost::~QtApplicationHost()
{
    // The frame is shared and may outlive the host, and its handler captures this.
    if (watchedFrame_)
        watchedFrame_->Navigated -= navigatedToken_;
    // The window was created without a parent, so it is deleted here. Its QML context is a child
    // of the host and goes afterwards, in QObject's destructor.
    delete quickWindow_;
}

void QtApplicationHost::LoadComponent(FrameworkElement& component, const std::string& uri)
{
    loader_.Load(component, uri);
}

void QtApplicationHost::Exit()
{
    // Queued, so the caller's code finishes first, and a request made before Run starts the loop
    // is still carried out by it.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, ::Qt::QueuedConnection);
}

bool QtApplicationHost::BackButtonVisible() const noexcept
{
    return navigation_.AppViewBackButtonVisibility() == AppViewBackButtonVisibility::Visible;
}

void QtApplicationHost::requestBack()
{
    RequestBack();
}

bool QtApplicationHost::RequestBack() noexcept
{
    // Stays false when a handler throws, and the key or button press then continues to the window.
    bool handled = false;
    Guarded([&] { handled = navigation_.RequestBack(); });
    return handled;
}

bool QtApplicationHost::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Without the keypad flag, Alt+Left on the numeric keypad matches too. The comparison is
        // exact, so Ctrl+Alt+Left does not.
        auto modifiers = key->modifiers() & ~::Qt::KeypadModifier;
        if (key->key() == ::Qt::Key_Back || (key->key() == ::Qt::Key_Left && modifiers == ::Qt::AltModifier))
            return RequestBack();
    } else if (event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(event)->button() == ::Qt::BackButton)
            return RequestBack();
    }
    return QObject::eventFilter(watched, event);
}

void QtApplicationHost::CreateWindow()
{
    auto* context = new QQmlContext(engine_.rootContext(), this);
    // Set before the component is created, so that bindings in the window's QML can resolve "host"
    // from the start.
    context->setContextProperty("host", this);
    QQmlComponent component(&engine_, QUrl(QStringLiteral("qrc:/Platform/HostWindow.qml")));
    // The cast gives null both when creation failed and when the root is not a window.
    quickWindow_ = qobject_cast<QQuickWindow*>(component.create(context));
    if (!quickWindow_)
        throw Platform::Exception("Cannot create the window: " + component.errorString().toStdString());
    content_ = quickWindow_->findChild<QQuickItem*>(QStringLiteral("content"));
    quickWindow_->installEventFilter(this);
    connect(quickWindow_, &QWindow::visibilityChanged, this, [this](QWindow::Visibility visibility) {
        SetForeground(visibility != QWindow::Hidden && visibility != QWindow::Minimized);
    });
    auto resize = [this] {
        // shown_ is a QPointer, so a page item deleted in the meantime reads as null here.
        if (shown_)
            shown_->setSize(content_->size());
    };
    connect(content_, &QQuickItem::widthChanged, this, resize);
    connect(content_, &QQuickItem::heightChanged, this, resize);
}

// The window shows the page of the frame that is its content, whenever that frame navigates.
void QtApplicationHost::WatchContent()
{
    // Setting the same frame again must not subscribe a second time.
    if (window_.Content() == watchedFrame_)
        return;
    // The token belongs to the old frame, so it is used before both members are overwritten.
    if (watchedFrame_)
        watchedFrame_->Navigated -= navigatedToken_;
    watchedFrame_ = window_.Content();
    if (watchedFrame_)
        navigatedToken_ = watchedFrame_->Navigated += [this](Frame&, const NavigationEventArgs&) { Present(); };
    Present();
}

void QtApplicationHost::Present()
{
    // No frame, no page, or markup that is not a QtMarkup all end in a null item: the old page is
    // taken out and the window stays empty.
    auto page = watchedFrame_ ? watchedFrame_->Content() : nullptr;
    auto* markup = page ? dynamic_cast<QtMarkup*>(page->Markup()) : nullptr;
    QQuickItem* item = markup ? markup->Root() : nullptr;
    // Removes the old page from the scene without deleting it.
    if (shown_ && shown_ != item)
        shown_->setParentItem(nullptr);
    shown_ = item;
    if (!item)
        return;
    item->setParentItem(content_);
    // The resize handler reacts only to later changes, so the current size is applied here.
    item->setSize(content_->size());
    // Copied now, because the log line is written after the next frame, when the watched frame may
    // have moved on.
    QString name = QString::fromStdString(watchedFrame_->SourcePageType()->FullName());
    connect(
        quickWindow_, &QQuickWindow::frameSwapped, this, [name] { qCInfo(lcHost, "Page shown: %s", qPrintable(name)); },
        ::Qt::SingleShotConnection);
    // Requests a repaint, so that frameSwapped comes even if nothing else in the scene changed.
    quickWindow_->update();
}

void QtApplicationHost::SetForeground(bool foreground)
{
    // Going from windowed to full screen, for example, is foreground both times and raises no
    // event.
    if (foreground == foreground_)
        return;
    // Updated before the event is raised, so a nested call with the same state returns at once.
    foreground_ = foreground;
    Guarded([this, foreground] {
        if (foreground)
            application_->LeavingBackground(*application_, {});
        else
            application_->EnteredBackground(*application_, {});
    });
}

// Activations are the end of the platform's call chain: what escapes the app's handlers is reported, and
// the app goes on.
void QtApplicationHost::Deliver(const IActivatedEventArgs& args)
{
    Guarded([&] { DeliverActivation(*application_, args); });
}

void QtApplicationHost::ReceiveActivation()
{
    // This blocks the GUI thread, hence the short limit.
    auto line = channel_.Receive(std::chrono::seconds(1));
    if (!line)
        return;
    if (auto args = CommandLineActivation::Decode(*line))
        Deliver(*args);
}

void QtApplicationHost::Suspend()
{
    // On Exit or a signal the window may still be visible; this makes EnteredBackground come
    // before Suspending in that case too.
    SetForeground(false);
    SuspendingOperation operation;
    Guarded([&] { application_->Suspending(*application_, SuspendingEventArgs { operation }); });
    QElapsedTimer waited;
    waited.start();
    // The loop keeps processing events because the work behind a deferral may need the GUI thread
    // to complete. After 5000 ms the app goes on closing even with deferrals pending.
    while (operation.HasPendingDeferrals() && waited.elapsed() < std::chrono::milliseconds(suspendTimeout).count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void QtApplicationHost::Open(std::shared_ptr<const IActivatedEventArgs> first, ApplicationInitializationCallback create)
{
    CreateWindow();
    window_.ContentChanged += [this](Platform::UI::Window&) { WatchContent(); };
    window_.Activated += [this](Platform::UI::Window&) {
        quickWindow_->showFullScreen();
        quickWindow_->requestActivate();
    };
    navigation_.AppViewBackButtonVisibilityChanged +=
        [this](SystemNavigationManager&) { emit backButtonVisibleChanged(); };

    // The descriptor is valid because Start gets here only after BecomePrimary succeeded.
    activations_ = new QSocketNotifier(channel_.ListeningDescriptor(), QSocketNotifier::Read, this);
    connect(activations_, &QSocketNotifier::activated, this, [this] { ReceiveActivation(); });
    // The socket pair and its notifier exist before the handlers are installed, so OnSignal has a
    // descriptor to write to. If the pair cannot be made, both signals keep their previous
    // handling.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) == 0) {
        signals_ = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
        connect(signals_, &QSocketNotifier::activated, this, [this] {
            char byte;
            [[maybe_unused]] auto read = ::read(g_signalPipe[0], &byte, 1);
            Exit();
        });
        struct sigaction action { };
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        // Lets restartable system calls resume after the signal instead of failing with EINTR.
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, nullptr);
        ::sigaction(SIGINT, &action, nullptr);
    }

    // Installed before create runs, so the application's own construction can already use the
    // host.
    Host::Install(this);
    application_ = create({});
    // Delivered from the event loop rather than from inside Open; the captured shared_ptr keeps
    // the arguments alive until then.
    Runtime::Ui().Post([this, first] { Deliver(*first); });
}

int QtApplicationHost::Run()
{
    int code = QGuiApplication::exec();
    Close();
    return code;
}

void QtApplicationHost::Close()
{
    // True on a second call, and also when create never produced an application.
    if (!application_)
        return;
    Suspend();
    // Pages and their QML go while the engine still runs; the app object last.
    window_.Content(nullptr);
    application_.reset();
    // Comes last, so that pages and the application object can still reach the host while they are
    // destroyed.
    Host::Install(nullptr);
}

} // namespace Platform::Linux::Qt

namespace Platform::UI {

int Application::Start(int argc, char** argv, ApplicationInitializationCallback callback)
{
    using namespace Platform::Linux::Qt;
    std::unique_ptr<IActivatedEventArgs> activation;
    try {
        // Skips the program name: argc 2 gives the one argument argv[1], while argc 0 gives an
        // empty range instead of stepping past the end.
        activation = CommandLineActivation::Parse({ argv + std::min(argc, 1), argv + argc });
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lumaloop: %s\nUsage: lumaloop [URI]\n", error.what());
        return 2;
    }
    // Declared ahead of the Qt objects so that it is destroyed after them: the host keeps a
    // reference to it, and the lock stays held until the host is gone.
    std::optional<InstanceChannel> channel;
    try {
        channel.emplace();
        // Settled before QGuiApplication exists, so a process that only hands over never connects
        // to the display.
        if (int code = ClaimOrHandOver(*channel, *activation); code != 0)
            return code < 0 ? 0 : code;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lumaloop: %s\n", error.what());
        return 1;
    }

    // libmpv renders through OpenGL, which the scene graph must use from the first window on; mpv also
    // needs the C numeric locale, which QGuiApplication replaces with the environment's.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    // The command line is the activation; Qt gets none of it.
    static int qtArgc = 1;
    // QGuiApplication keeps a reference to the count, which therefore has to outlive it.
    QGuiApplication application(qtArgc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QGuiApplication::setApplicationName(QStringLiteral("lumaloop"));
    QGuiApplication::setDesktopFileName(QStringLiteral("lumaloop"));

    // Never deleted: pool threads may still post to the UI executor while the process ends.
    auto* ui = new QtUiExecutor;
    // Needed before Open, which posts the first activation through Runtime::Ui().
    Runtime::Install({ ui, nullptr, nullptr, nullptr });
    QQmlEngine engine;
    QtApplicationHost host(engine, *channel);
    // The window is looked up on demand because it does not exist until Open creates it.
    QtDialogPresenter dialogs(engine, [&host] { return host.QuickWindow(); });
    Controls::QtFilePickerHost pickers(engine, [&host] { return host.QuickWindow(); });
    try {
        host.Open(std::move(activation), std::move(callback));
        return host.Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lumaloop: %s\n", error.what());
        return 1;
    }
}

} // namespace Platform::UI
