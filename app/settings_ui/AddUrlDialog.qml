import QtQuick
import QtQuick.Controls

// The URL to add, or the entry's URL to change.
Item {
    implicitWidth: 720
    implicitHeight: 88

    TextField {
        id: urlTextBlock
        property int connectionId: 1
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        implicitHeight: 64
        font.pixelSize: 26
        placeholderText: "https://"
        inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
        text: dataContext.Url ?? ""
        onTextEdited: dataContext.Url = text
        Component.onCompleted: forceActiveFocus()
    }
}
