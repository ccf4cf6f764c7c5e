#pragma once
// Messages to the user go through this one interface, so that a test replaces
// it and no test waits for a person. The default shows message boxes.
#include <string>

class QWidget;

namespace cfg {

class IMessages {
public:
    virtual ~IMessages() = default;
    // A message with an OK button.
    virtual void Inform(QWidget* parent, const std::string& text) = 0;
};

// The messages in use in this library's users (one per loaded module).
IMessages& Messages();
// Replaces them; nullptr restores the message boxes. The caller keeps ownership.
void SetMessages(IMessages* messages);

}  // namespace cfg
