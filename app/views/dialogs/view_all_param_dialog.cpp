/*
 * Shows the saved grid counts and colours in a form and writes them back when it is accepted.
 * Counts are clamped on each user edit, yet a text that is no number passes that stage, so
 * accepting checks them again before anything is saved. A refused count or a failed write reports
 * an error and leaves the dialog open.
 */
#include "views/dialogs/view_all_param_dialog.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <iterator>
#include <utility>

#include "controls/clr_btn.h"
#include "settings/config_settings.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_parts.h"
#include "views/dialogs/view_all_param.h"

namespace views::dialogs {
namespace {

using app_controls::CClrBtn;

constexpr int kDlg = kDialogViewAllParam;

// textEdited fires for user edits only, so the setText in the handler does not call it again.
QLineEdit* CountEdit(int control, int value) {
    auto* edit = Named<QLineEdit>(control, QString::number(value));
    edit->setMaximumWidth(70);
    // Every change is held inside the range and shown again at once.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const std::optional<int> clamped = ClampedGridCount(text.toStdString());
        // Text is replaced only when it differs, since setText moves the cursor to the end. "07"
        // becomes "7", while "7" is left alone.
        if (clamped && QString::number(*clamped) != text) edit->setText(QString::number(*clamped));
    });
    return edit;
}

CClrBtn* ColourButton(int control, int colour) {
    auto* button = Named<CClrBtn>(control);
    button->SetColour(colour);
    return button;
}

}  // namespace

CViewAllParamDlg::CViewAllParamDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::number(kDlg));
    setWindowTitle(DialogQText(kDlg, 0));
    _tagViewAllParam param{};
    LoadViewAllParam(&param);
    rows_ = CountEdit(1132, param.NumH);
    columns_ = CountEdit(1133, param.NumV);
    value_ = ColourButton(1011, param.ValClr);
    alarmValue_ = ColourButton(1012, param.ValAlmClr);
    background_ = ColourButton(1010, param.BKClr);
    alarmBackground_ = ColourButton(1013, param.BKAlmClr);

    // Two label and control pairs a row.
    const std::pair<int, QWidget*> cells[] = {{3000, rows_},       {3001, columns_},    {3002, value_},
                                              {3003, alarmValue_}, {3004, background_}, {3005, alarmBackground_}};
    auto* grid = new QGridLayout;
    for (int i = 0; i < static_cast<int>(std::size(cells)); ++i) {
        // Cell 3 lands in row 1, with its label in column 2 and its control in column 3.
        grid->addWidget(Label(kDlg, cells[i].first), i / 2, i % 2 * 2);
        grid->addWidget(cells[i].second, i / 2, i % 2 * 2 + 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(OkCancel(this, kDlg));
}

void CViewAllParamDlg::accept() {
    // The first refused count gets the focus with its text selected, ready to be typed over, and
    // nothing has been written yet.
    for (QLineEdit* edit : {rows_, columns_}) {
        if (AcceptedGridCount(edit->text().toStdString())) continue;
        ShowDialogError(this, QString::fromStdString(DialogString(kTextValueOutOfRange))
                                  .arg(kViewAllCountMin)
                                  .arg(kViewAllCountMax)
                                  .toStdString());
        edit->setFocus();
        edit->selectAll();
        return;
    }
    // Both optionals hold a value here, because the loop above returns unless each text was
    // accepted.
    const _tagViewAllParam param{.NumH = *AcceptedGridCount(rows_->text().toStdString()),
                                 .NumV = *AcceptedGridCount(columns_->text().toStdString()),
                                 .ValClr = value_->Colour(),
                                 .ValAlmClr = alarmValue_->Colour(),
                                 .BKClr = background_->Colour(),
                                 .BKAlmClr = alarmBackground_->Colour()};
    // Returning before QDialog::accept keeps the dialog open with the user's entries, so OK can be
    // tried again.
    if (const app_settings::SettingsWrite write = SaveViewAllParam(&param); !write) {
        ShowDialogError(this, app_settings::SettingsNotWrittenText(write));
        return;
    }
    QDialog::accept();
}

}  // namespace views::dialogs
