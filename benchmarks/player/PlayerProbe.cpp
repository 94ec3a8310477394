// The smallest Qt Quick program around the player, for the benchmark: one window, one full-window
// MediaPlayerElement, and a repeating playback list of the files given as arguments.
#include "platform/Runtime.h"
#include "platform/linux/mpv/MediaModule.h"
#include "platform/linux/mpv/MediaPlayerElementItem.h"
#include "platform/linux/qt/QtUiExecutor.h"
#include "platform/media/MediaPlaybackList.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

int main(int argc, char** argv)
{
    // Qt requires this choice before the first QQuickWindow is constructed, and loading the QML
    // below constructs one.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    Platform::Linux::Qt::QtUiExecutor ui;
    Platform::Runtime::Install({ &ui });
    // The QML imports Lumaloop.Media, so the module has to be registered before the engine loads
    // the text.
    Platform::Linux::Mpv::MediaModule::Register();

    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick
import QtQuick.Window
import Lumaloop.Media 1.0
Window {
    visible: true
    color: "black"
    width: 1280
    height: 720
    MediaPlayerElement { objectName: "player"; anchors.fill: parent }
}
)");
    // loadData returns no status; a QML error shows as an empty list of root objects.
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    // Finds the item by the objectName set in the QML, so the two strings must stay the same.
    auto* player = window ? window->findChild<Platform::Linux::Mpv::MediaPlayerElementItem*>("player") : nullptr;
    if (!player)
        return 1;

    auto list = std::make_shared<Platform::Media::MediaPlaybackList>();
    // Starts at 1 to skip the program name; the arguments keep their order in the list.
    for (int i = 1; i < argc; ++i) {
        auto file = std::make_shared<Platform::Storage::StorageFile>(argv[i]);
        list->Items().Append(std::make_shared<Platform::Media::MediaPlaybackItem>(
            Platform::Media::MediaSource::CreateFromStorageFile(file)));
    }
    list->AutoRepeatEnabled(true);
    player->SourceList(list);
    player->setIsFullWindow(true);
    int result = app.exec();
    // Runs while the executor, whose address the runtime was given, still exists.
    Platform::Runtime::Reset();
    return result;
}
