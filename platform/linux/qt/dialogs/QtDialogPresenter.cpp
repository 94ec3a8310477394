/*
 * Shows content dialogs and message dialogs in the same QML popup and reports how they end. Both
 * Present methods collect button texts and call Open, then record in kind_ which sort is up and
 * what its buttons mean. The popup's signals come back to OnButtonPressed and OnClosed, which
 * branch on kind_. A message dialog is discarded here before its answer is given, while a content
 * dialog is only notified and stays until RemoveContentDialog is called. Discard is the common
 * teardown.
 */
#include "platform/linux/qt/dialogs/QtDialogPresenter.h"

#include "platform/Exception.h"
#include "platform/linux/qt/Guarded.h"
#include "platform/linux/qt/QtMarkup.h"
#include "platform/linux/qt/dialogs/DialogsModule.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace Platform::Linux::Qt {

using Platform::UI::ContentDialog;
using Platform::UI::ContentDialogButton;

QtDialogPresenter::QtDialogPresenter(QQmlEngine& engine, std::function<QQuickWindow*()> window)
    : engine_(engine)
    , window_(std::move(window))
{
    DialogsModule::Register();
    Install(this);
}

// The base uninstalls it.
QtDialogPresenter::~QtDialogPresenter()
{
    Discard();
}

void QtDialogPresenter::PresentContentDialog(const std::shared_ptr<ContentDialog>& dialog)
{
    // Without markup of this kind the result is null, and the popup opens with no hosted item.
    auto* markup = dynamic_cast<QtMarkup*>(dialog->Markup());
    QStringList buttons;
    std::vector<ContentDialogButton> kinds;
    // Skips empty texts and keeps kinds parallel to buttons, since the popup reports only an
    // index. With Save as primary, no secondary and Cancel as close text, index 1 means Close.
    auto add = [&](const std::string& text, ContentDialogButton kind) {
        if (text.empty())
            return;
        buttons << QString::fromStdString(text);
        kinds.push_back(kind);
    };
    add(dialog->PrimaryButtonText(), ContentDialogButton::Primary);
    add(dialog->SecondaryButtonText(), ContentDialogButton::Secondary);
    add(dialog->CloseButtonText(), ContentDialogButton::Close);
    Open(dialog->Title(), {}, buttons, markup ? markup->Root() : nullptr);
    // Recorded only once Open has returned, so an exception from it leaves these members as they
    // were.
    kind_ = Kind::Content;
    content_ = dialog;
    contentButtons_ = std::move(kinds);
}

void QtDialogPresenter::RemoveContentDialog(ContentDialog& dialog) noexcept
{
    // A dialog other than the one presented must not take down the popup on screen.
    if (kind_ != Kind::Content || content_.get() != &dialog)
        return;
    Discard();
    // Released last: the dialog may be running its own Close.
    auto keep = std::move(content_);
}

void QtDialogPresenter::PresentMessageDialog(const Platform::UI::Popups::MessageDialog& dialog, CommandChosen chosen)
{
    QStringList buttons;
    // A null command still gets a button with an empty label, so that button indexes match
    // positions in commands_.
    for (const auto& command : dialog.Commands())
        buttons << QString::fromStdString(command ? command->Label() : std::string());
    // A dialog without commands still needs a way out; it answers null like a dismissal.
    if (buttons.isEmpty())
        buttons << QStringLiteral("Close");
    Open(dialog.Title(), dialog.Content(), buttons, nullptr);
    kind_ = Kind::Message;
    commands_ = dialog.Commands();
    chosen_ = std::move(chosen);
}

void QtDialogPresenter::Open(
    const std::string& title, const std::string& message, const QStringList& buttons, QQuickItem* hosted)
{
    QQuickWindow* window = window_ ? window_() : nullptr;
    if (!window)
        throw Platform::InvalidOperationException("There is no window to show the dialog in");
    QQmlComponent component(&engine_, QUrl(QStringLiteral("qrc:/Platform/Dialogs/DialogPopup.qml")));
    QVariantMap properties { { QStringLiteral("parent"), QVariant::fromValue<QObject*>(window->contentItem()) },
        { QStringLiteral("title"), QString::fromStdString(title) },
        { QStringLiteral("message"), QString::fromStdString(message) }, { QStringLiteral("buttons"), buttons } };
    QObject* popup = component.createWithInitialProperties(properties);
    if (!popup)
        throw Platform::Exception("Cannot create the dialog: " + component.errorString().toStdString());
    // The component leaves ownership to the caller; as its parent, the presenter deletes the popup
    // at the latest with itself.
    popup->setParent(this);
    popup_ = popup;
    hosted_ = hosted;
    if (hosted)
        popup->setProperty("hosted", QVariant::fromValue<QObject*>(hosted));
    connect(popup, SIGNAL(buttonPressed(int)), this, SLOT(OnButtonPressed(int)));
    connect(popup, SIGNAL(closed()), this, SLOT(OnClosed()));
    QMetaObject::invokeMethod(popup, "open");
}

void QtDialogPresenter::OnButtonPressed(int index)
{
    if (!popup_ || index < 0)
        return;
    auto at = static_cast<std::size_t>(index);
    if (kind_ == Kind::Content) {
        // The local copy keeps the dialog alive during the call, which may lead to
        // RemoveContentDialog and so empty content_.
        if (auto dialog = content_; dialog && at < contentButtons_.size())
            Guarded([&] { dialog->OnButtonPressed(contentButtons_[at]); });
        return;
    }
    // The added Close button has index 0 while commands_ is empty, so it yields null.
    auto command = at < commands_.size() ? commands_[at] : nullptr;
    // The command and the callback are taken out first because Discard clears commands_. The
    // callback runs last, with the old popup already dropped, so it can present another dialog.
    auto chosen = std::move(chosen_);
    Discard();
    if (chosen)
        Guarded([&] { chosen(std::move(command)); });
}

// Escape, or anything else that closed the popup without the presenter asking.
void QtDialogPresenter::OnClosed()
{
    if (!popup_)
        return;
    if (kind_ == Kind::Content) {
        if (auto dialog = content_)
            Guarded([&] { dialog->OnDismissed(); });
        return;
    }
    auto chosen = std::move(chosen_);
    Discard();
    if (chosen)
        Guarded([&] { chosen(nullptr); });
}

void QtDialogPresenter::Discard() noexcept
{
    QObject* popup = popup_.data();
    // Cleared before the popup is closed, so a signal arriving from here on is ignored by both
    // slots.
    popup_.clear();
    commands_.clear();
    contentButtons_.clear();
    // The hosted item belongs to the dialog's markup and not to the popup, so it leaves the popup
    // before that is deleted.
    if (hosted_)
        hosted_->setParentItem(nullptr);
    hosted_.clear();
    if (!popup)
        return;
    // Must come before close, or the closed signal would reach OnClosed and look like a dismissal
    // by the user.
    popup->disconnect(this);
    QMetaObject::invokeMethod(popup, "close");
    // Not at once: this may run inside one of the popup's own signals.
    popup->deleteLater();
}

} // namespace Platform::Linux::Qt
