import QtQuick
import QtQuick.Controls

// Import, export and reset of the whole settings; the busy indicator runs while an import is under way.
Rectangle {
    id: page
    color: "#101820"

    SettingsHeader {
        id: header
        title: "Import/Export Settings"
    }

    ListView {
        id: list
        property int connectionId: 2
        signal itemClick(int index)

        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        clip: true
        currentIndex: -1
        model: ListModel {
            ListElement { tag: "Import"; title: "Import Settings"; glyph: 0xF019 }
            ListElement { tag: "Export"; title: "Export Settings"; glyph: 0xF093 }
            ListElement { tag: "Reset"; title: "Reset Settings"; glyph: 0xF0E2 }
        }
        delegate: SettingsEntry {
            glyph: model.glyph
            title: model.title
            onClicked: list.itemClick(index)
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        width: 120
        height: 120
        running: dataContext.ProgressRingIsActive ?? false
        visible: running
    }
}
