#pragma once

#include "platform/ui/FrameworkElement.h"

#include <string>

class QQmlEngine;

namespace Platform::Linux::Qt {

// Loads a view's QML ("qrc:/View/MainPage.qml") into a QtMarkup that the view then owns, and calls the
// view's Connect for every item that declares `property int connectionId` greater than 0, in document
// order, with the element contract that ElementAdapters makes of it. GUI thread only.
class MarkupLoader {
public:
    explicit MarkupLoader(QQmlEngine& engine)
        : engine_(engine)
    {
    }

    // Throws Platform::Exception with QML's errors when the markup cannot be created.
    void Load(Platform::UI::FrameworkElement& component, const std::string& uri);

private:
    QQmlEngine& engine_;
};

} // namespace Platform::Linux::Qt
