/*
 * Holds the one prompt that messages and questions go through, with a fallback that prints to
 * standard error and answers Cancel. Installing a prompt swaps a borrowed pointer and returns the
 * old one, so nested prompts must be put back in reverse order. The calls with details join both
 * texts and pass them to the plain virtual calls.
 */
#include "text/user_prompt.h"

#include <cstdio>

namespace app_text {
namespace {

class StandardErrorPrompt final : public IUserPrompt {
public:
    void Inform(const std::string& text, const std::string& caption) override { Print(text, caption); }
    void Warn(const std::string& text, const std::string& caption) override { Print(text, caption); }
    PromptAnswer AskYesNoCancel(const std::string& text, const std::string& caption) override {
        Print(text, caption);
        return PromptAnswer::Cancel;
    }
    bool AskOkCancel(const std::string& text, const std::string& caption) override {
        Print(text, caption);
        return false;
    }

private:
    static void Print(const std::string& text, const std::string& caption) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
};

StandardErrorPrompt fallback;
IUserPrompt* current = nullptr;

}  // namespace

namespace {
std::string WithDetails(const std::string& text, const std::string& details) {
    // Without details the text stays unchanged, with no trailing blank line.
    return details.empty() ? text : text + "\n\n" + details;
}
}  // namespace

void IUserPrompt::WarnWithDetails(const std::string& text, const std::string& details, const std::string& caption) {
    Warn(WithDetails(text, details), caption);
}

PromptAnswer IUserPrompt::AskYesNoCancelWithDetails(const std::string& text, const std::string& details,
                                                    const std::string& caption) {
    return AskYesNoCancel(WithDetails(text, details), caption);
}

IUserPrompt& UserPrompt() { return current != nullptr ? *current : fallback; }

IUserPrompt* SetUserPrompt(IUserPrompt* prompt) {
    // A null result means the fallback was in use; passing that null back later restores it.
    IUserPrompt* previous = current;
    current = prompt;
    return previous;
}

}  // namespace app_text
