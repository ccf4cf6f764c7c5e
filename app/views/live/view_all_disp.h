#pragma once
// The overall live display ("实时数显"): the newest value of every shown
// channel of every acquiring instrument as large digital cells, paged with
// buttons along the top when they do not fit. Grid and colours come from
// Config.ini [ViewAllParam], read again only when the file has changed since
// (the display is redrawn every second for every instrument). Every value
// is shown whole: in a smaller font where its cell is narrow, and as an
// ellipsis where not even that fits. The values of an instrument whose link
// is down are drawn grey: they are its last ones. Instruments whose records
// are not being written (a full disk) are named in a strip under the cells,
// with the file and the system's reason, for as long as that lasts.
#include <QWidget>
#include <memory>

#include "platform/file_stamp.h"
#include "settings/config_settings.h"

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
    // The grid and colours, read when Config.ini changed since the last read.
    const _tagViewAllParam& Settings();

    const acquisition::CModuleList& ports_;
    const bool multiDevice_;
    std::unique_ptr<ORVEL::CMemDC> m_memDC;
    int currentPage_ = 1;
    int pageCount_ = 0;
    _tagViewAllParam param_{};
    platform::FileStamp paramStamp_;
    bool paramRead_ = false;
};
