import QtQuick
import Lumaloop.Dialogs

// The password prompt: the dialog's frame, title and buttons come from the dialog presenter.
Item {
    property int connectionId: 1

    implicitWidth: 480
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width
        spacing: 16

        Text {
            width: parent.width
            text: "Enter the password to open the settings."
            wrapMode: Text.WordWrap
            color: "white"
            font.pixelSize: 22
        }

        PasswordBox {
            id: passwordBox
            property int connectionId: 2
            width: parent.width
            focus: true
            // The view model's Password raises no change, so the box writes it and never reads it back.
            onPasswordChanged: {
                if ("Password" in dataContext)
                    dataContext.Password = password
            }
        }
    }
}
