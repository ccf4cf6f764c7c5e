/*
 * Asks for a new label's text and time, and manages the labels already there. The manager keeps
 * three states apart: what the user typed in the table, the rows of editor_, and what Apply has
 * written. TakeTexts moves typed texts from the table into editor_, and Fill rebuilds the table
 * from editor_, so TakeTexts has to come first wherever typed names should survive. On OK the
 * labels are applied before the display settings are saved, and a failure of either keeps the
 * dialog open.
 */
#include "views/dialogs/label_dialogs.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "settings/config_settings.h"
#include "text/date_time_text.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_parts.h"
#include "views/dialogs/range_dialog.h"
#include "views/model/view_texts.h"

namespace views::dialogs {
namespace {

constexpr int kTextColumn = 2;

// The picker holds a full local date and time even when the format shows only part of it.
QDateTimeEdit* Picker(int control, const char* format, int64_t time) {
    auto* picker = Named<QDateTimeEdit>(control, QDateTime::fromSecsSinceEpoch(time));
    picker->setDisplayFormat(QString::fromLatin1(format));
    return picker;
}

}  // namespace

CAddLabelDlg::CAddLabelDlg(const std::string& text, int64_t time, QWidget* parent) : QDialog(parent) {
    setObjectName(QString::number(kDialogAddLabel));
    setWindowTitle(DialogQText(kDialogAddLabel, 0));
    text_ = Named<QLineEdit>(1035, QString::fromStdString(text));
    date_ = Picker(1033, "yyyy-MM-dd", time);
    date_->setCalendarPopup(true);
    time_ = Picker(1034, "HH:mm:ss", time);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label(kDialogAddLabel, 3000), 0, 0);
    grid->addWidget(text_, 0, 1, 1, 2);
    grid->addWidget(Label(kDialogAddLabel, 3001), 1, 0);
    grid->addWidget(date_, 1, 1);
    grid->addWidget(time_, 1, 2);
    grid->addWidget(OkCancel(this, kDialogAddLabel), 2, 0, 1, 3);
}

std::string CAddLabelDlg::Text() const { return text_->text().toStdString(); }
// The two pickers are independent. Opened for 10:00 on the 1st, with the date then set to the 2nd,
// date_ holds the 2nd at 10:00 while time_ still holds the 1st; only the day of this one and the
// clock time of the other reflect what the user entered.
int64_t CAddLabelDlg::Date() const { return PickerSeconds(date_); }
int64_t CAddLabelDlg::TimeOfDay() const { return PickerSeconds(time_); }

CManLabDlg::CManLabDlg(IAnalyzer* analyzer, QWidget* parent) : QDialog(parent), editor_(analyzer) {
    constexpr int kDlg = kDialogLabelManager;
    setObjectName(QString::number(kDlg));
    setWindowTitle(DialogQText(kDlg, 0));
    _tagLabelParam param{};
    LoadLabelParam(&param);
    timeType_ = Named<QComboBox>(1117);
    timeType_->addItems({DialogQText(kDlg, 3002), DialogQText(kDlg, 3003)});
    // Only 1 selects the second entry; any other stored value, say 7, shows the first and, unless
    // the user changes it, is written back as 0 on OK.
    timeType_->setCurrentIndex(param.TimeType == 1 ? 1 : 0);
    channelType_ = Named<QComboBox>(1118);
    channelType_->addItems({DialogQText(kDlg, 3004), DialogQText(kDlg, 3005)});
    channelType_->setCurrentIndex(param.ChnlType == 1 ? 1 : 0);

    list_ = Named<QTableWidget>(1038, 0, 3);
    list_->setHorizontalHeaderLabels({QString::fromStdString(ViewText(kTextSequence)),
                                      QString::fromStdString(ViewText(kTextTime)),
                                      QString::fromStdString(DialogString(kTextLabelName))});
    list_->verticalHeader()->hide();
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A second click on a selected label text edits it in place.
    list_->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
    list_->setColumnWidth(0, 42);
    list_->setColumnWidth(1, 150);
    list_->setColumnWidth(2, 135);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setMinimumSize(360, 220);

    auto* remove = Button(kDlg, 1037);
    auto* removeAll = Button(kDlg, 1036);
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = list_->currentRow();
        if (row < 0) return;
        // Stores the typed names while table rows and editor rows still match; Fill below
        // overwrites the table, so names not yet stored would be lost.
        TakeTexts();
        editor_.Delete(row);
        Fill();
    });
    connect(removeAll, &QPushButton::clicked, this, [this] {
        editor_.DeleteAll();
        Fill();
    });

    auto* top = new QGridLayout;
    top->addWidget(Label(kDlg, 3000), 0, 0);
    top->addWidget(timeType_, 0, 1);
    top->addWidget(Label(kDlg, 3001), 0, 2);
    top->addWidget(channelType_, 0, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(remove);
    bottom->addWidget(removeAll);
    bottom->addStretch();
    bottom->addWidget(OkCancel(this, kDlg));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(list_);
    layout->addLayout(bottom);
    Fill();
}

// Keeps table row i equal to editor_.Rows()[i], the index Delete and SetText are called with.
// setItem deletes the item it replaces, so old items need no clean-up.
void CManLabDlg::Fill() {
    const std::vector<LabelRow>& rows = editor_.Rows();
    list_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        auto* number = new QTableWidgetItem(QString::number(i + 1));
        auto* time = new QTableWidgetItem(QString::fromStdString(app_text::FormatDateTimeText(rows[i].time, false)));
        // Only the label text stays editable, because TakeTexts reads back no other column.
        for (QTableWidgetItem* fixed : {number, time}) fixed->setFlags(fixed->flags() & ~Qt::ItemIsEditable);
        list_->setItem(i, 0, number);
        list_->setItem(i, 1, time);
        list_->setItem(i, kTextColumn, new QTableWidgetItem(QString::fromStdString(rows[i].text)));
    }
}

void CManLabDlg::TakeTexts() {
    for (int i = 0; i < list_->rowCount(); ++i)
        if (QTableWidgetItem* item = list_->item(i, kTextColumn)) editor_.SetText(i, item->text().toStdString());
}

void CManLabDlg::accept() {
    // A text still in its editor counts.
    if (QWidget* editor = list_->focusWidget(); editor && editor != list_) list_->setFocus();
    // Runs after the focus has moved to the table, which makes an open cell editor commit its
    // text; read earlier, the item would still hold the old name.
    TakeTexts();
    const LabelApplyResult result = editor_.Apply();
    if (result != LabelApplyResult::Applied) {
        ShowDialogError(this, DialogString(result == LabelApplyResult::DeleteFailed ? kTextLabelDeleteFailed
                                                                                    : kTextLabelRenameFailed));
        Fill();
        return;
    }
    // The labels are already applied here, so a failed settings write doesn't undo them, and the
    // next OK calls Apply again. The combo indexes 0 and 1 are the stored values.
    const _tagLabelParam param{.TimeType = timeType_->currentIndex(), .ChnlType = channelType_->currentIndex()};
    if (const app_settings::SettingsWrite write = SaveLabelParam(&param); !write) {
        ShowDialogError(this, app_settings::SettingsNotWrittenText(write));
        return;
    }
    QDialog::accept();
}

}  // namespace views::dialogs
