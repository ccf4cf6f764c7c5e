/*
 * Builds the communication settings dialog, loads the stored link and instrument defaults into it,
 * and on OK checks, writes and keeps them. The constructor fills link_ and equip_ and shows them,
 * the link half through LinkFields. accept works on copies of both: a refused field returns early,
 * which leaves the dialog open and the members as they were. Only after the last check are the
 * copies written and then moved into the members that Link() and Equip() return.
 */
#include "devices/dialogs/comm_settings_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "comm_defaults.h"
#include "devices/core/reply_wait.h"
#include "devices/core/value_lists.h"
#include "devices/dialogs/dialog_support.h"
#include "devices/dialogs/link_fields.h"
#include "text/common_texts.h"

namespace devices {
CComSetDlg::CComSetDlg(int linkOnly, QWidget* parent) : QDialog(parent), linkOnly_(linkOnly) {
    setObjectName(QString::number(IDD_COMM_SETTINGS));
    setWindowTitle(DialogText(IDD_COMM_SETTINGS, 0));
    auto* grid = new QGridLayout(this);
    int row = 0;
    address_ = Named(new QLineEdit(this), IDC_ADDRESS);
    grid->addWidget(MakeLabel(this, IDD_COMM_SETTINGS, IDC_LABEL_ADDRESS), row, 0);
    grid->addWidget(address_, row++, 1, 1, 2);
    interval_ = Named(new QComboBox(this), IDC_INTERVAL);
    for (int seconds : kRecordIntervals) interval_->addItem(QString("%1 s").arg(seconds));
    grid->addWidget(MakeLabel(this, IDD_COMM_SETTINGS, IDC_LABEL_INTERVAL), row, 0);
    grid->addWidget(interval_, row++, 1, 1, 2);
    period_ = Named(new QLineEdit(this), IDC_PERIOD);
    grid->addWidget(MakeLabel(this, IDD_COMM_SETTINGS, IDC_LABEL_PERIOD), row, 0);
    grid->addWidget(period_, row, 1);
    grid->addWidget(new QLabel(DialogText(IDD_COMM_SETTINGS, IDC_LABEL_MS), this), row++, 2);
    break_ = Named(new QComboBox(this), IDC_BREAK);
    AddStringItems(break_, IDS_BREAK_FIRST, kBreakSettingCount);
    grid->addWidget(MakeLabel(this, IDD_COMM_SETTINGS, IDC_LABEL_BREAK), row, 0);
    grid->addWidget(break_, row++, 1, 1, 2);
    // LinkFields takes eight rows of the same grid: the four fields above use rows 0 to 3, so it
    // starts at row 4 and NextRow returns 12 for the buttons.
    linkFields_ = new LinkFields(this, IDD_COMM_SETTINGS, grid, row);
    row = linkFields_->NextRow();

    auto* buttons = new QDialogButtonBox(this);
    Named(buttons->addButton(DialogText(IDD_COMM_SETTINGS, app_text::IDOK_BUTTON), QDialogButtonBox::AcceptRole),
          app_text::IDOK_BUTTON)
        ->setDefault(true);
    Named(buttons->addButton(DialogText(IDD_COMM_SETTINGS, app_text::IDCANCEL_BUTTON), QDialogButtonBox::RejectRole),
          app_text::IDCANCEL_BUTTON);
    grid->addWidget(buttons, row, 0, 1, 3);
    connect(buttons, &QDialogButtonBox::accepted, this, &CComSetDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CComSetDlg::reject);

    link_ = LinkDefaults();
    linkFields_->Show(link_);
    equip_ = LoadEquipParam();
    address_->setText(QString::number(equip_.Addr));
    interval_->setCurrentIndex(IndexOf(kRecordIntervals, equip_.ReadInt));
    period_->setText(QString::number(equip_.ReadFrq));
    break_->setCurrentIndex(RowOrNone(equip_.BreakType, kBreakSettingCount));
    if (linkOnly_ != 0) {
        for (QWidget* control : {static_cast<QWidget*>(interval_), static_cast<QWidget*>(period_),
                                 static_cast<QWidget*>(break_), static_cast<QWidget*>(linkFields_->Delay())}) {
            // Disabling only stops the user's typing. A click on a link type still puts that
            // type's reply wait into the delay field, and Take still reads it.
            control->setEnabled(false);
        }
    }
}

void CComSetDlg::accept() {
    CModbusR::_tagCommParam link = link_;
    _tagEquipParam equip = equip_;
    const std::optional<int> address =
        ReadNumber(address_, kAddressRange, DialogText(IDD_COMM_SETTINGS, IDC_LABEL_ADDRESS));
    if (!address) return;
    equip.Addr = *address;
    // With the fields greyed, period, interval and break setting stay as loaded in equip_, and are
    // still saved along with the address.
    if (linkOnly_ == 0) {
        const std::optional<int> period =
            ReadNumber(period_, kPeriodRange, DialogText(IDD_COMM_SETTINGS, IDC_LABEL_PERIOD));
        if (!period) return;
        equip.ReadFrq = *period;
        const std::optional<int> interval = ChosenValue(kRecordIntervals, interval_->currentIndex(), equip_.ReadInt);
        if (!interval) {
            Tell(StringText(IDS_CHOOSE_INTERVAL));
            return;
        }
        equip.ReadInt = *interval;
        // No selected row is index -1, which keeps the loaded break setting.
        if (break_->currentIndex() >= 0) equip.BreakType = break_->currentIndex();
    }
    // Take changes only the copy and comes last, so no file has been written yet when it refuses.
    if (!linkFields_->Take(link)) return;
    // What was confirmed is used even when it could not be kept: the user is
    // told which file and why, once.
    if (app_settings::TellIfNotWritten(
            app_settings::WriteOf(wirelink::CommDefaultsFile(), wirelink::WriteCommDefaults(link)))) {
        // After a false result for the link this second write is not tried, so a second message
        // cannot follow the first.
        app_settings::TellIfNotWritten(SaveEquipParam(equip));
    }
    link_ = link;
    equip_ = equip;
    QDialog::accept();
}

}  // namespace devices
