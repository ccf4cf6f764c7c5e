/*
 * Builds the dialog for one instrument, fills it from a copy of the caller's record, and on OK
 * checks the input and copies it back. The constructor creates the controls, has FillPorts offer
 * the usable ports, selects one and then shows the record's values. accept checks name, port,
 * address, period and interval, asking the database about the name and the address, and returns at
 * the first refusal with the dialog still open. Only when all have passed do values_ and the
 * caller's record change.
 */
#include "devices/dialogs/device_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "acquisition/port_list.h"
#include "controls/clr_btn.h"
#include "devices/core/device_texts.h"
#include "devices/core/value_lists.h"
#include "devices/dialogs/dialog_support.h"
#include "devices/dialogs/name_check.h"
#include "text/common_texts.h"

namespace devices {

// A null record starts from a default EquipRecord, and the result is then read through Values().
// The database and a given record must outlive the dialog, as accept uses both; ports is used only
// while constructing.
CManEquipDlg::CManEquipDlg(int deviceId, const std::string& portName, device_db::EquipRecord* record,
                           device_db::CDeviceDatabase& database, const acquisition::CModuleList& ports, QWidget* parent)
    : QDialog(parent),
      deviceId_(deviceId),
      record_(record),
      database_(database),
      values_(record != nullptr ? *record : device_db::EquipRecord{}) {
    setObjectName(QString::number(IDD_DEVICE));
    setWindowTitle(StringText(deviceId > 0 ? IDS_MODIFY : IDS_ADD));
    auto* grid = new QGridLayout(this);
    int row = 0;
    // Each call fills one whole row. The period row is laid out by hand because it has a third
    // cell.
    const auto add = [&](int labelId, QWidget* control) {
        grid->addWidget(MakeLabel(this, IDD_DEVICE, labelId), row, 0);
        grid->addWidget(control, row++, 1);
    };
    add(IDC_NAME_LABEL, name_ = Named(new QLineEdit(this), IDC_DEVICE_NAME));
    add(IDC_LABEL_ADDRESS, address_ = Named(new QLineEdit(this), IDC_ADDRESS));
    add(IDC_LABEL_PORT_LIST, port_ = Named(new QComboBox(this), IDC_PORT_LIST));
    add(IDC_LABEL_INTERVAL, interval_ = Named(new QComboBox(this), IDC_INTERVAL));
    add(IDC_LABEL_BREAK, break_ = Named(new QComboBox(this), IDC_BREAK));
    add(IDC_LABEL_STATUS, status_ = Named(new QComboBox(this), IDC_STATUS));
    grid->addWidget(MakeLabel(this, IDD_DEVICE, IDC_LABEL_PERIOD), row, 0);
    grid->addWidget(period_ = Named(new QLineEdit(this), IDC_PERIOD), row, 1);
    grid->addWidget(MakeLabel(this, IDD_DEVICE, IDC_LABEL_MS), row++, 2);
    add(IDC_LABEL_COLOUR, colour_ = Named(new app_controls::CClrBtn(this), IDC_COLOUR));
    for (int seconds : kRecordIntervals) interval_->addItem(QString("%1 s").arg(seconds));
    AddStringItems(break_, IDS_BREAK_FIRST, kBreakSettingCount);
    AddStringItems(status_, IDS_STATUS_FIRST, kStatusCount);

    auto* buttons = new QDialogButtonBox(this);
    Named(buttons->addButton(DialogText(IDD_DEVICE, app_text::IDOK_BUTTON), QDialogButtonBox::AcceptRole),
          app_text::IDOK_BUTTON)
        ->setDefault(true);
    Named(buttons->addButton(DialogText(IDD_DEVICE, app_text::IDCANCEL_BUTTON), QDialogButtonBox::RejectRole),
          app_text::IDCANCEL_BUTTON);
    grid->addWidget(buttons, row, 0, 1, 3);
    connect(buttons, &QDialogButtonBox::accepted, this, &CManEquipDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CManEquipDlg::reject);

    // The list must be filled before a port can be looked up in it; a failed listing leaves it
    // empty.
    FillPorts(ports);
    std::string shownPort = portName;
    if (deviceId > 0) {
        // A modified instrument shows (and stays on) its own port.
        for (int i = 0; i < port_->count(); ++i) {
            // The item data holds the port's id, so this match does not depend on the name passed
            // in portName.
            if (port_->itemData(i).toInt() == values_.portId) shownPort = port_->itemText(i).toStdString();
        }
    }
    // An empty name gives row 0. A name that is not in the list gives -1 from findText, so nothing
    // is selected and accept asks for a port.
    const int shown = shownPort.empty() ? 0 : port_->findText(QString::fromStdString(shownPort));
    port_->setCurrentIndex(port_->count() > 0 ? shown : -1);
    port_->setEnabled(deviceId <= 0);

    name_->setText(QString::fromStdString(values_.name));
    address_->setText(QString::number(values_.addr));
    interval_->setCurrentIndex(IndexOf(kRecordIntervals, values_.readInt));
    break_->setCurrentIndex(RowOrNone(values_.breakType, kBreakSettingCount));
    status_->setCurrentIndex(RowOrNone(values_.status, kStatusCount));
    period_->setText(QString::number(values_.readFrq));
    // Only the low 24 bits are shown, and accept stores the same 24: 0xFF336699 becomes 0x336699.
    colour_->SetColour(static_cast<int32_t>(values_.bkClr & 0xFFFFFF));
}

void CManEquipDlg::FillPorts(const acquisition::CModuleList& ports) {
    const auto rows = database_.ListPorts();
    if (!rows) {
        TellDatabaseFailure(database_);
        return;
    }
    for (const auto& [id, name] : *rows) {
        const acquisition::CQZModule* port = ports.FindPort(id);
        // The state is looked at once, here: a port that starts connecting later stays in the open
        // dialog's list.
        if (port == nullptr || port->State() == acquisition::kStateConnecting) continue;
        port_->addItem(QString::fromStdString(name), id);
    }
}

bool CManEquipDlg::AddressFree(int address, int32_t portId) {
    // Passing deviceId_ lets the check tell this instrument from the others on the port.
    const device_db::AddressCheck check = database_.CheckEquipAddress(address, portId, deviceId_);
    switch (check.result) {
        case device_db::NameCheck::Free: return true;
        case device_db::NameCheck::Taken:
            Tell(QString::fromStdString(app_text::FormatText(app_text::LoadString(IDS_ADDRESS_TAKEN),
                                                             {check.holder, std::to_string(address)})));
            return false;
        case device_db::NameCheck::Failed: TellDatabaseFailure(database_); return false;
    }
    return false;
}

void CManEquipDlg::accept() {
    const QString name = name_->text().trimmed();
    const QString label = DialogText(IDD_DEVICE, IDC_NAME_LABEL);
    if (name.isEmpty()) {
        // Called for its message only: an empty name returns before the check is called, so the
        // empty function passed here is never invoked.
        NameAccepted(name, label, {}, database_);
        return;
    }
    if (port_->currentIndex() < 0) {
        Tell(StringText(IDS_CHOOSE_PORT));
        return;
    }
    // Both database checks below need the port's id, so a missing port has to be refused before
    // them.
    const int32_t portId = port_->currentData().toInt();
    const std::string text = name.toStdString();
    if (!NameAccepted(
            name, label, [&] { return database_.CheckEquipName(text, portId, deviceId_); }, database_)) {
        return;
    }
    const std::optional<int> address = ReadNumber(address_, kAddressRange, DialogText(IDD_DEVICE, IDC_LABEL_ADDRESS));
    if (!address || !AddressFree(*address, portId)) return;
    const std::optional<int> period = ReadNumber(period_, kPeriodRange, DialogText(IDD_DEVICE, IDC_LABEL_PERIOD));
    if (!period) return;
    const std::optional<int> interval = ChosenValue(kRecordIntervals, interval_->currentIndex(), values_.readInt);
    if (!interval) {
        Tell(StringText(IDS_CHOOSE_INTERVAL));
        return;
    }
    // Starting from values_ keeps the fields that are not set below.
    device_db::EquipRecord values = values_;
    values.id = deviceId_;
    values.name = text;
    values.portId = portId;
    values.addr = *address;
    values.readInt = *interval;
    values.readFrq = *period;
    // Index -1 means no row is selected; the record's break setting, and likewise its status, then
    // stays.
    if (break_->currentIndex() >= 0) values.breakType = break_->currentIndex();
    if (status_->currentIndex() >= 0) values.status = status_->currentIndex();
    values.bkClr = static_cast<uint32_t>(colour_->Colour()) & 0xFFFFFF;
    values_ = values;
    if (record_ != nullptr) *record_ = values_;
    QDialog::accept();
}

}  // namespace devices
