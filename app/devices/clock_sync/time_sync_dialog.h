#pragma once
// The clock synchronisation dialog: a port ("全部" for every offered port)
// and an instrument ("全部" for every instrument of the port), and OK, which
// synchronises them with a progress bar for more than one. A single
// instrument that was set closes the dialog; otherwise it stays for another
// try. Only idle or configured ports are offered.
#include <QDialog>

#include "acquisition/analyzer_registry.h"
#include "acquisition/port_list.h"

class QComboBox;
class QProgressBar;

namespace devices {

class CTimeSyncDlg : public QDialog {
    Q_OBJECT
public:
    // A negative port id takes the first offered port and its first instrument.
    CTimeSyncDlg(const acquisition::CModuleList& ports, int portId, int instrumentId, QWidget* parent = nullptr,
                 const acquisition::CAnalyzerRegistry& registry = acquisition::g_AnalyzerRegistry());

    void accept() override;

private:
    void FillInstruments(int instrumentId);

    const acquisition::CModuleList& list_;
    const acquisition::CAnalyzerRegistry& registry_;
    QComboBox* ports_ = nullptr;
    QComboBox* instruments_ = nullptr;
    QProgressBar* progress_ = nullptr;
};

}  // namespace devices
