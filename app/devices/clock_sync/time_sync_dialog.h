#pragma once
// The clock synchronisation dialog: a port ("全部" for every offered port)
// and an instrument ("全部" for every instrument of the port), and OK, which
// synchronises them with a progress bar for more than one. A single
// instrument that was set closes the dialog; otherwise it stays for another
// try. Only idle or configured ports are offered. The instruments are asked
// on a worker thread while the dialog waits in an event loop of its own, so
// that the window answers and Cancel (Escape) ends the run at once, with the
// summary of what was done; the close button does the same and then closes
// the dialog.
#include <QDialog>

#include "acquisition/analyzer_registry.h"
#include "acquisition/port_list.h"
#include "devices/clock_sync/clock_sync_run.h"

class QComboBox;
class QProgressBar;
class QPushButton;

namespace devices {

class CTimeSyncDlg : public QDialog {
    Q_OBJECT
public:
    // A negative port id takes the first offered port and its first instrument.
    CTimeSyncDlg(const acquisition::CModuleList& ports, int portId, int instrumentId, QWidget* parent = nullptr,
                 const acquisition::CAnalyzerRegistry& registry = acquisition::g_AnalyzerRegistry());

    void accept() override;
    // While a run is under way: stops it (the dialog stays for its summary).
    void reject() override;

protected:
    // While a run is under way: stops it; the dialog closes after its summary.
    void closeEvent(QCloseEvent* event) override;

private:
    void FillInstruments(int instrumentId);
    ClockSyncOutcome Run(const ClockSyncPlan& plan);
    void SetRunning(bool running);
    void ShowProgress(int done, int total);

    const acquisition::CModuleList& list_;
    const acquisition::CAnalyzerRegistry& registry_;
    QComboBox* ports_ = nullptr;
    QComboBox* instruments_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* ok_ = nullptr;
    ClockSyncRun* run_ = nullptr;  // under way
    bool closeAfterRun_ = false;
};

}  // namespace devices
