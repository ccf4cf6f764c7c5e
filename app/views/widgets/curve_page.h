#pragma once
// The first page of the history view: the trend-curve chart and what the view
// asks of it. The view gives it the data manager, moves time ranges in and out
// of it as the user changes pages, calls LiveRefresh after each acquisition of
// a live document (queued, so that the page redraws after the caller returns),
// and carries out the commands the page hands on (commandRequested: the chart's
// context menu and keyboard accelerators) and the cursor times (cursorsMoved)
// for its cursor-value window.
#include <QWidget>
#include <memory>

#include "views/model/time_axis.h"

namespace acquisition {
class CDataManager;
}
class CCurveCtrl;

class CHisCurveDlg : public QWidget {
    Q_OBJECT

public:
    explicit CHisCurveDlg(QWidget* parent = nullptr);

    void SetDataManager(std::shared_ptr<acquisition::CDataManager> data);
    // The selected window's range, or cursor B as both ends without one.
    views::TimeRange GetVisibleRange() const;
    // The plot range within the data (for exports and reports).
    views::TimeRange GetExportRange() const;
    void SetRange(views::Time t1, views::Time t2);
    // Shows a found time: cursor B on it, the plot moved when it lies outside.
    void GoToTime(views::Time t);
    CCurveCtrl& Chart() { return *m_curve; }

public slots:
    void LiveRefresh();

signals:
    void commandRequested(int command);
    void cursorsMoved(qint64 cursorA, qint64 cursorB);

private:
    void ShowContextMenu(const QPoint& globalPosition);

    std::shared_ptr<acquisition::CDataManager> m_pData;
    CCurveCtrl* m_curve;
};
