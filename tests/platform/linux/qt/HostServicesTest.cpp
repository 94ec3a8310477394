/*
 * Tests the services that tie the program to its Linux desktop: work on the GUI thread,
 * command-line activations, the single-instance channel and the keeper that holds off the screen
 * saver. Results of posted work and D-Bus calls appear only while ProcessEventsUntil turns the
 * event loop, so those tests wait for a count before they compare. The keeper is tested against a
 * scripted xset, against nothing at all, and against a fake D-Bus service. Environment variables
 * and temporary folders have to be set up before the objects that depend on them.
 */
#include "platform/Exception.h"
#include "platform/Task.h"
#include "platform/linux/qt/CommandLineActivation.h"
#include "platform/linux/qt/InstanceChannel.h"
#include "platform/linux/qt/QtDisplayKeeper.h"
#include "platform/linux/qt/QtUiExecutor.h"
#include "platform/testing/TemporaryXdgFolders.h"
#include "tests/platform/linux/qt/QtTestEnvironment.h"
#include "tests/platform/linux/services/StandInPrograms.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <thread>

using namespace Platform;
using namespace Platform::Linux::Qt;
using namespace std::chrono_literals;

TEST(QtUiExecutor, RunsWorkInOrderOnTheGuiThreadAndHonoursCancel)
{
    Testing::QtTestEnvironment qt;
    QtUiExecutor executor;
    EXPECT_TRUE(executor.RunsOnCurrentThread());
    std::vector<std::string> trace;
    // Due time decides and not the order of posting: this is posted first with 30 ms and expected
    // last, after the 20 ms item from the thread.
    executor.PostAfter(30ms, [&] { trace.push_back("late"); });
    WorkId cancelled = executor.PostAfter(10ms, [&] { trace.push_back("cancelled"); });
    executor.Post([&] { trace.push_back("first"); });
    std::thread([&] {
        EXPECT_FALSE(executor.RunsOnCurrentThread());
        executor.Post([&] { trace.push_back(executor.RunsOnCurrentThread() ? "from thread, on gui" : "off gui"); });
        executor.PostAfter(20ms, [&] { trace.push_back("delayed from thread"); });
    }).join();
    // The event loop has not turned since the item was posted, so it cannot have run yet, even if
    // the thread took longer than 10 ms.
    executor.Cancel(cancelled);
    executor.Post([] { throw InvalidOperationException("reported, not fatal"); });
    std::string reported;
    SetUnhandledExceptionSink([&](std::exception_ptr error) { reported = ExceptionMessage(error); });
    // Six items were posted; one is cancelled and one throws, which leaves four entries. Waiting
    // for the fourth also shows that the exception did not stop the later work.
    EXPECT_TRUE(qt.ProcessEventsUntil([&] { return trace.size() == 4; }));
    EXPECT_EQ(trace, (std::vector<std::string> { "first", "from thread, on gui", "delayed from thread", "late" }));
    EXPECT_EQ(reported, "reported, not fatal");
    // The sink refers to a local variable, so it is taken out before that variable goes.
    SetUnhandledExceptionSink({});
}

TEST(CommandLineActivation, TurnsArgumentsIntoActivations)
{
    using Platform::UI::ActivationKind;
    using Platform::UI::ProtocolActivatedEventArgs;
    EXPECT_EQ(CommandLineActivation::Parse({})->Kind(), ActivationKind::Launch);
    auto protocol = CommandLineActivation::Parse({ "LUMALOOP:QuilSettings" });
    ASSERT_EQ(protocol->Kind(), ActivationKind::Protocol);
    const auto& uri = static_cast<const ProtocolActivatedEventArgs&>(*protocol).Uri().AbsoluteUri();
    // The scheme is lowered while the rest keeps its case, so "LUMALOOP:QuilSettings" changes only
    // before the colon.
    EXPECT_EQ(uri, "lumaloop:QuilSettings");
    // Three ways to fail: text that is no URI, a path without a scheme, and more than one
    // argument.
    for (std::vector<std::string> bad : { std::vector<std::string> { "not a uri" }, { "/tmp/file" }, { "a:b", "c:d" } })
        EXPECT_THROW(CommandLineActivation::Parse(bad), ArgumentException) << bad[0];

    // The hand-over line carries the same activation.
    auto decoded = CommandLineActivation::Decode(CommandLineActivation::Encode(*protocol));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(static_cast<const ProtocolActivatedEventArgs&>(*decoded).Uri().AbsoluteUri(), uri);
    EXPECT_EQ(CommandLineActivation::Decode("launch")->Kind(), ActivationKind::Launch);
    // Decode answers a bad line with null where Parse throws. Here the URI is missing after the
    // keyword; the next line starts with a keyword other than "launch" or "protocol".
    EXPECT_FALSE(CommandLineActivation::Decode("protocol "));
    EXPECT_FALSE(CommandLineActivation::Decode("format c:"));
}

TEST(InstanceChannel, OneInstanceListensAndALaterOneHandsOver)
{
    // Declared ahead of the channels, so the folders are in place when the channels are made and
    // outlast them.
    Testing::TemporaryXdgFolders folders;
    InstanceChannel first;
    ASSERT_TRUE(first.BecomePrimary());
    InstanceChannel second;
    EXPECT_FALSE(second.BecomePrimary());
    // HandOver waits for a confirmation, so the first instance has to receive on another thread;
    // on this one the two would wait for each other. The poll gives the connection up to 5 s to
    // arrive before Receive starts its own 1 s.
    auto received = std::async(std::launch::async, [&] {
        pollfd entry { first.ListeningDescriptor(), POLLIN, 0 };
        ::poll(&entry, 1, 5000);
        return first.Receive(1s);
    });
    EXPECT_TRUE(second.HandOver("protocol lumaloop:x", 5s));
    EXPECT_EQ(received.get(), std::optional<std::string>("protocol lumaloop:x"));

    struct stat info { };
    ASSERT_EQ(::stat((first.Folder() + "/instance.socket").c_str(), &info), 0);
    // The mask drops the file type bits. The socket may be read and written by its owner only, and
    // the folder below may be entered by its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(first.Folder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(InstanceChannel, TheLockGoesWithTheInstance)
{
    Testing::TemporaryXdgFolders folders;
    {
        // The inner scope ends this instance, and its destructor has to give up the lock before
        // the next one asks.
        InstanceChannel first;
        ASSERT_TRUE(first.BecomePrimary());
    }
    InstanceChannel next;
    EXPECT_TRUE(next.BecomePrimary());
    // A running instance that does not confirm has not taken the activation.
    InstanceChannel late;
    EXPECT_FALSE(late.BecomePrimary());
    // The primary holds the lock but nobody calls Receive on it, so the 200 ms run out and the
    // result is false.
    EXPECT_FALSE(late.HandOver("launch", 200ms));
}

namespace {

// No desktop session: a bus address that leads nowhere (an absent one would let D-Bus start a bus).
void NoSessionBus()
{
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
}

// A stand-in xset that records its calls and reports a screen saver of 600 s with DPMS on.
struct XSetStandIn {
    // Must stay ahead of programs, whose initialiser uses the root of these folders.
    Testing::TemporaryXdgFolders folders;
    Linux::Testing::StandInPrograms programs { folders.Root() + "/bin" };
    XSetStandIn()
    {
        // Each call appends its arguments to the log; only "q" also prints settings. The keeper
        // has to find timeout 600, cycle 600 and DPMS enabled in that text to restore with "s 600
        // 600 +dpms".
        programs.Add("xset", R"(echo "$@" >> "$LOG"
if [ "$1" = q ]; then
  printf 'Screen Saver:\n  prefer blanking:  yes    allow exposures:  yes\n  timeout:  600    cycle:  600\nDPMS (Energy Star):\n  Standby: 600    Suspend: 600    Off: 600\n  DPMS is Enabled\n'
fi)");
        ::setenv("DISPLAY", ":77", 1);
    }
};

} // namespace

TEST(QtDisplayKeeper, OnABareXServerSuspendsAndRestoresTheScreenSaver)
{
    NoSessionBus();
    Testing::QtTestEnvironment qt;
    XSetStandIn xset;
    {
        QtDisplayKeeper keeper;
        keeper.Acquire();
        // Requests are counted: the second Acquire runs no command, the first Release leaves the
        // saver off, and only the second Release restores it.
        keeper.Acquire();
        EXPECT_EQ(xset.programs.Log("xset"), "q\ns off -dpms\n");
        keeper.Release();
        EXPECT_EQ(xset.programs.Log("xset"), "q\ns off -dpms\n");
        keeper.Release();
        EXPECT_EQ(xset.programs.Log("xset"), "q\ns off -dpms\ns 600 600 +dpms\n");
        keeper.Acquire();
    }
    // Whatever is still held is given back when the keeper goes.
    EXPECT_EQ(xset.programs.Log("xset"), "q\ns off -dpms\ns 600 600 +dpms\nq\ns off -dpms\ns 600 600 +dpms\n");
}

TEST(QtDisplayKeeper, WithNothingToAskReportsOnceAndGoesOn)
{
    NoSessionBus();
    Testing::QtTestEnvironment qt;
    ::unsetenv("DISPLAY");
    int reports = 0;
    SetUnhandledExceptionSink([&](std::exception_ptr) { ++reports; });
    QtDisplayKeeper keeper;
    // Each round goes from nothing held to held and back, so the keeper has three occasions to
    // report, yet only one report is expected.
    for (int i = 0; i < 3; ++i) {
        keeper.Acquire();
        keeper.Release();
    }
    EXPECT_EQ(reports, 1);
    SetUnhandledExceptionSink({});
}

namespace {

// The session's screen saver, as a desktop provides it. Other tests share the session bus, so it records
// only the calls of the keeper under test (those from this process's own connection).
class FakeScreenSaver final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    std::vector<std::string> calls;
public slots:
    // Exported slots are called over D-Bus by their names, so the name and parameters must match
    // what the keeper calls. The fixed cookie 7 shows up again as "UnInhibit 7", which proves that
    // the keeper returns the one it was given.
    uint Inhibit(const QString& application, const QString&)
    {
        Record("Inhibit " + application.toStdString());
        return 7;
    }
    void UnInhibit(uint cookie) { Record("UnInhibit " + std::to_string(cookie)); }

private:
    void Record(std::string call)
    {
        // message() is the D-Bus call being served, so Record works only from within a slot. Its
        // service() is the caller's unique bus name.
        if (message().service() == QDBusConnection::sessionBus().baseService())
            calls.push_back(std::move(call));
    }
};

} // namespace

TEST(QtDisplayKeeper, InADesktopSessionInhibitsTheScreenSaverOverDBus)
{
    Testing::QtTestEnvironment qt;
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus (run under dbus-run-session)";
    // The service lives on a connection of its own, as another process's would.
    auto service = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "screensaver");
    FakeScreenSaver screenSaver;
    // The object is registered before the name, so a caller that finds the name also finds the
    // object.
    ASSERT_TRUE(service.registerObject("/org/freedesktop/ScreenSaver", &screenSaver, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService("org.freedesktop.ScreenSaver"));
    {
        QtDisplayKeeper keeper;
        keeper.Acquire();
        // A release before the cookie arrives is carried out when it does.
        keeper.Release();
        // Two calls must arrive although Acquire and Release ran back to back: UnInhibit needs the
        // cookie, which comes only with the reply to Inhibit.
        EXPECT_TRUE(qt.ProcessEventsUntil([&] { return screenSaver.calls.size() == 2; }));
        keeper.Acquire();
        EXPECT_TRUE(qt.ProcessEventsUntil([&] { return screenSaver.calls.size() == 3; }));
        keeper.Release();
        EXPECT_TRUE(qt.ProcessEventsUntil([&] { return screenSaver.calls.size() == 4; }));
    }
    // Everything was released before the keeper went, so its end is expected to add no fifth call.
    EXPECT_EQ(screenSaver.calls,
        (std::vector<std::string> { "Inhibit lumaloop", "UnInhibit 7", "Inhibit lumaloop", "UnInhibit 7" }));
    service.unregisterService("org.freedesktop.ScreenSaver");
    QDBusConnection::disconnectFromBus("screensaver");
}

#include "HostServicesTest.moc"
