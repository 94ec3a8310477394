import QtQuick
import QtQuick.Controls

// Transport controls and full-window playback.
Rectangle {
    id: page
    color: "#101820"

    SettingsHeader {
        id: header
        title: "Media"
    }

    Column {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 32
        spacing: 16

        Switch {
            implicitHeight: 72
            font.pixelSize: 28
            text: "Show the player's transport controls"
            checked: dataContext.EnableMediaControl ?? false
            onToggled: dataContext.EnableMediaControl = checked
        }
        Switch {
            implicitHeight: 72
            font.pixelSize: 28
            text: "Play full screen"
            checked: dataContext.EnableFullScreen ?? false
            onToggled: dataContext.EnableFullScreen = checked
        }
    }
}
