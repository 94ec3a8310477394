import QtQuick

// A glyph of the Font Awesome 4 icon font. When interactive, a press (touch or mouse), Enter or Space on it
// is its pointerPressed; it is then a round target of at least 56 px.
Item {
    id: root

    property int glyph: 0
    property real glyphSize: 32
    property color color: "white"
    property bool interactive: true

    signal pointerPressed(real x, real y)

    implicitWidth: Math.max(56, glyphSize * 1.75)
    implicitHeight: implicitWidth
    activeFocusOnTab: interactive

    FontLoader {
        id: awesome
        source: "file:///usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        visible: root.interactive
        color: tap.pressed ? "#40ffffff" : "transparent"
        border.width: root.activeFocus ? 2 : 0
        border.color: "#80c0ff"
    }

    Text {
        anchors.centerIn: parent
        font.family: awesome.name
        font.pixelSize: root.glyphSize
        color: root.color
        text: String.fromCharCode(root.glyph)
    }

    TapHandler {
        id: tap
        enabled: root.interactive
        onPressedChanged: if (pressed) root.pointerPressed(point.position.x, point.position.y)
    }

    Keys.onReturnPressed: root.pointerPressed(width / 2, height / 2)
    Keys.onEnterPressed: root.pointerPressed(width / 2, height / 2)
    Keys.onSpacePressed: root.pointerPressed(width / 2, height / 2)
}
