import QtQuick
import QtQuick.Window

// The kiosk window: the frame's page fills `content`; the back control shows while the app asks for it.
Window {
    id: window

    width: 1280
    height: 720
    color: "black"
    title: "Lumaloop"

    Item {
        objectName: "content"
        anchors.fill: parent
    }

    Rectangle {
        objectName: "backButton"
        visible: host.backButtonVisible
        z: 1
        x: 16
        y: 16
        width: 56
        height: 56
        radius: 28
        color: "#99000000"
        border.color: "#ccffffff"
        border.width: 2

        Text {
            anchors.centerIn: parent
            text: "\u2190"
            color: "white"
            font.pixelSize: 32
        }

        TapHandler {
            onTapped: host.requestBack()
        }
    }
}
