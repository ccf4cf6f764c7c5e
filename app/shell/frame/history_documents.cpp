/*
 * Puts history views into child frames of the MDI area and connects the views to the dialogs and
 * tools they call. InstallViewHooks fills the shared table returned by ViewHooks, so a view
 * reaches the frame and the tools without knowing them. Opened files and live documents both end
 * in ShowInFrame, but only a live one gets a link that lets its frame ask about the instrument and
 * part from it. ActiveHistoryView decides which view the frame's commands and status panes belong
 * to.
 */
#include "shell/frame/history_documents.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "acquisition/instrument.h"
#include "shell/frame/child_frame.h"
#include "shell/frame/main_frame.h"
#include "text/user_prompt.h"
#include "tools/export/excel_dlg.h"
#include "tools/file_info/file_info_dialog.h"
#include "tools/save_range/save_as_dialog.h"
#include "tools/splice/link_file_dialog.h"
#include "tools/statistics/stat_dlg.h"
#include "tools/sterilization/ster_dialog.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/view_dialogs.h"
#include "views/document/taveric_doc.h"
#include "views/document/taveric_view.h"
#include "views/document/view_host.h"
#include "views/print/print_command.h"
#include "views/widgets/circle_ctrl.h"
#include "views/widgets/circle_page.h"
#include "views/widgets/curve_ctrl.h"
#include "views/widgets/curve_page.h"
#include "views/widgets/data_list.h"
#include "views/widgets/data_list_page.h"

namespace frame {
namespace {

// Takes over the view: setWidget makes the child frame its owner, so the caller must not delete
// it. The focus goes to the view last, once its frame is shown and active, so that keys reach it
// at once.
CChildFrame* ShowInFrame(CMainFrame& frame, CTavericView* view, const QString& title, const LiveCloseHooks& hooks) {
    auto* child = new CChildFrame(hooks.multiDevice, hooks.busyPorts);
    child->setWidget(view);
    child->setWindowTitle(title);
    frame.MdiArea()->addSubWindow(child);
    child->showMaximized();
    frame.MdiArea()->setActiveSubWindow(child);
    view->setFocus();
    return child;
}

}  // namespace

// Some hooks keep a reference to the frame, so the frame must outlive their use, and its MDI area
// must exist before this call. Hooks that work on the record check view.Data() first and do
// nothing, or report no result, for a view without data.
void InstallViewHooks(CMainFrame& frame) {
    views::dialogs::SetDialogMessageHook(
        [](const std::string& text, const std::string& caption) { app_text::UserPrompt().Warn(text, caption); });
    CTavericView::FollowActiveWindow(*frame.MdiArea());
    views::ViewHost& host = views::ViewHooks();
    host.statusPane = [&frame](int pane, const std::string& text) {
        frame.SetStatusPaneText(pane, QString::fromStdString(text));
    };
    host.isActiveView = [&frame](const CTavericView& view) { return ActiveHistoryView(frame) == &view; };
    host.findDialog = [](CTavericView& view) {
        if (!view.Data()) return;
        views::dialogs::OpenFind(&view, *view.Data(), view.Finder().Record(), [&view] { view.OnViewSearch(); });
    };
    host.timeRangeDialog = [](CTavericView& view, views::TimeRange initial) -> std::optional<views::TimeRange> {
        if (!view.Data()) return std::nullopt;
        // The dialog edits local copies. A cancelled dialog and a view without data both give
        // nullopt, so the caller can keep its old range.
        int64_t start = initial.start, end = initial.end;
        if (!views::dialogs::EditTimeRange(&view, *view.Data(), &start, &end)) return std::nullopt;
        return views::TimeRange{start, end};
    };
    host.hideChannelsDialog = [](CTavericView& view, int page) {
        if (view.Data()) views::dialogs::EditHiddenChannels(&view, *view.Data(), page);
    };
    host.addLabelDialog = [](CTavericView& view, int64_t cursorTime) {
        return view.Data() && views::dialogs::AddLabelAt(&view, *view.Data(), cursorTime);
    };
    host.manageLabelsDialog = [](CTavericView& view) {
        if (view.Data()) views::dialogs::ManageLabels(&view, *view.Data());
    };
    host.dataFilterDialog = [](CTavericView& view, int step) -> std::optional<int> {
        // step is the lambda's own copy, so a cancelled dialog leaves the caller's value as it
        // was.
        if (!views::dialogs::EditDataFilter(&view, &step)) return std::nullopt;
        return step;
    };
    host.fileInfoDialog = [](CTavericView& view) { return view.Data() && file_info::RunFileInfo(&view, view.Data()); };
    // Every printout goes through the preview, whose own button prints.
    host.print = [](CTavericView& view, int page) {
        using views::print::PrintTarget;
        if (!view.Data()) return;
        // Pages are numbered 0 for curves, 1 for the list and 2 for the circular chart. The
        // preview gets the state of the page's own widget, so a page that does not exist prints
        // nothing.
        if (page == 0 && view.CurvePage() != nullptr) {
            views::print::RunCurvePrint(&view, PrintTarget::Preview, view.Data(), view.CurvePage()->Chart().State());
        } else if (page == 1 && view.ListPage() != nullptr) {
            views::print::RunListPrint(&view, PrintTarget::Preview, view.Data(), view.ListPage()->List().State());
        } else if (page == 2 && view.CirclePage() != nullptr) {
            views::print::RunCirclePrint(&view, PrintTarget::Preview, view.Data(), view.CirclePage()->Chart().State());
        }
    };
    host.spliceDialog = [&frame](CTavericView& view) {
        if (!view.Data()) return;
        // A path handed back by the dialog opens through the frame, so it also joins the recent
        // files.
        splice::RunSpliceDialog(&view, view.Data(), [&frame](const std::string& path) { frame.OpenDocument(path); });
    };
    host.saveRangeDialog = [](CTavericView& view) {
        if (view.Data()) save_range::RunSaveAsDialog(&view, view.Data());
    };
    host.exportSheet = [](CTavericView& view, views::TimeRange range) {
        if (view.Data()) sheet_export::OpenExcelExport(&view, view.Data(), range.start, range.end);
    };
    host.statisticsDialog = [](CTavericView& view, views::TimeRange range) {
        if (view.Data()) statistics::RunStatisticsDialog(&view, view.Data(), range.start, range.end);
    };
    host.sterilizationDialog = [](CTavericView& view, views::TimeRange range) {
        if (view.Data()) sterilization::RunSterDialog(&view, view.Data(), range.start, range.end);
    };
}

// The view is held by a unique_ptr until the document has opened, so a refused file leaves neither
// an empty frame nor a stray view behind. Only after that does release() pass the view to the
// child frame.
bool OpenHistoryDocument(CMainFrame& frame, const std::string& path, const LiveCloseHooks& hooks) {
    auto document = std::make_shared<CTavericDoc>();
    auto view = std::make_unique<CTavericView>(document);
    if (!document->OnOpenDocument(path)) return false;
    ShowInFrame(frame, view.release(), QFileInfo(QString::fromStdString(path)).fileName(), hooks);
    return true;
}

CTavericDoc* OpenLiveHistoryDocument(CMainFrame& frame, acquisition::CQZEquip& instrument,
                                     const LiveCloseHooks& hooks) {
    auto document = std::make_shared<CTavericDoc>();
    auto* view = new CTavericView(document);
    document->OnNewDocument();
    document->AttachLiveData(instrument.Data(), &instrument);
    // Counts for the whole run and is never reset, so live titles are not used twice: Taveric1,
    // Taveric2 and so on, also after earlier ones were closed.
    static int liveCount = 0;
    CChildFrame* child = ShowInFrame(frame, view, QStringLiteral("Taveric%1").arg(++liveCount), hooks);
    CTavericDoc* raw = document.get();
    // The link's callbacks hold a bare pointer, so the document must live as long as the child
    // frame can call them. A document counts as live while it has an owner.
    child->SetLiveDocumentLink({
        .isLiveDocument = [raw] { return raw->Owner() != nullptr; },
        .isOnlyView = [raw] { return raw->Views().size() == 1; },
        .forget =
            [raw] {
                // The instrument is told first, while Owner() still leads to it; with the two
                // steps swapped it would keep pointing at a document that has left it.
                if (acquisition::CQZEquip* owner = raw->Owner()) owner->ForgetLiveDocument();
                raw->ForgetOwner();
            },
        .stopSinglePort = hooks.stopSinglePort,
    });
    return raw;
}

void CloseLiveHistoryDocument(CMainFrame& frame, CTavericDoc* document) {
    if (document == nullptr) return;
    // The instrument has let go: the frames close without asking.
    document->ForgetOwner();
    // subWindowList returns a copy, so closing frames does not disturb the loop. From here on
    // document serves only as an address to compare, because closing its last view may end its
    // life.
    for (QMdiSubWindow* child : frame.MdiArea()->subWindowList()) {
        auto* view = qobject_cast<CTavericView*>(child->widget());
        if (view != nullptr && &view->Document() == document) child->close();
    }
}

// A child frame that holds something else, such as a report or the overall display, gives null
// through the cast.
CTavericView* ActiveHistoryView(const CMainFrame& frame) {
    QMdiSubWindow* child = frame.MdiArea()->activeSubWindow();
    return child != nullptr ? qobject_cast<CTavericView*>(child->widget()) : nullptr;
}

}  // namespace frame
