/*
 * Tests how QML markup is loaded into a view and bound to a view model. The fixture owns the
 * engine and loader; each test loads a markup file into a TestView, sets a data context and then
 * looks from both sides, reading QML properties through Root and the C++ state through the view
 * model. Changes travel to QML through PropertyChanged and the collection's notifications, and
 * back through the setters in the property table. The binding tests share BindingView.qml and rely
 * on its connection ids, child order and function names. The last test loads each of the app's own
 * views.
 */
#include "platform/Runtime.h"
#include "platform/linux/mpv/MediaModule.h"
#include "platform/linux/qt/MarkupLoader.h"
#include "platform/linux/qt/QmlValue.h"
#include "platform/linux/qt/QtMarkup.h"
#include "platform/linux/qt/QtUiExecutor.h"
#include "platform/linux/qt/dialogs/DialogsModule.h"
#include "platform/ui/DependencyProperty.h"
#include "platform/ui/IComponentConnector.h"
#include "platform/ui/ICustomPropertyProvider.h"
#include "platform/ui/INotifyPropertyChanged.h"
#include "platform/ui/ListViewBase.h"
#include "tests/platform/linux/qt/QtTestEnvironment.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

using namespace Platform;
using namespace Platform::UI;
using Platform::Linux::Qt::MarkupLoader;
using Platform::Linux::Qt::QtMarkup;

namespace {

// Name is optional and Twice is computed, so the property table below covers a nullable field, a
// plain field and a getter.
struct Entry {
    std::optional<std::string> Name;
    int Size = 0;
    int Twice() const { return 2 * Size; }
};
using EntryPtr = std::shared_ptr<Entry>;
using Entries = ObservableCollection<EntryPtr>;
EntryPtr MakeEntry(std::string name, int size)
{
    return std::make_shared<Entry>(Entry { std::move(name), size });
}

class BindingViewModel final : public INotifyPropertyChanged, public ICustomPropertyProvider {
public:
    const std::string& Title() const { return title_; }
    // The field is set before the event is raised, so a listener that reads the property back sees
    // the new value. The event is raised even if the title is unchanged.
    void Title(const std::string& title)
    {
        title_ = title;
        Raise("Title");
    }
    bool Enabled() const { return enabled_; }
    void Enabled(bool enabled)
    {
        enabled_ = enabled;
        Raise("Enabled");
    }
    int Count() const { return 7; }
    std::shared_ptr<Entries> Items() const { return items_; }
    std::shared_ptr<int> Media() const { return media_; }

    const CustomPropertyTable& GetCustomProperties() const override
    {
        using P = Properties<BindingViewModel>;
        // Built on the first call and shared by all instances, which works because the entries
        // hold member pointers and not objects. The names are what QML binds to; those given for
        // Items become the role names of the list model.
        static const CustomPropertyTable table {
            P::ReadWrite<std::string>("Title", &BindingViewModel::Title, &BindingViewModel::Title),
            P::ReadWrite<bool>("Enabled", &BindingViewModel::Enabled, &BindingViewModel::Enabled),
            P::ReadOnly<int>("Count", &BindingViewModel::Count),
            P::List<EntryPtr>("Items", &BindingViewModel::Items,
                { FieldOf<EntryPtr>("Name", &Entry::Name), FieldOf<EntryPtr>("Size", &Entry::Size),
                    GetterOf<EntryPtr>("Twice", &Entry::Twice) }),
            P::ReadOnly<std::shared_ptr<int>>("Media", &BindingViewModel::Media),
        };
        return table;
    }

    int writes = 0;

private:
    void Raise(const std::string& name)
    {
        ++writes;
        PropertyChanged(*this, { name });
    }

    std::string title_ = "first";
    bool enabled_ = false;
    std::shared_ptr<Entries> items_
        = std::make_shared<Entries>(std::initializer_list<EntryPtr> { MakeEntry("a", 1), MakeEntry("b", 2) });
    // A type that QML has no conversion for, to show that such a value passes through untouched.
    std::shared_ptr<int> media_ = std::make_shared<int>(42);
};

class ShowWhenTrue final : public IValueConverter {
public:
    Value Convert(const Value& value, const std::string&, const Value&, const std::string&) const override
    {
        // A value that is not a bool gives a null pointer here and so Collapsed, the same as
        // false.
        auto* flag = std::get_if<bool>(&value);
        return flag && *flag ? Visibility::Visible : Visibility::Collapsed;
    }
    Value ConvertBack(const Value&, const std::string&, const Value&, const std::string&) const override
    {
        // The conversion goes one way only; the unset value stands for no result.
        return DependencyProperty::UnsetValue();
    }
};

class TestView final : public FrameworkElement, public IComponentConnector {
public:
    // The converter goes into the resources in the constructor, so the markup can find it by name
    // when Load creates the bindings.
    TestView() { Resources().Insert("ShowWhenTrue", std::make_shared<ShowWhenTrue>()); }
    void Connect(int connectionId, const UIElementPtr& target) override
    {
        // Calls are kept in the order they arrive, since the tests check that order as well as the
        // ids.
        connected.emplace_back(connectionId, target);
    }
    std::shared_ptr<IComponentConnector> GetBindingConnector(int, const UIElementPtr&) override { return nullptr; }

    // Usable only after the view was loaded: the cast takes for granted that Markup() is a
    // QtMarkup.
    QQuickItem* Root() const { return static_cast<QtMarkup*>(Markup())->Root(); }
    QVariant Call(const char* function, const QVariant& argument = {}) const
    {
        // Functions written in QML without type annotations take and return QVariant, so both the
        // argument and the result are passed as that type. An invalid argument means that the
        // function is called with none.
        QVariant result;
        if (argument.isValid())
            QMetaObject::invokeMethod(Root(), function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument));
        else
            QMetaObject::invokeMethod(Root(), function, Q_RETURN_ARG(QVariant, result));
        return result;
    }

    std::vector<std::pair<int, UIElementPtr>> connected;
};

class Markup : public ::testing::Test {
protected:
    Markup()
    {
        // The video element of the player page runs on the UI executor.
        Platform::Runtime::Install({ &ui });
        Platform::Linux::Qt::DialogsModule::Register();
        Platform::Linux::Mpv::MediaModule::Register();
    }
    // Runs before the members are destroyed, so the runtime lets go of the executor while it still
    // exists.
    ~Markup() override { Platform::Runtime::Reset(); }

    // The order of these members matters: the Qt environment comes first and goes last, and the
    // loader is built on the engine above it.
    Testing::QtTestEnvironment qt;
    Platform::Linux::Qt::QtUiExecutor ui;
    QQmlEngine engine;
    MarkupLoader loader { engine };
};

} // namespace

TEST_F(Markup, ConnectsEveryElementWithAConnectionIdInDocumentOrder)
{
    TestView view;
    loader.Load(view, "qrc:/TestViews/BindingView.qml");
    // Three elements carry an id; the third is the list, which later tests fetch as connected[2].
    ASSERT_EQ(view.connected.size(), 3u);
    EXPECT_EQ(view.connected[0].first, 1);
    EXPECT_EQ(view.connected[1].first, 2);
    EXPECT_EQ(view.connected[2].first, 3);
    EXPECT_TRUE(std::dynamic_pointer_cast<ListViewBase>(view.connected[2].second));
    EXPECT_FALSE(std::dynamic_pointer_cast<ListViewBase>(view.connected[1].second));
    // Without a data context the bindings see nothing, and say nothing.
    EXPECT_EQ(view.Root()->property("titleText").toString(), "");
    EXPECT_FALSE(view.Root()->property("bannerVisible").toBool());
}

TEST_F(Markup, BrokenMarkupFailsTheLoad)
{
    TestView view;
    // The failing load is expected to warn as well as throw, so this has to come before it.
    qt.ExpectWarnings();
    EXPECT_THROW(loader.Load(view, "qrc:/TestViews/Missing.qml"), Platform::Exception);
}

TEST_F(Markup, BindsTheDataContextBothWays)
{
    TestView view;
    loader.Load(view, "qrc:/TestViews/BindingView.qml");
    auto viewModel = std::make_shared<BindingViewModel>();
    view.DataContext(viewModel);
    EXPECT_EQ(view.Root()->property("titleText").toString(), "first");
    EXPECT_FALSE(view.Root()->property("bannerVisible").toBool());
    EXPECT_EQ(view.Root()->property("rows").toInt(), 2);
    // An opaque object reaches QML as it is.
    auto media = view.Root()->property("media").value<Platform::Linux::Qt::OpaqueValue>();
    // The cast needs the exact type that was stored, std::shared_ptr<int>; another type would make
    // it throw.
    EXPECT_EQ(*std::any_cast<std::shared_ptr<int>>(media.value), 42);

    // The view model's change reaches QML.
    viewModel->Title("second");
    viewModel->Enabled(true);
    EXPECT_EQ(view.Root()->property("titleText").toString(), "second");
    EXPECT_TRUE(view.Root()->property("bannerVisible").toBool());

    // QML's writes go through the setters.
    view.Call("writeTitle", QString("typed"));
    view.Call("writeEnabled", false);
    EXPECT_EQ(viewModel->Title(), "typed");
    EXPECT_FALSE(viewModel->Enabled());
    // Writing from QML must leave the binding in place, so the property is read once more after
    // the setter has run.
    EXPECT_EQ(view.Root()->property("titleText").toString(), "typed");
    EXPECT_FALSE(view.Root()->property("bannerVisible").toBool());

    // A read-only property keeps its value, and the markup is told.
    qt.ExpectWarnings();
    // Count has no setter in the property table, so the write has nowhere to go and exactly one
    // warning is expected.
    view.Call("writeCount", 3);
    EXPECT_EQ(qt.Warnings(), 1);

    // A new data context replaces the old one; none leaves the markup empty again.
    auto other = std::make_shared<BindingViewModel>();
    // Set before the view knows this object, so the value must be read when the context is
    // assigned and not from an event.
    other->Title("other");
    view.DataContext(other);
    EXPECT_EQ(view.Root()->property("titleText").toString(), "other");
    view.DataContext(nullptr);
    EXPECT_EQ(view.Root()->property("titleText").toString(), "");
}

TEST_F(Markup, ListFollowsItsCollectionAndReportsClicks)
{
    TestView view;
    loader.Load(view, "qrc:/TestViews/BindingView.qml");
    auto viewModel = std::make_shared<BindingViewModel>();
    view.DataContext(viewModel);
    viewModel->Items()->Append(MakeEntry("c", 3));
    EXPECT_EQ(view.Root()->property("rows").toInt(), 3);
    // Removes "a", which leaves "b" at row 0 and "c" at row 1.
    viewModel->Items()->RemoveAt(0);
    EXPECT_EQ(view.Root()->property("rows").toInt(), 2);
    // Counts on the list being the third child of the root in the markup.
    auto* model = view.Root()->childItems().at(2)->property("model").value<QAbstractItemModel*>();
    ASSERT_TRUE(model);
    // No row has the number -1, so a 0 later proves that the signal came.
    int changedRow = -1;
    QObject::connect(
        model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& first) { changedRow = first.row(); });
    // Replacing an item must arrive as a change of row 0, and the row then has to deliver the new
    // values.
    viewModel->Items()->SetAt(0, MakeEntry("z", 9));
    EXPECT_EQ(changedRow, 0);
    // roleNames maps numbers to names, so key() searches it backwards for the number that data()
    // needs.
    EXPECT_EQ(model->data(model->index(0, 0), model->roleNames().key("Name")).toString(), "z");
    // Twice is worked out from the new entry's Size: 2 * 9 = 18.
    EXPECT_EQ(model->data(model->index(0, 0), model->roleNames().key("Twice")).toInt(), 18);
    // A null item (a nil entry of a document) shows nothing.
    viewModel->Items()->Append(nullptr);
    // The rows are now "z", "c" and the null item, so the null item is row 2. An invalid QVariant
    // is expected and not an empty string.
    EXPECT_FALSE(model->data(model->index(2, 0), model->roleNames().key("Name")).isValid());

    auto list = std::dynamic_pointer_cast<ListViewBase>(view.connected[2].second);
    std::vector<std::string> clicked;
    list->ItemClick += [&](UIElement&, const ItemClickEventArgs& e) {
        // The clicked item travels in a std::any and has to be taken out as EntryPtr. Row 1 holds
        // "c", which gives "c1".
        clicked.push_back(*std::any_cast<EntryPtr>(e.ClickedItem)->Name + std::to_string(e.Index));
    };
    auto* item = qobject_cast<QQuickItem*>(view.Root()->childItems().at(2));
    // Emits the list's signal by name in place of a real mouse click.
    QMetaObject::invokeMethod(item, "itemClick", Q_ARG(int, 1));
    EXPECT_EQ(clicked, std::vector<std::string> { "c1" });
}

TEST_F(Markup, ElementEventsReachTheContract)
{
    TestView view;
    loader.Load(view, "qrc:/TestViews/BindingView.qml");
    auto page = view.connected[0].second;
    std::vector<std::string> events;
    page->PointerPressed += [&](UIElement&, const PointerRoutedEventArgs& e) {
        events.push_back("pressed " + std::to_string(int(e.x)) + "," + std::to_string(int(e.y)));
    };
    page->Loaded += [&](UIElement&, const RoutedEventArgs&) { events.push_back("loaded"); };
    QMetaObject::invokeMethod(view.Root(), "pointerPressed", Q_ARG(double, 3), Q_ARG(double, 4));
    QQuickWindow window;
    // Entering a window is what loads the element. It is taken out and put back below, yet
    // "loaded" is expected only once.
    view.Root()->setParentItem(window.contentItem());
    view.Root()->setParentItem(nullptr);
    view.Root()->setParentItem(window.contentItem());
    EXPECT_EQ(events, (std::vector<std::string> { "pressed 3,4", "loaded" }));
    // The window was declared after the view and is destroyed first, so the root is taken out of
    // it beforehand.
    view.Root()->setParentItem(nullptr);
}

// Every view of the app, loaded as the app loads it but without a data context, must not warn: a warning
// is a broken binding or a missing import.
TEST_F(Markup, EveryViewOfTheAppLoadsWithoutAWarning)
{
    auto views = QDir(":/View").entryList({ "*.qml" });
    // With an empty listing the loop would check nothing and the test would still pass.
    ASSERT_FALSE(views.isEmpty());
    for (const auto& name : views) {
        SCOPED_TRACE(name.toStdString());
        // A fresh view for each file, so nothing connected or bound by one load reaches the next.
        TestView view;
        loader.Load(view, "qrc:/View/" + name.toStdString());
        // Lets queued work run while the trace still names this view, so a late warning is
        // reported under the right file.
        qt.ProcessEvents();
    }
}
