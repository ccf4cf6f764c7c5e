#pragma once
// The file search dialog (main-frame command "文件搜索"): a search text and a
// folder; the history files below the folder whose tags hold every word are
// listed with their record period and matching tags, and the selected ones
// are opened as documents. The walk runs as a job on a thread of its own: the
// files appear as they are found, a progress window over the dialog shows
// where the walk is and can stop it, and the window thread stays free.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "acquisition/analyzer_registry.h"
#include "tools/search/file_search.h"

class QComboBox;
class QLineEdit;
class QProgressDialog;
class QTableWidget;

namespace tools {
class ProgressJob;
}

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
    // Stops a running walk and waits for its thread.
    ~CFileSearchDlg() override;

    void SetFolderPicker(FolderPicker picker) { pickFolder_ = std::move(picker); }
    // Called on the walk's thread before each step of a walk started after
    // it is set: a test holds the walk there, to say when it may go on.
    void SetBeforeStep(std::function<void()> beforeStep) { beforeStep_ = std::move(beforeStep); }

    void OnSearch();
    void OnOpenFiles();
    void OnBrowse();
    // Whether a walk runs (until its end has reached the window thread).
    bool Searching() const;
    // The progress window of the walk; null before the first search.
    QProgressDialog* Progress() const { return progress_; }

    // Closing the dialog stops the walk.
    void done(int result) override;

private:
    void ResetColumns();
    // What the walk found and where it is, told on the window thread.
    void ShowFound(const std::vector<SearchHit>& hits, int examined, const std::string& folder);

    OpenFn open_;
    const acquisition::CAnalyzerRegistry& registry_;
    FolderPicker pickFolder_;
    std::function<void()> beforeStep_;
    QComboBox* type_ = nullptr;
    QLineEdit* text_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QTableWidget* list_ = nullptr;
    QProgressDialog* progress_ = nullptr;
    ProgressJob* job_ = nullptr;
};

}  // namespace tools::search
