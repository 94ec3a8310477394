#pragma once

#include "platform/ui/controls/FilePickerHost.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

class QQmlEngine;
class QQuickWindow;

namespace Platform::Linux::Qt::Controls {

// The file pickers as Qt Quick file dialogs in the kiosk window, starting in the user's XDG Videos or
// Downloads folder (the home folder when it is missing). Installed for its lifetime. GUI thread only; the
// picks complete there.
class QtFilePickerHost final : public QObject, public Platform::Storage::Pickers::FilePickerHost {
    Q_OBJECT
public:
    // `window` gives the window to show in at the time a picker opens.
    QtFilePickerHost(QQmlEngine& engine, std::function<QQuickWindow*()> window);
    ~QtFilePickerHost() override;

    // The picker on screen, for tests; null when none is.
    QObject* Dialog() const noexcept { return dialog_.data(); }
    static QUrl StartFolder(Platform::Storage::Pickers::PickerLocationId location);

    Task<std::vector<Platform::Storage::StorageFilePtr>> PickOpen(
        Platform::Storage::Pickers::FileOpenPickerOptions options,
        Platform::Storage::Pickers::PickerSelection selection) override;
    Task<Platform::Storage::StorageFilePtr> PickSave(
        Platform::Storage::Pickers::FileSavePickerOptions options) override;

private slots:
    void OnAccepted();
    void OnRejected();

private:
    void Finish(std::vector<std::string> paths);
    // Opens a file dialog; `done` gets the chosen local paths (none: cancelled) once it closes.
    void Open(int fileMode, const QStringList& nameFilters, const QUrl& folder, const QString& defaultSuffix,
        std::function<void(std::vector<std::string>)> done);

    QQmlEngine& engine_;
    std::function<QQuickWindow*()> window_;
    QPointer<QObject> dialog_;
    std::function<void(std::vector<std::string>)> done_;
};

} // namespace Platform::Linux::Qt::Controls
