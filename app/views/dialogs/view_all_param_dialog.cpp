#include "views/dialogs/view_all_param_dialog.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "settings/config_settings.h"
#include "views/dialogs/colour_button.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_parts.h"
#include "views/dialogs/view_all_param.h"

namespace views::dialogs {
namespace {

constexpr int kDlg = kDialogViewAllParam;

QLineEdit* CountEdit(int control, int value) {
    auto* edit = Named<QLineEdit>(control, QString::number(value));
    edit->setMaximumWidth(70);
    // Every change is held inside the range and shown again at once.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const std::optional<int> clamped = ClampedGridCount(text.toStdString());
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

    auto* grid = new QGridLayout;
    grid->addWidget(Label(kDlg, 3000), 0, 0);
    grid->addWidget(rows_, 0, 1);
    grid->addWidget(Label(kDlg, 3001), 0, 2);
    grid->addWidget(columns_, 0, 3);
    grid->addWidget(Label(kDlg, 3002), 1, 0);
    grid->addWidget(value_, 1, 1);
    grid->addWidget(Label(kDlg, 3003), 1, 2);
    grid->addWidget(alarmValue_, 1, 3);
    grid->addWidget(Label(kDlg, 3004), 2, 0);
    grid->addWidget(background_, 2, 1);
    grid->addWidget(Label(kDlg, 3005), 2, 2);
    grid->addWidget(alarmBackground_, 2, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(OkCancel(this, kDlg));
}

void CViewAllParamDlg::accept() {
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
    const _tagViewAllParam param{.NumH = *AcceptedGridCount(rows_->text().toStdString()),
                                 .NumV = *AcceptedGridCount(columns_->text().toStdString()),
                                 .ValClr = value_->Colour(),
                                 .ValAlmClr = alarmValue_->Colour(),
                                 .BKClr = background_->Colour(),
                                 .BKAlmClr = alarmBackground_->Colour()};
    if (!SaveViewAllParam(&param)) {
        ShowDialogError(this, DialogString(kTextSettingsNotWritten));
        return;
    }
    QDialog::accept();
}

}  // namespace views::dialogs
