import QtQuick
import QtQuick.Controls

// The playlist: the two add panels, the entries, and the row menu (edit, delete) that a right-tap or a
// press-and-hold on a row opens (on the keyboard: Enter or the Menu key on a focused row).
Rectangle {
    id: page
    color: "#101820"

    component AddPanel: Rectangle {
        id: panel
        property int glyph: 0
        property string text
        signal pointerPressed(real x, real y)

        width: content.implicitWidth + 48
        height: 80
        radius: 8
        color: tap.pressed ? "#2a3f55" : (activeFocus ? "#22384d" : "#1b2838")
        activeFocusOnTab: true

        Row {
            id: content
            anchors.centerIn: parent
            spacing: 16
            IconGlyph {
                anchors.verticalCenter: parent.verticalCenter
                glyph: panel.glyph
                interactive: false
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: panel.text
                color: "white"
                font.pixelSize: 28
            }
        }
        // The hand while the pointer is over the panel, the arrow again once it leaves.
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            id: tap
            onPressedChanged: if (pressed) panel.pointerPressed(point.position.x, point.position.y)
        }
        Keys.onReturnPressed: panel.pointerPressed(width / 2, height / 2)
        Keys.onEnterPressed: panel.pointerPressed(width / 2, height / 2)
        Keys.onSpacePressed: panel.pointerPressed(width / 2, height / 2)
    }

    component FlyoutEntry: Rectangle {
        id: flyoutEntry
        property string text
        signal pointerPressed(real x, real y)

        width: parent ? parent.width : 240
        height: 64
        color: entryTap.pressed ? "#2a3f55" : (activeFocus ? "#22384d" : "transparent")
        activeFocusOnTab: true

        Text {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: 24
            text: flyoutEntry.text
            color: "white"
            font.pixelSize: 28
        }
        TapHandler {
            id: entryTap
            onTapped: (eventPoint) => {
                flyout.close()
                flyoutEntry.pointerPressed(eventPoint.position.x, eventPoint.position.y)
            }
        }
        Keys.onReturnPressed: { flyout.close(); flyoutEntry.pointerPressed(0, 0) }
        Keys.onEnterPressed: { flyout.close(); flyoutEntry.pointerPressed(0, 0) }
        Keys.onEscapePressed: flyout.close()
    }

    SettingsHeader {
        id: header
        title: "Playlist"
        backConnectionId: 7
    }

    Row {
        id: addPanels
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.margins: 24
        spacing: 24

        AddPanel {
            property int connectionId: 5
            glyph: 0xF1C8
            text: "Add video files"
        }
        AddPanel {
            property int connectionId: 6
            glyph: 0xF0AC
            text: "Add a video URL"
        }
    }

    ListView {
        id: list
        property int connectionId: 1
        // The row whose menu was opened last.
        property int contextIndex: -1

        anchors.top: addPanels.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        clip: true
        currentIndex: -1
        model: dataContext.Playlist ?? null

        delegate: Rectangle {
            id: row
            width: ListView.view ? ListView.view.width : 640
            height: 80
            color: activeFocus ? "#22384d" : "transparent"
            activeFocusOnTab: true

            Row {
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.leftMargin: 8
                spacing: 16
                IconGlyph {
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: model.PathIconProp ?? 0
                    interactive: false
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: row.width - 100
                    text: model.PathProp ?? ""
                    color: "white"
                    elide: Text.ElideMiddle
                    font.pixelSize: 26
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: "#2f4050"
            }
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: flyout.showAt(row, index)
            }
            TapHandler {
                acceptedButtons: Qt.LeftButton
                onLongPressed: flyout.showAt(row, index)
            }
            Keys.onReturnPressed: flyout.showAt(row, index)
            Keys.onMenuPressed: flyout.showAt(row, index)
        }
    }

    // Takes the press that closes the open row menu.
    MouseArea {
        anchors.fill: parent
        visible: flyout.visible
        acceptedButtons: Qt.AllButtons
        onPressed: flyout.close()
    }

    Rectangle {
        id: flyout
        visible: false
        width: 280
        height: flyoutColumn.height
        radius: 8
        color: "#24384c"
        border.color: "#3f5870"

        function showAt(target, index) {
            list.contextIndex = index
            var point = target.mapToItem(page, target.width / 2, target.height / 2)
            x = Math.max(0, Math.min(point.x - width / 2, page.width - width))
            y = Math.max(0, Math.min(point.y, page.height - height))
            visible = true
            editEntry.forceActiveFocus()
        }
        function close() {
            visible = false
        }

        Column {
            id: flyoutColumn
            width: parent.width
            FlyoutEntry {
                id: editEntry
                property int connectionId: 3
                text: "Edit"
            }
            FlyoutEntry {
                property int connectionId: 4
                text: "Delete"
            }
        }
    }
}
