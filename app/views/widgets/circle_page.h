#pragma once
// The third page of the history view: the circle chart. The view gives it the
// data manager, hands it time ranges, calls LiveRefresh once a second for a
// live document (queued), sets the hours per turn (SetRevolution) from its
// hour commands, asks for a new channel list after the channel and file
// dialogs, and carries out the commands the page hands on.
#include <QWidget>
#include <memory>

#include "views/model/time_axis.h"

namespace acquisition {
class CDataManager;
}
class CCirculCtrl;

class CCirculDlg : public QWidget {
    Q_OBJECT

public:
    explicit CCirculDlg(QWidget* parent = nullptr);

    void SetDataManager(std::shared_ptr<acquisition::CDataManager> data);
    void SetTimeRange(views::Time start, views::Time end);
    // 0 .. 4: 1, 4, 8, 12 or 24 hours per turn.
    void SetRevolution(int revolution);
    int Revolution() const { return m_revolution; }
    CCirculCtrl& Chart() { return *m_circle; }

public slots:
    void LiveRefresh();

signals:
    void commandRequested(int command);
    void cursorsMoved(qint64 cursorA, qint64 cursorB);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowContextMenu(const QPoint& globalPosition);

    std::shared_ptr<acquisition::CDataManager> m_pData;
    CCirculCtrl* m_circle;
    int m_revolution = 0;
};
