/*
 * Builds the window for the default display settings and moves values between its controls and the
 * working copy in editor_. Tick counts and scale channels reach that copy as they are entered,
 * while the grid, bar and channel colour controls keep their values until OK, when TakeFields
 * collects them. Fill goes the other way, from the copy to the controls, after construction and
 * after a restore. OK runs in a fixed order of collect, check, save and close, and stops with the
 * window open when the check or the save fails.
 */
#include "views/dialogs/view_defaults_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "controls/clr_btn.h"
#include "settings/view_defaults.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_parts.h"
#include "views/dialogs/scale_groups.h"
#include "views/model/view_texts.h"

namespace views::dialogs {
namespace {

using app_controls::CClrBtn;

constexpr int kDlg = kDialogViewDefaults;

QString Text(int control) { return DialogQText(kDlg, control); }
QLabel* L(int control) { return Label(kDlg, control); }

// Signals stay blocked until the return, so filling the box from the settings does not pass for a
// click by the user.
void SetChecked(QCheckBox* box, bool on) {
    QSignalBlocker block(box);
    box->setChecked(on);
}

// Text that is no number gives 0, as toInt does on failure. The ranges checked on OK start at 1,
// so an emptied time grid or bar edit is refused and not stored as 0.
int IntOf(const QLineEdit* edit) { return edit->text().trimmed().toInt(); }

QString Number(int value) { return QString::number(value); }

// The defaults belong to no file: an auxiliary scale may follow any of the
// first 64 channels.
std::vector<int> AllChannels() {
    constexpr int kScaleChannelChoices = 64;
    std::vector<int> channels(kScaleChannelChoices);
    for (int i = 0; i < kScaleChannelChoices; ++i) channels[i] = i;
    return channels;
}

}  // namespace

// Members are initialised in the order of the header, so the body finds the loaded settings and
// the grid controls ready. Fill comes last because it writes through the channel colour buttons
// and scales_, which the body creates.
CDefaultViewDlg::CDefaultViewDlg(QWidget* parent)
    : QDialog(parent),
      editor_([] {
          // Zeroed first, so that a field the load leaves alone reads as 0 and not as an
          // indeterminate value.
          _tagViewDef def{};
          LoadViewDefaults(&def);
          return def;
      }()),
      grid_(Text, {.timeGridLow = 1,
                   .timeGridHigh = 1000000,
                   .rowsLow = 0,
                   .rowsHigh = 99,
                   .columnsLow = 0,
                   .columnsHigh = 99}) {
    setObjectName(QString::number(kDlg));
    setWindowTitle(DialogQText(kDlg, 0));

    // Button 1087 + i belongs to label 3006 + i below, so both runs of numbers must stay unbroken
    // and in step.
    for (int i = 0; i < kViewChannelColourCount; ++i) channelColours_[i] = Named<CClrBtn>(1087 + i);

    // The scale-type texts come from the views' table, as the charts show them.
    scales_ = new CScaleGroups(editor_,
                               {.text = Text,
                                .scaleTypes = {QString::fromStdString(ViewText(kTextPercent)),
                                               QString::fromStdString(ViewText(kTextValue)), DialogQText(kDlg, 3030)},
                                .mainGroup = 3014,
                                .scaleType = 3015,
                                .range = 3016,
                                .ticks = 3017,
                                .scaleGroup = 3018,
                                .number = 3019,
                                .channel = 3020,
                                .position = 3021,
                                .lineGroup = 3024,
                                .lineValue = 3026,
                                .lineStyle = 3027,
                                .lineColour = 3028},
                               {.channels = AllChannels(),
                                .setChannel = [this](int channel) { editor_.SetScaleChannel(channel); },
                                .takeTicks =
                                    [this](int count, bool main) {
                                        // Checked with the other numbers when OK is pressed.
                                        if (main) {
                                            editor_.SetMainTickCount(count);
                                        } else {
                                            editor_.SetScaleTickCount(count);
                                        }
                                        return true;
                                    }},
                               this);

    // Grid and bars.
    auto* general = Named<QGroupBox>(3029, DialogQText(kDlg, 3029));
    auto* g = new QGridLayout(general);
    grid_.AddCurveRows(g, 0);
    grid_.AddBarRows(g, 3);

    auto* colours = Named<QGroupBox>(3040, DialogQText(kDlg, 3040));
    auto* c = new QGridLayout(colours);
    for (int i = 0; i < kViewChannelColourCount; ++i) {
        // Two pairs to a row, the label left of its button: i = 5 gives row 2, with the label in
        // column 2 and the button in column 3.
        c->addWidget(L(3006 + i), i / 2, (i % 2) * 2);
        c->addWidget(channelColours_[i], i / 2, (i % 2) * 2 + 1);
    }

    auto* restore = Button(kDlg, 1022);
    QDialogButtonBox* buttons = OkCancel(this, kDlg);
    // The reset role neither accepts nor rejects the dialog, so the window stays open and the
    // button needs its own connection below.
    buttons->addButton(restore, QDialogButtonBox::ResetRole);

    auto* layout = new QGridLayout(this);
    layout->addWidget(general, 0, 0);
    layout->addWidget(colours, 1, 0);
    layout->addWidget(scales_->MainGroup(), 0, 1);
    layout->addWidget(scales_->ScaleGroup(), 1, 1);
    layout->addWidget(scales_->LineGroup(), 0, 2, 2, 1);
    layout->addWidget(buttons, 2, 0, 1, 3);

    connect(restore, &QPushButton::clicked, this, &CDefaultViewDlg::RestoreDefaults);

    Fill();
}

// Overwrites whatever the grid, bar and colour controls held, including entries not yet taken by
// OK. The scale and line groups bring themselves up to date in Refresh.
void CDefaultViewDlg::Fill() {
    const _tagViewDef& def = editor_.Def();
    grid_.timeGrid->setText(Number(def.XGridsTime));
    grid_.background->SetColour(def.ClrBK);
    grid_.grid->SetColour(def.ClrGrid);
    SetChecked(grid_.showGrid, def.DisplayGrid != 0);
    grid_.barRows->setText(Number(def.DisplayBarNumH));
    grid_.barColumns->setText(Number(def.DisplayBarNumV));
    for (int i = 0; i < kViewChannelColourCount; ++i) channelColours_[i]->SetColour(def.clrChnl[i]);
    scales_->Refresh();
}

// Reads the controls as they stand and checks nothing. The line colour and the auxiliary tick
// count belong to the line and the scale selected at this moment.
ViewDefaultsFields CDefaultViewDlg::TakeFields() const {
    ViewDefaultsFields fields{.xGridsTime = IntOf(grid_.timeGrid),
                              .clrBK = grid_.background->Colour(),
                              .clrGrid = grid_.grid->Colour(),
                              .displayGrid = grid_.showGrid->isChecked(),
                              .barRows = IntOf(grid_.barRows),
                              .barColumns = IntOf(grid_.barColumns),
                              .lineColour = scales_->LineColour(),
                              .mainTickCount = IntOf(scales_->MainTicks()),
                              .auxTickCount = IntOf(scales_->ScaleTicks())};
    for (int i = 0; i < kViewChannelColourCount; ++i) fields.channelColours[i] = channelColours_[i]->Colour();
    return fields;
}

// Resets the working copy alone; the file changes only on OK, so Cancel still keeps the saved
// settings. Fill must follow, since OK would otherwise read the old control values and put them
// back over the restored ones.
void CDefaultViewDlg::RestoreDefaults() {
    editor_.RestoreDefaults();
    Fill();
}

void CDefaultViewDlg::accept() {
    struct Limit {
        ViewDefaultsError error;
        QLineEdit* edit;
        int low;
        int high;
    };
    // These bounds only word the message; the decision is made in the editor's Accept. Both places
    // must change together, or the user is told a range that is not the one enforced. Seven bar
    // rows come back as BarRows, and the message names 1 and 6.
    const Limit limits[] = {{ViewDefaultsError::TimeGrid, grid_.timeGrid, 1, 1000000},
                            {ViewDefaultsError::BarRows, grid_.barRows, 1, 6},
                            {ViewDefaultsError::BarColumns, grid_.barColumns, 1, 12},
                            {ViewDefaultsError::MainTicks, scales_->MainTicks(), 1, 3000},
                            {ViewDefaultsError::AuxTicks, scales_->ScaleTicks(), 1, 3000}};
    const ViewDefaultsError error = editor_.Accept(TakeFields());
    for (const Limit& limit : limits) {
        // None matches no entry, so a passed check runs through the loop and on to the save.
        if (limit.error != error) continue;
        ShowDialogError(
            this,
            QString::fromStdString(DialogString(kTextValueOutOfRange)).arg(limit.low).arg(limit.high).toStdString());
        limit.edit->setFocus();
        limit.edit->selectAll();
        return;
    }
    // The copy already holds the new fields here. After a failed write they stay in it and in the
    // controls, so OK can simply be pressed again.
    if (const app_settings::SettingsWrite write = SaveViewDefaults(&editor_.Def()); !write) {
        ShowDialogError(this, app_settings::SettingsNotWrittenText(write));
        return;
    }
    QDialog::accept();
}

// The child widgets are destroyed later, by the base class, when editor_ is already gone. The
// edits are therefore disconnected here, while a handler that uses the editor could still run.
CDefaultViewDlg::~CDefaultViewDlg() { DisconnectEdits(this); }

}  // namespace views::dialogs
