import QtQuick
import QtQuick.Controls

// The transport controls of a MediaPlayerElement: play and pause, mute, volume, and the full-window and
// zoom buttons when the element's settings show them; one row when compact, the volume on a row of its
// own otherwise. They appear on pointer activity and hide after a few seconds.
Item {
    id: controls

    required property var element

    readonly property int glyphSize: 18
    property bool active: false

    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    height: bar.implicitHeight
    visible: element.controlsAllowed && active

    Connections {
        target: controls.element
        function onPointerMoved() { controls.wake() }
        function onPointerPressed() { controls.wake() }
    }

    function wake() {
        active = true
        hideTimer.restart()
    }

    Timer {
        id: hideTimer
        interval: 3000
        onTriggered: controls.active = false
    }

    component Glyph: Button {
        id: glyphButton
        required property string glyph
        flat: true
        font.family: "FontAwesome"
        font.pixelSize: controls.glyphSize
        text: glyph
        onClicked: controls.wake()
        contentItem: Text {
            text: glyphButton.text
            font: glyphButton.font
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "#b0000000"
    }

    Column {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        padding: 4

        Slider {
            visible: !controls.element.compact
            width: parent.width - 2 * parent.padding
            from: 0
            to: 1
            value: controls.element.volume
            onMoved: { controls.element.setVolume(value); controls.wake() }
        }

        Row {
            spacing: 8

            Glyph {
                glyph: controls.element.paused ? "\uf04b" : "\uf04c"
                onClicked: controls.element.togglePlay()
            }
            Glyph {
                glyph: controls.element.muted ? "\uf026" : "\uf028"
                onClicked: controls.element.toggleMute()
            }
            Slider {
                visible: controls.element.compact
                width: 160
                anchors.verticalCenter: parent.verticalCenter
                from: 0
                to: 1
                value: controls.element.volume
                onMoved: { controls.element.setVolume(value); controls.wake() }
            }
            Glyph {
                visible: controls.element.zoomButtonVisible
                glyph: controls.element.zoomed ? "\uf010" : "\uf00e"
                onClicked: controls.element.toggleZoom()
            }
            Glyph {
                visible: controls.element.fullWindowButtonVisible
                glyph: controls.element.isFullWindow ? "\uf066" : "\uf065"
                onClicked: controls.element.toggleFullWindow()
            }
        }
    }
}
