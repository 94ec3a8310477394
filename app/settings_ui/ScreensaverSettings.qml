import QtQuick
import QtQuick.Controls

// Screensaver mode and its timeout (minutes); the timeout can be changed while the mode is on.
Rectangle {
    id: page
    color: "#101820"

    SettingsHeader {
        id: header
        title: "Screensaver"
    }

    Column {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 32
        spacing: 24

        Switch {
            id: enableScreensaver
            property int connectionId: 2
            implicitHeight: 72
            font.pixelSize: 28
            text: "End the player at the first touch (screensaver mode)"
            checked: dataContext.ScreensaverStatus ?? false
            onToggled: dataContext.ScreensaverStatus = checked
        }

        Row {
            spacing: 24
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Timeout (minutes)"
                color: timeout.enabled ? "white" : "#708090"
                font.pixelSize: 28
            }
            SpinBox {
                id: timeout
                property int connectionId: 3
                implicitWidth: 320
                implicitHeight: 72
                font.pixelSize: 28
                from: 1
                to: 1440
                editable: true
                value: dataContext.ScreensaverTimeout ?? 1
                enabled: dataContext.ScreensaverTimeoutEnabled ?? false
                onValueModified: dataContext.ScreensaverTimeout = value
                up.indicator: Rectangle {
                    x: timeout.mirrored ? 0 : timeout.width - width
                    width: 72
                    height: timeout.height
                    color: timeout.up.pressed ? "#2a3f55" : "#1b2838"
                    Text {
                        anchors.centerIn: parent
                        text: "+"
                        color: timeout.enabled ? "white" : "#708090"
                        font.pixelSize: 32
                    }
                }
                down.indicator: Rectangle {
                    x: timeout.mirrored ? timeout.width - width : 0
                    width: 72
                    height: timeout.height
                    color: timeout.down.pressed ? "#2a3f55" : "#1b2838"
                    Text {
                        anchors.centerIn: parent
                        text: "\u2212"
                        color: timeout.enabled ? "white" : "#708090"
                        font.pixelSize: 32
                    }
                }
            }
        }
    }
}
