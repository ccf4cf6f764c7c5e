#pragma once
// The cursor-value window: for cursor times A and B set in a chart, the record
// numbers, the times, their differences, and each shown channel's value at A,
// at B and B - A. The view opens it (command 32776), gives it the data
// manager, and hands it new cursor times (SetCursorTimes) whenever a chart
// reports them.
#include <QDialog>
#include <QWidget>
#include <memory>

#include "views/model/cursor_values.h"
#include "views/widgets/mem_dc.h"

namespace acquisition {
class CDataManager;
}
class QScrollBar;

// The owner-drawn table of the window.
class CVauleDisplay : public QWidget {
    Q_OBJECT

public:
    explicit CVauleDisplay(QWidget* parent = nullptr);
    ~CVauleDisplay() override;

    void SetDataManager(std::shared_ptr<acquisition::CDataManager> data);
    void SetCursorTimes(views::Time a, views::Time b);
    void RecalcLayout();
    void Redraw();
    const views::CursorValuesState& State() const { return state_; }
    const QImage& Picture() const { return m_pBackDC->Image(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateScrollBar();
    void DrawGrid(QPainter& painter);
    void DrawValues(QPainter& painter);

    views::CursorValuesState state_;
    std::shared_ptr<acquisition::CDataManager> m_pData;
    std::unique_ptr<ORVEL::CMemDC> m_pBackDC;
    QScrollBar* m_scroll = nullptr;
    QRect m_rcTable;
};

class CValueDispDlg : public QDialog {
    Q_OBJECT

public:
    explicit CValueDispDlg(QWidget* parent = nullptr);

    void SetDataManager(std::shared_ptr<acquisition::CDataManager> data);
    void SetCursorTimes(views::Time a, views::Time b);
    CVauleDisplay& Display() { return *m_display; }

private:
    CVauleDisplay* m_display;
};
