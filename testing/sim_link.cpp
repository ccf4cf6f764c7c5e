#include "sim_link.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace testing_support {

CModbusR::_tagCommParam LinkParamFor(const sim::Server& server, int address, int baud) {
    const std::string where = server.Where();
    CModbusR::_tagCommParam param{};
    param.Addr = address;
    if (where.rfind("pty ", 0) == 0) {
        param.Type = 0;
        param.Baudrate = baud;
        std::snprintf(param.COM, sizeof param.COM, "%s", where.substr(4).c_str());
    } else {
        param.Type = 1;
        param.TCPMode = 0;
        std::snprintf(param.StrIP, sizeof param.StrIP, "127.0.0.1");
        param.TCPPort = std::stoi(where.substr(where.rfind(':') + 1));
    }
    return param;
}

void OpenLinkTo(CModbusR& link, const sim::Server& server, int address, int baud) {
    const CModbusR::_tagCommParam param = LinkParamFor(server, address, baud);
    if (link.OpenModbusR(&param) != 0)
        throw std::runtime_error("cannot open " + server.Where() + ": " + std::strerror(link.LastOpenError()));
}

}  // namespace testing_support
