#pragma once
// The second page of the history view: the data list. The view gives it the
// data manager, hands it time ranges and found times, calls LiveRefresh once a
// second for a live document (queued), reaches the list itself for the
// selection, copy and row step, and carries out the commands the page hands on.
#include <QWidget>
#include <memory>

#include "views/model/time_axis.h"

namespace acquisition {
class CDataManager;
}
class CDataList;

class CDataListDlg : public QWidget {
    Q_OBJECT

public:
    explicit CDataListDlg(QWidget* parent = nullptr);

    void SetDataManager(std::shared_ptr<acquisition::CDataManager> data);
    // The selection, and the top row at its start (not before the first
    // record); no redraw.
    void SetTimeRange(views::Time start, views::Time end);
    // Selects a found time and shows it with five rows above it.
    void ShowTime(views::Time t);
    void SelectAll();
    CDataList& List() { return *m_list; }

public slots:
    void LiveRefresh();

signals:
    void commandRequested(int command);
    void cursorsMoved(qint64 start, qint64 end);

private:
    void ShowContextMenu(const QPoint& globalPosition);

    std::shared_ptr<acquisition::CDataManager> m_pData;
    CDataList* m_list;
};
