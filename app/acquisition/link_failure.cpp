#include "acquisition/link_failure.h"

#include "acquisition/acquisition_texts.h"
#include "acquisition/save_outcome.h"
#include "modbus_r.h"
#include "platform/open_files.h"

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

std::string LinkDownText(const CModbusR& link) {
    if (!platform::OutOfDescriptors(link.LastOpenError())) return app_text::LoadString(IDS_INTERRUPTED);
    return app_text::FormatText(app_text::LoadString(IDS_LINK_NOT_OPENED),
                                {link.GetIndentityStr(), SystemReason(link.LastOpenError())});
}

}  // namespace acquisition
