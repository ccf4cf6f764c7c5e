// The link defaults in Config.ini beside the program. CommSleep, TCPMode and
// the IP text are ours: files written before them still connect to the
// [Enthernet] Domain text, because TCPMode defaults to the domain.
#include <string>
#include <vector>

#include "fixed_text.h"
#include "modbus_r.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/serial_ports.h"
#include "reply_times.h"

namespace {

const char* const kDefaultDomain = "192.168.1.100";

// Without a stored port the first one this machine has is offered ("COM1"
// names none here); "COM1" only where there is none.
std::string DefaultSerialPort() {
    const std::vector<std::string> ports = platform::ListSerialPorts();
    return ports.empty() ? "COM1" : ports.front();
}

std::string ConfigFile() { return platform::JoinPath(CModbusR::GetModulePath(), "Config.ini"); }

}  // namespace

void CModbusR::GetCommParam(_tagCommParam* param) {
    if (!param) return;
    using platform::ProfileReadInt;
    using platform::ProfileReadString;
    const std::string file = ConfigFile();
    *param = _tagCommParam{};
    param->Addr = ProfileReadInt(file, "ComParm", "Addr", 1);
    param->Type = ProfileReadInt(file, "ComParm", "Type", 0);
    param->CommSleep = wirelink::ClampCommSleep(ProfileReadInt(file, "ComParm", "CommSleep", 0));
    param->Baudrate = ProfileReadInt(file, "SerialParm", "Baudrate", 9600);
    param->Parity = ProfileReadInt(file, "SerialParm", "Parity", 0);
    const std::string com = ProfileReadString(file, "SerialParm", "COM", "");
    wirelink::SetFieldText(param->COM, com.empty() ? DefaultSerialPort() : com);
    param->TCPPort = ProfileReadInt(file, "Enthernet", "port", 502);
    wirelink::SetFieldText(param->StrDomain, ProfileReadString(file, "Enthernet", "Domain", kDefaultDomain));
    param->TCPMode = ProfileReadInt(file, "Enthernet", "TCPMode", 1);
    wirelink::SetFieldText(param->StrIP, ProfileReadString(file, "Enthernet", "IP", ""));
}

void CModbusR::GetCommParam(_tagCommParam& param) { GetCommParam(&param); }

void CModbusR::SetCommParam(const _tagCommParam* param) {
    if (!param) return;
    using platform::ProfileWriteInt;
    using platform::ProfileWriteString;
    const std::string file = ConfigFile();
    ProfileWriteInt(file, "ComParm", "Addr", param->Addr);
    ProfileWriteInt(file, "ComParm", "Type", param->Type);
    ProfileWriteInt(file, "SerialParm", "Baudrate", param->Baudrate);
    ProfileWriteInt(file, "SerialParm", "Parity", param->Parity);
    ProfileWriteString(file, "SerialParm", "COM", wirelink::FieldText(param->COM));
    ProfileWriteInt(file, "Enthernet", "port", param->TCPPort);
    ProfileWriteString(file, "Enthernet", "Domain", wirelink::FieldText(param->StrDomain));
    ProfileWriteInt(file, "ComParm", "CommSleep", param->CommSleep);
    ProfileWriteInt(file, "Enthernet", "TCPMode", param->TCPMode);
    ProfileWriteString(file, "Enthernet", "IP", wirelink::FieldText(param->StrIP));
}

void CModbusR::SetCommParam(_tagCommParam param) { SetCommParam(&param); }
