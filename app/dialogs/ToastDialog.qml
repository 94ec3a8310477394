import QtQuick

// The notice that an automatic settings import failed; it hides itself after a few seconds.
Item {
    implicitWidth: 560
    implicitHeight: notice.implicitHeight

    Text {
        id: notice
        width: parent.width
        text: "The automatic import of the settings failed. The current settings stay in use."
        wrapMode: Text.WordWrap
        color: "white"
        font.pixelSize: 24
    }
}
