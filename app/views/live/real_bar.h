#pragma once
// The live bar page of a live history view: one vertical bar per shown
// channel of the acquiring instrument in a grid of cells, with the channel's
// name, unit, range limits and newest value, paged through group tabs when
// the channels do not fit in one grid. The bar control draws into an
// off-screen image and shows it in one copy.
#include <QFont>
#include <QWidget>
#include <memory>
#include <vector>

#include "views/live/bar_grid.h"

namespace acquisition {
class CDataManager;
}
namespace ORVEL {
class CMemDC;
}
class QTabBar;

// The bar page's "Times New Roman", `pixelHeight` high; the page's strips
// for its texts are a line of it high (BarCells).
QFont BarFont(int pixelHeight, int weight = QFont::Normal);

// The font of a cell's value: heavy, its size the cell's value font height,
// smaller where a line of it would not fit the value's rectangle.
QFont BarValueFont(const views::BarCell& cell);

class CRealBar : public QWidget {
    Q_OBJECT

public:
    explicit CRealBar(QWidget* parent = nullptr);
    ~CRealBar() override;

    void SetDataManager(std::shared_ptr<acquisition::CDataManager> data);
    void SetGrid(const views::BarGrid& grid) { grid_ = grid; }
    const views::BarGrid& Grid() const { return grid_; }
    void SetGroup(int group) { group_ = group; }
    int Group() const { return group_; }
    // Shown channels (channel count minus the hidden ones) at the last layout.
    int ShownCount() const { return static_cast<int>(index_.size()); }

    // Stretches the control to its parent's right and bottom edges, rebuilds
    // the display index and the image.
    void RecalcLayout();
    // Draws the grid and the bars into the image and shows it.
    void Redraw();
    const QImage& Picture() const;
    // The cells of the current group in the image, their strips a line of
    // the base font high.
    std::vector<views::BarCell> Cells() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawBar(QPainter& painter, const views::BarCell& cell, const QFont& base);

    std::shared_ptr<acquisition::CDataManager> m_pData;
    std::unique_ptr<ORVEL::CMemDC> m_memDC;
    views::BarGrid grid_;
    std::vector<int> index_;
    int group_ = 0;
};

class CRealBarDlg : public QWidget {
    Q_OBJECT

public:
    explicit CRealBarDlg(QWidget* parent = nullptr);

    void SetDataManager(std::shared_ptr<acquisition::CDataManager> data);
    CRealBar& Bar() { return *bar_; }
    QTabBar& GroupTabs() { return *groups_; }

public slots:
    // The refresh once a second (WM_BAR_REFRESH).
    void LiveRefresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Grid from the display settings, the control's place and the group tabs.
    void ArrangeGroups();
    void OnGroupChanged(int group);

    std::shared_ptr<acquisition::CDataManager> m_pData;
    CRealBar* bar_;
    QTabBar* groups_;
    int shown_ = 0;
    int groupCount_ = 1;
};
