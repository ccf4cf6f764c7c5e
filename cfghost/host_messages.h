#pragma once
// The host's messages and questions to the user go through this one interface,
// so that a test replaces it and no test waits for a person. The default shows
// message boxes and an input dialog. (A plug-in's pages show their own messages
// through the plug-in's copy of the framework.)
#include <QString>

#include "host_texts.h"

class QWidget;

namespace cfghost {

class IHostMessages {
public:
    virtual ~IHostMessages() = default;
    // A message with an OK button.
    virtual void Inform(QWidget* parent, const QString& text) = 0;
    // A failure or a refusal: a message with an OK button and the warning icon.
    virtual void Warn(QWidget* parent, const QString& text) = 0;
    // A question with OK and Cancel; true for OK.
    virtual bool Confirm(QWidget* parent, const QString& question) = 0;
    // A line of text, `answer` holding the proposal; false when cancelled.
    virtual bool AskText(QWidget* parent, const QString& question, QString& answer) = 0;
};

IHostMessages& HostMessages();
// Replaces them; nullptr restores the dialogs. The caller keeps ownership.
void SetHostMessages(IHostMessages* messages);
// The language of the dialogs' buttons.
void SetDialogLanguage(HostLanguage language);

}  // namespace cfghost
