#pragma once

#include "platform/ui/dialogs/DialogPresenter.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace Platform::Linux::Qt {

// Shows the dialogs as modal QML popups in the kiosk window's overlay, above the page and its video: a
// title, the message or the content dialog's own markup, and a row of touch-sized buttons; Escape
// dismisses. Installed (and the Lumaloop.Dialogs module registered) for its lifetime. GUI thread only.
class QtDialogPresenter final : public QObject, public Platform::UI::DialogPresenter {
    Q_OBJECT
public:
    // `window` gives the window to show in at the time a dialog comes on screen.
    QtDialogPresenter(QQmlEngine& engine, std::function<QQuickWindow*()> window);
    ~QtDialogPresenter() override;

    // The popup on screen, for tests; null when none is.
    QObject* Popup() const noexcept { return popup_.data(); }

private slots:
    void OnButtonPressed(int index);
    void OnClosed();

protected:
    void PresentContentDialog(const std::shared_ptr<Platform::UI::ContentDialog>& dialog) override;
    void RemoveContentDialog(Platform::UI::ContentDialog& dialog) noexcept override;
    void PresentMessageDialog(const Platform::UI::Popups::MessageDialog& dialog, CommandChosen chosen) override;

private:
    enum class Kind { Content, Message };

    void Open(const std::string& title, const std::string& message, const QStringList& buttons, QQuickItem* hosted);
    // Takes the popup off screen without reporting anything; the hosted markup goes back to its view.
    void Discard() noexcept;

    QQmlEngine& engine_;
    std::function<QQuickWindow*()> window_;
    QPointer<QObject> popup_;
    QPointer<QQuickItem> hosted_;
    Kind kind_ = Kind::Message;
    std::shared_ptr<Platform::UI::ContentDialog> content_;
    std::vector<Platform::UI::ContentDialogButton> contentButtons_;
    std::vector<Platform::UI::Popups::IUICommandPtr> commands_;
    CommandChosen chosen_;
};

} // namespace Platform::Linux::Qt
