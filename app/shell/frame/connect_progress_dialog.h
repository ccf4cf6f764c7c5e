#pragma once
// The progress window of a single-device connect (dialog 327): the
// instrument's configuration read as a bar, and a Cancel button that cancels
// the read at once. It closes itself when the port's connect step has ended.
// No thread of its own: it looks at the instrument's progress cell from the
// user-interface thread's event loop.
#include <QDialog>

class QProgressBar;
class QTimer;

namespace acquisition {
class CQZEquip;
class CQZModule;
}  // namespace acquisition

namespace frame {

class CProgDlg final : public QDialog {
    Q_OBJECT
public:
    CProgDlg(acquisition::CQZModule& port, acquisition::CQZEquip& instrument, QWidget* parent = nullptr);

    // Cancel, the button or Escape: the configuration read stops.
    void reject() override;

private:
    void Poll();

    acquisition::CQZModule& port_;
    acquisition::CQZEquip& instrument_;
    QProgressBar* bar_ = nullptr;
    QTimer* poll_ = nullptr;
};

}  // namespace frame
