#pragma once
// The data list: one row per record (or per row step of records) with its
// sequence number, time and the values of the listed channels, under a
// two-row header of names and units. Its logic is views::DataListState; this
// widget paints only the rows on screen into an off-screen image.
#include <QWidget>
#include <memory>

#include "views/model/data_list_state.h"
#include "views/widgets/flash_view.h"
#include "views/widgets/mem_dc.h"

namespace acquisition {
class CDataManager;
}
class QScrollBar;

class CDataList : public QWidget, public CFlashView {
    Q_OBJECT

public:
    explicit CDataList(QWidget* parent = nullptr);
    ~CDataList() override;

    void SetDataManager(std::shared_ptr<acquisition::CDataManager> data);
    views::DataListState& State() { return state_; }
    const views::DataListState& State() const { return state_; }

    void RecalcLayout();
    // Paints the grid and the rows on screen and shows them.
    void Redraw();
    // The selected rows as text on the clipboard.
    void CopyToClipboard();
    views::Time GetSelectionStart() const { return state_.GetSelectionStart(); }
    const QImage& Picture() const { return m_memDC->Image(); }

signals:
    // The selection was dragged: its start and end, for the cursor-value window.
    void cursorsMoved(qint64 start, qint64 end);
    void contextMenuRequested(const QPoint& globalPosition);
    void commandRequested(int command);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const _tagDevConfig* Config() const;
    void UpdateScrollBars();
    void OnScroll(QScrollBar* bar, int action, bool vertical);
    void DrawGrid(QPainter& painter, const _tagDevConfig& config);
    void DrawRows(QPainter& painter, const _tagDevConfig& config);

    views::DataListState state_;
    std::shared_ptr<acquisition::CDataManager> m_pData;
    std::unique_ptr<ORVEL::CMemDC> m_memDC;
    QScrollBar* m_vertical = nullptr;
    QScrollBar* m_horizontal = nullptr;
};
