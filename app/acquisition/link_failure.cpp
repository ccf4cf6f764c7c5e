#include "acquisition/link_failure.h"

#include "acquisition/acquisition_texts.h"
#include "acquisition/save_outcome.h"
#include "modbus_r.h"

namespace acquisition {

int LinkOpenFailureTextId(int openResult) {
    return openResult == CModbusR::kTcpFailed ? IDS_TCP_CONNECT_FAILED : IDS_SERIAL_OPEN_FAILED;
}

std::string LinkOpenFailureText(const CModbusR& link, int openResult) {
    if (openResult != CModbusR::kSerialFailed && openResult != CModbusR::kTcpFailed) return {};
    return app_text::LoadString(LinkOpenFailureTextId(openResult)) + " " + LinkOpenFailureDetail(link);
}

std::string LinkOpenFailureDetail(const CModbusR& link) {
    std::string detail = link.GetIndentityStr();
    if (const int error = link.LastOpenError(); error != 0) detail += "：" + SystemReason(error);
    return detail;
}

}  // namespace acquisition
