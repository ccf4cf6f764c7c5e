#pragma once
// The dialog that saves a chosen time range of the open file as a new file of
// the same type.
#include <QDialog>
#include <memory>
#include <optional>
#include <string>

#include "tools/save_range/save_range.h"

class QDateEdit;
class QTimeEdit;

namespace acquisition {
class CDataManager;
}

namespace save_range {

class CSaveAsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSaveAsDlg(std::shared_ptr<acquisition::CDataManager> data, QWidget* parent = nullptr);

    // The range the controls show, local time.
    int64_t Start() const;
    int64_t End() const;
    void SetRange(int64_t start, int64_t end);

    void OnSaveAs();
    // Checks the range and saves it into `path`; true when it is in place.
    // Every refusal and failure is told to the user.
    bool SaveTo(const std::string& path);

private:
    // The range on the record grid, or none after telling the user why.
    std::optional<SaveRange> CheckedRange();
    bool Save(const std::string& path, const SaveRange& range);

    std::shared_ptr<acquisition::CDataManager> data_;
    QDateEdit* startDate_;
    QTimeEdit* startTime_;
    QDateEdit* endDate_;
    QTimeEdit* endTime_;
};

void RunSaveAsDialog(QWidget* parent, std::shared_ptr<acquisition::CDataManager> data);

}  // namespace save_range
