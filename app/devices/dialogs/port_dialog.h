#pragma once
// Adds or modifies a communication port: its name (unique among the ports)
// and its link. OK writes the caller's record; the caller changes the
// database and the port list.
#include <QDialog>

#include "acquisition/device_db/device_database.h"

class QLineEdit;

namespace devices {

class LinkFields;

class CManModuleDlg : public QDialog {
    Q_OBJECT
public:
    // `portId` above 0: an existing port is modified. The dialog starts from
    // `record` (a new port's is the link defaults) and OK writes it.
    CManModuleDlg(int portId, device_db::PortRecord& record, device_db::CDeviceDatabase& database,
                  QWidget* parent = nullptr);

    void accept() override;

    // The values OK accepted.
    const device_db::PortRecord& Values() const { return values_; }

private:
    const int portId_;
    device_db::PortRecord& record_;
    device_db::CDeviceDatabase& database_;
    device_db::PortRecord values_;
    QLineEdit* name_ = nullptr;
    LinkFields* linkFields_ = nullptr;
};

}  // namespace devices
