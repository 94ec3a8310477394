import QtQuick

// The title bar of a settings page, with its back arrow (the element backConnectionId).
Rectangle {
    id: header

    property string title
    property int backConnectionId: 1

    width: parent ? parent.width : implicitWidth
    implicitWidth: 1280
    height: 96
    color: "#1b2838"

    IconGlyph {
        id: back
        property int connectionId: header.backConnectionId
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        glyph: 0xF060
        glyphSize: 36
    }

    Text {
        anchors.left: back.right
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: header.title
        color: "white"
        elide: Text.ElideRight
        font.pixelSize: 36
        font.bold: true
    }
}
