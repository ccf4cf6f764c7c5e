#pragma once
// CReportDlg (368): the form of the accumulation report view. It shows the
// report header of the file (alias, settlement hour, report type, record
// range), takes a time range, and "统计" fills the list with the table of
// every channel; for JUQ files three boxes choose the P, Q and S tables. The
// list shows the table that the spreadsheet export writes.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "tools/accumulation/report_export.h"
#include "tools/accumulation/report_table.h"

class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace acquisition {
class CHistoryFile;
}

namespace accumulation {

class ReportTableModel;

class CReportDlg : public QWidget {
    Q_OBJECT
public:
    explicit CReportDlg(QWidget* parent = nullptr);
    ~CReportDlg() override;

    // Attaches the document's file and shows its header; null detaches.
    void SetHistoryFile(acquisition::CHistoryFile* file);
    void LoadReportHeader();

    void OnStatistics();
    void OnFirstTime();
    void OnLastTime();
    // The spreadsheet export of the table shown.
    void ExportReport();

    const ReportTable& Table() const { return *table_; }
    const ReportFileInfo& Info() const { return info_; }

    // Where the workbook goes (empty: cancelled) and how the outcome is said:
    // asked of the user unless a test sets its own.
    void SetPathChooser(std::function<std::string(QWidget* owner, const std::string& defaultName)> chooser) {
        choosePath_ = std::move(chooser);
    }
    void SetInformer(std::function<void(QWidget* owner, const std::string& text)> inform) {
        inform_ = std::move(inform);
    }
    // Sheets of the export hold this many table rows.
    void SetRowsPerSheet(size_t rows) { rowsPerSheet_ = rows; }

private:
    void OnStartTimeChange();
    void OnEndTimeChange();
    void ShowTable(ReportTable table);
    void SetPickers(QDateTimeEdit* date, QDateTimeEdit* time, int64_t value);
    int64_t StartTime() const;
    int64_t EndTime() const;
    bool Hourly() const;

    acquisition::CHistoryFile* file_ = nullptr;
    ReportFileInfo info_;
    std::shared_ptr<const ReportTable> table_;
    ReportTableModel* model_;

    QLineEdit* alias_;
    QLineEdit* settlement_;
    QLineEdit* type_;
    QLabel* range_;
    QDateTimeEdit* startDate_;
    QDateTimeEdit* startTime_;
    QDateTimeEdit* endDate_;
    QDateTimeEdit* endTime_;
    QPushButton* first_;
    QPushButton* last_;
    QPushButton* statistics_;
    QCheckBox* boxes_[4];
    QTableView* list_;

    std::function<std::string(QWidget*, const std::string&)> choosePath_;
    std::function<void(QWidget*, const std::string&)> inform_;
    size_t rowsPerSheet_ = kRowsPerSheet;
};

}  // namespace accumulation
