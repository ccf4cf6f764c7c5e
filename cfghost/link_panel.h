#pragma once
// The link and firmware version as the user chooses them in the host's window:
// serial line (port, baud rate) or Modbus TCP (host, port), the instrument's
// address, and the firmware version handed to the plug-in. Each control is
// named after what it holds ("transport", "port", "baud", "host", "tcpPort",
// "address", "version").
#include <QGroupBox>

#include "host_options.h"
#include "host_texts.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace cfghost {

class LinkPanel : public QGroupBox {
    Q_OBJECT

public:
    explicit LinkPanel(QWidget* parent);

    void SetLanguage(HostLanguage language);

    void SetLink(const LinkChoice& link);
    LinkChoice Link() const;

    void SetVersion(const std::string& version);
    std::string Version() const;
    // Plug-ins that take no firmware version get no field for it.
    void ShowVersion(bool shown);

private:
    void ShowTransport();

    QComboBox* transport_;
    QComboBox* port_;
    QComboBox* baud_;
    QLineEdit* host_;
    QSpinBox* tcpPort_;
    QSpinBox* address_;
    QLineEdit* version_;
    QLabel* portLabel_;
    QLabel* baudLabel_;
    QLabel* hostLabel_;
    QLabel* tcpPortLabel_;
    QLabel* addressLabel_;
    QLabel* versionLabel_;
};

}  // namespace cfghost
