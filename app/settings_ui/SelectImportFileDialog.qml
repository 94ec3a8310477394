import QtQuick
import QtQuick.Controls

// The settings file to import, and the glyph that opens the file picker.
Item {
    implicitWidth: 720
    implicitHeight: 96

    TextField {
        anchors.left: parent.left
        anchors.right: chooseFile.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        implicitHeight: 64
        font.pixelSize: 24
        readOnly: true
        placeholderText: "Choose a .settings file"
        text: dataContext.ImportFilePath ?? ""
    }
    IconGlyph {
        id: chooseFile
        property int connectionId: 1
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        glyph: 0xF07C
        glyphSize: 36
    }
}
