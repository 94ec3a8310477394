import QtQuick
import QtQuick.Controls

// The old password, the new one and its confirmation.
Column {
    width: 640
    spacing: 12

    Text {
        text: "Old password"
        color: "white"
        font.pixelSize: 24
    }
    TextField {
        id: oldPassword
        property int connectionId: 1
        width: parent.width
        implicitHeight: 64
        font.pixelSize: 26
        echoMode: TextInput.Password
        text: dataContext.OldPassword ?? ""
        onTextEdited: dataContext.OldPassword = text
    }
    Text {
        text: "New password"
        color: "white"
        font.pixelSize: 24
    }
    TextField {
        id: newPassword
        property int connectionId: 2
        width: parent.width
        implicitHeight: 64
        font.pixelSize: 26
        echoMode: TextInput.Password
        text: dataContext.NewPassword ?? ""
        onTextEdited: dataContext.NewPassword = text
    }
    Text {
        text: "Confirm the new password"
        color: "white"
        font.pixelSize: 24
    }
    TextField {
        id: confirmation
        property int connectionId: 3
        width: parent.width
        implicitHeight: 64
        font.pixelSize: 26
        echoMode: TextInput.Password
        text: dataContext.ConfirmationPassword ?? ""
        onTextEdited: dataContext.ConfirmationPassword = text
    }
}
