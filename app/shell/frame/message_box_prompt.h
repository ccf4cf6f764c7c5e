#pragma once
// The program's questions and messages as message boxes over the active window.
#include "text/user_prompt.h"

namespace frame {

class MessageBoxPrompt final : public app_text::IUserPrompt {
public:
    void Inform(const std::string& text, const std::string& caption) override;
    void Warn(const std::string& text, const std::string& caption) override;
    app_text::PromptAnswer AskYesNoCancel(const std::string& text, const std::string& caption) override;
    bool AskOkCancel(const std::string& text, const std::string& caption) override;
    // The details behind the box's "Show Details" button, scrolled there.
    void WarnWithDetails(const std::string& text, const std::string& details, const std::string& caption) override;
    app_text::PromptAnswer AskYesNoCancelWithDetails(const std::string& text, const std::string& details,
                                                     const std::string& caption) override;
};

}  // namespace frame
