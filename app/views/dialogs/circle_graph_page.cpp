/*
 * Connects the controls of the circle page to a CircleSettings object, which holds the rules and
 * writes to the owner's copy. A user action goes to one of its methods, and the CircleView that
 * most of them return goes through Show, which refreshes every control. The low edit and the check
 * boxes only store their value. Settings reads the controls once more when the owner wants the
 * result.
 */
#include "views/dialogs/circle_graph_page.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "views/dialogs/dialog_parts.h"
#include "views/dialogs/hide_dialog.h"
#include "views/model/view_texts.h"

namespace views::dialogs {
namespace {

constexpr int kDlg = kDialogCircle;

QLineEdit* RangeEdit(int control) {
    QLineEdit* edit = DecimalEdit(control);
    edit->setMaximumWidth(100);
    return edit;
}

}  // namespace

CCircleGraphDlg::CCircleGraphDlg(_tagDevConfig& copy, const acquisition::CDataManager& data, QWidget* parent)
    : QWidget(parent), settings_(std::make_unique<CircleSettings>(copy, NamerOf(data))) {
    setObjectName(QString::number(kDlg));
    type_ = new QButtonGroup(this);
    auto* one = Named<QRadioButton>(1126, DialogQText(kDlg, 1126));
    auto* several = Named<QRadioButton>(1127, DialogQText(kDlg, 1127));
    // The button ids are the circle types themselves, so idClicked can pass its id straight to
    // SetCircleType and Show can look a button up by type.
    type_->addButton(one, kCircleOneChannel);
    type_->addButton(several, kCircleSeveralChannels);
    scale_ = Named<QComboBox>(1128);
    // The order matters: the combo index is used as the scale type, 0 for kCirclePercent and 1 for
    // kCircleValue.
    scale_->addItems({QString::fromStdString(ViewText(kTextPercent)), QString::fromStdString(ViewText(kTextValue))});
    low_ = RangeEdit(1024);
    high_ = RangeEdit(1025);

    const std::vector<CircleRow>& rows = settings_->Rows();
    std::vector<CheckListRow> listed;
    // Table rows follow the order of Rows(), so a table row number is also the index that
    // SetChecked, CircleView::checks and Result use. The ticks come later, from LoadSettings.
    for (const CircleRow& row : rows) listed.push_back({.channel = row.channel, .name = row.name, .checked = false});
    list_ = CheckList(1129, QString(), listed, 30, 110);
    auto* selectAll = Button(kDlg, 1205);
    auto* clearAll = Button(kDlg, 1131);
    selectAll_ = selectAll;
    clearAll_ = clearAll;

    connect(type_, &QButtonGroup::idClicked, this, [this](int id) { Show(settings_->SetCircleType(id)); });
    connect(scale_, &QComboBox::currentIndexChanged, this, [this](int i) { Show(settings_->SetScaleType(i)); });
    // No Show here, so the range is not reset or reformatted while the user moves on from the low
    // edit to the high one.
    connect(low_, &QLineEdit::editingFinished, this, [this] { settings_->LeaveLow(DecimalOf(low_)); });
    connect(high_, &QLineEdit::editingFinished, this, [this] { Show(settings_->LeaveHigh(DecimalOf(high_))); });
    connect(selectAll, &QPushButton::clicked, this, [this] { Show(settings_->SelectAll(true)); });
    connect(clearAll, &QPushButton::clicked, this, [this] { Show(settings_->SelectAll(false)); });
    connect(list_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // itemChanged reports a change in any column, but only column 0 is taken as a tick.
        if (item->column() == 0)
            settings_->SetChecked(static_cast<size_t>(item->row()), IsRowChecked(list_, item->row()));
    });

    auto* grid = new QGridLayout(this);
    grid->addWidget(one, 0, 0);
    grid->addWidget(several, 0, 1);
    grid->addWidget(Label(kDlg, 3000), 1, 0);
    grid->addWidget(scale_, 1, 1, 1, 2);
    grid->addWidget(Label(kDlg, 3001), 2, 0);
    grid->addWidget(low_, 2, 1);
    grid->addWidget(high_, 2, 2);
    grid->addWidget(Label(kDlg, 3002), 3, 0, Qt::AlignTop);
    grid->addWidget(list_, 3, 1, 3, 2);
    auto* choose = new QVBoxLayout;
    choose->addWidget(selectAll);
    choose->addWidget(clearAll);
    choose->addStretch();
    grid->addLayout(choose, 3, 3, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    // Comes last because Show touches every control created above.
    LoadSettings();
}

void CCircleGraphDlg::LoadSettings() { Show(settings_->Load()); }

_tagCircleDef CCircleGraphDlg::Settings() const {
    std::vector<bool> checks;
    // Ticks and range are read from the controls, so text not yet stored by editingFinished still
    // counts. Circle type and scale come from the copy, which their handlers keep current.
    for (int i = 0; i < list_->rowCount(); ++i) checks.push_back(IsRowChecked(list_, i));
    return settings_->Result(checks, DecimalOf(low_), DecimalOf(high_));
}

void CCircleGraphDlg::Show(const CircleView& view) {
    // The type comes unchecked from the block; one that matches no button leaves the selection as
    // it was.
    if (QAbstractButton* button = type_->button(view.circleType)) button->setChecked(true);
    {
        // setCurrentIndex would emit currentIndexChanged and re-enter Show through SetScaleType.
        // The list needs the same guard below; setChecked and setText do not emit the signals
        // connected here.
        QSignalBlocker block(scale_);
        scale_->setCurrentIndex(view.scaleType);
    }
    low_->setText(QString::fromStdString(CircleRangeText(view.low)));
    high_->setText(QString::fromStdString(CircleRangeText(view.high)));
    {
        QSignalBlocker block(list_);
        for (int i = 0; i < list_->rowCount() && i < static_cast<int>(view.checks.size()); ++i)
            SetRowChecked(list_, i, view.checks[i]);
    }
    for (QWidget* widget : {static_cast<QWidget*>(scale_), static_cast<QWidget*>(list_), selectAll_, clearAll_})
        widget->setEnabled(view.channelsEnabled);
    low_->setEnabled(view.rangeEnabled);
    high_->setEnabled(view.rangeEnabled);
}

// Runs while settings_ still exists. It is freed before QWidget deletes the child edits, and their
// editingFinished handlers use it.
CCircleGraphDlg::~CCircleGraphDlg() { DisconnectEdits(this); }

}  // namespace views::dialogs
