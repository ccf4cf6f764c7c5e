#pragma once
// The cumulative list: the accumulated totals of the channels that accumulate
// and are shown, with a copy to the clipboard. The view opens it (command
// 32791) and gives it the data manager; while the instrument acquires, its
// display timer calls RefreshValues once a second.
#include <QDialog>
#include <memory>

namespace acquisition {
class CDataManager;
}
class QTableWidget;

class CCumuDlg : public QDialog {
    Q_OBJECT

public:
    explicit CCumuDlg(QWidget* parent = nullptr);

    void SetDataManager(std::shared_ptr<acquisition::CDataManager> data);
    // Rewrites the totals of the rows, in the same order.
    void RefreshValues();
    // Puts the header and one line per listed channel on the clipboard.
    void Copy();
    QTableWidget& List() { return *m_list; }

private:
    std::shared_ptr<acquisition::CDataManager> m_pData;
    QTableWidget* m_list;
};
