/*
 * Wraps QML items as UI elements and passes their signals on as events. AdaptElement looks up the
 * item's class and then its base classes in a process-wide registry, and the first adapter found
 * makes the element; without one, a generic element is built and given an ElementEventRelay. The
 * relay finds the item's signals by name at run time and raises the matching event if the element
 * still exists.
 */
#include "platform/linux/qt/ElementAdapters.h"

#include "platform/linux/qt/BindableListModel.h"
#include "platform/linux/qt/ElementEventRelay.h"
#include "platform/linux/qt/Guarded.h"
#include "platform/linux/qt/QtElement.h"
#include "platform/linux/qt/controls/QtListView.h"
#include "platform/ui/ListViewBase.h"

#include <QMetaMethod>
#include <QQuickItem>
#include <QQuickWindow>
#include <map>
#include <mutex>

namespace Platform::Linux::Qt {

namespace {

template <typename Base> Platform::UI::UIElementPtr MakeElement(QQuickItem* item)
{
    auto element = std::make_shared<QtElement<Base>>(item);
    // The relay belongs to the item and refers to the element weakly, so the returned pointer is
    // what keeps the element alive.
    ElementEventRelay::Attach(element, item);
    return element;
}

// Adapters may be registered from any thread at start-up; lookups copy the adapter out under the lock.
struct Registry {
    std::mutex mutex;
    std::map<std::string, ElementAdapter> adapters { { "QQuickListView", &Controls::QtListView::Make } };
};

Registry& TheRegistry()
{
    // Built on first use, so a registration made during static initialisation already finds it
    // ready.
    static Registry registry;
    return registry;
}

ElementAdapter Find(const std::string& name)
{
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.adapters.find(name);
    // The empty adapter for an unknown name tests false, which sends AdaptElement on to the base
    // class. The copy runs after the lock is released, so an adapter may itself use the registry.
    return found == registry.adapters.end() ? ElementAdapter {} : found->second;
}

} // namespace

void RegisterElementAdapter(const std::string& qmlTypeName, ElementAdapter adapter)
{
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.adapters[qmlTypeName] = std::move(adapter);
}

// A QML component made from a registered type (a file whose root is a ListView) has a class of its own;
// the nearest registered base class decides.
Platform::UI::UIElementPtr AdaptElement(QQuickItem* item)
{
    for (const QMetaObject* meta = item->metaObject(); meta; meta = meta->superClass()) {
        if (auto adapter = Find(meta->className()))
            return adapter(item);
    }
    return MakeElement<Platform::UI::UIElement>(item);
}

ElementEventRelay::ElementEventRelay(const Platform::UI::UIElementPtr& element, QQuickItem* item)
    : QObject(item)
    , element_(element)
    , item_(item)
{
}

void ElementEventRelay::Attach(const Platform::UI::UIElementPtr& element, QQuickItem* item)
{
    auto* relay = new ElementEventRelay(element, item);
    // Signatures must be spelled as the meta-object stores them, without spaces and with QML's
    // real as double, or the lookup finds nothing.
    relay->ConnectIfDeclared("pointerPressed(double,double)", "OnPointerPressed(double,double)");
    relay->ConnectIfDeclared("pointerMoved(double,double)", "OnPointerMoved(double,double)");
    relay->ConnectIfDeclared("itemClick(int)", "OnItemClick(int)");
    connect(item, &QQuickItem::windowChanged, relay, &ElementEventRelay::OnWindowChanged);
}

void ElementEventRelay::ConnectIfDeclared(const char* signal, const char* slot)
{
    int signalIndex = item_->metaObject()->indexOfSignal(signal);
    if (signalIndex < 0)
        return;
    // indexOfSlot knows only methods the meta-object records, so the handlers must stay in the
    // slots section.
    connect(
        item_, item_->metaObject()->method(signalIndex), this, metaObject()->method(metaObject()->indexOfSlot(slot)));
}

void ElementEventRelay::OnPointerPressed(double x, double y)
{
    // The locked pointer keeps the element alive while handlers run, even if one of them drops the
    // view.
    if (auto element = element_.lock())
        Guarded([&] { element->PointerPressed(*element, { {}, x, y }); });
}

void ElementEventRelay::OnPointerMoved(double x, double y)
{
    if (auto element = element_.lock())
        Guarded([&] { element->PointerMoved(*element, { {}, x, y }); });
}

void ElementEventRelay::OnItemClick(int index)
{
    // The cast gives null both for an element that is gone and for one that is not a list.
    auto list = std::dynamic_pointer_cast<Platform::UI::ListViewBase>(element_.lock());
    auto* model = qobject_cast<BindableListModel*>(item_->property("model").value<QObject*>());
    if (!list || !model || index < 0)
        return;
    Platform::UI::ItemClickEventArgs args;
    args.ClickedItem = model->ItemAt(index);
    args.Index = static_cast<std::size_t>(index);
    Guarded([&] { list->ItemClick(*list, args); });
}

void ElementEventRelay::OnWindowChanged(QQuickWindow* window)
{
    // The signal also comes with null when the item leaves its window. loaded_ stays set, so
    // moving to another window does not raise Loaded again.
    if (!window || loaded_)
        return;
    loaded_ = true;
    if (auto element = element_.lock())
        Guarded([&] { element->Loaded(*element, {}); });
}

} // namespace Platform::Linux::Qt
