/*
 * Runs Qt for tests and turns its unexpected warnings into test failures. The constructor resets
 * the counters and installs the handler; the destructor puts the former handler back. The state
 * sits in globals because Qt takes a plain function as handler, so the lifetimes of two
 * environments must not overlap.
 */
#include "tests/platform/linux/qt/QtTestEnvironment.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>

namespace Platform::Testing {

namespace {
std::atomic<bool> g_expectWarnings { false };
std::atomic<int> g_warnings { 0 };
QtMessageHandler g_previous = nullptr;

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        ++g_warnings;
        if (!g_expectWarnings)
            ADD_FAILURE() << "Qt warning: " << message.toStdString();
    }
    if (g_previous)
        g_previous(type, context, message);
}
} // namespace

QtTestEnvironment::QtTestEnvironment()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!QCoreApplication::instance()) {
        // QGuiApplication keeps referring to argc and argv, so they must be static. The
        // application is not deleted here and serves later environments too.
        static int argc = 1;
        static char name[] = "lumaloop-test";
        static char* argv[] = { name, nullptr };
        new QGuiApplication(argc, argv);
    }
    g_expectWarnings = false;
    g_warnings = 0;
    g_previous = qInstallMessageHandler(Handle);
}

QtTestEnvironment::~QtTestEnvironment()
{
    // Runs while the handler is still installed, so warnings from late deletes count as well.
    ProcessEvents();
    qInstallMessageHandler(g_previous);
}

void QtTestEnvironment::ExpectWarnings()
{
    g_expectWarnings = true;
}

int QtTestEnvironment::Warnings() const
{
    return g_warnings;
}

void QtTestEnvironment::ProcessEvents()
{
    // Outside an event loop processEvents leaves deferred deletes waiting, so they are flushed
    // first and again for those the events caused.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QtTestEnvironment::ProcessEventsFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace Platform::Testing
