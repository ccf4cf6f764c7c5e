#pragma once
// The trend-curve chart: the overview strip with its window or marker, the
// plot with grid, curves, auxiliary lines, labels, cursors and the cursor
// information box, the Y scales and the time axis. It shows one data set,
// reached through its data manager; its logic is views::CurveState, and this
// widget paints it into off-screen buffers and hands the user's input to it.
#include <QTimer>
#include <QWidget>
#include <memory>

#include "views/model/channel_summaries.h"
#include "views/model/curve_state.h"
#include "views/widgets/flash_view.h"
#include "views/widgets/mem_dc.h"

namespace acquisition {
class CDataManager;
}

class CCurveCtrl : public QWidget, public CFlashView {
    Q_OBJECT

public:
    explicit CCurveCtrl(QWidget* parent = nullptr);
    ~CCurveCtrl() override;

    // The data set: times, interval and channels from its configuration block;
    // the window, the plot and cursor B start at the first record.
    void SetDataManager(std::shared_ptr<acquisition::CDataManager> data);

    // Rebuilds the buffers for the current size and scales.
    void RecalcLayout();
    // A full redraw: strip edges and cursor from their times, then Render.
    void Redraw();
    // Draws every part into the buffers and shows the result.
    void Render();
    // Draws the plot again over the frame and strip as last drawn (the range
    // moved, nothing else), and shows the result.
    void RenderPlot();

    void SetTimeRange(views::Time t1, views::Time t2);
    void SelectAll();
    void GoToTime(views::Time t);
    // A live refresh: the newest records from the configuration block.
    void LiveRefresh();

    views::Time GetCursorTime() const { return state_.CursorTime(); }
    const views::CurveState& State() const { return state_; }
    // The chart as last drawn (what the copy command puts on the clipboard).
    const QImage& Picture() const { return m_pBackDC->Image(); }
    // The channels' summaries: while they are still being read, the curves of
    // records not yet read are previewed and drawn again once all are read.
    views::ChannelSummaries& Summaries() { return summaries_; }
    // Whether the picture shown is a preview that the reading of the records
    // still refines.
    bool Refining() const { return summaryTimer_.isActive(); }

signals:
    // The cursors moved: times of cursor A and cursor B.
    void cursorsMoved(qint64 cursorA, qint64 cursorB);
    // The right button was released over the plot.
    void contextMenuRequested(const QPoint& globalPosition);
    // A keyboard accelerator for the history view.
    void commandRequested(int command);
    // The picture began or ended being refined (see Refining).
    void refiningChanged(bool refining);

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
    // Repaints after input: the plot again only when its range moved.
    void React(const views::CurveReaction& reaction, views::TimeRange plotBefore);
    void DrawFrame();
    void DrawScales(QPainter& painter, const _tagDevConfig& config);
    void DrawOverview();
    void DrawPlot();
    void DrawLabels(QPainter& painter, const _tagDevConfig& config);
    void Compose();
    void DrawWindow(QPainter& back);
    void DrawCursors(QPainter& back);
    void DrawCursorInfo(QPainter& back, const _tagDevConfig& config);
    void DrawTimeAxis(QPainter& back, const _tagDevConfig& config);
    void DrawTrace(QPainter& painter, int channel, const _tagDevConfig& config, views::Time start, views::Time end,
                   int width, int bottom, int span);
    // One slice of the summaries between events; the picture again at the end.
    void BuildSummaries();

    views::CurveState state_;
    std::shared_ptr<acquisition::CDataManager> m_pData;
    views::ChannelSummaries summaries_;
    QTimer summaryTimer_;
    std::unique_ptr<ORVEL::CMemDC> m_pFrameDC;
    std::unique_ptr<ORVEL::CMemDC> m_pPlotDC;
    std::unique_ptr<ORVEL::CMemDC> m_pStripDC;
    std::unique_ptr<ORVEL::CMemDC> m_pBackDC;
};
