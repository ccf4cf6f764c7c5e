#pragma once
// CFileCfgDlg (318, "信息设置"): a file's (or a live instrument's) display
// settings, circle-graph settings and alias, with its name, record period,
// interval and tags. Opened from the history view and the device list. OK
// writes the pages' fields and lets the analyzer re-derive its state
// (IAnalyzer::ApplySettings); the caller then redraws.
#include <QDialog>
#include <memory>

#include "tools/file_info/file_info_edit.h"

class QTabWidget;

namespace views::dialogs {
class CCircleGraphDlg;
}

namespace file_info {

class CFileDisplayDlg;
class CFileTagDlg;

class CFileCfgDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFileCfgDlg(std::shared_ptr<acquisition::CDataManager> data, QWidget* parent = nullptr);
    ~CFileCfgDlg() override;

    void accept() override;

private:
    void RestoreDefaults();

    FileInfoEdit edit_;
    QTabWidget* tabs_;
    CFileDisplayDlg* display_ = nullptr;
    views::dialogs::CCircleGraphDlg* circle_ = nullptr;
    CFileTagDlg* file_ = nullptr;
};

// Runs the dialog modally; true after OK.
bool RunFileInfo(QWidget* parent, std::shared_ptr<acquisition::CDataManager> data);

}  // namespace file_info
