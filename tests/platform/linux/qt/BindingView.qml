import QtQuick

// A view for the loader's tests: bindings in both directions, a converter, a list, element events.
Item {
    id: root

    property int connectionId: 1
    property alias titleText: title.text
    property alias bannerVisible: banner.visible
    property alias rows: list.count
    property var media: dataContext.Media

    signal pointerPressed(real x, real y)

    function writeTitle(text) { dataContext.Title = text }
    function writeEnabled(enabled) { dataContext.Enabled = enabled }
    function writeCount(count) { dataContext.Count = count }

    width: 400
    height: 300

    Text {
        id: title
        text: dataContext.Title ?? ""
    }

    Rectangle {
        id: banner

        property int connectionId: 2

        visible: viewResources.convert("ShowWhenTrue", dataContext.Enabled)
        width: 10
        height: 10
    }

    ListView {
        id: list

        property int connectionId: 3

        signal itemClick(int index)

        y: 20
        width: 200
        height: 200
        model: dataContext.Items ?? null
        delegate: Text {
            text: model.Name + " " + model.Size
        }
    }
}
