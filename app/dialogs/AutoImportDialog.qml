import QtQuick

// The overlay shown while pushed settings are being imported. It covers whatever it is placed in and
// swallows presses, so nothing under it reacts meanwhile; its visibility is the user's to bind.
Rectangle {
    id: overlay

    color: "#cc000000"

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 640)
        spacing: 24

        Item {
            id: ring
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.color: "#55ffffff"
                border.width: 6
            }

            Rectangle {
                x: (ring.width - width) / 2
                width: 14
                height: 14
                radius: 7
                color: "white"
            }

            RotationAnimation on rotation {
                running: overlay.visible
                from: 0
                to: 360
                duration: 1200
                loops: Animation.Infinite
            }
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Importing settings…"
            wrapMode: Text.WordWrap
            color: "white"
            font.pixelSize: 32
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "New settings were received and are being applied. Please wait."
            wrapMode: Text.WordWrap
            color: "#ddffffff"
            font.pixelSize: 22
        }
    }
}
