import QtQuick

// The settings menu.
Rectangle {
    id: page
    color: "#101820"

    SettingsHeader {
        id: header
        title: "Settings"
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
        model: dataContext.ListOfSettings ?? null
        delegate: SettingsEntry {
            glyph: model.Icon ?? 0
            title: model.SettingsName ?? ""
            onClicked: list.itemClick(index)
        }
    }
}
