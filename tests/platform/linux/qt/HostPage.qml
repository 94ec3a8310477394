import QtQuick

// A page for the host's tests.
Rectangle {
    color: "navy"
}
