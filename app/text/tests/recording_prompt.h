#pragma once
// A user prompt that records what the program says and answers questions
// from a queue (Cancel when it runs dry); a test may look at the windows
// while a message is shown.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "text/user_prompt.h"

namespace text_test {

class RecordingPrompt final : public app_text::IUserPrompt {
public:
    RecordingPrompt() { previous_ = app_text::SetUserPrompt(this); }
    ~RecordingPrompt() override { app_text::SetUserPrompt(previous_); }

    void Inform(const std::string& text, const std::string&) override {
        said.push_back(text);
        if (onInform) onInform();
    }
    void Warn(const std::string& text, const std::string&) override { warned.push_back(text); }
    app_text::PromptAnswer AskYesNoCancel(const std::string& text, const std::string&) override {
        asked.push_back(text);
        if (answers.empty()) return app_text::PromptAnswer::Cancel;
        const app_text::PromptAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // OK/Cancel questions take the same queue: Yes is OK, anything else Cancel.
    bool AskOkCancel(const std::string& text, const std::string& caption) override {
        return AskYesNoCancel(text, caption) == app_text::PromptAnswer::Yes;
    }

    std::vector<std::string> said, warned, asked;
    std::deque<app_text::PromptAnswer> answers;
    std::function<void()> onInform;

private:
    app_text::IUserPrompt* previous_ = nullptr;
};

}  // namespace text_test
