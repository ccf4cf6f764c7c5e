#pragma once
// The overall live display ("实时数显"): the newest value of every shown
// channel of every acquiring instrument as large digital cells, paged with
// buttons along the top when they do not fit. Grid and colours come from
// Config.ini [ViewAllParam] at every redraw. The values of an instrument whose
// link is down are drawn grey: they are its last ones.
#include <QWidget>
#include <memory>

namespace acquisition {
class CModuleList;
}
namespace ORVEL {
class CMemDC;
}

class CViewAllDisp : public QWidget {
    Q_OBJECT

public:
    CViewAllDisp(const acquisition::CModuleList& ports, bool multiDevice, QWidget* parent = nullptr);
    ~CViewAllDisp() override;

    // Layout, page strip and cells into the image, then shown.
    void Redraw();
    int CurrentPage() const { return currentPage_; }
    int PageCount() const { return pageCount_; }
    const QImage& Picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const acquisition::CModuleList& ports_;
    const bool multiDevice_;
    std::unique_ptr<ORVEL::CMemDC> m_memDC;
    int currentPage_ = 1;
    int pageCount_ = 0;
};
