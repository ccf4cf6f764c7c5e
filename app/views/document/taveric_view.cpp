/*
 * Ties the tab bar, the page widgets and the document's shared data manager together. The document
 * asks for the pages once it has a mode and hands over live data when there is some; the two may
 * come in either order. Tab changes go through HandOffRange, while menu commands meet in
 * OnCommand. Dialogs, printing and the status panes are reached through the functions in
 * ViewHooks, and a command whose function is not set does nothing but still counts as handled.
 */
#include "views/document/taveric_view.h"

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QTabBar>

#include "settings/settings_write.h"
#include "text/common_texts.h"
#include "views/dialogs/dialog_message.h"
#include "views/document/document_texts.h"
#include "views/document/file_info_text.h"
#include "views/document/taveric_doc.h"
#include "views/document/view_host.h"
#include "views/live/real_bar.h"
#include "views/model/curve_state.h"
#include "views/model/data_list_state.h"
#include "views/model/view_commands.h"
#include "views/widgets/circle_ctrl.h"
#include "views/widgets/circle_page.h"
#include "views/widgets/cumulative_list.h"
#include "views/widgets/curve_ctrl.h"
#include "views/widgets/curve_page.h"
#include "views/widgets/data_list.h"
#include "views/widgets/data_list_page.h"
#include "views/widgets/value_display.h"

using namespace views;

namespace {

// A posted message: the page redraws once the caller has returned.
void PostRefresh(QObject* page) { QMetaObject::invokeMethod(page, "LiveRefresh", Qt::QueuedConnection); }

}  // namespace

CTavericView::CTavericView(std::shared_ptr<CTavericDoc> document, QWidget* parent)
    : QWidget(parent), document_(std::move(document)), tabs_(new QTabBar(this)) {
    setFocusPolicy(Qt::StrongFocus);
    tabs_->setObjectName(QStringLiteral("3000"));
    tabs_->setShape(QTabBar::RoundedNorth);
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setGeometry(0, 0, width(), kTabHeight);
    connect(tabs_, &QTabBar::currentChanged, this, &CTavericView::OnTabChanged);
    document_->AddView(this);
    if (document_->Mode() != kDocNoData) RebuildPages();
    // RebuildPages takes the data from the document only for a history file, so data a live
    // document already has is attached in this second step, when the pages exist.
    if (document_->Mode() == kDocLive && document_->Data()) AttachLiveData(document_->Data());
}

CTavericView::~CTavericView() {
    // A QPointer becomes null when its window is destroyed elsewhere, and deleting null does
    // nothing, so it does not matter whether these windows are still there.
    delete cursorValues_.data();
    delete cumulative_.data();
    // The document keeps a plain pointer to this view and would call it on the next refresh. The
    // document itself is still alive here, because document_ is released only after this body.
    document_->RemoveView(this);
}

bool CTavericView::HistoryFile() const { return document_->Mode() == kDocFile; }

void CTavericView::RebuildPages() {
    // The document may ask again when the pages are already there; a second run would add the tabs
    // twice and lose the pointers to the first pages.
    if (pagesBuilt_) return;
    const bool live = document_->Mode() == kDocLive;
    // A live view gets its data through AttachLiveData. If that call came first, data_ is already
    // filled and stays as it is, and wire passes it on.
    if (!live) data_ = document_->Data();
    curve_ = new CHisCurveDlg(this);
    list_ = new CDataListDlg(this);
    circle_ = new CCirculDlg(this);
    // The signals belong to the page classes and not to QWidget, so the lambda takes the concrete
    // pointer type and names each signal through that type.
    const auto wire = [this](auto* page) {
        page->hide();
        connect(page, &std::remove_pointer_t<decltype(page)>::commandRequested, this,
                [this](int command) { OnCommand(command); });
        connect(page, &std::remove_pointer_t<decltype(page)>::cursorsMoved, this, &CTavericView::UpdateCursorValues);
        if (data_) page->SetDataManager(data_);
    };
    wire(curve_);
    // The message pane's text depends on this state, so the panes are written again each time the
    // chart reports a change.
    connect(&curve_->Chart(), &CCurveCtrl::refiningChanged, this, [this] { ShowFileInfo(); });
    wire(list_);
    wire(circle_);
    // Lets eventFilter see the moment a page is shown, which is when a missed live refresh is made
    // up for.
    for (QWidget* page : std::initializer_list<QWidget*>{curve_, list_, circle_}) page->installEventFilter(this);
    // The first tab added to an empty bar becomes the current one, and the bar reports that as a
    // tab change. With its signals blocked nothing is reported while the pages are being put
    // together, and PlaceCurrentPage shows the curve at the end.
    const QSignalBlocker quiet(tabs_);
    // The tabs must be added in the order of the ViewPage values, because a tab's index is used as
    // the page number everywhere in this class.
    tabs_->addTab(QString::fromStdString(app_text::LoadString(kTextTabCurve)));
    tabs_->addTab(QString::fromStdString(app_text::LoadString(kTextTabList)));
    tabs_->addTab(QString::fromStdString(app_text::LoadString(kTextTabCircle)));
    if (live) {
        bar_ = new CRealBarDlg(this);
        bar_->hide();
        bar_->installEventFilter(this);
        tabs_->addTab(QString::fromStdString(app_text::LoadString(kTextTabBar)));
    }
    tabs_->setCurrentIndex(0);
    previousTab_ = 0;
    pagesBuilt_ = true;
    PlaceCurrentPage();
}

void CTavericView::AttachLiveData(std::shared_ptr<acquisition::CDataManager> data) {
    // Data may arrive before the pages do. It is then only kept here, and RebuildPages gives it to
    // the pages it wires.
    data_ = std::move(data);
    if (!pagesBuilt_ || !data_) return;
    curve_->SetDataManager(data_);
    list_->SetDataManager(data_);
    circle_->SetDataManager(data_);
    if (bar_ != nullptr && document_->Mode() == kDocLive) bar_->SetDataManager(data_);
}

int CTavericView::PageCount() const { return tabs_->count(); }
int CTavericView::CurrentPage() const { return tabs_->currentIndex(); }
void CTavericView::SelectPage(int page) { tabs_->setCurrentIndex(page); }

// Hides the pages, reads the ranges of the curve and the list, lets HandOffRange choose what the
// new page receives, and only then changes a page. For example, in a history file whose curve
// shows 08:00 to 09:00, a change to the list selects 08:00 to 09:00 there. The test on pagesBuilt_
// comes first because the page pointers are null until then.
void CTavericView::OnTabChanged(int page) {
    if (!pagesBuilt_) return;
    for (QWidget* each : std::initializer_list<QWidget*>{curve_, list_, circle_, bar_}) {
        if (each != nullptr) each->hide();
    }
    // The tab bar reports -1 when it has no current tab; the pages then stay hidden and
    // previousTab_ keeps its value.
    if (page < 0) return;
    const auto& listState = list_->List().State();
    const PageRanges ranges{.curveVisible = curve_->GetVisibleRange(),
                            .listSelection = {listState.SelectionStart(), listState.SelectionEnd()}};
    const PageHandOff handOff = HandOffRange(HistoryFile(), previousTab_, page, ranges);
    if (handOff.toList) list_->SetTimeRange(handOff.toList->start, handOff.toList->end);
    if (handOff.toCurve) curve_->Chart().SetTimeRange(handOff.toCurve->start, handOff.toCurve->end);
    if (handOff.toCircle) circle_->SetTimeRange(handOff.toCircle->start, handOff.toCircle->end);
    // Asked for on its own, so the channels are rebuilt even when no range goes along, as after a
    // selection of a single instant.
    if (handOff.rebuildCircleChannels) circle_->Chart().BuildChannelList();
    // Changed only after HandOffRange has used the old value; set earlier, each change would look
    // as if it came from the page being opened.
    previousTab_ = page;
    PlaceCurrentPage();
    if (page == kPageList) list_->List().Redraw();
}

// Shows the current tab's page below the tab bar but hides no other, which is left to
// OnTabChanged.
void CTavericView::PlaceCurrentPage() {
    // Indexed by the tab number, so the order is that of ViewPage. In a history file bar_ is null,
    // and the test below skips a null entry.
    QWidget* pages[] = {curve_, list_, circle_, bar_};
    const int page = tabs_->currentIndex();
    if (page < 0 || page >= 4 || pages[page] == nullptr) return;
    // The height is kept from going negative when the view is lower than its tab bar: a view 20
    // pixels high would give 20 - 24 = -4, and the page gets 0.
    pages[page]->setGeometry(0, kTabHeight, width(), std::max(0, height() - kTabHeight));
    pages[page]->show();
}

void CTavericView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    tabs_->setGeometry(0, 0, width(), kTabHeight);
    // Only the current page takes the new size now; a hidden page gets its geometry when its tab
    // is chosen.
    PlaceCurrentPage();
}

void CTavericView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    ShowFileInfo();
}

void CTavericView::RefreshPages() {
    if (!pagesBuilt_) return;
    // The pages of a history file are redrawn directly, hidden ones included, and none is put into
    // stalePages_.
    if (HistoryFile()) {
        curve_->Chart().Redraw();
        list_->List().Redraw();
        circle_->Chart().RecalcLayout();
        circle_->Chart().Redraw();
        return;
    }
    // Only a page on the screen draws; the others draw the newest values as
    // they are shown.
    for (QWidget* page : std::initializer_list<QWidget*>{curve_, list_, circle_, bar_}) {
        if (page == nullptr) continue;
        // isVisible is also false for the current page while the view or a window around it is
        // hidden, so all pages of a hidden view are marked for later.
        if (page->isVisible()) {
            PostRefresh(page);
        } else {
            // A set holds each page once, so a page that misses ten refreshes runs LiveRefresh a
            // single time when it is shown.
            stalePages_.insert(page);
        }
    }
    ShowFileInfo();
}

bool CTavericView::eventFilter(QObject* watched, QEvent* event) {
    // erase returns 1 only for a marked page, so showing a page that missed nothing triggers no
    // refresh. The mark is removed in the same step, and the direct call refreshes the page before
    // it receives its own Show event.
    if (event->type() == QEvent::Show && stalePages_.erase(watched) > 0)
        QMetaObject::invokeMethod(watched, "LiveRefresh", Qt::DirectConnection);
    return QWidget::eventFilter(watched, event);
}

void CTavericView::ShowFileInfo() {
    const ViewHost& host = ViewHooks();
    // Documents can be open in several views, and each may call this on its own refresh. Without
    // the test for the active view, one in the background would write its file's texts over those
    // of the view in front.
    if (!data_ || !host.statusPane || !host.isActiveView || !host.isActiveView(*this)) return;
    if (data_->Config() == nullptr) return;
    const StatusPaneTexts texts = FileInfoTexts(*data_);
    // Pane 0 is the message pane, so the file's texts start at pane 1.
    for (int pane = 0; pane < static_cast<int>(texts.size()); ++pane) host.statusPane(pane + 1, texts[pane]);
    const bool refining = pagesBuilt_ && curve_->Chart().Refining();
    host.statusPane(0, refining ? app_text::LoadString(kTextRefining) : std::string());
}

void CTavericView::FollowActiveWindow(QMdiArea& area) {
    // The area is sender and context object at once, so the connection ends with it and the
    // reference captured here is not used after the area is gone.
    QObject::connect(&area, &QMdiArea::subWindowActivated, &area, [&area](QMdiSubWindow* child) {
        if (auto* view = child != nullptr ? qobject_cast<CTavericView*>(child->widget()) : nullptr) {
            view->ShowFileInfo();
            return;
        }
        // No window is active while a dialog has the focus; the area's current
        // window is still the one the panes describe.
        if (child == nullptr && area.currentSubWindow() != nullptr) return;
        const ViewHost& host = ViewHooks();
        if (!host.statusPane) return;
        // The loop matches the one in ShowFileInfo, so each pane that a file's text can fill is
        // reset to its bare name.
        const StatusPaneTexts texts = NoFileInfoTexts();
        for (int pane = 0; pane < static_cast<int>(texts.size()); ++pane) host.statusPane(pane + 1, texts[pane]);
        host.statusPane(0, std::string());
    });
}

void CTavericView::UpdateCursorValues(qint64 cursorA, qint64 cursorB) {
    // The pages report cursor moves whether or not the value window is open; the pointer is null
    // while there is none.
    if (cursorValues_) cursorValues_->SetCursorTimes(cursorA, cursorB);
}

// Gives the time a search starts from, depending on the page on the screen. The pages hold signed
// times and the finder takes unsigned ones, so a negative time is raised to 0 first. Cast as it
// stands, -1 would become 18446744073709551615, later than any record.
uint64_t CTavericView::CursorTime() const {
    switch (CurrentPage()) {
        case kPageCurve: return static_cast<uint64_t>(std::max<Time>(0, curve_->Chart().GetCursorTime()));
        case kPageList: return static_cast<uint64_t>(std::max<Time>(0, list_->List().GetSelectionStart()));
        case kPageCircle: return 0;
        default: return data_ && data_->Config() ? data_->Config()->FirstTime : 0;
    }
}

void CTavericView::OnViewSearch() {
    if (!data_ || !pagesBuilt_) return;
    const uint64_t hit = finder_.Find(*data_, CursorTime());
    // Time 0 stands for no match, here and after FindNext.
    ShowHit(hit, hit != 0);
}

void CTavericView::ShowHit(uint64_t hit, bool found) {
    if (!found) {
        dialogs::ShowViewMessage(this, dialogs::MessageIcon::Warning, app_text::LoadString(kTextNotFound),
                                 app_text::LoadString(app_text::IDS_NOTE));
        return;
    }
    // The curve and the list both move, whichever tab is open, so the other page already stands at
    // the hit when the user turns to it.
    curve_->GoToTime(static_cast<Time>(hit));
    list_->ShowTime(static_cast<Time>(hit));
}

// Reads the range from the page on the screen. The bar page has no range of its own and takes the
// whole recorded period; without a configuration the result is a default TimeRange.
TimeRange CTavericView::CurrentRange() const {
    const _tagDevConfig* config = data_ ? data_->Config() : nullptr;
    switch (CurrentPage()) {
        case kPageCurve: return curve_->GetExportRange();
        case kPageList: {
            const auto& state = list_->List().State();
            return {state.SelectionStart(), state.SelectionEnd()};
        }
        case kPageCircle: return {circle_->Chart().State().start(), circle_->Chart().State().end()};
        default: return config ? TimeRange{config->FirstTime, config->LastTime} : TimeRange{};
    }
}

// Returns true for each command the view knows, even when the current page, the document's kind or
// an unset hook leaves nothing to do. False means that the command is unknown or that there are no
// pages or no data yet.
bool CTavericView::OnCommand(int command) {
    // A live document before its data arrives has nothing to act on.
    if (!pagesBuilt_ || !data_) return false;
    switch (command) {
        case kCmdFind:
            if (ViewHooks().findDialog) ViewHooks().findDialog(*this);
            return true;
        case kCmdFindNext: {
            const uint64_t hit = finder_.FindNext(*data_);
            ShowHit(hit, hit != 0);
            return true;
        }
        case kCmdSelectAll: SelectAll(); return true;
        case kCmdCopy: CopyPicture(); return true;
        case kCmdCursorValues: OpenCursorValues(); return true;
        case kCmdCumulativeList: OpenCumulativeList(); return true;
        case kCmdTimeRange: RunTimeRange(); return true;
        case kCmdHideChannels: RunHideChannels(); return true;
        case kCmdAddLabel: AddLabel(); return true;
        case kCmdManageLabels: ManageLabels(); return true;
        case kCmdDataFilter: RunDataFilter(); return true;
        case kCmdFileInfo:
            if (ViewHooks().fileInfoDialog && ViewHooks().fileInfoDialog(*this)) {
                circle_->Chart().BuildChannelList();
                RefreshPages();
                // RefreshPages writes the panes only for live documents, so a history file needs
                // this call to show its edited information.
                ShowFileInfo();
            }
            return true;
        case kCmdExportSheet:
            if (ViewHooks().exportSheet) ViewHooks().exportSheet(*this, CurrentRange());
            return true;
        case kCmdStatistics:
            if (ViewHooks().statisticsDialog) ViewHooks().statisticsDialog(*this, CurrentRange());
            return true;
        case kCmdPrint:
        case kCmdPrintPreview:
            // The bar page has no printout.
            if (CurrentPage() <= kPageCircle && ViewHooks().print) ViewHooks().print(*this, CurrentPage());
            return true;
        case kCmdSplice:
            // Splicing needs a history file whose analyzer can merge files. In other cases the
            // command is taken and no dialog opens.
            if (HistoryFile() && data_->Analyzer() && data_->Analyzer()->CanMergeFiles() && ViewHooks().spliceDialog) {
                ViewHooks().spliceDialog(*this);
            }
            return true;
        case kCmdSaveRangeAs:
            if (HistoryFile() && ViewHooks().saveRangeDialog) ViewHooks().saveRangeDialog(*this);
            return true;
        case kCmdSterilization:
            if (ViewHooks().sterilizationDialog) ViewHooks().sterilizationDialog(*this, CurrentRange());
            return true;
        default: break;
    }
    // A command's place in the table is the revolution number passed on, from 0 to 4. A match
    // returns true even when another page is open or the data is not live, so the command is not
    // offered elsewhere.
    for (int revolution = 0; revolution < 5; ++revolution) {
        if (command == kRevolutionCommands[revolution]) {
            if (CurrentPage() == kPageCircle && data_->Mode() == acquisition::DataMode::Live) SetRevolution(revolution);
            return true;
        }
    }
    return false;
}

// The circle and the bar have nothing to select, so the command leaves them alone.
void CTavericView::SelectAll() {
    if (CurrentPage() == kPageCurve) curve_->Chart().SelectAll();
    if (CurrentPage() == kPageList) list_->SelectAll();
}

void CTavericView::CopyPicture() {
    switch (CurrentPage()) {
        case kPageCurve: QApplication::clipboard()->setImage(curve_->Chart().Picture()); break;
        case kPageList: list_->List().CopyToClipboard(); break;
        case kPageCircle: QApplication::clipboard()->setImage(circle_->Chart().Picture()); break;
        case kPageBar:
            if (bar_ != nullptr) QApplication::clipboard()->setImage(bar_->Bar().Picture());
            break;
        default: break;
    }
}

void CTavericView::OpenCursorValues() {
    // The command always ends with a fresh window.
    delete cursorValues_.data();
    auto* window = new CValueDispDlg(this);
    window->SetDataManager(data_);
    // From here on UpdateCursorValues reaches the new window.
    cursorValues_ = window;
    window->show();
}

void CTavericView::OpenCumulativeList() {
    // At most one such window exists per view, and a new one is always built on the present data_.
    delete cumulative_.data();
    auto* window = new CCumuDlg(this);
    window->SetDataManager(data_);
    cumulative_ = window;
    window->show();
}

void CTavericView::SetRevolution(int revolution) {
    revolution_ = revolution;
    circle_->SetRevolution(revolution);
}

// The dialog starts from the curve's export range on the curve page and from the whole recorded
// period elsewhere. The answer goes only to the page on the screen, so the other pages keep their
// ranges, and no answer changes nothing.
void CTavericView::RunTimeRange() {
    const ViewHost& host = ViewHooks();
    if (!host.timeRangeDialog) return;
    const _tagDevConfig* config = data_->Config();
    const TimeRange whole = config ? TimeRange{config->FirstTime, config->LastTime} : TimeRange{};
    const std::optional<TimeRange> range =
        host.timeRangeDialog(*this, CurrentPage() == kPageCurve ? curve_->GetExportRange() : whole);
    if (!range) return;
    switch (CurrentPage()) {
        case kPageCurve: curve_->SetRange(range->start, range->end); break;
        case kPageList:
            list_->SetTimeRange(range->start, range->end);
            list_->List().Redraw();
            break;
        case kPageCircle: circle_->SetTimeRange(range->start, range->end); break;
        default: break;
    }
}

void CTavericView::RunHideChannels() {
    const ViewHost& host = ViewHooks();
    if (!host.hideChannelsDialog) return;
    host.hideChannelsDialog(*this, CurrentPage());
    // The dialog function gives no result, so the settings are applied however it was closed. A
    // settings file that cannot be written is reported, and the pages are still brought up to
    // date.
    if (const acquisition::FileFault fault = data_->ApplySettings(); fault.Faulted())
        dialogs::ShowDialogError(this, app_settings::SettingsNotWrittenText({fault.path, fault.error}));
    // The circle's channel list is rebuilt before RefreshPages, which lays out and draws a history
    // file's circle from it.
    circle_->Chart().BuildChannelList();
    RefreshPages();
}

// Labels belong to history files; a label is added at the curve's cursor.
void CTavericView::AddLabel() {
    const ViewHost& host = ViewHooks();
    if (!HistoryFile() || CurrentPage() != kPageCurve || !host.addLabelDialog) return;
    // The curve is redrawn only when the dialog function answers true.
    if (host.addLabelDialog(*this, curve_->Chart().GetCursorTime())) curve_->Chart().Redraw();
}

void CTavericView::ManageLabels() {
    const ViewHost& host = ViewHooks();
    if (!HistoryFile() || !host.manageLabelsDialog) return;
    host.manageLabelsDialog(*this);
    // A refused OK may already have deleted some labels from the file, so the
    // curve shows what the file holds however the manager closed.
    curve_->Chart().Redraw();
}

void CTavericView::RunDataFilter() {
    const ViewHost& host = ViewHooks();
    if (!host.dataFilterDialog) return;
    DataListState& state = list_->List().State();
    // The dialog receives the step in use and returns a new one, or nothing when cancelled. The
    // step lives in the list's state, so after a choice of 4 the next dialog starts at 4.
    const std::optional<int> step = host.dataFilterDialog(*this, state.RowStep());
    if (!step) return;
    state.SetRowStep(*step);
    list_->List().Redraw();
}

// Null until the window is first opened, and again once it has been destroyed.
CValueDispDlg* CTavericView::CursorValueWindow() const { return cursorValues_.data(); }
