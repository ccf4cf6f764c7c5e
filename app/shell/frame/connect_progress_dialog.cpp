/*
 * Follows a running connect from the user-interface thread: a timer copies the instrument's
 * progress into the bar and accepts the dialog once the port no longer connects, while Cancel sets
 * a flag on the instrument and rejects. The dialog keeps references only, so port and instrument
 * must outlive it.
 */
#include "shell/frame/connect_progress_dialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "acquisition/acquisition_texts.h"
#include "acquisition/instrument.h"
#include "acquisition/port.h"
#include "shell/frame/core/shell_texts.h"
#include "text/common_texts.h"

namespace frame {
namespace {

constexpr int kPollMs = 50;

}  // namespace

CProgDlg::CProgDlg(acquisition::CQZModule& port, acquisition::CQZEquip& instrument, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), port_(port), instrument_(instrument) {
    setObjectName(QString::number(IDD_PROGRESS));
    setModal(true);
    auto* text = new QLabel(QString::fromStdString(app_text::LoadString(acquisition::IDS_READING_CONFIG)), this);
    text->setObjectName(QString::number(IDC_PROGRESS_TEXT));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QString::number(IDC_PROGRESS_BAR));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    auto* cancel =
        new QPushButton(QString::fromStdString(app_text::DialogText(IDD_PROGRESS, app_text::IDCANCEL_BUTTON)), this);
    cancel->setObjectName(QString::number(app_text::IDCANCEL_BUTTON));
    connect(cancel, &QPushButton::clicked, this, &CProgDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(bar_);
    layout->addWidget(cancel, 0, Qt::AlignRight);
    setMinimumWidth(360);

    poll_ = new QTimer(this);
    connect(poll_, &QTimer::timeout, this, &CProgDlg::Poll);
    poll_->start(kPollMs);
}

// Accepting says only that connecting has ended, not whether it succeeded: the outcome is not
// looked at here.
void CProgDlg::Poll() {
    // The bar ignores values outside 0 to 100 and then keeps its last position.
    bar_->setValue(instrument_._nProgress.load());
    if (!port_.Connecting()) accept();
}

void CProgDlg::reject() {
    // The read stops before its next try; the port's stop does not wait for it.
    instrument_._bCancel = 1;
    QDialog::reject();
}

}  // namespace frame
