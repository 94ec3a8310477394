/*
 * Turns a request to pick files into a QML FileDialog and a task that completes when the dialog
 * ends. PickOpen and PickSave prepare filters, a start folder and a callback that fills their
 * task, then hand them to Open. The dialog's accepted and rejected signals lead to Finish, which
 * drops the dialog and calls the callback with the chosen paths. One dialog and one callback are
 * held at a time, so picks cannot overlap.
 */
#include "platform/linux/qt/controls/QtFilePickerHost.h"

#include "platform/Exception.h"
#include "platform/linux/qt/Guarded.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStandardPaths>

namespace Platform::Linux::Qt::Controls {

using Platform::Storage::StorageFile;
using Platform::Storage::StorageFilePtr;
using namespace Platform::Storage::Pickers;

namespace {

// QtQuick.Dialogs' FileDialog modes.
constexpr int OpenFile = 0;
constexpr int OpenFiles = 1;
constexpr int SaveFile = 2;

// Builds one filter entry: the caption Files with .mp4 and .mov gives "Files (*.mp4 *.mov)". The
// extensions must bring their own dot, since only the star is added.
QString Filter(const QString& caption, const std::vector<std::string>& extensions)
{
    QStringList patterns;
    for (const auto& extension : extensions)
        patterns << "*" + QString::fromStdString(extension);
    return caption + " (" + patterns.join(' ') + ")";
}

} // namespace

QtFilePickerHost::QtFilePickerHost(QQmlEngine& engine, std::function<QQuickWindow*()> window)
    : engine_(engine)
    , window_(std::move(window))
{
    Install(this);
}

QtFilePickerHost::~QtFilePickerHost()
{
    Install(nullptr);
}

QUrl QtFilePickerHost::StartFolder(PickerLocationId location)
{
    // Any location other than Downloads starts in the videos folder.
    auto kind
        = location == PickerLocationId::Downloads ? QStandardPaths::DownloadLocation : QStandardPaths::MoviesLocation;
    QString folder = QStandardPaths::writableLocation(kind);
    // writableLocation may name a folder that has not been created, so a non-empty path is not
    // enough.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(folder);
}

Task<std::vector<StorageFilePtr>> QtFilePickerHost::PickOpen(FileOpenPickerOptions options, PickerSelection selection)
{
    TaskCompletionSource<std::vector<StorageFilePtr>> pick;
    QStringList filters;
    // An empty list adds no filter, where Filter would build the entry "Files ()" with no pattern
    // in it.
    if (!options.FileTypeFilter.empty())
        filters << Filter(QStringLiteral("Files"), options.FileTypeFilter);
    // The callback completes the task through its own copy of the source. This method is not a
    // coroutine, so an exception from Open reaches the caller directly and not through the task.
    Open(selection == PickerSelection::Multiple ? OpenFiles : OpenFile, filters,
        StartFolder(options.SuggestedStartLocation), {}, [pick](std::vector<std::string> paths) mutable {
            std::vector<StorageFilePtr> files;
            for (auto& path : paths)
                files.push_back(std::make_shared<StorageFile>(std::move(path)));
            pick.SetResult(std::move(files));
        });
    return pick.GetTask();
}

Task<StorageFilePtr> QtFilePickerHost::PickSave(FileSavePickerOptions options)
{
    TaskCompletionSource<StorageFilePtr> pick;
    QStringList filters;
    QString suffix;
    for (const auto& [caption, extensions] : options.FileTypeChoices) {
        filters << Filter(QString::fromStdString(caption), extensions);
        // The default suffix comes from the first choice that has extensions, without its dot:
        // .mp4 becomes mp4.
        if (suffix.isEmpty() && !extensions.empty())
            suffix = QString::fromStdString(extensions.front()).mid(1);
    }
    Open(SaveFile, filters, StartFolder(options.SuggestedStartLocation), suffix,
        [pick](std::vector<std::string> paths) mutable {
            // No path gives a null file: the user cancelled, or the chosen URL was not a local
            // file.
            pick.SetResult(paths.empty() ? nullptr : std::make_shared<StorageFile>(std::move(paths.front())));
        });
    return pick.GetTask();
}

void QtFilePickerHost::Open(int fileMode, const QStringList& nameFilters, const QUrl& folder,
    const QString& defaultSuffix, std::function<void(std::vector<std::string>)> done)
{
    QQuickWindow* window = window_ ? window_() : nullptr;
    if (!window)
        throw Platform::InvalidOperationException("There is no window to show the file picker in");
    // A second pick would overwrite done_, and the first pick's task would then never complete.
    if (dialog_)
        throw Platform::InvalidOperationException("A file picker is already open");
    QQmlComponent component(&engine_);
    // The source is given inline; the URL only serves as its base address and its name in error
    // messages.
    component.setData("import QtQuick.Dialogs\nFileDialog {}", QUrl(QStringLiteral("qrc:/Platform/FilePicker.qml")));
    QVariantMap properties { { QStringLiteral("parentWindow"), QVariant::fromValue<QObject*>(window) },
        { QStringLiteral("fileMode"), fileMode }, { QStringLiteral("currentFolder"), folder } };
    if (!nameFilters.isEmpty())
        properties.insert(QStringLiteral("nameFilters"), nameFilters);
    if (!defaultSuffix.isEmpty())
        properties.insert(QStringLiteral("defaultSuffix"), defaultSuffix);
    QObject* dialog = component.createWithInitialProperties(properties);
    if (!dialog)
        throw Platform::Exception("Cannot create the file picker: " + component.errorString().toStdString());
    // The caller owns what the component creates, so the host becomes the parent and the dialog
    // cannot outlive it.
    dialog->setParent(this);
    dialog_ = dialog;
    done_ = std::move(done);
    // The dialog's type exists only in QML here, so its signals are connected by name.
    connect(dialog, SIGNAL(accepted()), this, SLOT(OnAccepted()));
    connect(dialog, SIGNAL(rejected()), this, SLOT(OnRejected()));
    QMetaObject::invokeMethod(dialog, "open");
}

void QtFilePickerHost::OnAccepted()
{
    std::vector<std::string> paths;
    if (dialog_) {
        // Several files only when several were asked for; the single choice is selectedFile.
        auto chosen = dialog_->property("fileMode").toInt() == OpenFiles
            ? dialog_->property("selectedFiles").value<QList<QUrl>>()
            : QList<QUrl> { dialog_->property("selectedFile").toUrl() };
        // URLs that are not local files are dropped; if none is left, the pick ends just like a
        // cancelled one.
        for (const QUrl& url : chosen) {
            if (url.isLocalFile())
                paths.push_back(url.toLocalFile().toStdString());
        }
    }
    Finish(std::move(paths));
}

void QtFilePickerHost::OnRejected()
{
    Finish({});
}

// The dialog goes once it has finished closing; the pick ends once.
void QtFilePickerHost::Finish(std::vector<std::string> paths)
{
    if (dialog_)
        dialog_->deleteLater();
    // Both members are cleared before the callback runs, so code that continues from the pick can
    // open another picker at once. A second call to Finish finds no callback and does nothing.
    dialog_ = nullptr;
    auto done = std::move(done_);
    done_ = nullptr;
    if (done)
        Guarded([&] { done(std::move(paths)); });
}

} // namespace Platform::Linux::Qt::Controls
