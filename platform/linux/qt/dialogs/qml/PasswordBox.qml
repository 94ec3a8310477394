import QtQuick
import QtQuick.Controls
import Lumaloop.Dialogs

// A touch-sized text field that hides what is typed; `password` is its text.
PasswordBoxBase {
    id: box

    implicitWidth: 360
    implicitHeight: 56

    TextField {
        anchors.fill: parent
        focus: true
        echoMode: TextInput.Password
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        font.pixelSize: 24
        text: box.password
        onTextChanged: box.password = text
    }
}
