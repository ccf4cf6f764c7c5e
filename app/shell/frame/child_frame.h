#pragma once
// The MDI child frame of history and live documents. Closing the last view of
// an instrument's live document during a single-device acquisition asks
// whether to save first; the live document tells the frame about itself
// through LiveDocumentLink (set by the acquisition for live documents only).
#include <QMdiSubWindow>
#include <functional>

namespace frame {

struct LiveDocumentLink {
    std::function<bool()> isLiveDocument;              // an instrument owns the frame's document
    std::function<bool()> isOnlyView;                  // this frame shows its only view
    std::function<void()> forget;                      // the instrument forgets the document
    std::function<void(int saveKind)> stopSinglePort;  // stop port 1 (4 save, 0 not) and remove it
};

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    // `multiDevice` and `busyPorts` tell the program's state at the time of a close.
    CChildFrame(std::function<bool()> multiDevice, std::function<int()> busyPorts, QWidget* parent = nullptr);

    void SetLiveDocumentLink(LiveDocumentLink link) { live_ = std::move(link); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<bool()> multiDevice_;
    std::function<int()> busyPorts_;
    LiveDocumentLink live_;
};

}  // namespace frame
