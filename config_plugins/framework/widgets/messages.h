#pragma once
// Messages and questions to the user go through this one interface, so that a
// test replaces it and no test waits for a person. The default shows message
// boxes.
#include <string>

class QWidget;

namespace cfg {

class IMessages {
public:
    virtual ~IMessages() = default;
    // A message with an OK button.
    virtual void Inform(QWidget* parent, const std::string& text) = 0;
    // A question with OK and Cancel: true for OK. Replacements that never
    // expect a question answer Cancel.
    virtual bool Ask(QWidget* parent, const std::string& text) {
        (void)parent, (void)text;
        return false;
    }
};

// The messages in use in this library's users (one per loaded module).
IMessages& Messages();
// Replaces them; nullptr restores the message boxes. The caller keeps ownership.
void SetMessages(IMessages* messages);

}  // namespace cfg
