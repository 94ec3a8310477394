/*
 * Holds the display on while at least one acquisition is outstanding, acting only when the count
 * leaves or returns to zero. The first acquisition picks a backend, and later calls go to that
 * one. The screen saver path is asynchronous and reconciles a late reply with what is wanted by
 * then; the xset path waits for its processes and remembers the earlier settings for the restore.
 */
#include "platform/linux/qt/QtDisplayKeeper.h"

#include "platform/Exception.h"
#include "platform/Task.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace Platform::Linux::Qt {

namespace {
const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");

QDBusMessage ScreenSaverCall(const QString& method)
{
    // The service uses the same name for its interface, so it is passed twice.
    return QDBusMessage::createMethodCall(service, path, service, method);
}
} // namespace

QtDisplayKeeper::~QtDisplayKeeper()
{
    if (count_ > 0 || cookie_ || suspended_)
        Uninhibit();
}

void QtDisplayKeeper::Acquire()
{
    // Acquire, Acquire, Release leaves the count at 1 and the display still held.
    if (count_++ == 0)
        Inhibit();
}

void QtDisplayKeeper::Release()
{
    // A Release without a matching Acquire is ignored, so the count cannot go negative.
    if (count_ > 0 && --count_ == 0)
        Uninhibit();
}

void QtDisplayKeeper::ReportOnce(const std::string& message)
{
    if (reported_)
        return;
    // One flag serves all causes: after a first failure, a different one later is not reported
    // either.
    reported_ = true;
    Platform::ReportUnhandledException(std::make_exception_ptr(Platform::Exception(message)));
}

void QtDisplayKeeper::Choose()
{
    auto bus = QDBusConnection::sessionBus();
    // Only a service that already has an owner on the bus counts.
    if (bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(service).value()) {
        backend_ = Backend::ScreenSaver;
        return;
    }
    xset_ = QStandardPaths::findExecutable(QStringLiteral("xset"));
    // xset needs an X display to talk to, so finding the program alone is not enough.
    if (!qEnvironmentVariableIsEmpty("DISPLAY") && !xset_.isEmpty()) {
        backend_ = Backend::XSet;
        return;
    }
    backend_ = Backend::None;
    ReportOnce("The display cannot be kept on: no screen saver service on the session bus and no X server "
               "with xset");
}

void QtDisplayKeeper::Inhibit()
{
    if (backend_ == Backend::Undecided)
        Choose();
    if (backend_ == Backend::ScreenSaver)
        InhibitScreenSaver();
    else if (backend_ == Backend::XSet)
        SuspendXScreenSaver();
}

void QtDisplayKeeper::Uninhibit()
{
    if (backend_ == Backend::ScreenSaver)
        UninhibitScreenSaver();
    else if (backend_ == Backend::XSet)
        RestoreXScreenSaver();
}

// A release that comes while the inhibition is still on its way is carried out when the cookie arrives.
void QtDisplayKeeper::InhibitScreenSaver()
{
    // With a request in flight, only the wish is recorded. Acquire, Release, Acquire before the
    // reply thus sends one Inhibit and keeps its cookie.
    wanted_ = true;
    if (cookie_ || pending_)
        return;
    pending_ = true;
    auto call = ScreenSaverCall(QStringLiteral("Inhibit"));
    call << QStringLiteral("lumaloop") << QStringLiteral("Playing videos");
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        // Cleared before the error check, so that a later acquisition can ask again after a
        // refusal.
        pending_ = false;
        QDBusPendingReply<unsigned> reply = *finished;
        if (reply.isError()) {
            ReportOnce("The screen saver refused to keep the display on: " + reply.error().message().toStdString());
            return;
        }
        cookie_ = reply.value();
        // The last release came before the cookie did, so the inhibition is given back now.
        if (!wanted_)
            UninhibitScreenSaver();
    });
}

void QtDisplayKeeper::UninhibitScreenSaver()
{
    // Recorded even without a cookie, because the pending reply checks it.
    wanted_ = false;
    if (!cookie_)
        return;
    auto call = ScreenSaverCall(QStringLiteral("UnInhibit"));
    call << *cookie_;
    // Forgotten as soon as it is used, so one cookie is not given back twice.
    cookie_.reset();
    QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
}

bool QtDisplayKeeper::RunXSet(const QStringList& arguments, QString* output)
{
    QProcess process;
    process.start(xset_, arguments);
    // waitForFinished also returns false when xset could not be started. The wait is limited to 3
    // s, and kill ends a process that is still running.
    if (!process.waitForFinished(3000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        ReportOnce("xset " + arguments.join(' ').toStdString() + " failed");
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return true;
}

void QtDisplayKeeper::SuspendXScreenSaver()
{
    QString state;
    // If the current settings cannot be read, nothing is changed, as there would be nothing to
    // restore.
    if (!RunXSet({ QStringLiteral("q") }, &state))
        return;
    auto saver = QRegularExpression(QStringLiteral("timeout:\\s*(\\d+)\\s+cycle:\\s*(\\d+)")).match(state);
    // "timeout:  300    cycle:  60" gives "300" and "60"; output that does not match falls back to
    // 600 for both.
    timeout_ = saver.hasMatch() ? saver.captured(1) : QStringLiteral("600");
    cycle_ = saver.hasMatch() ? saver.captured(2) : QStringLiteral("600");
    auto dpms = QRegularExpression(QStringLiteral("DPMS is (Enabled|Disabled)")).match(state);
    // Empty when xset reports no DPMS state; DPMS is then left alone here and on restore.
    dpmsEnabled_ = dpms.hasMatch() ? std::optional<bool>(dpms.captured(1) == QStringLiteral("Enabled")) : std::nullopt;
    QStringList off { QStringLiteral("s"), QStringLiteral("off") };
    if (dpmsEnabled_)
        off << QStringLiteral("-dpms");
    // Set only when xset succeeded, which is what allows the restore to run.
    suspended_ = RunXSet(off);
}

void QtDisplayKeeper::RestoreXScreenSaver()
{
    if (!suspended_)
        return;
    suspended_ = false;
    // Saved values of 300 and 60 with DPMS enabled give "xset s 300 60 +dpms".
    QStringList restore { QStringLiteral("s"), timeout_, cycle_ };
    if (dpmsEnabled_)
        restore << (*dpmsEnabled_ ? QStringLiteral("+dpms") : QStringLiteral("-dpms"));
    RunXSet(restore);
}

} // namespace Platform::Linux::Qt
