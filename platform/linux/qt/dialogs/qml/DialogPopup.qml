import QtQuick
import QtQuick.Controls

// One modal dialog over the kiosk window: a title, a message or a hosted view, and a row of buttons.
// The presenter fills it, opens it and listens to buttonPressed and closed.
Popup {
    id: popup

    property string title: ""
    property string message: ""
    property var buttons: []
    property Item hosted: null

    signal buttonPressed(int index)

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 48, 720) : 720
    padding: 32

    // Enter chooses the first button (the primary one, or the first command), as the platform's default.
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: popup.opened && popup.buttons.length > 0
        onActivated: popup.buttonPressed(0)
    }

    Overlay.modal: Rectangle {
        color: "#99000000"
    }

    background: Rectangle {
        color: "#262626"
        radius: 12
        border.color: "#66ffffff"
        border.width: 1
    }

    onHostedChanged: {
        if (!hosted)
            return
        hosted.parent = host
        hosted.width = Qt.binding(() => host.width)
        hosted.height = Qt.binding(() => popup.hosted ? popup.hosted.implicitHeight : 0)
    }

    contentItem: Column {
        spacing: 24

        Text {
            objectName: "title"
            width: parent.width
            visible: text !== ""
            text: popup.title
            wrapMode: Text.WordWrap
            color: "white"
            font.pixelSize: 30
            font.bold: true
        }

        Text {
            objectName: "message"
            width: parent.width
            visible: text !== ""
            text: popup.message
            wrapMode: Text.WordWrap
            color: "white"
            font.pixelSize: 24
        }

        Item {
            id: host
            objectName: "host"
            width: parent.width
            height: popup.hosted ? popup.hosted.height : 0
            visible: popup.hosted !== null
        }

        Row {
            anchors.right: parent.right
            spacing: 16

            Repeater {
                model: popup.buttons

                Button {
                    required property int index
                    required property string modelData
                    objectName: "button" + index
                    text: modelData
                    implicitWidth: Math.max(140, implicitContentWidth + 48)
                    implicitHeight: 64
                    font.pixelSize: 24
                    onClicked: popup.buttonPressed(index)
                }
            }
        }
    }
}
