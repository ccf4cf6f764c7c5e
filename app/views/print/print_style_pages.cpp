/*
 * Builds the print-style dialog, in which two pages edit the settings of the curve and circle
 * printouts beside a live preview. Each page creates its controls, loads the settings record into
 * them through a style, and then calls FollowChanges, after which every change of a control
 * redraws the preview. The preview reads the controls back through Style(), the same path
 * SaveSettings takes, so it shows what OK would store. Nothing is written until the dialog's
 * accept calls SaveSettings on both pages.
 */
#include "views/print/print_style_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "views/dialogs/dialog_message.h"
#include "views/print/print_sample.h"
#include "views/print/print_texts.h"
#include "views/widgets/chart_paint.h"

namespace views::print {
namespace {

QString Text(int dialog, int control) { return Qs(PrintDialogText(dialog, control)); }

// Edits hold 64 characters; what does not fit the 64-byte field is cut when stored.
QLineEdit* MakeEdit(int control, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(control));
    edit->setMaxLength(kPrintTextSize);
    return edit;
}

void MakeWhite(QWidget* page) {
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::white);
    page->setPalette(palette);
    // A plain child widget does not paint its palette's window colour unless this is on.
    page->setAutoFillBackground(true);
}

}  // namespace

SamplePicture::SamplePicture(Draw draw, QWidget* parent) : QWidget(parent), draw_(std::move(draw)) {
    setObjectName(QStringLiteral("sample"));
    // paintEvent covers the whole widget with the picture, so Qt need not erase the background
    // first, which avoids flicker while typing.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SamplePicture::Refresh() {
    // The picture is drawn here and now, and paintEvent normally just copies it, so exposing the
    // window again does not run the print code.
    picture_ = draw_(size());
    update();
}

void SamplePicture::paintEvent(QPaintEvent*) {
    // Covers a paint that comes before any picture was drawn, or after one was drawn for another
    // size.
    if (picture_.size() != size()) picture_ = draw_(size());
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void SamplePicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Refresh();
}

PrintStylePage::PrintStylePage(int dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
    setObjectName(QString::number(dialog));
    MakeWhite(this);
}

SamplePicture* PrintStylePage::MakeSample(SamplePicture::Draw draw) {
    // The page owns the widget as its parent. FollowChanges uses sample_ without a check, so a
    // page must call this first.
    sample_ = new SamplePicture(std::move(draw), this);
    return sample_;
}

// Must come last in a page's constructor. findChildren sees only the controls that exist by now,
// at any depth, so one made later would not update the preview. Connecting after the settings are
// loaded also spares a redraw for each control being filled; the single Refresh at the end draws
// the result.
void PrintStylePage::FollowChanges() {
    const auto refresh = [this] { sample_->Refresh(); };
    for (QCheckBox* check : findChildren<QCheckBox*>()) connect(check, &QCheckBox::toggled, this, refresh);
    for (QLineEdit* edit : findChildren<QLineEdit*>()) connect(edit, &QLineEdit::textChanged, this, refresh);
    for (QComboBox* combo : findChildren<QComboBox*>()) connect(combo, &QComboBox::currentIndexChanged, this, refresh);
    sample_->Refresh();
}

QCheckBox* PrintStylePage::MakeCheck(int control) {
    auto* check = new QCheckBox(Text(dialog_, control), this);
    check->setObjectName(QString::number(control));
    return check;
}

QWidget* PrintStylePage::MakeTitleRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    titleCheck_ = MakeCheck(kControlTitleCheck);
    titleEdit_ = MakeEdit(1138, row);
    titleEdit_->setMinimumWidth(260);
    layout->addStretch();
    layout->addWidget(titleCheck_);
    layout->addWidget(titleEdit_);
    layout->addStretch();
    // toggled is sent only when the state changes, so this does not cover the first load;
    // LoadCommon sets the edit's state itself.
    connect(titleCheck_, &QCheckBox::toggled, titleEdit_, &QWidget::setEnabled);
    return row;
}

QWidget* PrintStylePage::MakeNotes(int notesPerRow) {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(Text(dialog_, kControlNotesCaption), box);
    // Each note takes two columns, check and edit, so with four notes per row the caption spans
    // eight.
    grid->addWidget(caption, 0, 0, 1, 2 * notesPerRow);
    for (int i = 0; i < kPrintNoteCount; ++i) {
        noteChecks_[i] = MakeCheck(kControlNoteCheck + i);
        // Replaces the text MakeCheck looked up for this control by the note's number, counted
        // from 1.
        noteChecks_[i]->setText(QString::number(i + 1));
        noteEdits_[i] = MakeEdit(1139 + i, box);
        // Row 0 holds the caption. With four notes per row, i = 5 goes to row 2, with its check in
        // column 2 and its edit in column 3.
        grid->addWidget(noteChecks_[i], 1 + i / notesPerRow, 2 * (i % notesPerRow));
        grid->addWidget(noteEdits_[i], 1 + i / notesPerRow, 2 * (i % notesPerRow) + 1);
        connect(noteChecks_[i], &QCheckBox::toggled, noteEdits_[i], &QWidget::setEnabled);
    }
    return box;
}

void PrintStylePage::LoadCommon(bool title, const std::string& titleText,
                                const std::array<bool, kPrintNoteCount>& notes,
                                const std::array<std::string, kPrintNoteCount>& labels) {
    titleCheck_->setChecked(title);
    titleEdit_->setText(Qs(titleText));
    // Needed although the check is connected to the edit: a check that is already off sends no
    // signal when set to off, and its edit would stay enabled.
    titleEdit_->setEnabled(title);
    for (int i = 0; i < kPrintNoteCount; ++i) {
        noteChecks_[i]->setChecked(notes[i]);
        noteEdits_[i]->setText(Qs(labels[i]));
        noteEdits_[i]->setEnabled(notes[i]);
    }
}

// Reads the texts of disabled edits too, so switching a title or note off does not lose its
// wording. Items is deduced from the style passed in, also through CurvePrintStyle's base; the
// header items themselves are left to each page's Style(). As the body is in this file, only code
// here can use it.
template <int Items>
void PrintStylePage::StoreCommon(PrintStyle<Items>& style) const {
    style.title = titleCheck_->isChecked();
    style.titleText = titleEdit_->text().toStdString();
    for (int i = 0; i < kPrintNoteCount; ++i) {
        style.notes[i] = noteChecks_[i]->isChecked();
        style.noteLabels[i] = noteEdits_[i]->text().toStdString();
    }
}

CCurvePrintInfoDlg::CCurvePrintInfoDlg(QWidget* parent) : PrintStylePage(kDialogCurvePrint, parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeTitleRow());
    auto* itemRow = new QHBoxLayout;
    for (int i = 0; i < kCurveHeaderItems; ++i) {
        items_[i] = MakeCheck(kControlFirstItemCheck + i);
        itemRow->addWidget(items_[i]);
    }
    layout->addLayout(itemRow);
    // The printout over a made-up file, as the settings stand.
    LoadCurvePrintInfo(&info_);
    // The function reads every control of the page through Style(), and the legend check and
    // margin boxes are still null at this point. It must not run before they are made; the first
    // drawing comes from FollowChanges at the end.
    SamplePicture* sample =
        MakeSample([this](QSize size) { return CurveSample(CurveSettingsOf(Style()), info_, size); });
    sample->setMinimumSize(560, 300);
    layout->addWidget(sample, 1);

    auto* legendRow = new QHBoxLayout;
    legend_ = MakeCheck(kControlChannelLegend);
    legendRow->addWidget(legend_);
    const auto margin = [&](int control) {
        legendRow->addWidget(new QLabel(Text(dialog_, control), this));
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::number(control));
        // The position in the list is what the style holds: index 0 shows 1CM and index 2 shows
        // 3CM. Changing the order would change the meaning of stored margins.
        for (int i = 1; i <= kMarginChoices; ++i) combo->addItem(QStringLiteral("%1CM").arg(i));
        legendRow->addWidget(combo);
        return combo;
    };
    leftMargin_ = margin(kControlLeftMargin);
    topMargin_ = margin(kControlTopMargin);
    legendRow->addStretch();
    layout->addLayout(legendRow);
    legendSample_ = new QLabel(this);
    legendSample_->setObjectName(QStringLiteral("1172"));
    legendSample_->setFixedHeight(18);
    legendSample_->setStyleSheet(
        QStringLiteral("background: qlineargradient(x1:0, x2:1, stop:0 #ff0000, "
                       "stop:0.33 #00a000, stop:0.66 #0000ff, stop:1 #000000);"));
    layout->addWidget(legendSample_);
    connect(legend_, &QCheckBox::toggled, legendSample_, &QWidget::setVisible);
    layout->addWidget(MakeNotes(4));

    _tagCurvePrintInfoSet set{};
    LoadCurvePrintInfoSet(&set);
    const CurvePrintStyle style = CurveStyleOf(set);
    LoadCommon(style.title, style.titleText, style.notes, style.noteLabels);
    for (int i = 0; i < kCurveHeaderItems; ++i) items_[i]->setChecked(style.items[i]);
    legend_->setChecked(style.legend);
    // Set directly for the same reason as the edits in LoadCommon: a legend that is off causes no
    // toggled signal, and the colour strip would stay visible.
    legendSample_->setVisible(style.legend);
    // CurveStyleOf has already limited both margins to the list's range, so a damaged stored value
    // cannot leave the box without a choice.
    leftMargin_->setCurrentIndex(style.leftMargin);
    topMargin_->setCurrentIndex(style.topMargin);
    FollowChanges();
}

CurvePrintStyle CCurvePrintInfoDlg::Style() const {
    CurvePrintStyle style;
    StoreCommon(style);
    for (int i = 0; i < kCurveHeaderItems; ++i) style.items[i] = items_[i]->isChecked();
    style.legend = legend_->isChecked();
    style.leftMargin = leftMargin_->currentIndex();
    style.topMargin = topMargin_->currentIndex();
    return style;
}

app_settings::SettingsWrite CCurvePrintInfoDlg::SaveSettings() {
    // The record is built afresh from the controls, not by changing the one loaded in the
    // constructor.
    const _tagCurvePrintInfoSet set = CurveSettingsOf(Style());
    return SaveCurvePrintInfoSet(&set);
}

CCirclePrintInfoDlg::CCirclePrintInfoDlg(QWidget* parent) : PrintStylePage(kDialogCirclePrint, parent) {
    auto* layout = new QVBoxLayout;
    layout->addWidget(MakeTitleRow());
    auto* itemColumn = new QGridLayout;
    // The last two ids do not follow on from the first five, hence a list. Its order is that of
    // style.items and of the record's bTop, so an entry moved here would switch a different header
    // item.
    const int controls[kCircleHeaderItems] = {
        kControlFirstItemCheck,     kControlFirstItemCheck + 1, kControlFirstItemCheck + 2, kControlFirstItemCheck + 3,
        kControlFirstItemCheck + 4, kControlCircleEndTime,      kControlCircleDataCount};
    for (int i = 0; i < kCircleHeaderItems; ++i) {
        items_[i] = MakeCheck(controls[i]);
        // Fills downwards, four to a column: item 5 lands in row 1 of the second column.
        itemColumn->addWidget(items_[i], i % 4, i / 4);
    }
    layout->addLayout(itemColumn);
    layout->addWidget(MakeNotes(3));
    layout->addStretch();

    // The printout over a made-up file at the right, as the settings stand.
    LoadCirclePrintInfo(&info_);
    SamplePicture* sample =
        MakeSample([this](QSize size) { return CircleSample(CircleSettingsOf(Style()), info_, size); });
    sample->setMinimumSize(400, 290);
    auto* columns = new QHBoxLayout;
    // This layout was made without a parent; adding it to columns, which setLayout then installs,
    // gives it and its widgets their place on the page.
    columns->addLayout(layout, 3);
    columns->addWidget(sample, 2);
    setLayout(columns);

    _tagCirclePrintInfoSet set{};
    LoadCirclePrintInfoSet(&set);
    const CirclePrintStyle style = CircleStyleOf(set);
    LoadCommon(style.title, style.titleText, style.notes, style.noteLabels);
    for (int i = 0; i < kCircleHeaderItems; ++i) items_[i]->setChecked(style.items[i]);
    FollowChanges();
}

CirclePrintStyle CCirclePrintInfoDlg::Style() const {
    CirclePrintStyle style;
    StoreCommon(style);
    for (int i = 0; i < kCircleHeaderItems; ++i) style.items[i] = items_[i]->isChecked();
    return style;
}

app_settings::SettingsWrite CCirclePrintInfoDlg::SaveSettings() {
    const _tagCirclePrintInfoSet set = CircleSettingsOf(Style());
    return SaveCirclePrintInfoSet(&set);
}

CSetPrintInfoDlg::CSetPrintInfoDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::number(kDialogPrintStyle));
    setWindowTitle(Text(kDialogPrintStyle, kControlCaption));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    curve_ = new CCurvePrintInfoDlg(tabs);
    circle_ = new CCirclePrintInfoDlg(tabs);
    // The tabs are labelled with the printouts' default titles, so changing those texts renames
    // the tabs too.
    tabs->addTab(curve_, Qs(PrintText(kTextCurveTitle)));
    tabs->addTab(circle_, Qs(PrintText(kTextCircleTitle)));
    layout->addWidget(tabs);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(Text(kDialogPrintStyle, kControlOk), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(Text(kDialogPrintStyle, kControlCancel), QDialogButtonBox::RejectRole);
    ok->setObjectName(QString::number(kControlOk));
    cancel->setObjectName(QString::number(kControlCancel));
    for (QPushButton* button : {ok, cancel}) {
        // Push buttons in a QDialog start as auto-default, which lets Enter press them; this goes
        // together with keyPressEvent below.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// The circle page is written only if the curve page succeeded, and the first failure is the one
// shown. If the circle page fails, the curve settings are already stored and stay so, even if the
// user then cancels; pressing OK again writes both.
void CSetPrintInfoDlg::accept() {
    app_settings::SettingsWrite write = curve_->SaveSettings();
    if (write) write = circle_->SaveSettings();
    if (!write) {
        views::dialogs::ShowDialogError(this, app_settings::SettingsNotWrittenText(write));
        return;
    }
    QDialog::accept();
}

// QDialog would take Enter as its default button and Escape as reject. Accepting the event here
// without acting on it stops that, and also keeps it from passing on to a parent; other keys go to
// QDialog as usual.
void CSetPrintInfoDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape: event->accept(); return;
        default: QDialog::keyPressEvent(event);
    }
}

}  // namespace views::print
