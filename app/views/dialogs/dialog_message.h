#pragma once
// The error messages of the views' dialogs ("提示" with an error icon). Tests
// install a hook that records them, so no test waits for a person.
#include <functional>
#include <string>

class QWidget;

namespace views::dialogs {

using DialogMessageHook = std::function<void(const std::string& text, const std::string& caption)>;

// Shows the message; through the hook when one is installed.
void ShowDialogError(QWidget* owner, const std::string& text);

// Installs a hook (empty: message boxes again) and returns the one it replaces.
DialogMessageHook SetDialogMessageHook(DialogMessageHook hook);

}  // namespace views::dialogs
