#pragma once

#include "platform/ui/DisplayKeeper.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace Platform::Linux::Qt {

// Keeps the display on while acquired. In a desktop session it asks the session's screen saver
// (org.freedesktop.ScreenSaver Inhibit/UnInhibit on the session bus; the calls are asynchronous, so a
// slow bus never stalls the UI). On a bare X server (kiosks often run one) it turns the X screen saver and
// DPMS off with xset, run without a shell, and restores the settings it found on release. With neither it
// reports once, through the unhandled-exception sink, and does nothing. The choice is made at the first
// acquisition. GUI thread only.
class QtDisplayKeeper final : public QObject, public Platform::UI::DisplayKeeper {
    Q_OBJECT
public:
    QtDisplayKeeper() = default;
    // Gives back what it still holds.
    ~QtDisplayKeeper() override;

    void Acquire() override;
    void Release() override;

private:
    enum class Backend { Undecided, ScreenSaver, XSet, None };

    void Choose();
    void Inhibit();
    void Uninhibit();
    void InhibitScreenSaver();
    void UninhibitScreenSaver();
    void SuspendXScreenSaver();
    void RestoreXScreenSaver();
    bool RunXSet(const QStringList& arguments, QString* output = nullptr);
    void ReportOnce(const std::string& message);

    Backend backend_ = Backend::Undecided;
    int count_ = 0;
    bool reported_ = false;
    // Screen saver service: whether the display should be held, the cookie of the granted inhibition,
    // and whether a request is on its way.
    bool wanted_ = false;
    std::optional<unsigned> cookie_;
    bool pending_ = false;
    // X server: the settings found before suspending them.
    QString xset_;
    bool suspended_ = false;
    QString timeout_;
    QString cycle_;
    std::optional<bool> dpmsEnabled_;
};

} // namespace Platform::Linux::Qt
