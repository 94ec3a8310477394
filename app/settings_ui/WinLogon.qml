import QtQuick
import QtQuick.Controls

// The Windows-logon account.
Rectangle {
    id: page
    color: "#101820"

    SettingsHeader {
        id: header
        title: "Windows Logon"
    }

    Column {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.margins: 32
        width: Math.min(parent.width - 64, 800)
        spacing: 16

        Text {
            text: "User name"
            color: "white"
            font.pixelSize: 28
        }
        TextField {
            width: parent.width
            implicitHeight: 64
            font.pixelSize: 28
            text: dataContext.UserName ?? ""
            onTextEdited: dataContext.UserName = text
        }
        Text {
            text: "Password"
            color: "white"
            font.pixelSize: 28
        }
        TextField {
            width: parent.width
            implicitHeight: 64
            font.pixelSize: 28
            echoMode: TextInput.Password
            text: dataContext.Password ?? ""
            onTextEdited: dataContext.Password = text
        }
    }
}
