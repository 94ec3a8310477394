#pragma once

namespace Platform::Linux::Qt {

// The QML module Lumaloop.Dialogs 1.0 (PasswordBox) and its element adapter for the markup loader.
// Register once on the GUI thread before markup that imports the module loads; QtDialogPresenter does.
class DialogsModule {
public:
    DialogsModule() = delete;
    static void Register();
};

} // namespace Platform::Linux::Qt
