/*
 * Turns a close request into one of three outcomes: close at once, drop the tie to a live document
 * first, or ask the user. Without a link the frame just closes.
 */
#include "shell/frame/child_frame.h"

#include <QCloseEvent>

#include "shell/frame/core/close_rules.h"
#include "shell/frame/core/shell_texts.h"
#include "text/common_texts.h"
#include "text/user_prompt.h"

namespace frame {

CChildFrame::CChildFrame(std::function<bool()> multiDevice, std::function<int()> busyPorts, QWidget* parent)
    : QMdiSubWindow(parent), multiDevice_(std::move(multiDevice)), busyPorts_(std::move(busyPorts)) {
    setAttribute(Qt::WA_DeleteOnClose);
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    const bool live = live_.isLiveDocument && live_.isLiveDocument();
    const bool onlyView = live_.isOnlyView && live_.isOnlyView();
    // Both state callbacks run on every close, so unlike the link's they must not be empty.
    switch (ChildFrameClose(live, onlyView, multiDevice_(), busyPorts_())) {
        case ChildClose::Close: break;
        case ChildClose::ForgetLiveDocument:
            if (live_.forget) live_.forget();
            break;
        case ChildClose::AskStopSingle: {
            const app_text::PromptAnswer answer = app_text::UserPrompt().AskYesNoCancel(
                app_text::LoadString(app_text::IDS_STOP_SINGLE_SAVE), app_text::LoadString(app_text::IDS_NOTE));
            if (answer == app_text::PromptAnswer::Cancel) {
                // Returning here skips the base handler, so the window and its link stay as they
                // were.
                event->ignore();
                return;
            }
            if (live_.forget) live_.forget();
            // No stops the port as well; only the save kind differs, 0 instead of 4.
            if (live_.stopSinglePort) live_.stopSinglePort(answer == app_text::PromptAnswer::Yes ? 4 : 0);
            break;
        }
    }
    QMdiSubWindow::closeEvent(event);
}

}  // namespace frame
