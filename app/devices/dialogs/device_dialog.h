#pragma once
// Adds or modifies an instrument: its name (unique on its port), address,
// port, record interval, break setting, status, acquisition period and
// display colour. The port list offers the ports of the database that the
// port list holds and that are not connecting; OK without a port is refused,
// and so is an address another instrument of the port already has.
// OK writes the caller's record; the caller changes the database and the list.
#include <QDialog>
#include <string>

#include "acquisition/device_db/device_database.h"

class QComboBox;
class QLineEdit;

namespace acquisition {
class CModuleList;
}
namespace app_controls {
class CClrBtn;
}

namespace devices {

class CManEquipDlg : public QDialog {
    Q_OBJECT
public:
    // `deviceId` above 0: an existing instrument is modified (its port stays).
    // `portName` selects the port; empty: the first one.
    CManEquipDlg(int deviceId, const std::string& portName, device_db::EquipRecord* record,
                 device_db::CDeviceDatabase& database, const acquisition::CModuleList& ports,
                 QWidget* parent = nullptr);

    void accept() override;

    const device_db::EquipRecord& Values() const { return values_; }

private:
    void FillPorts(const acquisition::CModuleList& ports);
    // True when no other instrument of the port has the address; otherwise
    // the user has been told which one has it.
    bool AddressFree(int address, int32_t portId);

    const int deviceId_;
    device_db::EquipRecord* record_;
    device_db::CDeviceDatabase& database_;
    device_db::EquipRecord values_;
    QLineEdit* name_ = nullptr;
    QLineEdit* address_ = nullptr;
    QComboBox* port_ = nullptr;
    QComboBox* interval_ = nullptr;
    QComboBox* break_ = nullptr;
    QComboBox* status_ = nullptr;
    QLineEdit* period_ = nullptr;
    app_controls::CClrBtn* colour_ = nullptr;
};

}  // namespace devices
