#pragma once
// The circle chart: the time range once around the circle, clockwise from
// twelve o'clock, each value at a distance from the centre that grows with it;
// one channel (chosen in the legend) or several, two radial cursors, and in a
// live document a turn of 1 to 24 hours. Its logic is views::CircleState; the
// widget paints a background image (texts, legend), a circle image (rings,
// spokes, labels, traces) and composes them with the cursors on screen, so a
// cursor drag only redraws the cursors.
#include <QWidget>
#include <memory>

#include "views/model/circle_state.h"
#include "views/widgets/mem_dc.h"

namespace acquisition {
class CDataManager;
}

class CCirculCtrl : public QWidget {
    Q_OBJECT

public:
    explicit CCirculCtrl(QWidget* parent = nullptr);
    ~CCirculCtrl() override;

    // The data set; the chart spans its whole time range.
    void SetDataManager(std::shared_ptr<acquisition::CDataManager> data);
    void SetTimeRange(views::Time start, views::Time end);

    void RecalcLayout();
    void Redraw();
    void BuildChannelList();
    // A live refresh: the current turn of the revolution at the newest record.
    void LiveRefresh();
    // Hours per turn in live documents: 0 .. 4 for 1, 4, 8, 12, 24 hours.
    void SetRevolution(int revolution);

    const views::CircleState& State() const { return state_; }
    const QImage& Picture() const { return m_screen->Image(); }

signals:
    void cursorsMoved(qint64 cursorA, qint64 cursorB);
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
    _tagCircleDef Settings() const;
    void DrawBackground();
    void DrawLegend(QPainter& painter);
    void DrawCircle();
    void DrawRings(QPainter& painter, const _tagDevConfig& config, const _tagCircleDef& def);
    void DrawTimeLabels(QPainter& painter);
    void DrawTraces(QPainter& painter, const _tagDevConfig& config, const _tagCircleDef& def);
    void DrawLegendMark();
    void PaintLegendMark(QPainter& painter) const;
    // The boxes in the chart's corners (time range, caption, legend), and
    // those parts of the background pasted over the chart's square again.
    std::vector<views::Rect> Overlays() const;
    void PasteOverlays(QPainter& screen) const;
    void DrawCursors();
    void ReportCursors();

    views::CircleState state_;
    std::shared_ptr<acquisition::CDataManager> m_pData;
    std::unique_ptr<ORVEL::CMemDC> m_background;
    std::unique_ptr<ORVEL::CMemDC> m_circle;
    std::unique_ptr<ORVEL::CMemDC> m_screen;
};
