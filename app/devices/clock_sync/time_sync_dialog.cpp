/*
 * Turns a choice of port and instrument into a clock synchronisation and keeps the window
 * answering meanwhile. accept() makes a plan from the two boxes and passes it to Run(), which
 * waits in an event loop, so reject() and closeEvent() can be entered while accept() is still on
 * the stack. They share run_, which is set only around that wait: while it is set, a second OK
 * does nothing and Cancel or close merely asks the run to stop. Control then returns to accept(),
 * which tells the outcome and decides whether the dialog closes.
 */
#include "devices/clock_sync/time_sync_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "acquisition/instrument.h"
#include "devices/clock_sync/clock_sync_run.h"
#include "devices/upload/device_tool_texts.h"
#include "devices/upload/offered_ports.h"
#include "text/common_texts.h"
#include "text/user_prompt.h"

namespace devices {
namespace {

QString Text(int control) { return QString::fromStdString(app_text::DialogText(IDD_TIME_SYNC, control)); }

// Names the widget after its control id, so that findChild can look it up by number.
template <class Widget>
Widget* Numbered(Widget* widget, int id) {
    widget->setObjectName(QString::number(id));
    return widget;
}

}  // namespace

CTimeSyncDlg::CTimeSyncDlg(const acquisition::CModuleList& ports, int portId, int instrumentId, QWidget* parent,
                           const acquisition::CAnalyzerRegistry& registry)
    : QDialog(parent), list_(ports), registry_(registry) {
    setObjectName(QString::number(IDD_TIME_SYNC));
    setWindowTitle(Text(0));
    ports_ = Numbered(new QComboBox(this), IDC_PORT);
    instruments_ = Numbered(new QComboBox(this), IDC_INSTRUMENT);
    progress_ = Numbered(new QProgressBar(this), IDC_PROGRESS);
    progress_->setVisible(false);
    for (QComboBox* box : {ports_, instruments_}) box->setMinimumWidth(220);

    const std::vector<const acquisition::CQZModule*> offered = OfferedPorts(list_);
    ports_->addItem(QString::fromStdString(ToolText(IDS_ALL)), 0);
    for (const acquisition::CQZModule* port : offered)
        ports_->addItem(QString::fromStdString(port->Name()), port->Id());
    // The -1 is resolved by FillInstruments to the port's first instrument. A caller's own
    // instrument id is dropped here, as it belongs to no chosen port.
    if (portId < 0 && !offered.empty()) {
        portId = offered.front()->Id();
        instrumentId = -1;
    }
    // Row 0 is the entry for all ports, and findData gives -1 for a port that is not offered. Both
    // end at row 0 with instrument 0.
    const int portIndex = ports_->findData(portId);
    ports_->setCurrentIndex(portIndex > 0 ? portIndex : 0);
    FillInstruments(portIndex > 0 ? instrumentId : 0);
    // Connected after the preset is in place, so only later port changes reset the instrument to
    // 0.
    connect(ports_, &QComboBox::currentIndexChanged, this, [this] { FillInstruments(0); });

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(Text(app_text::IDOK_BUTTON), QDialogButtonBox::AcceptRole);
    ok_->setObjectName(QString::number(app_text::IDOK_BUTTON));
    ok_->setDefault(true);
    QPushButton* cancel = buttons->addButton(Text(app_text::IDCANCEL_BUTTON), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QString::number(app_text::IDCANCEL_BUTTON));
    connect(buttons, &QDialogButtonBox::accepted, this, &CTimeSyncDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CTimeSyncDlg::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Numbered(new QLabel(Text(IDC_PORT_LABEL), this), IDC_PORT_LABEL), 0, 0);
    grid->addWidget(ports_, 0, 1);
    grid->addWidget(Numbered(new QLabel(Text(IDC_INSTRUMENT_LABEL), this), IDC_INSTRUMENT_LABEL), 1, 0);
    grid->addWidget(instruments_, 1, 1);
    grid->addWidget(progress_, 2, 0, 1, 2);
    grid->addWidget(buttons, 3, 0, 1, 2);
}

void CTimeSyncDlg::FillInstruments(int instrumentId) {
    instruments_->clear();
    instruments_->addItem(QString::fromStdString(ToolText(IDS_ALL)), 0);
    const int portId = ports_->currentData().toInt();
    if (const acquisition::CQZModule* port = portId > 0 ? list_.FindPort(portId) : nullptr) {
        port->ForEachDevice([&](const acquisition::CQZEquip& instrument) {
            instruments_->addItem(QString::fromStdString(instrument.Name()), instrument.Id());
        });
        // Item 0 stands for all, so item 1 is the first instrument. On a port without instruments
        // the id stays negative, is not found below and falls back to row 0.
        if (instrumentId < 0 && instruments_->count() > 1) instrumentId = instruments_->itemData(1).toInt();
    }
    const int index = instruments_->findData(instrumentId);
    instruments_->setCurrentIndex(index > 0 ? index : 0);
}

void CTimeSyncDlg::accept() {
    if (run_) return;  // a run is under way
    const int portId = ports_->currentData().toInt();
    const int instrumentId = instruments_->currentData().toInt();
    const ClockSyncPlan plan = PlanClockSync(list_, portId, instrumentId);
    progress_->setVisible(portId == 0 || instrumentId == 0);
    ShowProgress(0, plan.InstrumentCount());
    const ClockSyncOutcome outcome = Run(plan);
    if (!outcome.message.empty()) {
        app_text::UserPrompt().Inform(outcome.message, app_text::LoadString(app_text::IDS_NOTE));
    }
    if (outcome.result == 1) {
        QDialog::accept();
        return;
    }
    // Hidden only after the message, which is therefore read with the bar still showing its final
    // value.
    progress_->setVisible(false);
    if (std::exchange(closeAfterRun_, false)) QDialog::reject();
}

void CTimeSyncDlg::reject() {
    if (run_) {
        run_->Stop();
        return;
    }
    QDialog::reject();
}

void CTimeSyncDlg::closeEvent(QCloseEvent* event) {
    if (!run_) {
        QDialog::closeEvent(event);
        return;
    }
    // The run ends at once; accept() then tells what was done and closes.
    closeAfterRun_ = true;
    run_->Stop();
    // The window has to stay: accept() and Run() are still on the stack and go on using its
    // widgets.
    event->ignore();
}

ClockSyncOutcome CTimeSyncDlg::Run(const ClockSyncPlan& plan) {
    SetRunning(true);
    ClockSyncRun run(
        plan, [this](int done, int total) { ShowProgress(done, total); }, registry_);
    // Points at a local object, so it must be cleared before this function returns.
    run_ = &run;
    run.Wait(QEventLoop::AllEvents);
    run_ = nullptr;
    SetRunning(false);
    return run.Finish();
}

// Cancel is left out on purpose, since it has to stay clickable to stop the run.
void CTimeSyncDlg::SetRunning(bool running) {
    for (QWidget* widget : std::initializer_list<QWidget*>{ports_, instruments_, ok_}) widget->setEnabled(!running);
}

void CTimeSyncDlg::ShowProgress(int done, int total) {
    // Nothing to do is done at once.
    progress_->setRange(0, std::max(total, 1));
    // With a total of 0 the range is 0 to 1 and the value 1, a full bar; a range of 0 to 0 would
    // show Qt's busy indicator.
    progress_->setValue(total == 0 ? 1 : done);
}

}  // namespace devices
