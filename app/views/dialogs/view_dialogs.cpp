/*
 * Runs each dialog as a local object in its own event loop and turns the outcome into a plain
 * result for the caller. Output parameters are written only after the user accepted, so a
 * cancelled dialog leaves the caller's values alone.
 */
#include "views/dialogs/view_dialogs.h"

#include "analyzer_interface.h"
#include "views/dialogs/data_filter_dialog.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_texts.h"
#include "views/dialogs/hide_dialog.h"
#include "views/dialogs/label_dialogs.h"
#include "views/dialogs/range_dialog.h"
#include "views/dialogs/search_dialog.h"
#include "views/dialogs/view_all_param_dialog.h"
#include "views/dialogs/view_defaults_dialog.h"

namespace views::dialogs {

bool EditViewDefaults(QWidget* parent) {
    CDefaultViewDlg dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}

bool EditViewAllParam(QWidget* parent) {
    CViewAllParamDlg dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}

// Without a step the dialog starts at 1 and the chosen value is dropped, though the result still
// reports acceptance.
bool EditDataFilter(QWidget* parent, int* step) {
    CDataFilterDlg dialog(step ? *step : 1, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    if (step) *step = dialog.Step();
    return true;
}

bool EditHiddenChannels(QWidget* parent, acquisition::CDataManager& data, int tab) {
    CHideDlg dialog(data, tab, parent);
    return dialog.exec() == QDialog::Accepted;
}

// The two times are input and output: they preset the dialog and receive its result. With no
// configuration there are no record limits to offer, so no dialog opens.
bool EditTimeRange(QWidget* parent, const acquisition::CDataManager& data, int64_t* start, int64_t* end) {
    const _tagDevConfig* config = data.Config();
    if (!config || !start || !end) return false;
    CRangeDlg dialog(config->FirstTime, config->LastTime, *start, *end, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    *start = dialog.Start();
    *end = dialog.End();
    return true;
}

// The outcome of exec is dropped because the results travel through record and search while the
// dialog is open.
void OpenFind(QWidget* parent, const acquisition::CDataManager& data, acquisition::SearchRecord& record,
              std::function<void()> search) {
    CSearchDlg dialog(data, record, std::move(search), parent);
    dialog.exec();
}

// False has two meanings: a cancel, which is silent, and a failed addition, which has already been
// reported to the user here.
bool AddLabelAt(QWidget* parent, acquisition::CDataManager& data, int64_t cursorTime) {
    CAddLabelDlg dialog("Label", cursorTime, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    IAnalyzer* analyzer = data.Analyzer();
    // The null test comes first, so a missing analyzer ends in the same message as a refused
    // label.
    if (analyzer && AddTimeLabel(*analyzer, dialog.Text(), dialog.Date(), dialog.TimeOfDay())) return true;
    ShowDialogError(parent, DialogString(kTextAddLabelFailed));
    return false;
}

bool ManageLabels(QWidget* parent, acquisition::CDataManager& data) {
    CManLabDlg dialog(data.Analyzer(), parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace views::dialogs
