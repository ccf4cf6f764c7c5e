#pragma once
// Questions and messages to the user go through this one interface, so tests
// answer them and no test waits for a person. The program installs the
// message-box implementation at start-up.
#include <string>

namespace app_text {

enum class PromptAnswer { Yes, No, Cancel };

class IUserPrompt {
public:
    virtual ~IUserPrompt() = default;
    virtual void Inform(const std::string& text, const std::string& caption) = 0;
    virtual void Warn(const std::string& text, const std::string& caption) = 0;
    virtual PromptAnswer AskYesNoCancel(const std::string& text, const std::string& caption) = 0;
    // A question answered OK (true) or Cancel.
    virtual bool AskOkCancel(const std::string& text, const std::string& caption) = 0;
    // A warning and a Yes/No/Cancel question with an account too long to be
    // read in them (a list of every instrument), which the user may open
    // beside them. By default the account follows the text.
    virtual void WarnWithDetails(const std::string& text, const std::string& details, const std::string& caption);
    virtual PromptAnswer AskYesNoCancelWithDetails(const std::string& text, const std::string& details,
                                                   const std::string& caption);
};

// The prompt in use. Until one is installed, messages go to the standard
// error stream and every question is answered Cancel (which never discards
// anything).
IUserPrompt& UserPrompt();

// Installs a prompt (null: the fallback above) and returns the one it replaces.
// The prompt is borrowed and must outlive its use. User-interface thread only.
IUserPrompt* SetUserPrompt(IUserPrompt* prompt);

}  // namespace app_text
