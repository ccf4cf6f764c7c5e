/*
 * Builds the display page's widgets and keeps them in step with a DisplaySettings that must
 * outlive the page. Reload() fills the widgets that concern the whole drawing, and LoadChannel()
 * those of the current channel. In the other direction ShownChannel() gathers the channel widgets
 * for a move to another channel, and General() gathers the rest for the caller. A typed tag, range
 * end, tick count or scale channel goes to the settings straight from its handler. The constructor
 * creates the widgets, connects them and only then loads values, an order the handlers depend on.
 */
#include "tools/file_info/display_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "controls/clr_btn.h"
#include "numedit/unfocused_change.h"
#include "tools/file_info/file_info_texts.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_parts.h"
#include "views/dialogs/scale_groups.h"

namespace file_info {
namespace {

using app_controls::CClrBtn;
using views::dialogs::Named;

constexpr int kDlg = kDialogDisplayPage;

QString Text(int control) { return QString::fromStdString(FileInfoLabel(kDlg, control)); }
QLabel* L(int control) { return Named<QLabel>(control, Text(control)); }

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CFileDisplayDlg::CFileDisplayDlg(DisplaySettings& settings, bool live, QWidget* parent)
    : QWidget(parent),
      settings_(settings),
      grid_(Text, {.timeGridLow = 0,
                   .timeGridHigh = 65535,
                   .rowsLow = kMinBarRows,
                   .rowsHigh = kMaxBarRows,
                   .columnsLow = kMinBarColumns,
                   .columnsHigh = kMaxBarColumns}) {
    setObjectName(QString::number(kDlg));
    // Disabled edits are still read by General(), so without a live instrument the rows and
    // columns that Reload() put there come back as they were.
    grid_.barRows->setEnabled(live);
    grid_.barColumns->setEnabled(live);

    channel_ = Named<QComboBox>(1031);
    // Items carry the one-based channel number, but their index is the position in Listed(). With
    // channels 0, 2 and 5 listed the combo shows 1, 3 and 6, and index 1 means channel 2.
    for (int channel : settings_.Listed()) channel_->addItem(QString::number(channel + 1));
    auto* previous = Named<QPushButton>(1018, Text(1018));
    auto* next = Named<QPushButton>(1019, Text(1019));
    colour_ = Named<CClrBtn>(1014);
    width_ = Named<QComboBox>(1015);
    // The item index is the width less kMinLineWidth, so width 3 sits at index 2. LoadChannel()
    // and ShownChannel() both count on this order.
    for (int w = kMinLineWidth; w <= kMaxLineWidth; ++w) width_->addItem(QString::number(w));
    shown_ = Named<QCheckBox>(1026, Text(1026));
    tag_ = Named<QLineEdit>(1016);
    // This limits characters only. The byte limit of the instrument's field is applied by
    // EditTag() while typing.
    tag_->setMaxLength(kTagCharacters);
    tagCounter_ = Named<QLabel>(1105);
    unit_ = Named<QComboBox>(1017);
    unit_->setEditable(true);
    for (std::string_view unit : UnitNames()) unit_->addItem(Q(std::string(unit)));
    unit_->lineEdit()->setMaxLength(kUnitCharacters);
    rangeLow_ = Named<QLineEdit>(1024);
    rangeHigh_ = Named<QLineEdit>(1025);
    // Only the flow meters and ZM44744 let the display range be typed here.
    const bool rangeEditable = settings_.Mode() != DisplayMode::Plain;
    // Matches LeaveRange(), which ignores typed ends in Plain mode; the editingFinished handlers
    // below are connected under the same condition.
    rangeLow_->setReadOnly(!rangeEditable);
    rangeHigh_->setReadOnly(!rangeEditable);
    // Children of the page at once: outside signal mode they are never laid out.
    signalLow_ = Named<QLineEdit>(1041, this);
    signalHigh_ = Named<QLineEdit>(1042, this);
    // Their values are taken when the edits are left; a drop is not.
    for (QLineEdit* edit : {rangeLow_, rangeHigh_, signalLow_, signalHigh_})
        numedit::FinishEditingOnChangeWithoutFocus(edit);

    auto* curve = Named<QGroupBox>(3013, Text(3013));
    grid_.AddCurveRows(new QGridLayout(curve), 0);

    auto* bars = Named<QGroupBox>(3014, Text(3014));
    auto* b = new QGridLayout(bars);
    grid_.AddBarRows(b, 0);
    b->setRowStretch(2, 1);

    auto* channels = Named<QGroupBox>(3015, Text(3015));
    auto* h = new QGridLayout(channels);
    h->addWidget(L(3006), 0, 0);
    h->addWidget(channel_, 0, 1);
    h->addWidget(previous, 0, 2);
    h->addWidget(next, 0, 3);
    h->addWidget(L(3007), 1, 0);
    h->addWidget(colour_, 1, 1);
    h->addWidget(L(3008), 1, 2);
    h->addWidget(width_, 1, 3);
    h->addWidget(shown_, 1, 4);
    h->addWidget(L(3009), 2, 0);
    h->addWidget(tag_, 2, 1, 1, 3);
    h->addWidget(tagCounter_, 2, 4);
    h->addWidget(L(3010), 3, 0);
    h->addWidget(unit_, 3, 1, 1, 2);
    h->addWidget(L(3011), 4, 0);
    auto* range = new QHBoxLayout;
    range->addWidget(rangeLow_);
    range->addWidget(new QLabel(QStringLiteral("-")));
    range->addWidget(rangeHigh_);
    h->addLayout(range, 4, 1, 1, 3);
    // Only ZM44744 keeps a signal range per channel.
    if (settings_.Mode() == DisplayMode::Signal) {
        h->addWidget(L(3012), 5, 0);
        auto* signal = new QHBoxLayout;
        signal->addWidget(signalLow_);
        signal->addWidget(new QLabel(QStringLiteral("-")));
        signal->addWidget(signalHigh_);
        h->addLayout(signal, 5, 1, 1, 3);
    } else {
        // These edits are already children of the page, so without hide() they would appear
        // unplaced in its top left corner when the page is shown.
        signalLow_->hide();
        signalHigh_->hide();
    }
    h->setColumnStretch(1, 1);

    // The numbers are control ids of this page. A chosen channel goes through SetScaleChannel(),
    // which also copies that channel's range, and a typed tick count through TakeTicks(), which
    // may refuse it.
    scales_ =
        new views::dialogs::CScaleGroups(settings_.Scales(),
                                         {.text = Text,
                                          .scaleTypes = {Text(3028), Text(3029), Text(3030)},
                                          .mainGroup = 3016,
                                          .scaleType = 3017,
                                          .range = 3018,
                                          .ticks = 3019,
                                          .scaleGroup = 3020,
                                          .number = 3021,
                                          .channel = 3022,
                                          .position = 3023,
                                          .lineGroup = 3024,
                                          .lineValue = 3025,
                                          .lineStyle = 3026,
                                          .lineColour = 3027},
                                         {.channels = settings_.Listed(),
                                          .setChannel = [this](int channel) { settings_.SetScaleChannel(channel); },
                                          .takeTicks = [this](int count, bool main) { return TakeTicks(count, main); },
                                          .percentHasNoRange = true},
                                         this);
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(scales_->MainGroup());
    scaleRow->addWidget(scales_->ScaleGroup());
    scaleRow->addWidget(scales_->LineGroup());

    auto* layout = new QGridLayout(this);
    layout->addWidget(curve, 0, 0);
    layout->addWidget(bars, 0, 1);
    layout->addWidget(channels, 1, 0, 1, 2);
    layout->addLayout(scaleRow, 2, 0, 1, 2);
    layout->setRowStretch(3, 1);

    // Connected after the items were added, because adding the first item already selects index 0
    // and would store the still empty widgets into the first channel. ShownChannel() is read while
    // the widgets hold the old channel: going from index 1 to 2 with channels 0, 2 and 5 listed
    // stores into channel 2, then shows 5.
    connect(channel_, &QComboBox::currentIndexChanged, this, [this](int index) {
        settings_.Select(index, ShownChannel());
        LoadChannel();
    });
    connect(previous, &QPushButton::clicked, this, [this] {
        settings_.Previous(ShownChannel());
        LoadChannel();
    });
    connect(next, &QPushButton::clicked, this, [this] {
        settings_.Next(ShownChannel());
        LoadChannel();
    });
    // textEdited reports typing only, not setText(), so showing the cut text again does not run
    // this handler a second time.
    connect(tag_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString stored = Q(settings_.EditTag(text.toStdString()));
        if (stored != text) tag_->setText(stored);
        tag_->setCursorPosition(static_cast<int>(tag_->text().size()));
        tagCounter_->setText(Q(settings_.TagCounter(settings_.Current())));
    });
    QLineEdit* rows = grid_.barRows;
    QLineEdit* columns = grid_.barColumns;
    // Text that is not a number reads as 0 and becomes 1; a typed 9 becomes 6. General() clamps
    // again, so it does not rely on this handler having run.
    connect(rows, &QLineEdit::editingFinished, this,
            [rows] { rows->setText(QString::number(DisplaySettings::ClampRows(rows->text().toInt()))); });
    connect(columns, &QLineEdit::editingFinished, this,
            [columns] { columns->setText(QString::number(DisplaySettings::ClampColumns(columns->text().toInt()))); });
    if (rangeEditable) {
        for (const bool high : {false, true}) {
            QLineEdit* edit = high ? rangeHigh_ : rangeLow_;
            connect(edit, &QLineEdit::editingFinished, this, [this, edit, high] {
                // Both ends are shown with the channel's decimals, and a typed low can change
                // those, so both texts are rebuilt and not just the edited one.
                settings_.LeaveRange(high, edit->text().toStdString());
                LoadChannel();
            });
        }
    }
    if (settings_.Mode() == DisplayMode::Signal) {
        for (const bool high : {false, true}) {
            QLineEdit* edit = high ? signalHigh_ : signalLow_;
            connect(edit, &QLineEdit::editingFinished, this, [this, edit, high] { LeaveSignalRange(edit, high); });
        }
    }
    // Comes last because Reload() uses scales_ and every channel widget.
    Reload();
}

// LoadChannel() runs in both cases: after a refusal it puts the stored end back into the edit,
// after success it shows the new end in the signal's decimals.
void CFileDisplayDlg::LeaveSignalRange(QLineEdit* edit, bool high) {
    std::string message;
    if (!settings_.LeaveSignalRange(high, edit->text().toStdString(), message)) {
        views::dialogs::ShowDialogError(this, message);
    }
    LoadChannel();
}

// Runs before the members and the child widgets are destroyed. An edit that loses focus on the way
// out can still emit editingFinished, and the handlers use this page and its settings.
CFileDisplayDlg::~CFileDisplayDlg() { views::dialogs::DisconnectEdits(this); }

// Returns whether the count was stored. A count of 0 or 3001 brings up the message with the limits
// 1 and 3000 and leaves the stored count alone; 3000 itself is taken.
bool CFileDisplayDlg::TakeTicks(int count, bool main) {
    if (!DisplaySettings::TickCountInRange(count)) {
        views::dialogs::ShowDialogError(
            this, QString::fromStdString(views::dialogs::DialogString(views::dialogs::kTextValueOutOfRange))
                      .arg(kMinTicks)
                      .arg(kMaxTicks)
                      .toStdString());
        return false;
    }
    if (main) {
        settings_.Scales().SetMainTickCount(count);
    } else {
        settings_.Scales().SetScaleTickCount(count);
    }
    return true;
}

void CFileDisplayDlg::Reload() {
    const GeneralFields general = settings_.General();
    grid_.timeGrid->setText(QString::number(general.xGrid));
    grid_.background->SetColour(general.background);
    grid_.grid->SetColour(general.grid);
    grid_.showGrid->setChecked(general.showGrid);
    grid_.barRows->setText(QString::number(general.rows));
    grid_.barColumns->setText(QString::number(general.columns));
    scales_->Refresh();
    LoadChannel();
}

// Refills every channel widget from the settings, which is why the navigation handlers hand over
// ShownChannel() before calling it.
void CFileDisplayDlg::LoadChannel() {
    const int channel = settings_.Current();
    const ChannelFields fields = settings_.Channel(channel);
    {
        // After Next() or Previous() the current channel has changed while the widgets still show
        // the old one. Unblocked, this call would run the combo's handler and store the old
        // channel's colour, tag and unit into the new channel. Index -1, when no channel is
        // listed, leaves the combo without a selection.
        const QSignalBlocker quiet(channel_);
        channel_->setCurrentIndex(settings_.CurrentIndex());
    }
    colour_->SetColour(fields.colour);
    // Channel() clamps the width to 1 through 5, so the index stays within 0 through 4.
    width_->setCurrentIndex(fields.width - kMinLineWidth);
    shown_->setChecked(fields.shown);
    tag_->setText(Q(fields.tag));
    tagCounter_->setText(Q(settings_.TagCounter(channel)));
    // Shows units that are not in the offered list as well.
    unit_->setEditText(Q(fields.unit));
    rangeLow_->setText(Q(settings_.RangeText(channel, false)));
    rangeHigh_->setText(Q(settings_.RangeText(channel, true)));
    // Outside signal mode SignalRangeText() returns empty texts, so the two hidden edits are
    // simply cleared.
    signalLow_->setText(Q(settings_.SignalRangeText(channel, false)));
    signalHigh_->setText(Q(settings_.SignalRangeText(channel, true)));
}

// A time grid text that is not a number becomes 0, which Store() takes as keeping the stored
// spacing.
GeneralFields CFileDisplayDlg::General() const {
    return {.xGrid = grid_.timeGrid->text().toInt(),
            .background = grid_.background->Colour(),
            .grid = grid_.grid->Colour(),
            .showGrid = grid_.showGrid->isChecked(),
            .rows = DisplaySettings::ClampRows(grid_.barRows->text().toInt()),
            .columns = DisplaySettings::ClampColumns(grid_.barColumns->text().toInt()),
            .lineColour = scales_->LineColour()};
}

// The counterpart of LoadChannel(): it reads the widgets and changes nothing. Index 2 of the width
// combo gives width 3 again, and the unit is the combo's text, so a typed one counts as much as a
// chosen one.
ChannelFields CFileDisplayDlg::ShownChannel() const {
    return {.colour = colour_->Colour(),
            .shown = shown_->isChecked(),
            .width = width_->currentIndex() + kMinLineWidth,
            .tag = tag_->text().toStdString(),
            .unit = unit_->currentText().toStdString()};
}

}  // namespace file_info
