#pragma once
// The communication settings: the default link of the program (Config.ini,
// through the link library) and the defaults of a new instrument
// ([EquipParm]). OK writes both; Cancel writes nothing.
#include <QDialog>

#include "modbus_r.h"
#include "settings/config_settings.h"

class QComboBox;
class QLineEdit;

namespace devices {

class LinkFields;

class CComSetDlg : public QDialog {
    Q_OBJECT
public:
    // `linkOnly` 1 greys the instrument fields that only acquisition uses
    // (record interval, acquisition period, break setting) and the delay.
    explicit CComSetDlg(int linkOnly, QWidget* parent = nullptr);

    void accept() override;

    // What OK stored.
    const CModbusR::_tagCommParam& Link() const { return link_; }
    const _tagEquipParam& Equip() const { return equip_; }

private:
    const int linkOnly_;
    CModbusR::_tagCommParam link_{};
    _tagEquipParam equip_{};
    LinkFields* linkFields_ = nullptr;
    QLineEdit* address_ = nullptr;
    QComboBox* interval_ = nullptr;
    QLineEdit* period_ = nullptr;
    QComboBox* break_ = nullptr;
};

}  // namespace devices
