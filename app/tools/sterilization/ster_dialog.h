#pragma once
// The sterilization report's dialog: the time range, the temperature channel
// among the shown ones, the reference temperature, the coefficient and the F
// axis. Its print button saves the parameters and, when the range and the
// parameters allow a report, opens the report's preview; the dialog stays
// open underneath.
#include <QDialog>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "settings/config_settings.h"
#include "tools/sterilization/ster_page.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;

namespace acquisition {
class CDataManager;
}

namespace sterilization {

class CSterDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSterDlg(QWidget* parent = nullptr);
    ~CSterDlg() override;

    // Keeps the data set and shows the file's first and last record time.
    void SetDataManager(std::shared_ptr<acquisition::CDataManager> data);
    // The range to report on, its ends in either order.
    void SetRange(int64_t a, int64_t b);
    // The window the report is made for; without one nothing is previewed.
    void SetOwnerView(QWidget* owner) { owner_ = owner; }
    // Reads the saved parameters and lists the shown channels.
    void InitDialog();

    void OnFirstTime();
    void OnLastTime();
    // Saves the parameters, checks them with the range and opens the preview;
    // true when the preview was opened.
    bool OnPrintReport();

    // The report the print button would draw; none (after saying why) when
    // the entries or the range do not allow one.
    std::optional<SterReport> CheckedReport();
    const _tagSterParam& Param() const { return param_; }

private:
    bool ControlsToParam();
    void ParamToControls();
    int64_t Start() const;
    int64_t End() const;

    std::shared_ptr<acquisition::CDataManager> data_;
    std::vector<int> channels_;  // combo item -> channel
    _tagSterParam param_{};
    QWidget* owner_ = nullptr;
    QDateEdit* startDate_;
    QTimeEdit* startTime_;
    QDateEdit* endDate_;
    QTimeEdit* endTime_;
    QLabel* range_;
    QComboBox* channel_;
    QLineEdit* td_;
    QLineEdit* z_;
    QLineEdit* tTrip_;
    QLineEdit* fLow_;
    QLineEdit* fHigh_;
};

// The dialog over the view's data and range, run modally.
void RunSterDialog(QWidget* owner, std::shared_ptr<acquisition::CDataManager> data, int64_t a, int64_t b);

}  // namespace sterilization
