/*
 * Builds three groups of controls and ties them to a shared editor that holds the record. A change
 * goes from a control to the editor or to a rule callback, and for most controls Refresh then
 * rewrites everything from the record, so a value the editor adjusted or refused shows as it was
 * stored. Refresh sets combo boxes and check boxes with their signals blocked, which keeps a
 * redraw from being taken for user input. The editor is held by reference and must outlive this
 * object.
 */
#include "views/dialogs/scale_groups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

#include "controls/clr_btn.h"
#include "numedit/num_edit.h"
#include "views/dialogs/dialog_parts.h"
#include "views/dialogs/view_defaults_editor.h"

namespace views::dialogs {
namespace {

using app_controls::CClrBtn;

// The text ids of a choice are consecutive: this one and the next caption the two tick modes, and
// the position and line style texts below follow the same scheme. The order of the ids is
// therefore the order of the combo indices stored in the record.
constexpr int kTickModeTexts = 3031;
constexpr int kPositionTexts = 3033;
constexpr int kFirstStyleText = 3035;
constexpr int kStyleCount = 5;
constexpr int kScaleShownBox = 1037;
constexpr int kLineShownBox = 1027;

CNumEdit* NumEdit(int control) {
    auto* edit = Named<CNumEdit>(control);
    edit->setMinimumWidth(70);
    edit->setMaximumWidth(90);
    return edit;
}

// Without the blocker, setting the index from Refresh would emit currentIndexChanged, which writes
// to the editor and calls Refresh again in the middle of the first one.
void SetIndex(QComboBox* combo, int index) {
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(index);
}

void SetChecked(QCheckBox* box, bool on) {
    const QSignalBlocker quiet(box);
    box->setChecked(on);
}

std::string TextOf(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

CScaleGroups::CScaleGroups(ViewDefaultsEditor& editor, const ScaleGroupCaptions& captions, ScaleGroupRules rules,
                           QWidget* owner)
    : QObject(owner), editor_(editor), rules_(std::move(rules)) {
    // The reference is used only while the constructor runs. The signal handlers below must not
    // capture it, since the captions belong to the caller.
    const auto& text = captions.text;
    auto label = [&text](int control) { return Named<QLabel>(control, text(control)); };

    mainType_ = Named<QComboBox>(1032);
    mainType_->addItems(captions.scaleTypes);
    mainLow_ = NumEdit(1028);
    mainHigh_ = NumEdit(1029);
    mainTickMode_ = Named<QComboBox>(1034);
    mainTicks_ = IntegerEdit(1038, 0, 99999, 70);
    scaleNumber_ = Named<QComboBox>(1110);
    // Numbers are shown from 1 while the combo index counts from 0, so the entry "3" selects scale
    // 2 in the editor. The line numbers and the channel names use the same shift.
    for (int i = 1; i <= kViewAuxScaleCount; ++i) scaleNumber_->addItem(QString::number(i));
    scaleEnabled_ = Named<QCheckBox>(kScaleShownBox, text(kScaleShownBox));
    scaleChannel_ = Named<QComboBox>(1035);
    for (int channel : rules_.channels) scaleChannel_->addItem(QString::number(channel + 1));
    scalePosition_ = Named<QComboBox>(1036);
    scalePosition_->addItems({text(kPositionTexts), text(kPositionTexts + 1)});
    scaleLow_ = NumEdit(1030);
    scaleHigh_ = NumEdit(1033);
    scaleTickMode_ = Named<QComboBox>(1039);
    scaleTicks_ = IntegerEdit(1040, 0, 99999, 70);
    for (QComboBox* combo : {mainTickMode_, scaleTickMode_})
        combo->addItems({text(kTickModeTexts), text(kTickModeTexts + 1)});
    lineNumber_ = Named<QComboBox>(1109);
    for (int i = 1; i <= kViewAuxLineCount; ++i) lineNumber_->addItem(QString::number(i));
    lineShown_ = Named<QCheckBox>(kLineShownBox, text(kLineShownBox));
    lineValue_ = NumEdit(1112);
    lineStyle_ = Named<QComboBox>(1111);
    for (int i = 0; i < kStyleCount; ++i) lineStyle_->addItem(text(kFirstStyleText + i));
    lineColour_ = Named<CClrBtn>(1020);

    // Only the groups are given the owner as parent. The controls, made without one above, become
    // children of their group when they are added to its layout.
    mainGroup_ = Named<QGroupBox>(captions.mainGroup, text(captions.mainGroup), owner);
    auto* m = new QGridLayout(mainGroup_);
    m->addWidget(label(captions.scaleType), 0, 0);
    m->addWidget(mainType_, 0, 1, 1, 2);
    m->addWidget(label(captions.range), 1, 0);
    m->addWidget(mainLow_, 1, 1);
    m->addWidget(mainHigh_, 1, 2);
    m->addWidget(label(captions.ticks), 2, 0);
    m->addWidget(mainTickMode_, 2, 1);
    m->addWidget(mainTicks_, 2, 2);

    scaleGroup_ = Named<QGroupBox>(captions.scaleGroup, text(captions.scaleGroup), owner);
    auto* s = new QGridLayout(scaleGroup_);
    s->addWidget(label(captions.number), 0, 0);
    s->addWidget(scaleNumber_, 0, 1);
    s->addWidget(scaleEnabled_, 0, 2);
    s->addWidget(label(captions.channel), 1, 0);
    s->addWidget(scaleChannel_, 1, 1);
    s->addWidget(label(captions.position), 1, 2);
    s->addWidget(scalePosition_, 1, 3);
    s->addWidget(label(captions.range), 2, 0);
    s->addWidget(scaleLow_, 2, 1);
    s->addWidget(scaleHigh_, 2, 2);
    s->addWidget(label(captions.ticks), 3, 0);
    s->addWidget(scaleTickMode_, 3, 1);
    s->addWidget(scaleTicks_, 3, 2);

    lineGroup_ = Named<QGroupBox>(captions.lineGroup, text(captions.lineGroup), owner);
    auto* l = new QGridLayout(lineGroup_);
    l->addWidget(label(captions.number), 0, 0);
    l->addWidget(lineNumber_, 0, 1);
    l->addWidget(lineShown_, 0, 2);
    l->addWidget(label(captions.lineValue), 1, 0);
    l->addWidget(lineValue_, 1, 1);
    l->addWidget(label(captions.lineStyle), 2, 0);
    l->addWidget(lineStyle_, 2, 1);
    l->addWidget(label(captions.lineColour), 3, 0);
    l->addWidget(lineColour_, 3, 1);

    // Every change goes to the editor, which decides what it keeps; the
    // controls then show the record as it stands.
    auto changed = [this](auto apply) {
        // The parameter pack lets one wrapper serve signals that carry an index and
        // editingFinished, which carries nothing. The change is applied first, so Refresh reads
        // the record after the editor has dealt with it.
        return [this, apply](auto... value) {
            apply(value...);
            Refresh();
        };
    };
    // The connections come after the combos are filled, because adding the first item to an empty
    // combo moves its index to 0 and would otherwise overwrite the record with that choice.
    connect(mainType_, &QComboBox::currentIndexChanged, this, changed([this](int i) { editor_.SetMainScaleType(i); }));
    connect(mainLow_, &QLineEdit::editingFinished, this, changed([this] { editor_.LeaveMainLow(TextOf(mainLow_)); }));
    connect(mainHigh_, &QLineEdit::editingFinished, this,
            changed([this] { editor_.LeaveMainHigh(TextOf(mainHigh_)); }));
    connect(mainTickMode_, &QComboBox::currentIndexChanged, this,
            changed([this](int i) { editor_.SetMainTickMode(i); }));
    connect(mainTicks_, &QLineEdit::editingFinished, this, [this] { TakeTicks(mainTicks_, true); });
    // The colour button has no connection of its own. Its colour is handed over here for the line
    // being left, and it has to be read before Refresh loads the new line's colour into the
    // button.
    connect(lineNumber_, &QComboBox::currentIndexChanged, this,
            changed([this](int i) { editor_.SelectLine(i, lineColour_->Colour()); }));
    connect(lineShown_, &QCheckBox::toggled, this, [this](bool on) { editor_.SetLineShown(on); });
    connect(lineStyle_, &QComboBox::currentIndexChanged, this, [this](int i) { editor_.SetLineStyle(i); });
    connect(lineValue_, &QLineEdit::editingFinished, this,
            changed([this] { editor_.LeaveLineValue(TextOf(lineValue_)); }));
    connect(scaleNumber_, &QComboBox::currentIndexChanged, this, changed([this](int i) { editor_.SelectScale(i); }));
    connect(scaleEnabled_, &QCheckBox::toggled, this, [this](bool on) { editor_.SetScaleEnabled(on); });
    // The list position is translated to a channel number: with channels 0, 2 and 4, index 1 sets
    // channel 2. The bounds check covers index -1, which means that nothing is selected.
    connect(scaleChannel_, &QComboBox::currentIndexChanged, this, changed([this](int i) {
                if (i >= 0 && i < static_cast<int>(rules_.channels.size())) rules_.setChannel(rules_.channels[i]);
            }));
    connect(scalePosition_, &QComboBox::currentIndexChanged, this, [this](int i) { editor_.SetScalePosition(i); });
    connect(scaleLow_, &QLineEdit::editingFinished, this,
            changed([this] { editor_.LeaveScaleLow(TextOf(scaleLow_)); }));
    connect(scaleHigh_, &QLineEdit::editingFinished, this,
            changed([this] { editor_.LeaveScaleHigh(TextOf(scaleHigh_)); }));
    connect(scaleTickMode_, &QComboBox::currentIndexChanged, this,
            changed([this](int i) { editor_.SetScaleTickMode(i); }));
    connect(scaleTicks_, &QLineEdit::editingFinished, this, [this] { TakeTicks(scaleTicks_, false); });
}

// Gives the owner the colour of the line still selected, which reaches the editor through
// SelectLine only when another line is chosen.
int32_t CScaleGroups::LineColour() const { return lineColour_->Colour(); }

// Text that is not an integer arrives at the rule as 0, because toInt returns 0 on failure, so the
// rule decides about it as about a typed 0.
void CScaleGroups::TakeTicks(QLineEdit* edit, bool main) {
    if (!rules_.takeTicks(edit->text().trimmed().toInt(), main)) Refresh();
}

void CScaleGroups::Refresh() {
    const _tagViewDef& def = editor_.Def();
    SetIndex(mainType_, def.MainScaleType);
    const _tagViewAuxLine& line = editor_.Line();
    // On a vacuum scale the record holds exponents, so -3.5 stands for ten to the power -3.5, and
    // the edits need the exponent form. The line value takes its decimals from the main scale in
    // both branches.
    if (editor_.IsVacuum()) {
        mainLow_->SetExponent(def.MainScaleLo, def.MainScaleDot);
        mainHigh_->SetExponent(def.MainScaleHi, def.MainScaleDot);
        lineValue_->SetExponent(line.Val, def.MainScaleDot);
    } else {
        mainLow_->SetValue(def.MainScaleLo, def.MainScaleDot);
        mainHigh_->SetValue(def.MainScaleHi, def.MainScaleDot);
        lineValue_->SetValue(line.Val, def.MainScaleDot);
    }
    const bool noRange = rules_.percentHasNoRange && def.MainScaleType == kScalePercent;
    mainLow_->setEnabled(!noRange);
    mainHigh_->setEnabled(!noRange);
    SetIndex(mainTickMode_, def.MainGridType);
    mainTicks_->setText(QString::number(def.MainGridNum));
    // The count can be edited only in tick mode 1; in the other mode it is still shown, but
    // disabled. The auxiliary scale's count below follows its own mode in the same way.
    mainTicks_->setEnabled(def.MainGridType == 1);

    SetIndex(lineNumber_, editor_.SelectedLine());
    SetChecked(lineShown_, line.Enable != 0);
    SetIndex(lineStyle_, line.Type);
    lineColour_->SetColour(line.Clr);

    SetIndex(scaleNumber_, editor_.SelectedScale());
    const _tagViewAuxScale& scale = editor_.Scale();
    SetChecked(scaleEnabled_, scale.Enable != 0);
    // Here Type holds a channel number, not a list position. If that channel is not in the list,
    // index -1 leaves the combo blank instead of showing a wrong channel, and the record keeps its
    // value.
    const auto at = std::find(rules_.channels.begin(), rules_.channels.end(), scale.Type);
    SetIndex(scaleChannel_, at == rules_.channels.end() ? -1 : static_cast<int>(at - rules_.channels.begin()));
    SetIndex(scalePosition_, scale.Pos);
    scaleLow_->SetValue(scale.Lo, scale.Dot);
    scaleHigh_->SetValue(scale.Hi, scale.Dot);
    SetIndex(scaleTickMode_, editor_.ScaleGrid().Type);
    scaleTicks_->setText(QString::number(editor_.ScaleGrid().Num));
    scaleTicks_->setEnabled(editor_.ScaleGrid().Type == 1);
}

}  // namespace views::dialogs
