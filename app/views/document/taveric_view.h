#pragma once
// The tabbed view of a history document: the trend curve, the data list and
// the circle chart for every document, and the live bar graph for live ones.
// It hands the visible time range from page to page as the user changes tabs
// in a history file, posts the live refresh to its page on the screen (it
// redraws after the caller has returned; a page off the screen redraws as it
// is shown), writes the file information into the main
// frame's status panes, keeps the find state, owns the cursor-value window
// and the cumulative list, and carries out the commands of the pages' menus.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <set>

#include "views/document/page_ranges.h"
#include "views/document/view_finder.h"

class QMdiArea;
class QTabBar;
class CTavericDoc;
class CHisCurveDlg;
class CDataListDlg;
class CCirculDlg;
class CRealBarDlg;
class CValueDispDlg;
class CCumuDlg;

class CTavericView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTabHeight = 24;

    // Registers with the document; builds its pages at once when the document
    // already has a mode (a second window on an open document).
    explicit CTavericView(std::shared_ptr<CTavericDoc> document, QWidget* parent = nullptr);
    ~CTavericView() override;

    // Creates the pages and tabs, once.
    void RebuildPages();
    void AttachLiveData(std::shared_ptr<acquisition::CDataManager> data);
    // A history file redraws its pages; a live document posts the refresh to
    // the page on the screen, marks the others to refresh as they are shown,
    // and shows the file information.
    void RefreshPages();
    // The file's information in the status panes, and in the message pane
    // whether the curve's picture is still being refined; only while the view
    // is the active one.
    void ShowFileInfo();
    // The status panes follow the window the user brings forward in `area`: a
    // history view's file, or only the panes' names when a window that is no
    // history view comes forward or the last window has gone. A dialog that
    // takes the focus from the area leaves them as they are.
    static void FollowActiveWindow(QMdiArea& area);
    void UpdateCursorValues(qint64 cursorA, qint64 cursorB);
    // One search (the find dialog's button); the pages move to a hit.
    void OnViewSearch();
    // A command of the view's menus; false when the view does not handle it.
    bool OnCommand(int command);
    // The page index of each command's range: the current tab's range as the
    // report and export dialogs receive it.
    views::TimeRange CurrentRange() const;

    CTavericDoc& Document() const { return *document_; }
    const std::shared_ptr<acquisition::CDataManager>& Data() const { return data_; }
    views::ViewFinder& Finder() { return finder_; }
    int PageCount() const;
    int CurrentPage() const;
    void SelectPage(int page);
    QTabBar& Tabs() const { return *tabs_; }
    CHisCurveDlg* CurvePage() const { return curve_; }
    CDataListDlg* ListPage() const { return list_; }
    CCirculDlg* CirclePage() const { return circle_; }
    CRealBarDlg* BarPage() const { return bar_; }
    CValueDispDlg* CursorValueWindow() const;
    int Revolution() const { return revolution_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // A page that missed live refreshes while off the screen takes one as it
    // is shown.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTabChanged(int page);
    void PlaceCurrentPage();
    void ShowHit(uint64_t hit, bool found);
    void CopyPicture();
    void SelectAll();
    void OpenCursorValues();
    void OpenCumulativeList();
    void SetRevolution(int revolution);
    void RunTimeRange();
    void RunHideChannels();
    void AddLabel();
    void ManageLabels();
    void RunDataFilter();
    uint64_t CursorTime() const;
    bool HistoryFile() const;

    std::shared_ptr<CTavericDoc> document_;
    std::shared_ptr<acquisition::CDataManager> data_;
    QTabBar* tabs_;
    CHisCurveDlg* curve_ = nullptr;
    CDataListDlg* list_ = nullptr;
    CCirculDlg* circle_ = nullptr;
    CRealBarDlg* bar_ = nullptr;
    bool pagesBuilt_ = false;
    int previousTab_ = 0;
    int revolution_ = 0;
    views::ViewFinder finder_;
    QPointer<CValueDispDlg> cursorValues_;
    QPointer<CCumuDlg> cumulative_;
    std::set<QObject*> stalePages_;
};
