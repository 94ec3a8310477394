import QtQuick

// The product settings page. Each entry carries its tag; the screensaver and Windows-logon entries show
// only where the view model offers them.
Rectangle {
    id: page
    color: "#101820"

    SettingsHeader {
        id: header
        title: "Lumaloop Settings"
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
            ListElement { tag: "ChangePassword"; title: "Change Password"; glyph: 0xF084 }
            ListElement { tag: "PlaylistSettings"; title: "Playlist"; glyph: 0xF03A }
            ListElement { tag: "MediaSettings"; title: "Media"; glyph: 0xF04B }
            ListElement { tag: "ScreensaverSettings"; title: "Screensaver"; glyph: 0xF108 }
            ListElement { tag: "WindowsLogon"; title: "Windows Logon"; glyph: 0xF007 }
        }
        delegate: SettingsEntry {
            property string tag: model.tag
            glyph: model.glyph
            title: model.title
            visible: tag === "ScreensaverSettings" ? (dataContext.ScreensaverSettingsVisibility ?? false)
                   : tag === "WindowsLogon" ? (dataContext.WindowsLogonSettingsVisibility ?? false) : true
            height: visible ? implicitHeight : 0
            onClicked: list.itemClick(index)
        }
    }
}
