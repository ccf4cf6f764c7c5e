#pragma once
// A user prompt that records what the program says and answers questions
// from a queue (Cancel when it runs dry).
#include <deque>
#include <string>
#include <vector>

#include "shell/frame/core/user_prompt.h"

namespace frame_test {

class RecordingPrompt final : public frame::IUserPrompt {
public:
    RecordingPrompt() { previous_ = frame::SetUserPrompt(this); }
    ~RecordingPrompt() override { frame::SetUserPrompt(previous_); }

    void Inform(const std::string& text, const std::string&) override { said.push_back(text); }
    void Warn(const std::string& text, const std::string&) override { warned.push_back(text); }
    frame::PromptAnswer AskYesNoCancel(const std::string& text, const std::string&) override {
        asked.push_back(text);
        if (answers.empty()) return frame::PromptAnswer::Cancel;
        const frame::PromptAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // OK/Cancel questions take the same queue: Yes is OK, anything else Cancel.
    bool AskOkCancel(const std::string& text, const std::string& caption) override {
        return AskYesNoCancel(text, caption) == frame::PromptAnswer::Yes;
    }

    std::vector<std::string> said, warned, asked;
    std::deque<frame::PromptAnswer> answers;

private:
    frame::IUserPrompt* previous_ = nullptr;
};

}  // namespace frame_test
