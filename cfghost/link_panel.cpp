/*
 * Builds the controls of the link choice and carries a LinkChoice into them and back out. The
 * widgets are the only store: SetLink and SetVersion overwrite them, and Link and Version read
 * them afresh on each call. The index of the transport box, 0 for the serial line and 1 for Modbus
 * TCP, decides both the tcp flag of the link and which fields ShowTransport enables.
 */
#include "link_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "platform/serial_ports.h"

namespace cfghost {
namespace {

constexpr int kBaudRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

LinkPanel::LinkPanel(QWidget* parent) : QGroupBox(parent) {
    transport_ = new QComboBox(this);
    transport_->setObjectName("transport");
    // Two empty entries, so that SetLanguage has items to put its texts into. Their order is
    // fixed, since the other methods go by index.
    transport_->addItems({QString(), QString()});
    port_ = new QComboBox(this);
    port_->setObjectName("port");
    port_->setEditable(true);
    port_->setMinimumContentsLength(16);
    // One less than the size of the link parameter's COM array, which leaves room for a closing
    // zero.
    port_->lineEdit()->setMaxLength(sizeof(CModbusR::_tagCommParam::COM) - 1);
    for (const std::string& name : platform::ListSerialPorts()) port_->addItem(Q(name));
    baud_ = new QComboBox(this);
    baud_->setObjectName("baud");
    baud_->setEditable(true);
    // The box is editable, so a rate outside the list can be typed; the validator restrains typing
    // only, not text set by SetLink.
    baud_->setValidator(new QIntValidator(1, 4000000, baud_));
    for (int rate : kBaudRates) baud_->addItem(QString::number(rate));
    host_ = new QLineEdit(this);
    host_->setObjectName("host");
    host_->setMaxLength(sizeof(CModbusR::_tagCommParam::StrDomain) - 1);
    tcpPort_ = new QSpinBox(this);
    tcpPort_->setObjectName("tcpPort");
    tcpPort_->setRange(1, 65535);
    address_ = new QSpinBox(this);
    address_->setObjectName("address");
    address_->setRange(0, 255);
    version_ = new QLineEdit(this);
    version_->setObjectName("version");
    portLabel_ = new QLabel(this);
    baudLabel_ = new QLabel(this);
    hostLabel_ = new QLabel(this);
    tcpPortLabel_ = new QLabel(this);
    addressLabel_ = new QLabel(this);
    versionLabel_ = new QLabel(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(transport_, 0, 0);
    grid->addWidget(portLabel_, 0, 1);
    grid->addWidget(port_, 0, 2);
    grid->addWidget(baudLabel_, 0, 3);
    grid->addWidget(baud_, 0, 4);
    grid->addWidget(addressLabel_, 0, 5);
    grid->addWidget(address_, 0, 6);
    grid->addWidget(hostLabel_, 1, 1);
    grid->addWidget(host_, 1, 2);
    grid->addWidget(tcpPortLabel_, 1, 3);
    grid->addWidget(tcpPort_, 1, 4);
    grid->addWidget(versionLabel_, 1, 5);
    grid->addWidget(version_, 1, 6);
    grid->setColumnStretch(2, 1);

    connect(transport_, &QComboBox::currentIndexChanged, this, [this] { ShowTransport(); });
    // Needs every label and both transport entries to exist already.
    SetLanguage(HostLanguage::kEnglish);
    // The first entry became current before the signal was connected, so the fields must be
    // enabled for it by hand.
    ShowTransport();
}

// Renames the transport entries in place instead of refilling the box, so a change of language
// keeps the transport chosen.
void LinkPanel::SetLanguage(HostLanguage language) {
    setTitle(Text(HostText::kLinkBox, language));
    transport_->setItemText(0, Text(HostText::kSerialLine, language));
    transport_->setItemText(1, Text(HostText::kModbusTcp, language));
    portLabel_->setText(Text(HostText::kPort, language));
    baudLabel_->setText(Text(HostText::kBaud, language));
    hostLabel_->setText(Text(HostText::kHost, language));
    tcpPortLabel_->setText(Text(HostText::kTcpPort, language));
    addressLabel_->setText(Text(HostText::kAddress, language));
    versionLabel_->setText(Text(HostText::kFirmware, language));
}

// Fills the fields of both transports, whichever is chosen. A changed index enables the right ones
// through the signal. The spin boxes hold values to their ranges: a tcpPort of 0 would show, and
// be read back, as 1.
void LinkPanel::SetLink(const LinkChoice& link) {
    transport_->setCurrentIndex(link.tcp ? 1 : 0);
    port_->setCurrentText(Q(link.port));
    baud_->setCurrentText(QString::number(link.baud));
    host_->setText(Q(link.host));
    tcpPort_->setValue(link.tcpPort);
    address_->setValue(link.address);
}

// Returns the disabled transport's fields too, so what was entered for it is kept. Names lose
// surrounding blanks; a baud text that is no number, such as an empty one, gives 0.
LinkChoice LinkPanel::Link() const {
    LinkChoice link;
    link.tcp = transport_->currentIndex() == 1;
    link.port = port_->currentText().trimmed().toStdString();
    link.baud = baud_->currentText().toInt();
    link.host = host_->text().trimmed().toStdString();
    link.tcpPort = tcpPort_->value();
    link.address = address_->value();
    return link;
}

void LinkPanel::SetVersion(const std::string& version) { version_->setText(Q(version)); }

std::string LinkPanel::Version() const { return version_->text().trimmed().toStdString(); }

// Hiding leaves the text in place, so Version still returns it.
void LinkPanel::ShowVersion(bool shown) {
    versionLabel_->setVisible(shown);
    version_->setVisible(shown);
}

void LinkPanel::ShowTransport() {
    const bool tcp = transport_->currentIndex() == 1;
    // The list's type is spelled out because the pointers are of different widget classes. Address
    // and version are left alone, as they serve both transports.
    for (QWidget* serial : std::initializer_list<QWidget*>{port_, baud_, portLabel_, baudLabel_})
        serial->setEnabled(!tcp);
    for (QWidget* network : std::initializer_list<QWidget*>{host_, tcpPort_, hostLabel_, tcpPortLabel_})
        network->setEnabled(tcp);
}

}  // namespace cfghost
