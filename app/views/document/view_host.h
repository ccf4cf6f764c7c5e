#pragma once
// What the history view asks of the program around it: the main frame's
// status panes, and the dialogs and printing that other parts of the program
// own. The program fills these at start-up; a hook left empty leaves its
// command without effect, so tests and a program without a part still run.
// Messages to the user go through views::dialogs::ShowViewMessage.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "views/model/time_axis.h"

class CTavericView;

namespace views {

struct ViewHost {
    // Pane 0 (the message pane) .. 5 of the main frame's status bar.
    std::function<void(int pane, const std::string& text)> statusPane;
    // The view's frame is the active document window of the main frame.
    std::function<bool(const CTavericView& view)> isActiveView;
    // The find dialog over the view's search record (Finder().Record()); each
    // of its searches calls the view's OnViewSearch.
    std::function<void(CTavericView& view)> findDialog;
    // The time-range dialog from `initial`; the new range, none on Cancel.
    std::function<std::optional<TimeRange>(CTavericView& view, TimeRange initial)> timeRangeDialog;
    // The channel-hiding dialog for the page; the view refreshes afterwards.
    std::function<void(CTavericView& view, int page)> hideChannelsDialog;
    // The add-label dialog at the curve's cursor; true when the file took a
    // label.
    std::function<bool(CTavericView& view, int64_t cursorTime)> addLabelDialog;
    // The label manager; the curve is redrawn afterwards.
    std::function<void(CTavericView& view)> manageLabelsDialog;
    // The data filter from the list's row step; the new step, none on Cancel.
    std::function<std::optional<int>(CTavericView& view, int step)> dataFilterDialog;
    // The file-information dialog over the view's data; true after OK, when
    // the view redraws its pages.
    std::function<bool(CTavericView& view)> fileInfoDialog;
    // Prints the page (0 curve, 1 data list, 2 circle) through the print
    // preview.
    std::function<void(CTavericView& view, int page)> print;
    // Splices the view's file with the files that follow it in its folder.
    std::function<void(CTavericView& view)> spliceDialog;
    // Saves a time range of the view's file as a new file.
    std::function<void(CTavericView& view)> saveRangeDialog;
    // The spreadsheet export over the range of the current page, its ends in
    // either order.
    std::function<void(CTavericView& view, TimeRange range)> exportSheet;
    // The statistics dialog over the range of the current page, as handed.
    std::function<void(CTavericView& view, TimeRange range)> statisticsDialog;
    // The sterilization (F0) report over the range of the current page, its
    // ends in either order.
    std::function<void(CTavericView& view, TimeRange range)> sterilizationDialog;
};

// The program's hooks, shared by every view.
ViewHost& ViewHooks();

}  // namespace views
