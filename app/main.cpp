// Taveric: the application object does the start-up; the event loop runs the
// program until the main frame closes.
#include <QApplication>

#include "platform/open_files.h"
#include "shell/frame/message_box_prompt.h"
#include "shell/frame/quit_on_signals.h"
#include "shell/frame/taveric_app.h"
#include "text/user_prompt.h"

int main(int argc, char** argv) {
    // Before anything opens: a plant of many lines needs more descriptors
    // than a desktop session's soft limit.
    platform::RaiseOpenFilesLimit();
    QApplication application(argc, argv);
    // From the start on: a termination signal is taken up once the loop runs.
    frame::QuitOnTerminationSignals(application);
    frame::MessageBoxPrompt prompt;
    app_text::SetUserPrompt(&prompt);
    frame::CTavericApp taveric;
    // Qt has taken its own options out of the arguments; the rest are paths.
    switch (taveric.Start(QApplication::arguments().mid(1))) {
        case frame::StartResult::HandedOver: return 0;
        case frame::StartResult::Refused: return 1;
        case frame::StartResult::Running: break;
    }
    // A quit from elsewhere (a session end) passes here too before the end.
    QObject::connect(&application, &QApplication::aboutToQuit, [&taveric] { taveric.Exit(); });
    const int result = QApplication::exec();
    taveric.Exit();
    app_text::SetUserPrompt(nullptr);
    return result;
}
