#include "acquisition/link_failure.h"

#include <cstring>

#include "acquisition/acquisition_texts.h"
#include "modbus_r.h"

namespace acquisition {

std::string LinkOpenFailureText(const CModbusR& link, int openResult) {
    if (openResult != CModbusR::kSerialFailed && openResult != CModbusR::kTcpFailed) return {};
    return app_text::LoadString(openResult == CModbusR::kSerialFailed ? IDS_SERIAL_OPEN_FAILED
                                                                      : IDS_TCP_CONNECT_FAILED) +
           " " + LinkOpenFailureDetail(link);
}

std::string LinkOpenFailureDetail(const CModbusR& link) {
    std::string detail = link.GetIndentityStr();
    if (const int error = link.LastOpenError(); error != 0) detail += std::string("：") + std::strerror(error);
    return detail;
}

}  // namespace acquisition
