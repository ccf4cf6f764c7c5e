#pragma once
// The open dialog of history and report files: the file dialog (not the
// desktop's own, so that it looks and behaves the same everywhere) with the
// panel "文件信息" beside its file list, showing the selected file through its
// analyzer. Selecting a file only reads it.
#include <QFileDialog>
#include <QGroupBox>
#include <array>

#include "acquisition/analyzer_registry.h"
#include "tools/open_preview/file_preview.h"

class QLabel;

namespace tools::open_preview {

class CFilePreviewPanel : public QGroupBox {
public:
    explicit CFilePreviewPanel(const acquisition::CAnalyzerRegistry& registry, QWidget* parent = nullptr);

    // Shows the file; a folder, or a file of no known document, leaves the
    // fields as they were.
    void ShowFile(const QString& path);
    QString FieldText(int field) const;

private:
    const acquisition::CAnalyzerRegistry& registry_;
    std::array<QLabel*, kFieldCount> fields_{};
};

class CFileDialogEx : public QFileDialog {
public:
    // `filter` in the file dialog's form ("name (*.A *.B);;...").
    CFileDialogEx(QWidget* parent, const QString& folder, const QString& filter,
                  const acquisition::CAnalyzerRegistry& registry = acquisition::g_AnalyzerRegistry());

    CFilePreviewPanel* Preview() const { return preview_; }

protected:
    // The first showing sizes the dialog for the panel and the folder's path.
    void showEvent(QShowEvent* event) override;

private:
    CFilePreviewPanel* preview_ = nullptr;
    bool sized_ = false;
};

}  // namespace tools::open_preview
