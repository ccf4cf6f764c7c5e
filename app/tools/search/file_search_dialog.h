#pragma once
// The file search dialog (main-frame command "文件搜索"): a search text and a
// folder; the history files below the folder whose tags hold every word are
// listed with their record period and matching tags, and the selected ones
// are opened as documents. A long walk shows its progress and can be stopped.
#include <QDialog>
#include <functional>
#include <string>

#include "acquisition/analyzer_registry.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace tools::search {

class CFileSearchDlg : public QDialog {
public:
    // Opens a path as a document; false when it did not open.
    using OpenFn = std::function<bool(const std::string& path)>;
    // The folder picker's choice; empty when none was chosen.
    using FolderPicker = std::function<std::string(QWidget* owner)>;

    explicit CFileSearchDlg(OpenFn open,
                            const acquisition::CAnalyzerRegistry& registry = acquisition::g_AnalyzerRegistry(),
                            QWidget* parent = nullptr);

    void SetFolderPicker(FolderPicker picker) { pickFolder_ = std::move(picker); }

    void OnSearch();
    void OnOpenFiles();
    void OnBrowse();

private:
    void ResetColumns();

    OpenFn open_;
    const acquisition::CAnalyzerRegistry& registry_;
    FolderPicker pickFolder_;
    QComboBox* type_ = nullptr;
    QLineEdit* text_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QTableWidget* list_ = nullptr;
};

}  // namespace tools::search
