// The link defaults in Config.ini beside the program. CommSleep, TCPMode and
// the IP text are ours: files written before them still connect to the
// [Enthernet] Domain text, because TCPMode defaults to the domain.
#include <string>
#include <vector>

#include "comm_defaults.h"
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

}  // namespace

namespace wirelink {

std::string CommDefaultsFile() { return platform::JoinPath(CModbusR::GetModulePath(), "Config.ini"); }

platform::WriteResult WriteCommDefaults(const CModbusR::_tagCommParam& param) {
    platform::ProfileSectionWriter out(CommDefaultsFile(), "ComParm");
    out.Int("Addr", param.Addr);
    out.Int("Type", param.Type);
    out.Int("CommSleep", param.CommSleep);
    out.Section("SerialParm");
    out.Int("Baudrate", param.Baudrate);
    out.Int("Parity", param.Parity);
    out.String("COM", FieldText(param.COM));
    out.Section("Enthernet");
    out.Int("port", param.TCPPort);
    out.String("Domain", FieldText(param.StrDomain));
    out.Int("TCPMode", param.TCPMode);
    out.String("IP", FieldText(param.StrIP));
    return out.Commit();
}

}  // namespace wirelink

void CModbusR::GetCommParam(_tagCommParam* param) {
    if (!param) return;
    using platform::ProfileReadInt;
    using platform::ProfileReadString;
    const std::string file = wirelink::CommDefaultsFile();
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
    // Callers that tell the user write through WriteCommDefaults.
    if (param) static_cast<void>(wirelink::WriteCommDefaults(*param));
}

void CModbusR::SetCommParam(_tagCommParam param) { SetCommParam(&param); }
