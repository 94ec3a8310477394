/*
 * Runs the dialogs with the real Qt Quick presenter in a real window, from the application's calls
 * down to the popup's items. The fixture installs the UI executor, host and presenter; tests then
 * find items by object name, click or send keys, and process Qt events until the task completes.
 * Besides the texts and answers, they check how the password prompt works with its view model and
 * where its markup goes after closing.
 */
#include "app/dialogs/MessageDialogs.h"
#include "app/dialogs/PasswordDialog.h"
#include "app/dialogs/PasswordDialogViewModel.h"
#include "app/model/SHA512.h"
#include "platform/Runtime.h"
#include "platform/linux/qt/MarkupLoader.h"
#include "platform/linux/qt/QtMarkup.h"
#include "platform/linux/qt/QtUiExecutor.h"
#include "platform/linux/qt/dialogs/QtDialogPresenter.h"
#include "platform/ui/Host.h"
#include "tests/platform/linux/qt/QtTestEnvironment.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

using namespace Platform;
using namespace Platform::UI;
using Platform::Linux::Qt::QtDialogPresenter;

namespace {

// Loads markup with the real loader; nothing else of a host is used here.
class LoadingHost final : public Host {
public:
    explicit LoadingHost(QQmlEngine& engine)
        : loader_(engine)
    {
        Install(this);
    }
    // Clears the installed host, which would otherwise point to a destroyed object.
    ~LoadingHost() override { Install(nullptr); }
    UI::Window& Window() override { return window_; }
    SystemNavigationManager& NavigationManager() override { return navigation_; }
    DisplayKeeper& Display() override { return display_; }
    void LoadComponent(FrameworkElement& component, const std::string& uri) override { loader_.Load(component, uri); }
    void Exit() override { }

private:
    // Fills the slot that Display must return; keeping the display on plays no part in these
    // tests.
    struct NoKeeper final : DisplayKeeper {
        void Acquire() override { }
        void Release() override { }
    };
    Platform::Linux::Qt::MarkupLoader loader_;
    UI::Window window_;
    SystemNavigationManager navigation_;
    NoKeeper display_;
};

// Depth-first search that includes the root itself. A null root gives null, so a missing popup
// shows up as a missing item instead of a crash inside the search.
QQuickItem* FindItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (auto* child : root->childItems()) {
        if (auto* found = FindItem(child, name))
            return found;
    }
    return nullptr;
}

// Goes by type, since the field is looked up without an object name. The check with inherits also
// accepts types derived from the text field, as controls declared in QML are.
QQuickItem* FindTextField(QQuickItem* root)
{
    if (!root)
        return nullptr;
    if (root->inherits("QQuickTextField"))
        return root;
    for (auto* child : root->childItems()) {
        if (auto* found = FindTextField(child))
            return found;
    }
    return nullptr;
}

class DialogsOnScreen : public ::testing::Test {
protected:
    DialogsOnScreen()
    {
        // Only the UI executor is supplied; the other three slots stay null.
        Runtime::Install({ &ui, nullptr, nullptr, nullptr });
        window.resize(1280, 720);
        window.show();
    }
    ~DialogsOnScreen() override
    {
        // Handles events still pending while the runtime is installed and the members are alive;
        // they are destroyed after this body.
        qt.ProcessEvents();
        Runtime::Reset();
    }

    // A Qt Quick popup is not an item itself, so the search starts from the parent of its content
    // item. Null when no popup is open.
    QQuickItem* PopupItem() const
    {
        auto* popup = presenter.Popup();
        auto* content = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
        return content ? content->parentItem() : nullptr;
    }
    QQuickItem* Button(int index) const { return FindItem(PopupItem(), "button" + QString::number(index)); }
    // Emits the button's signal directly, with no mouse event or position involved. The assertion
    // leaves only this helper, so the calling test goes on after a missing button.
    void Click(int index) const
    {
        auto* button = Button(index);
        ASSERT_TRUE(button);
        QMetaObject::invokeMethod(button, "clicked");
    }

    // The order matters: engine and window come before the presenter that uses them, and are
    // destroyed after it.
    Testing::QtTestEnvironment qt;
    Linux::Qt::QtUiExecutor ui;
    QQmlEngine engine;
    QQuickWindow window;
    LoadingHost host { engine };
    QtDialogPresenter presenter { engine, [this] { return &window; } };
};

} // namespace

TEST_F(DialogsOnScreen, ConfirmationShowsItsTextsAndAnswersWithTheClickedCommand)
{
    // The title is a single blank, which is replaced by "Error".
    auto answer = Lumaloop::Common::Utils::ShowConfirmation("Reset all settings?", " ");
    ASSERT_TRUE(presenter.Popup());
    EXPECT_TRUE(presenter.Popup()->property("visible").toBool());
    EXPECT_EQ(FindItem(PopupItem(), "title")->property("text").toString(), "Error");
    EXPECT_EQ(FindItem(PopupItem(), "message")->property("text").toString(), "Reset all settings?");
    ASSERT_TRUE(Button(0) && Button(1));
    EXPECT_EQ(Button(0)->property("text").toString(), "Yes");
    EXPECT_EQ(Button(1)->property("text").toString(), "No");
    EXPECT_GE(Button(0)->height(), 48);
    // Above the page: in the window's overlay, not among the page's items.
    EXPECT_NE(PopupItem()->parentItem(), window.contentItem());

    // Index 1 is "No", whose command has Id 1.
    Click(1);
    ASSERT_TRUE(qt.ProcessEventsUntil([&] { return answer.IsCompleted(); }));
    EXPECT_EQ(answer.Get()->Id(), 1);
    EXPECT_FALSE(presenter.Popup());
}

TEST_F(DialogsOnScreen, EscapeAnswersNull)
{
    auto answer = Lumaloop::Common::Utils::ShowConfirmation("Reset?", "Reset Settings");
    ASSERT_TRUE(presenter.Popup());
    window.requestActivate();
    // The window must be active before the keys are sent, as the popup receives Escape through
    // keyboard focus.
    ASSERT_TRUE(qt.ProcessEventsUntil([&] { return window.isActive(); }));
    QKeyEvent press(QEvent::KeyPress, ::Qt::Key_Escape, ::Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, ::Qt::Key_Escape, ::Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    QCoreApplication::sendEvent(&window, &release);
    ASSERT_TRUE(qt.ProcessEventsUntil([&] { return answer.IsCompleted(); }));
    EXPECT_EQ(answer.Get(), nullptr);
}

// The prompt's own markup inside the popup: typing reaches the view model through the binding and the
// box's event; OK checks, and the wrong-password message follows once the prompt has gone.
TEST_F(DialogsOnScreen, PasswordPromptTypesChecksAndThenShowsTheMessage)
{
    auto settings = std::make_shared<Lumaloop::Model::SettingsModel>();
    // The settings hold the encrypted form, so the prompt has to encrypt what is typed before
    // comparing.
    settings->lumaloopSettingsmodel->passwordSettingsmodel->Password = Lumaloop::Common::SHA512::EncryptString("right");
    auto viewModel = std::make_shared<Lumaloop::ViewModel::PasswordDialogViewModel>(settings);
    int changes = 0;
    viewModel->PasswordChangedEvent += [&](Lumaloop::ViewModel::PasswordDialogViewModel&) { ++changes; };
    auto dialog = std::make_shared<Lumaloop::View::PasswordDialog>();
    ASSERT_TRUE(dialog->PasswordBox);
    dialog->DataContext(viewModel);
    auto result = dialog->ShowAsync();
    ASSERT_TRUE(presenter.Popup());
    EXPECT_EQ(Button(0)->property("text").toString(), "OK");
    EXPECT_EQ(Button(1)->property("text").toString(), "Cancel");

    // Looks only below "host", where the prompt's own markup sits, apart from the popup's title
    // and buttons.
    auto* field = FindTextField(FindItem(PopupItem(), "host"));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->property("echoMode").toInt(), 2); // TextInput.Password
    // Keys go straight to the box.
    window.requestActivate();
    EXPECT_TRUE(qt.ProcessEventsUntil([&] { return field->hasActiveFocus(); }));
    for (QChar key : QStringLiteral("wrong")) {
        // Works for lower-case letters: 'w' minus 'a' is 22, and Key_A + 22 is Key_W. The last
        // argument carries the text that the field inserts.
        QKeyEvent press(QEvent::KeyPress, ::Qt::Key_A + (key.unicode() - 'a'), ::Qt::NoModifier, key);
        QCoreApplication::sendEvent(&window, &press);
    }
    EXPECT_EQ(viewModel->Password(), std::optional<std::string>("wrong"));
    EXPECT_EQ(dialog->PasswordBox->Password(), "wrong");
    // One change for each of the five letters; a change reported twice, by the binding and by the
    // event, would give more.
    EXPECT_EQ(changes, 5);

    Click(0);
    ASSERT_TRUE(qt.ProcessEventsUntil([&] { return result.IsCompleted(); }));
    // A wrong password still closes the prompt with Primary. The failure shows in the emptied
    // password and in the message that follows.
    EXPECT_EQ(result.Get(), ContentDialogResult::Primary);
    EXPECT_EQ(viewModel->Password(), std::optional<std::string>(""));
    ASSERT_TRUE(presenter.Popup());
    EXPECT_EQ(FindItem(PopupItem(), "message")->property("text").toString(), "Incorrect Password. Please try again");
    // The same index now means the message's only button, as the prompt's popup has gone.
    Click(0);
    ASSERT_TRUE(qt.ProcessEventsUntil([&] { return !presenter.Popup(); }));
    // The prompt's markup is back with its view, out of the gone popup.
    EXPECT_EQ(dynamic_cast<Linux::Qt::QtMarkup*>(dialog->Markup())->Root()->parentItem(), nullptr);
}

// The player page places the overlay by name, as markup next to it in "qrc:/View/".
TEST_F(DialogsOnScreen, PageMarkupCanPlaceTheAutoImportOverlay)
{
    QQmlComponent component(&engine);
    // AutoImportDialog is not imported: QML finds it in the folder of the URL given here. The
    // page's own text comes from the string, so that URL only sets the folder.
    component.setData("import QtQuick\nItem { AutoImportDialog { objectName: \"overlay\"; anchors.fill: parent; "
                      "visible: false } }",
        QUrl(QStringLiteral("qrc:/View/PageProbe.qml")));
    std::unique_ptr<QObject> page(component.create());
    ASSERT_TRUE(page) << component.errorString().toStdString();
    auto* overlay = FindItem(qobject_cast<QQuickItem*>(page.get()), "overlay");
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->isVisible());
}
