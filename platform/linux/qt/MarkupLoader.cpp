/*
 * Compiles a QML document and attaches the resulting item tree to a view. Load creates the items
 * in the context of a new QtMarkup, gives that markup to the view, and then walks the tree, so
 * Connect runs on a view that already owns its markup.
 */
#include "platform/linux/qt/MarkupLoader.h"

#include "platform/Exception.h"
#include "platform/linux/qt/ElementAdapters.h"
#include "platform/linux/qt/QtMarkup.h"
#include "platform/ui/IComponentConnector.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace Platform::Linux::Qt {

namespace {

std::string Errors(const QQmlComponent& component)
{
    std::string text;
    // Two errors come out as "first; second" on one line.
    for (const auto& error : component.errors())
        text += (text.empty() ? "" : "; ") + error.toString().toStdString();
    return text;
}

void ConnectTree(QQuickItem* item, QtMarkup& markup, Platform::UI::IComponentConnector& connector)
{
    // An item without the property yields an invalid QVariant, for which toInt leaves ok false, so
    // it is skipped.
    bool ok = false;
    int id = item->property("connectionId").toInt(&ok);
    if (ok && id > 0) {
        auto element = AdaptElement(item);
        markup.Keep(element);
        connector.Connect(id, element);
    }
    for (QQuickItem* child : item->childItems())
        ConnectTree(child, markup, connector);
}

} // namespace

void MarkupLoader::Load(Platform::UI::FrameworkElement& component, const std::string& uri)
{
    QQmlComponent qml(&engine_, QUrl(QString::fromStdString(uri)), QQmlComponent::PreferSynchronous);
    if (qml.isError())
        throw Platform::Exception("Cannot load markup " + uri + ": " + Errors(qml));
    auto markup = std::make_unique<QtMarkup>(component, engine_);
    QObject* object = qml.create(markup->Context());
    if (!object)
        throw Platform::Exception("Cannot create markup " + uri + ": " + Errors(qml));
    auto* root = qobject_cast<QQuickItem*>(object);
    if (!root) {
        // create() leaves ownership with the caller, and no markup holds the object yet.
        delete object;
        throw Platform::Exception("The markup " + uri + " is not an item");
    }
    // Keeps the QML engine's garbage collector from deleting the item while C++ holds it.
    QQmlEngine::setObjectOwnership(root, QQmlEngine::CppOwnership);
    markup->Root(root);
    // Taken before the move, which empties the unique_ptr.
    auto& kept = *markup;
    component.Markup(std::move(markup));
    if (auto* connector = dynamic_cast<Platform::UI::IComponentConnector*>(&component))
        ConnectTree(root, kept, *connector);
}

} // namespace Platform::Linux::Qt
