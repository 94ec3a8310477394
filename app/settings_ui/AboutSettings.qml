import QtQuick

// The app's version.
Rectangle {
    id: page
    color: "#101820"

    SettingsHeader {
        id: header
        title: "About"
    }

    Column {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.margins: 32
        spacing: 16

        Text {
            text: "Lumaloop"
            color: "white"
            font.pixelSize: 36
            font.bold: true
        }
        Text {
            text: "Version " + (dataContext.LumaloopVersion ?? "")
            color: "#d0d8e0"
            font.pixelSize: 28
        }
    }
}
