/*
 * Creates the controls for a link, keeps them enabled to suit the chosen link type, and moves
 * values between them and a _tagCommParam. The constructor lays out the controls and connects the
 * radio buttons; the dialog then calls Show to fill them and, on OK, Take to read them back.
 * linkType_ and addressMode_ hold the two choices: Show and the enabling methods set them, and
 * Take reads them rather than the radio buttons. Take makes its checks before it changes the
 * record.
 */
#include "devices/dialogs/link_fields.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <string>
#include <utility>
#include <vector>

#include "devices/core/reply_wait.h"
#include "devices/core/value_lists.h"
#include "devices/dialogs/dialog_support.h"
#include "settings/program_facts.h"
#include "text/resource_texts.h"

namespace devices {
namespace {

// Copies the text as UTF-8, cut to fit, and ends it with a zero: into a field of 16 bytes, a text
// of 20 bytes puts its first 15 and the zero at index 15. size must be at least 1, or size - 1
// wraps around.
void SetField(char* field, size_t size, const QString& text) {
    const std::string bytes = text.toStdString();
    const size_t n = std::min(bytes.size(), size - 1);
    std::copy_n(bytes.data(), n, field);
    field[n] = '\0';
}

// strnlen stops at the field's end, so a field without a terminating zero is not read past its N
// bytes.
template <size_t N>
QString FieldText(const char (&field)[N]) {
    return QString::fromUtf8(field, static_cast<int>(strnlen(field, N)));
}

}  // namespace

// The dialog is the Qt parent of this object and of its controls, and deletes them. The controls
// take eight rows, so a start at row 1 gives a nextRow_ of 9.
LinkFields::LinkFields(QWidget* dialog, int dialogId, QGridLayout* grid, int row)
    : QObject(dialog), dialogId_(dialogId) {
    delay_ = Named(new QLineEdit(dialog), IDC_DELAY);
    serial_ = Named(new QRadioButton(DialogText(dialogId, IDC_SERIAL), dialog), IDC_SERIAL);
    ethernet_ = Named(new QRadioButton(DialogText(dialogId, IDC_ETHERNET), dialog), IDC_ETHERNET);
    com_ = Named(new QComboBox(dialog), IDC_COM);
    // The name can be typed as well as picked; NoInsert keeps Enter from adding the typed text to
    // the list.
    com_->setEditable(true);
    com_->setInsertPolicy(QComboBox::NoInsert);
    com_->lineEdit()->setMaxLength(kMaxSerialText);
    std::vector<std::string> ports;
    if (EnumSerialPorts(ports)) {
        for (const std::string& port : ports) com_->addItem(QString::fromStdString(port));
    } else {
        for (int i = 1; i <= 6; ++i) com_->addItem(QString("COM%1").arg(i));
    }
    com_->model()->sort(0);
    baud_ = Named(new QComboBox(dialog), IDC_BAUD);
    for (int rate : kBaudRates) baud_->addItem(QString::number(rate));
    parity_ = Named(new QComboBox(dialog), IDC_PARITY);
    AddStringItems(parity_, IDS_PARITY_FIRST, kParityCount);
    byIp_ = Named(new QRadioButton(DialogText(dialogId, IDC_BY_IP), dialog), IDC_BY_IP);
    byHost_ = Named(new QRadioButton(DialogText(dialogId, IDC_BY_HOST), dialog), IDC_BY_HOST);
    ip_ = Named(new QLineEdit(dialog), IDC_IP);
    ip_->setMaxLength(kMaxIpText);
    host_ = Named(new QLineEdit(dialog), IDC_HOST);
    host_->setMaxLength(kMaxHostText);
    tcpPort_ = Named(new QLineEdit(dialog), IDC_TCP_PORT);

    // Two radio groups, as the resources had them.
    auto* linkGroup = new QButtonGroup(this);
    // The four radio buttons have one parent, so without groups Qt would treat them as one
    // exclusive set, and choosing an addressing mode would clear the link type.
    linkGroup->addButton(serial_, 0);
    linkGroup->addButton(ethernet_, 1);
    auto* addressGroup = new QButtonGroup(this);
    addressGroup->addButton(byIp_, 0);
    addressGroup->addButton(byHost_, 1);

    grid->addWidget(MakeLabel(dialog, dialogId, IDC_LABEL_DELAY), row, 0);
    grid->addWidget(delay_, row, 1);
    grid->addWidget(MakeLabel(dialog, dialogId, IDC_LABEL_MS), row++, 2);
    grid->addWidget(serial_, row, 0);
    grid->addWidget(ethernet_, row++, 1);
    grid->addWidget(MakeLabel(dialog, dialogId, IDC_LABEL_COM), row, 0);
    grid->addWidget(com_, row++, 1, 1, 2);
    grid->addWidget(MakeLabel(dialog, dialogId, IDC_LABEL_BAUD), row, 0);
    grid->addWidget(baud_, row++, 1, 1, 2);
    grid->addWidget(MakeLabel(dialog, dialogId, IDC_LABEL_PARITY), row, 0);
    grid->addWidget(parity_, row++, 1, 1, 2);
    grid->addWidget(byIp_, row, 0);
    grid->addWidget(ip_, row++, 1, 1, 2);
    grid->addWidget(byHost_, row, 0);
    grid->addWidget(host_, row++, 1, 1, 2);
    grid->addWidget(MakeLabel(dialog, dialogId, IDC_LABEL_TCP_PORT), row, 0);
    grid->addWidget(tcpPort_, row++, 1, 1, 2);
    nextRow_ = row;

    // The user's choice of a link type gives its reply wait; Show keeps the record's.
    for (const auto& [button, type] : {std::pair{serial_, 0}, std::pair{ethernet_, 1}}) {
        // clicked is not emitted by setChecked, so Show does not trigger this. type is copied by
        // an init capture because lambdas before C++20 cannot capture a structured binding.
        connect(button, &QRadioButton::clicked, this, [this, type = type] {
            EnableLinkControls(type);
            delay_->setText(QString::number(StartingReplyWait(type)));
        });
    }
    connect(byIp_, &QRadioButton::clicked, this, [this] { EnableAddressControls(0); });
    connect(byHost_, &QRadioButton::clicked, this, [this] { EnableAddressControls(1); });
}

void LinkFields::Show(const CModbusR::_tagCommParam& param) {
    delay_->setText(QString::number(param.CommSleep));
    com_->setCurrentText(FieldText(param.COM));
    storedBaud_ = param.Baudrate;
    baud_->setCurrentIndex(IndexOf(kBaudRates, param.Baudrate));
    parity_->setCurrentIndex(RowOrNone(param.Parity, kParityCount));
    ip_->setText(FieldText(param.StrIP));
    host_->setText(FieldText(param.StrDomain));
    tcpPort_->setText(QString::number(param.TCPPort));
    // Set before EnableLinkControls runs, which uses it to choose between the IP and host fields
    // of an Ethernet link.
    addressMode_ = param.TCPMode;
    byIp_->setChecked(param.TCPMode == 0);
    byHost_->setChecked(param.TCPMode == 1);
    serial_->setChecked(param.Type == 0);
    ethernet_->setChecked(param.Type == 1);
    // EnableLinkControls ignores types other than 0 and 1, so the type is stored here as well;
    // Take then writes such a type back unchanged.
    linkType_ = param.Type;
    EnableLinkControls(param.Type);
}

void LinkFields::EnableLinkControls(int type) {
    if (type != 0 && type != 1) return;
    const bool serial = type == 0;
    for (QWidget* control :
         {static_cast<QWidget*>(com_), static_cast<QWidget*>(baud_), static_cast<QWidget*>(parity_)}) {
        control->setEnabled(serial);
    }
    for (QWidget* control :
         {static_cast<QWidget*>(tcpPort_), static_cast<QWidget*>(byIp_), static_cast<QWidget*>(byHost_)}) {
        control->setEnabled(!serial);
    }
    linkType_ = type;
    // A serial link disables both address fields but leaves addressMode_ alone, so a return to
    // Ethernet enables the same field again.
    if (serial) {
        ip_->setEnabled(false);
        host_->setEnabled(false);
    } else {
        EnableAddressControls(addressMode_);
    }
}

void LinkFields::EnableAddressControls(int mode) {
    ip_->setEnabled(mode == 0);
    host_->setEnabled(mode == 1);
    // A mode other than 0 or 1 is not remembered, so the last usable choice stays.
    if (mode == 0 || mode == 1) addressMode_ = mode;
}

bool LinkFields::Take(CModbusR::_tagCommParam& param) const {
    const std::optional<int> delay = ReadNumber(delay_, kReplyWaitRange, DialogText(dialogId_, IDC_LABEL_DELAY));
    if (!delay) return false;
    const bool serial = linkType_ == 0;
    // On Ethernet this stays the record's rate, and a missing selection is not refused.
    int baudRate = param.Baudrate;
    if (serial) {
        const QString com = com_->currentText().trimmed();
        if (!IsUsableSerialName(com.toStdString())) {
            Tell(QString::fromStdString(
                app_text::FormatText(app_text::LoadString(IDS_SERIAL_NAME_INVALID), {com.toStdString()})));
            return false;
        }
        const std::optional<int> chosen = ChosenValue(kBaudRates, baud_->currentIndex(), storedBaud_);
        if (!chosen) {
            Tell(StringText(IDS_CHOOSE_BAUD));
            return false;
        }
        baudRate = *chosen;
    } else {
        bool ok = false;
        const qlonglong port = tcpPort_->text().trimmed().toLongLong(&ok);
        if (!ok || !InRange(kTcpPortRange, port)) {
            Tell(StringText(kTcpPortRange.messageId));
            return false;
        }
    }
    // Nothing is refused from here on, and param is untouched until here, so a false result leaves
    // the caller's record as it was.
    param.CommSleep = *delay;
    param.Type = linkType_;
    // What the other link type shows is kept as well, so a switch back finds it.
    SetField(param.COM, sizeof param.COM, com_->currentText().trimmed());
    param.Baudrate = baudRate;
    if (const std::optional<int> chosen = ChosenValue(kBaudRates, baud_->currentIndex(), 0)) param.Baudrate = *chosen;
    if (parity_->currentIndex() >= 0) param.Parity = parity_->currentIndex();
    bool tcpOk = false;
    const int tcpPort = tcpPort_->text().trimmed().toInt(&tcpOk);
    // For Ethernet this was checked above. For a serial link, text such as abc is passed over and
    // the record keeps its port.
    if (tcpOk && InRange(kTcpPortRange, tcpPort)) param.TCPPort = tcpPort;
    param.TCPMode = addressMode_;
    SetField(param.StrIP, sizeof param.StrIP, ip_->text().trimmed());
    SetField(param.StrDomain, sizeof param.StrDomain, host_->text().trimmed());
    return true;
}

}  // namespace devices
