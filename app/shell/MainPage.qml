import QtQuick
import Lumaloop.Media 1.0

// The player page: the repeating playlist, or, with an empty playlist, how to reach the settings. The video
// is drawn under the whole scene, so nothing opaque covers the player area while it plays.
Item {
    id: page

    property int connectionId: 1

    signal pointerPressed(real x, real y)
    signal pointerMoved(real x, real y)

    // Presses and moves anywhere on the page, observed without taking them from what lies above.
    PointHandler {
        onActiveChanged: if (active) page.pointerPressed(point.position.x, point.position.y)
        onPointChanged: if (active) page.pointerMoved(point.position.x, point.position.y)
    }

    HoverHandler {
        onPointChanged: page.pointerMoved(point.position.x, point.position.y)
    }

    MediaPlayerElement {
        property int connectionId: 2

        anchors.fill: parent
        visible: dataContext.MainScreenVisible ?? false
        source: dataContext.MediaPlayerSource ?? null
        isFullWindow: dataContext.IsFullWindow ?? false
        transportControls: dataContext.MediaControlSettings ?? null
        areTransportControlsEnabled: true
    }

    Rectangle {
        id: instructions

        anchors.fill: parent
        visible: dataContext.InstructionsScreenVisibile ?? true
        color: "#101820"

        Column {
            anchors.centerIn: parent
            width: parent.width * 0.8
            spacing: 32

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "No videos to play"
                color: "white"
                font.pixelSize: 48
                font.bold: true
            }

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "To open the settings, tap the screen five times quickly, then enter the password."
                color: "#d0d8e0"
                font.pixelSize: 28
            }
        }
    }

    AutoImportDialog {
        anchors.fill: parent
        z: 10
        visible: dataContext.AutoImportDialogVisibility ?? false
    }
}
