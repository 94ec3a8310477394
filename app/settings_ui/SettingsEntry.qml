import QtQuick
import QtQuick.Controls

// One entry of a settings list: glyph and title on a touch-sized row; tap, click, Enter or Space click it.
ItemDelegate {
    id: entry

    property int glyph: 0
    property string title

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitWidth: 640
    implicitHeight: 88

    contentItem: Row {
        spacing: 24
        IconGlyph {
            anchors.verticalCenter: parent.verticalCenter
            glyph: entry.glyph
            interactive: false
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: entry.title
            color: "white"
            font.pixelSize: 30
        }
    }

    background: Rectangle {
        color: entry.down ? "#2a3f55" : (entry.visualFocus ? "#22384d" : "transparent")
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: "#2f4050"
        }
    }

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
