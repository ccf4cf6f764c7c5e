/*
 * Collects a value, a tolerance, a channel, a starting point and a direction, and writes them to a
 * search record owned by the caller. Each press passes the fields through the find rules into the
 * record, runs the caller's search on it and shows the record again. The rules object also
 * remembers radio clicks, which decide whether the next press starts anew or continues from the
 * last position. The record is held by reference and must outlive the dialog.
 */
#include "views/dialogs/search_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/c_number.h"
#include "views/dialogs/dialog_parts.h"
#include "views/dialogs/hide_dialog.h"

namespace views::dialogs {
namespace {

constexpr int kDlg = kDialogFind;

// Button ids count from 0 in the order of the list, and these ids are what the record stores as
// starting point or direction. Reordering the controls would change the meaning of stored records.
QGroupBox* Radios(int title, std::initializer_list<int> controls, QButtonGroup* group) {
    auto* box = Named<QGroupBox>(title, DialogQText(kDlg, title));
    auto* column = new QVBoxLayout(box);
    int id = 0;
    for (int control : controls) {
        auto* radio = Named<QRadioButton>(control, DialogQText(kDlg, control));
        group->addButton(radio, id++);
        column->addWidget(radio);
    }
    return box;
}

// %g gives at most six significant digits and no trailing zeros, so 12.5 shows as 12.5 and
// 0.1234567 as 0.123457. The next press reads this text back.
QString FloatText(float value) { return QString::fromStdString(platform::FormatC("%g", static_cast<double>(value))); }

float FloatOf(const QLineEdit* edit) { return static_cast<float>(DecimalOf(edit)); }

}  // namespace

CSearchDlg::CSearchDlg(const acquisition::CDataManager& data, acquisition::SearchRecord& record,
                       std::function<void()> search, QWidget* parent)
    : QDialog(parent), record_(record), search_(std::move(search)) {
    setObjectName(QString::number(kDlg));
    setWindowTitle(DialogQText(kDlg, 0));
    // Used when the data has no configuration. Being static, it stays valid after the constructor
    // for anything that still refers to it.
    static const _tagDevConfig kEmpty{};
    rules_ = std::make_unique<FindRules>(data.Config() ? *data.Config() : kEmpty, DialogString(kTextAllChannels),
                                         NamerOf(data));
    value_ = DecimalEdit(1112);
    tolerance_ = DecimalEdit(1113);
    channel_ = Named<QComboBox>(1114);
    for (const FindChoice& choice : rules_->Choices()) channel_->addItem(QString::fromStdString(choice.name));
    start_ = new QButtonGroup(this);
    direction_ = new QButtonGroup(this);
    QGroupBox* starts = Radios(3003, {1115, 1116, 1117}, start_);
    QGroupBox* directions = Radios(3004, {1118, 1119}, direction_);
    // buttonClicked comes from the user's clicks, not from setChecked, so Show() can restore the
    // buttons without making the next press start over.
    connect(start_, &QButtonGroup::buttonClicked, this, [this] { rules_->RadioClicked(); });
    connect(direction_, &QButtonGroup::buttonClicked, this, [this] { rules_->RadioClicked(); });

    auto* next = Button(kDlg, 1111);
    next->setDefault(true);
    auto* cancel = Button(kDlg, app_text::IDCANCEL_BUTTON);
    connect(next, &QPushButton::clicked, this, &CSearchDlg::SearchNext);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label(kDlg, 3000), 0, 0);
    grid->addWidget(value_, 0, 1);
    grid->addWidget(next, 0, 2);
    grid->addWidget(Label(kDlg, 3001), 1, 0);
    grid->addWidget(channel_, 1, 1);
    grid->addWidget(cancel, 1, 2);
    grid->addWidget(Label(kDlg, 3002), 2, 0);
    grid->addWidget(tolerance_, 2, 1);
    grid->addWidget(starts, 3, 0, 1, 2);
    grid->addWidget(directions, 3, 2);
    Show();
}

void CSearchDlg::Show() {
    const FindFields fields = rules_->FieldsOf(record_);
    value_->setText(FloatText(fields.value));
    tolerance_->setText(FloatText(fields.tolerance));
    channel_->setCurrentIndex(fields.choice);
    // button() returns null for an id the group does not have; the current selection then stays.
    if (QAbstractButton* b = start_->button(fields.startPosition)) b->setChecked(true);
    if (QAbstractButton* b = direction_->button(fields.direction)) b->setChecked(true);
}

void CSearchDlg::SearchNext() {
    // checkedId() is -1 while no button is checked, and max turns that into the first choice. The
    // record must be filled before search_ runs, since the search takes its input from it.
    rules_->Search({.value = FloatOf(value_),
                    .tolerance = FloatOf(tolerance_),
                    .startPosition = std::max(start_->checkedId(), 0),
                    .direction = std::max(direction_->checkedId(), 0),
                    .choice = channel_->currentIndex()},
                   record_);
    if (search_) search_();
    Show();
}

}  // namespace views::dialogs
