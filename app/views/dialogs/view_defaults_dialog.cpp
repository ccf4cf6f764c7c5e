#include "views/dialogs/view_defaults_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "numedit/num_edit.h"
#include "settings/view_defaults.h"
#include "views/dialogs/colour_button.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_parts.h"
#include "views/model/view_texts.h"

namespace views::dialogs {
namespace {

constexpr int kDlg = kDialogViewDefaults;
constexpr int kFirstStyleText = 3035;

QLabel* L(int control) { return Label(kDlg, control); }

QLineEdit* IntEdit(int control, int low, int high) {
    auto* edit = Named<QLineEdit>(control);
    edit->setValidator(new QIntValidator(low, high, edit));
    edit->setMaximumWidth(70);
    return edit;
}

CNumEdit* NumEdit(int control) {
    auto* edit = Named<CNumEdit>(control);
    edit->setMaximumWidth(90);
    return edit;
}

QComboBox* Combo(int control) { return Named<QComboBox>(control); }

void SetIndex(QComboBox* combo, int index) {
    QSignalBlocker block(combo);
    combo->setCurrentIndex(index);
}

void SetChecked(QCheckBox* box, bool on) {
    QSignalBlocker block(box);
    box->setChecked(on);
}

int IntOf(const QLineEdit* edit) { return edit->text().trimmed().toInt(); }

QString Number(int value) { return QString::number(value); }

std::string TextOf(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

CDefaultViewDlg::CDefaultViewDlg(QWidget* parent)
    : QDialog(parent), editor_([] {
          _tagViewDef def{};
          LoadViewDefaults(&def);
          return def;
      }()) {
    setObjectName(QString::number(kDlg));
    setWindowTitle(DialogQText(kDlg, 0));

    xGrid_ = IntEdit(1008, 1, 1000000);
    background_ = Named<CClrBtn>(1010);
    grid_ = Named<CClrBtn>(1011);
    showGrid_ = Named<QCheckBox>(1012, DialogQText(kDlg, 1012));
    barRows_ = IntEdit(1081, 0, 99);
    barColumns_ = IntEdit(1082, 0, 99);
    for (int i = 0; i < kViewChannelColourCount; ++i) channelColours_[i] = Named<CClrBtn>(1087 + i);

    mainType_ = Combo(1032);
    mainType_->addItems({QString::fromStdString(ViewText(kTextPercent)), QString::fromStdString(ViewText(kTextValue)),
                         DialogQText(kDlg, 3030)});
    mainLow_ = NumEdit(1028);
    mainHigh_ = NumEdit(1029);
    mainTickMode_ = Combo(1034);
    mainTicks_ = IntEdit(1038, 0, 9999);

    scaleNumber_ = Combo(1110);
    for (int i = 1; i <= kViewAuxScaleCount; ++i) scaleNumber_->addItem(Number(i));
    scaleEnabled_ = Named<QCheckBox>(1037, DialogQText(kDlg, 1037));
    scaleChannel_ = Combo(1035);
    for (int i = 1; i <= 64; ++i) scaleChannel_->addItem(Number(i));
    scalePosition_ = Combo(1036);
    scalePosition_->addItems({DialogQText(kDlg, 3033), DialogQText(kDlg, 3034)});
    scaleLow_ = NumEdit(1030);
    scaleHigh_ = NumEdit(1033);
    scaleTickMode_ = Combo(1039);
    scaleTicks_ = IntEdit(1040, 0, 9999);
    for (QComboBox* combo : {mainTickMode_, scaleTickMode_})
        combo->addItems({DialogQText(kDlg, 3031), DialogQText(kDlg, 3032)});

    lineNumber_ = Combo(1109);
    for (int i = 1; i <= kViewAuxLineCount; ++i) lineNumber_->addItem(Number(i));
    lineShown_ = Named<QCheckBox>(1027, DialogQText(kDlg, 1027));
    lineValue_ = NumEdit(1112);
    lineStyle_ = Combo(1111);
    for (int i = 0; i < 5; ++i) lineStyle_->addItem(DialogQText(kDlg, kFirstStyleText + i));
    lineColour_ = Named<CClrBtn>(1020);

    // Grid and bars.
    auto* general = Named<QGroupBox>(3029, DialogQText(kDlg, 3029));
    auto* g = new QGridLayout(general);
    g->addWidget(L(3000), 0, 0);
    g->addWidget(xGrid_, 0, 1);
    g->addWidget(L(3001), 0, 2);
    g->addWidget(L(3002), 1, 0);
    g->addWidget(background_, 1, 1);
    g->addWidget(L(3003), 2, 0);
    g->addWidget(grid_, 2, 1);
    g->addWidget(showGrid_, 2, 2);
    g->addWidget(L(3004), 3, 0);
    g->addWidget(barRows_, 3, 1);
    g->addWidget(L(3005), 4, 0);
    g->addWidget(barColumns_, 4, 1);

    auto* colours = Named<QGroupBox>(3040, DialogQText(kDlg, 3040));
    auto* c = new QGridLayout(colours);
    for (int i = 0; i < kViewChannelColourCount; ++i) {
        c->addWidget(L(3006 + i), i / 2, (i % 2) * 2);
        c->addWidget(channelColours_[i], i / 2, (i % 2) * 2 + 1);
    }

    auto* main = Named<QGroupBox>(3014, DialogQText(kDlg, 3014));
    auto* m = new QGridLayout(main);
    m->addWidget(L(3015), 0, 0);
    m->addWidget(mainType_, 0, 1, 1, 2);
    m->addWidget(L(3016), 1, 0);
    m->addWidget(mainLow_, 1, 1);
    m->addWidget(mainHigh_, 1, 2);
    m->addWidget(L(3017), 2, 0);
    m->addWidget(mainTickMode_, 2, 1);
    m->addWidget(mainTicks_, 2, 2);

    auto* scale = Named<QGroupBox>(3018, DialogQText(kDlg, 3018));
    auto* s = new QGridLayout(scale);
    s->addWidget(L(3019), 0, 0);
    s->addWidget(scaleNumber_, 0, 1);
    s->addWidget(scaleEnabled_, 0, 2);
    s->addWidget(L(3020), 1, 0);
    s->addWidget(scaleChannel_, 1, 1);
    s->addWidget(L(3021), 1, 2);
    s->addWidget(scalePosition_, 1, 3);
    s->addWidget(Label(kDlg, 3016), 2, 0);
    s->addWidget(scaleLow_, 2, 1);
    s->addWidget(scaleHigh_, 2, 2);
    s->addWidget(Label(kDlg, 3017), 3, 0);
    s->addWidget(scaleTickMode_, 3, 1);
    s->addWidget(scaleTicks_, 3, 2);

    auto* line = Named<QGroupBox>(3024, DialogQText(kDlg, 3024));
    auto* l = new QGridLayout(line);
    l->addWidget(Label(kDlg, 3019), 0, 0);
    l->addWidget(lineNumber_, 0, 1);
    l->addWidget(lineShown_, 0, 2);
    l->addWidget(L(3026), 1, 0);
    l->addWidget(lineValue_, 1, 1);
    l->addWidget(L(3027), 2, 0);
    l->addWidget(lineStyle_, 2, 1);
    l->addWidget(L(3028), 3, 0);
    l->addWidget(lineColour_, 3, 1);

    auto* restore = Button(kDlg, 1022);
    QDialogButtonBox* buttons = OkCancel(this, kDlg);
    buttons->addButton(restore, QDialogButtonBox::ResetRole);

    auto* layout = new QGridLayout(this);
    layout->addWidget(general, 0, 0);
    layout->addWidget(colours, 1, 0);
    layout->addWidget(main, 0, 1);
    layout->addWidget(scale, 1, 1);
    layout->addWidget(line, 0, 2, 2, 1);
    layout->addWidget(buttons, 2, 0, 1, 3);

    connect(mainType_, &QComboBox::currentIndexChanged, this, [this](int i) {
        editor_.SetMainScaleType(i);
        Refresh();
    });
    connect(mainLow_, &QLineEdit::editingFinished, this, [this] {
        editor_.LeaveMainLow(TextOf(mainLow_));
        Refresh();
    });
    connect(mainHigh_, &QLineEdit::editingFinished, this, [this] {
        editor_.LeaveMainHigh(TextOf(mainHigh_));
        Refresh();
    });
    connect(mainTickMode_, &QComboBox::currentIndexChanged, this, [this](int i) {
        editor_.SetMainTickMode(i);
        Refresh();
    });
    connect(mainTicks_, &QLineEdit::editingFinished, this, [this] { editor_.SetMainTickCount(IntOf(mainTicks_)); });
    connect(lineNumber_, &QComboBox::currentIndexChanged, this, [this](int i) {
        editor_.SelectLine(i, lineColour_->Colour());
        Refresh();
    });
    connect(lineShown_, &QCheckBox::toggled, this, [this](bool on) { editor_.SetLineShown(on); });
    connect(lineStyle_, &QComboBox::currentIndexChanged, this, [this](int i) { editor_.SetLineStyle(i); });
    connect(lineValue_, &QLineEdit::editingFinished, this, [this] {
        editor_.LeaveLineValue(TextOf(lineValue_));
        Refresh();
    });
    connect(scaleNumber_, &QComboBox::currentIndexChanged, this, [this](int i) {
        editor_.SelectScale(i);
        Refresh();
    });
    connect(scaleEnabled_, &QCheckBox::toggled, this, [this](bool on) { editor_.SetScaleEnabled(on); });
    connect(scaleChannel_, &QComboBox::currentIndexChanged, this, [this](int i) { editor_.SetScaleChannel(i); });
    connect(scalePosition_, &QComboBox::currentIndexChanged, this, [this](int i) { editor_.SetScalePosition(i); });
    connect(scaleLow_, &QLineEdit::editingFinished, this, [this] {
        editor_.LeaveScaleLow(TextOf(scaleLow_));
        Refresh();
    });
    connect(scaleHigh_, &QLineEdit::editingFinished, this, [this] {
        editor_.LeaveScaleHigh(TextOf(scaleHigh_));
        Refresh();
    });
    connect(scaleTickMode_, &QComboBox::currentIndexChanged, this, [this](int i) {
        editor_.SetScaleTickMode(i);
        Refresh();
    });
    connect(scaleTicks_, &QLineEdit::editingFinished, this, [this] { editor_.SetScaleTickCount(IntOf(scaleTicks_)); });
    connect(restore, &QPushButton::clicked, this, &CDefaultViewDlg::RestoreDefaults);

    Fill();
}

void CDefaultViewDlg::Fill() {
    const _tagViewDef& def = editor_.Def();
    xGrid_->setText(Number(def.XGridsTime));
    background_->SetColour(def.ClrBK);
    grid_->SetColour(def.ClrGrid);
    SetChecked(showGrid_, def.DisplayGrid != 0);
    barRows_->setText(Number(def.DisplayBarNumH));
    barColumns_->setText(Number(def.DisplayBarNumV));
    for (int i = 0; i < kViewChannelColourCount; ++i) channelColours_[i]->SetColour(def.clrChnl[i]);
    SetIndex(lineNumber_, editor_.SelectedLine());
    SetIndex(scaleNumber_, editor_.SelectedScale());
    lineColour_->SetColour(editor_.Line().Clr);
    Refresh();
}

void CDefaultViewDlg::Refresh() {
    const _tagViewDef& def = editor_.Def();
    SetIndex(mainType_, def.MainScaleType);
    const _tagViewAuxLine& line = editor_.Line();
    if (editor_.IsVacuum()) {
        mainLow_->SetExponent(def.MainScaleLo, def.MainScaleDot);
        mainHigh_->SetExponent(def.MainScaleHi, def.MainScaleDot);
        lineValue_->SetExponent(line.Val, def.MainScaleDot);
    } else {
        mainLow_->SetValue(def.MainScaleLo, def.MainScaleDot);
        mainHigh_->SetValue(def.MainScaleHi, def.MainScaleDot);
        lineValue_->SetValue(line.Val, def.MainScaleDot);
    }
    SetIndex(mainTickMode_, def.MainGridType);
    mainTicks_->setText(Number(def.MainGridNum));
    mainTicks_->setEnabled(def.MainGridType == 1);

    SetChecked(lineShown_, line.Enable != 0);
    SetIndex(lineStyle_, line.Type);
    lineColour_->SetColour(line.Clr);

    const _tagViewAuxScale& scale = editor_.Scale();
    SetChecked(scaleEnabled_, scale.Enable != 0);
    SetIndex(scaleChannel_, scale.Type < scaleChannel_->count() ? scale.Type : -1);
    SetIndex(scalePosition_, scale.Pos);
    scaleLow_->SetValue(scale.Lo, scale.Dot);
    scaleHigh_->SetValue(scale.Hi, scale.Dot);
    SetIndex(scaleTickMode_, editor_.ScaleGrid().Type);
    scaleTicks_->setText(Number(editor_.ScaleGrid().Num));
    scaleTicks_->setEnabled(editor_.ScaleGrid().Type == 1);
}

ViewDefaultsFields CDefaultViewDlg::TakeFields() const {
    ViewDefaultsFields fields{.xGridsTime = IntOf(xGrid_),
                              .clrBK = background_->Colour(),
                              .clrGrid = grid_->Colour(),
                              .displayGrid = showGrid_->isChecked(),
                              .barRows = IntOf(barRows_),
                              .barColumns = IntOf(barColumns_),
                              .lineColour = lineColour_->Colour(),
                              .mainTickCount = IntOf(mainTicks_),
                              .auxTickCount = IntOf(scaleTicks_)};
    for (int i = 0; i < kViewChannelColourCount; ++i) fields.channelColours[i] = channelColours_[i]->Colour();
    return fields;
}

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
    const Limit limits[] = {{ViewDefaultsError::TimeGrid, xGrid_, 1, 1000000},
                            {ViewDefaultsError::BarRows, barRows_, 1, 6},
                            {ViewDefaultsError::BarColumns, barColumns_, 1, 12},
                            {ViewDefaultsError::MainTicks, mainTicks_, 1, 3000},
                            {ViewDefaultsError::AuxTicks, scaleTicks_, 1, 3000}};
    const ViewDefaultsError error = editor_.Accept(TakeFields());
    for (const Limit& limit : limits) {
        if (limit.error != error) continue;
        ShowDialogError(
            this,
            QString::fromStdString(DialogString(kTextValueOutOfRange)).arg(limit.low).arg(limit.high).toStdString());
        limit.edit->setFocus();
        limit.edit->selectAll();
        return;
    }
    if (!SaveViewDefaults(&editor_.Def())) {
        ShowDialogError(this, DialogString(kTextSettingsNotWritten));
        return;
    }
    QDialog::accept();
}

CDefaultViewDlg::~CDefaultViewDlg() { DisconnectEdits(this); }

}  // namespace views::dialogs
