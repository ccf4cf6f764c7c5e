#pragma once
// CSearchDlg (350): fills the view's search record and asks the view to search
// at every press of "查找下一个"; it stays open until Cancel, and the record
// keeps its contents for find-next.
#include <QDialog>
#include <functional>
#include <memory>

#include "acquisition/data_manager.h"
#include "views/dialogs/find_rules.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace views::dialogs {

class CSearchDlg : public QDialog {
    Q_OBJECT
public:
    // `search` is the view's search (it reports its own result).
    CSearchDlg(const acquisition::CDataManager& data, acquisition::SearchRecord& record, std::function<void()> search,
               QWidget* parent = nullptr);

private:
    void Show();
    void SearchNext();

    acquisition::SearchRecord& record_;
    std::function<void()> search_;
    std::unique_ptr<FindRules> rules_;
    QLineEdit* value_;
    QLineEdit* tolerance_;
    QComboBox* channel_;
    QButtonGroup* start_;
    QButtonGroup* direction_;
};

}  // namespace views::dialogs
