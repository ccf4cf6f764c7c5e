/*
 * Edits the main scale, the auxiliary scales and the auxiliary lines of the display settings. The
 * auxiliary scales share one group of controls and the lines another, and a number box in each
 * picks the record on show. User input goes through signal handlers into the settings, and
 * Refresh() sets the controls from what is stored there. Refresh() must not set off those
 * handlers: combo and check boxes are set with their signals blocked, and the edits are connected
 * to editingFinished, which setText does not emit.
 */
#include "tools/file_info/scale_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

#include "numedit/num_edit.h"
#include "tools/file_info/file_info_texts.h"
#include "views/dialogs/colour_button.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_parts.h"

namespace file_info {
namespace {

using views::dialogs::CClrBtn;
using views::dialogs::Named;

constexpr int kDlg = kDialogDisplayPage;
constexpr int kFirstStyleText = 3035;

QString Text(int control) { return QString::fromStdString(FileInfoLabel(kDlg, control)); }
QLabel* L(int control) { return Named<QLabel>(control, Text(control)); }

CNumEdit* NumEdit(int control) {
    auto* edit = Named<CNumEdit>(control);
    edit->setMinimumWidth(70);
    edit->setMaximumWidth(90);
    return edit;
}

QLineEdit* TickEdit(int control) {
    auto* edit = Named<QLineEdit>(control);
    // The validator only holds the text to a whole number from 0 to 99999; the tick limits are
    // checked in TakeTicks(). The edit owns the validator.
    edit->setValidator(new QIntValidator(0, 99999, edit));
    edit->setMaximumWidth(60);
    return edit;
}

void SetIndex(QComboBox* combo, int index) {
    // Without the blocker setCurrentIndex would emit currentIndexChanged, whose handler writes to
    // the settings and may start another Refresh() inside the running one. An index of -1 leaves
    // the box without a selection.
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(index);
}

void SetChecked(QCheckBox* box, bool on) {
    // Otherwise toggled would write the value just read back into the settings.
    const QSignalBlocker quiet(box);
    box->setChecked(on);
}

std::string TextOf(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

CScaleControls::CScaleControls(DisplaySettings& settings, QWidget* parent) : QWidget(parent), settings_(settings) {
    // The handlers capture the editor by reference, so settings_ has to outlive this widget.
    // Capturing the local name is enough, since it refers to the editor itself and stays usable
    // after the constructor returns.
    views::dialogs::ViewDefaultsEditor& scales = settings_.Scales();
    mainType_ = Named<QComboBox>(1032);
    // The item position is used directly as MainScaleType, so the texts must keep this order.
    mainType_->addItems({Text(3028), Text(3029), Text(3030)});
    mainLow_ = NumEdit(1028);
    mainHigh_ = NumEdit(1029);
    mainTickMode_ = Named<QComboBox>(1034);
    mainTicks_ = TickEdit(1038);
    scaleNumber_ = Named<QComboBox>(1110);
    // The user sees numbers from 1 while the editor counts from 0: picking 2 calls SelectScale(1).
    for (int i = 1; i <= kViewAuxScaleCount; ++i) scaleNumber_->addItem(QString::number(i));
    scaleEnabled_ = Named<QCheckBox>(1037, Text(1037));
    scaleChannel_ = Named<QComboBox>(1035);
    // A position in this box is an index into Listed() and not a channel. With channels 0, 2 and 5
    // listed the box shows 1, 3 and 6, and picking 3 gives position 1 and so channel 2.
    for (int channel : settings_.Listed()) scaleChannel_->addItem(QString::number(channel + 1));
    scalePosition_ = Named<QComboBox>(1036);
    scalePosition_->addItems({Text(3033), Text(3034)});
    scaleLow_ = NumEdit(1030);
    scaleHigh_ = NumEdit(1033);
    scaleTickMode_ = Named<QComboBox>(1039);
    scaleTicks_ = TickEdit(1040);
    // Position 1 is manual, the only mode in which Refresh() enables the tick count.
    for (QComboBox* combo : {mainTickMode_, scaleTickMode_}) combo->addItems({Text(3031), Text(3032)});
    lineNumber_ = Named<QComboBox>(1109);
    for (int i = 1; i <= kViewAuxLineCount; ++i) lineNumber_->addItem(QString::number(i));
    lineShown_ = Named<QCheckBox>(1027, Text(1027));
    lineValue_ = NumEdit(1112);
    lineStyle_ = Named<QComboBox>(1111);
    for (int i = 0; i < 5; ++i) lineStyle_->addItem(Text(kFirstStyleText + i));
    lineColour_ = Named<CClrBtn>(1020);

    auto* main = Named<QGroupBox>(3016, Text(3016));
    auto* m = new QGridLayout(main);
    m->addWidget(L(3017), 0, 0);
    m->addWidget(mainType_, 0, 1, 1, 2);
    m->addWidget(L(3018), 1, 0);
    m->addWidget(mainLow_, 1, 1);
    m->addWidget(mainHigh_, 1, 2);
    m->addWidget(L(3019), 2, 0);
    m->addWidget(mainTickMode_, 2, 1);
    m->addWidget(mainTicks_, 2, 2);

    auto* scale = Named<QGroupBox>(3020, Text(3020));
    auto* s = new QGridLayout(scale);
    s->addWidget(L(3021), 0, 0);
    s->addWidget(scaleNumber_, 0, 1);
    s->addWidget(scaleEnabled_, 0, 2);
    s->addWidget(L(3022), 1, 0);
    s->addWidget(scaleChannel_, 1, 1);
    s->addWidget(L(3023), 1, 2);
    s->addWidget(scalePosition_, 1, 3);
    s->addWidget(Named<QLabel>(3018, Text(3018)), 2, 0);
    s->addWidget(scaleLow_, 2, 1);
    s->addWidget(scaleHigh_, 2, 2);
    s->addWidget(Named<QLabel>(3019, Text(3019)), 3, 0);
    s->addWidget(scaleTickMode_, 3, 1);
    s->addWidget(scaleTicks_, 3, 2);

    auto* line = Named<QGroupBox>(3024, Text(3024));
    auto* l = new QGridLayout(line);
    l->addWidget(Named<QLabel>(3021, Text(3021)), 0, 0);
    l->addWidget(lineNumber_, 0, 1);
    l->addWidget(lineShown_, 0, 2);
    l->addWidget(L(3025), 1, 0);
    l->addWidget(lineValue_, 1, 1);
    l->addWidget(L(3026), 2, 0);
    l->addWidget(lineStyle_, 2, 1);
    l->addWidget(L(3027), 3, 0);
    l->addWidget(lineColour_, 3, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(main);
    layout->addWidget(scale);
    layout->addWidget(line);

    // Refresh() has to follow, since the type decides the number format of three edits and whether
    // the range can be edited.
    connect(mainType_, &QComboBox::currentIndexChanged, this, [this, &scales](int i) {
        scales.SetMainScaleType(i);
        Refresh();
    });
    // The text is taken when the edit is left or Enter is pressed, not at each keystroke;
    // Refresh() then replaces it with the stored value.
    connect(mainLow_, &QLineEdit::editingFinished, this, [this, &scales] {
        scales.LeaveMainLow(TextOf(mainLow_));
        Refresh();
    });
    connect(mainHigh_, &QLineEdit::editingFinished, this, [this, &scales] {
        scales.LeaveMainHigh(TextOf(mainHigh_));
        Refresh();
    });
    connect(mainTickMode_, &QComboBox::currentIndexChanged, this, [this, &scales](int i) {
        scales.SetMainTickMode(i);
        Refresh();
    });
    connect(mainTicks_, &QLineEdit::editingFinished, this, [this] { TakeTicks(mainTicks_, true); });
    connect(lineNumber_, &QComboBox::currentIndexChanged, this, [this, &scales](int i) {
        // The button still holds the colour of the line being left, so it is passed along before
        // Refresh() loads the new line's colour.
        scales.SelectLine(i, lineColour_->Colour());
        Refresh();
    });
    connect(lineShown_, &QCheckBox::toggled, this, [&scales](bool on) { scales.SetLineShown(on); });
    connect(lineStyle_, &QComboBox::currentIndexChanged, this, [&scales](int i) { scales.SetLineStyle(i); });
    connect(lineValue_, &QLineEdit::editingFinished, this, [this, &scales] {
        scales.LeaveLineValue(TextOf(lineValue_));
        Refresh();
    });
    connect(scaleNumber_, &QComboBox::currentIndexChanged, this, [this, &scales](int i) {
        scales.SelectScale(i);
        Refresh();
    });
    connect(scaleEnabled_, &QCheckBox::toggled, this, [&scales](bool on) { scales.SetScaleEnabled(on); });
    connect(scaleChannel_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // A box without a selection reports -1, which must not index the list.
        if (i < 0 || i >= static_cast<int>(settings_.Listed().size())) return;
        settings_.SetScaleChannel(settings_.Listed()[i]);
        Refresh();
    });
    connect(scalePosition_, &QComboBox::currentIndexChanged, this, [&scales](int i) { scales.SetScalePosition(i); });
    connect(scaleLow_, &QLineEdit::editingFinished, this, [this, &scales] {
        scales.LeaveScaleLow(TextOf(scaleLow_));
        Refresh();
    });
    connect(scaleHigh_, &QLineEdit::editingFinished, this, [this, &scales] {
        scales.LeaveScaleHigh(TextOf(scaleHigh_));
        Refresh();
    });
    connect(scaleTickMode_, &QComboBox::currentIndexChanged, this, [this, &scales](int i) {
        scales.SetScaleTickMode(i);
        Refresh();
    });
    connect(scaleTicks_, &QLineEdit::editingFinished, this, [this] { TakeTicks(scaleTicks_, false); });
    Refresh();
}

// Deleting an edit that has the focus can emit editingFinished, and connections to this object
// last until ~QObject, after the children are gone. They have to be cut while the members the
// handlers use still exist.
CScaleControls::~CScaleControls() { views::dialogs::DisconnectEdits(this); }

int32_t CScaleControls::LineColour() const { return lineColour_->Colour(); }

void CScaleControls::TakeTicks(QLineEdit* edit, bool main) {
    // Empty or unreadable text gives 0 and goes through the same range check.
    const int count = edit->text().trimmed().toInt();
    if (!DisplaySettings::TickCountInRange(count)) {
        views::dialogs::ShowDialogError(
            this, QString::fromStdString(views::dialogs::DialogString(views::dialogs::kTextValueOutOfRange))
                      .arg(kMinTicks)
                      .arg(kMaxTicks)
                      .toStdString());
        // Puts the stored count back in place of the refused one.
        Refresh();
        return;
    }
    if (main) {
        settings_.Scales().SetMainTickCount(count);
    } else {
        settings_.Scales().SetScaleTickCount(count);
    }
}

void CScaleControls::Refresh() {
    const views::dialogs::ViewDefaultsEditor& scales = settings_.Scales();
    const _tagViewDef& def = scales.Def();
    SetIndex(mainType_, def.MainScaleType);
    const _tagViewAuxLine& line = scales.Line();
    // A vacuum main scale is shown with an exponent. The line value follows the main scale in
    // format and decimals, while an auxiliary scale brings its own decimals and is set without an
    // exponent below.
    if (scales.IsVacuum()) {
        mainLow_->SetExponent(def.MainScaleLo, def.MainScaleDot);
        mainHigh_->SetExponent(def.MainScaleHi, def.MainScaleDot);
        lineValue_->SetExponent(line.Val, def.MainScaleDot);
    } else {
        mainLow_->SetValue(def.MainScaleLo, def.MainScaleDot);
        mainHigh_->SetValue(def.MainScaleHi, def.MainScaleDot);
        lineValue_->SetValue(line.Val, def.MainScaleDot);
    }
    // A percentage scale has no range of its own.
    const bool percent = def.MainScaleType == views::dialogs::kScalePercent;
    mainLow_->setEnabled(!percent);
    mainHigh_->setEnabled(!percent);
    SetIndex(mainTickMode_, def.MainGridType);
    mainTicks_->setText(QString::number(def.MainGridNum));
    mainTicks_->setEnabled(def.MainGridType == 1);

    SetIndex(lineNumber_, scales.SelectedLine());
    SetChecked(lineShown_, line.Enable != 0);
    SetIndex(lineStyle_, line.Type);
    lineColour_->SetColour(line.Clr);

    SetIndex(scaleNumber_, scales.SelectedScale());
    const _tagViewAuxScale& scale = scales.Scale();
    SetChecked(scaleEnabled_, scale.Enable != 0);
    const auto& listed = settings_.Listed();
    const auto at = std::find(listed.begin(), listed.end(), scale.Type);
    // A stored channel that is not listed leaves the box without a selection; the setting itself
    // is not changed by this.
    SetIndex(scaleChannel_, at == listed.end() ? -1 : static_cast<int>(at - listed.begin()));
    SetIndex(scalePosition_, scale.Pos);
    scaleLow_->SetValue(scale.Lo, scale.Dot);
    scaleHigh_->SetValue(scale.Hi, scale.Dot);
    SetIndex(scaleTickMode_, scales.ScaleGrid().Type);
    scaleTicks_->setText(QString::number(scales.ScaleGrid().Num));
    scaleTicks_->setEnabled(scales.ScaleGrid().Type == 1);
}

}  // namespace file_info
