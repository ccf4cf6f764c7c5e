#pragma once
// Every message the views show the user: the dialogs' errors ("提示" with an
// error icon) and the views' warnings. The program installs a hook that hands
// them to its one prompt; tests install one that records them, so no test
// waits for a person. Without a hook a message box is shown.
#include <functional>
#include <string>

class QWidget;

namespace views::dialogs {

using DialogMessageHook = std::function<void(const std::string& text, const std::string& caption)>;

enum class MessageIcon { Error, Warning };

// Shows the message over `owner`; through the hook when one is installed.
void ShowViewMessage(QWidget* owner, MessageIcon icon, const std::string& text, const std::string& caption);

// A dialog's error: "提示" with an error icon.
void ShowDialogError(QWidget* owner, const std::string& text);

// Installs a hook (empty: message boxes again) and returns the one it replaces.
DialogMessageHook SetDialogMessageHook(DialogMessageHook hook);

}  // namespace views::dialogs
