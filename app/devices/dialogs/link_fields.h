#pragma once
// The link controls the communication settings and the port dialog share:
// serial or Ethernet, the serial port, baud rate and parity, the TCP address
// by IP or host name, the TCP port and the reply wait, with the enabling that
// follows the link type and the addressing mode. Choosing a link type sets
// the reply wait to that type's.
#include <QObject>

#include "modbus_r.h"

class QButtonGroup;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace devices {

class LinkFields : public QObject {
    Q_OBJECT
public:
    // Adds the controls to the grid from `row` on, labelled with the dialog's texts.
    LinkFields(QWidget* dialog, int dialogId, QGridLayout* grid, int row);

    void Show(const CModbusR::_tagCommParam& param);
    // The shown values over the record; false (the user told why) when one is
    // refused. Controls the link type leaves disabled keep the record's value
    // when they do not read.
    bool Take(CModbusR::_tagCommParam& param) const;

    // Serial (0) or Ethernet (1); other values change nothing.
    void EnableLinkControls(int type);
    // IP address (0) or host name (1); any other value disables both.
    void EnableAddressControls(int mode);

    QLineEdit* Delay() const { return delay_; }
    int NextRow() const { return nextRow_; }

private:
    int dialogId_;
    int linkType_ = 0;
    int addressMode_ = 0;
    int storedBaud_ = 0;
    int nextRow_ = 0;
    QLineEdit* delay_ = nullptr;
    QRadioButton* serial_ = nullptr;
    QRadioButton* ethernet_ = nullptr;
    QComboBox* com_ = nullptr;
    QComboBox* baud_ = nullptr;
    QComboBox* parity_ = nullptr;
    QRadioButton* byIp_ = nullptr;
    QRadioButton* byHost_ = nullptr;
    QLineEdit* ip_ = nullptr;
    QLineEdit* host_ = nullptr;
    QLineEdit* tcpPort_ = nullptr;
};

}  // namespace devices
