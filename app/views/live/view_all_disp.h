#pragma once
// The overall live display ("实时数显"): the newest value of every shown
// channel of every acquiring instrument as large digital cells, paged with
// buttons along the top when they do not fit. Every page can be reached
// however many there are: the strip's arrows and the wheel over it scroll
// its buttons, the wheel over the cells and PageUp, PageDown, Home and End
// turn the pages. Grid and colours come from
// Config.ini [ViewAllParam], read when the display is made and again when the
// settings dialog changed them, never for a repaint. New values of any number
// of instruments cost one repaint per display period, and none while the
// display is hidden: it catches up as it is shown. Every value is shown whole:
// in a smaller font where its cell is narrow, and as an ellipsis where not
// even that fits. The values and totals of an instrument whose link is down
// are drawn grey: they are its last ones. Texts are drawn so that they read
// on any background the user picks. Instruments whose records are not being
// written (a full disk) are named in a strip under the cells, with the file
// and the system's reason, for as long as that lasts.
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "settings/config_settings.h"
#include "views/live/page_strip.h"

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

    // New values arrived (from any instrument): the display is marked for a
    // repaint, which comes at most once per display period and only while the
    // display is visible.
    void RefreshValues();
    // [ViewAllParam] changed (the settings dialog's OK): read it again and
    // repaint at once.
    void TakeSettings();
    // Layout, page strip and cells into the image, then shown.
    void Redraw();
    int CurrentPage() const { return currentPage_; }
    int PageCount() const { return pageCount_; }
    // The page whose button stands first in the strip.
    int FirstShownPage() const { return firstShown_; }
    const QImage& Picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Layout, page strip and cells into the image.
    void Compose();
    // The strip as last drawn, its buttons from `firstShown`.
    views::PageStrip Strip(int firstShown) const;
    // Page k (held to the pages) shown, its button brought into the strip.
    void TurnTo(int page);
    void ScrollStrip(int buttons);

    const acquisition::CModuleList& ports_;
    const bool multiDevice_;
    std::unique_ptr<ORVEL::CMemDC> m_memDC;
    int currentPage_ = 1;
    int pageCount_ = 0;
    int firstShown_ = 1;
    views::Rect stripArea_;
    // Wheel turns short of a whole notch (fine-grained wheels and touchpads).
    int wheelRest_ = 0;
    _tagViewAllParam param_{};
    // The image no longer shows the newest values (or the size).
    bool stale_ = true;
    QElapsedTimer sinceCompose_;
    // Runs while a repaint for new values waits for the period to end.
    QTimer repaintTimer_;
};
