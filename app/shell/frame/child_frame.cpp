#include "shell/frame/child_frame.h"

#include <QCloseEvent>

#include "shell/frame/core/close_rules.h"
#include "shell/frame/core/resource_text.h"
#include "shell/frame/core/user_prompt.h"

namespace frame {

CChildFrame::CChildFrame(std::function<bool()> multiDevice, std::function<int()> busyPorts, QWidget* parent)
    : QMdiSubWindow(parent), _multiDevice(std::move(multiDevice)), _busyPorts(std::move(busyPorts)) {
    setAttribute(Qt::WA_DeleteOnClose);
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    const bool live = _live.isLiveDocument && _live.isLiveDocument();
    const bool onlyView = _live.isOnlyView && _live.isOnlyView();
    switch (ChildFrameClose(live, onlyView, _multiDevice(), _busyPorts())) {
        case ChildClose::Close:
            break;
        case ChildClose::ForgetLiveDocument:
            if (_live.forget) _live.forget();
            break;
        case ChildClose::AskStopSingle: {
            const PromptAnswer answer =
                UserPrompt().AskYesNoCancel(LoadString(IDS_STOP_SINGLE_SAVE), LoadString(IDS_NOTE));
            if (answer == PromptAnswer::Cancel) {
                event->ignore();
                return;
            }
            if (_live.forget) _live.forget();
            if (_live.stopSinglePort) _live.stopSinglePort(answer == PromptAnswer::Yes ? 4 : 0);
            break;
        }
    }
    QMdiSubWindow::closeEvent(event);
}

}  // namespace frame
