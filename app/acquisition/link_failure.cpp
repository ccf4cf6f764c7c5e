/*
 * Builds the texts for a link that is not open from the name the link gives itself and the error
 * of its last failed open. Some callers hold an open result, others a link type; OpenFailureOf
 * turns the type into the matching result, so both ways end in the same text ids.
 */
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

namespace {

int OpenFailureOf(int linkType) { return linkType == 1 ? CModbusR::kTcpFailed : CModbusR::kSerialFailed; }

}  // namespace

std::string LinkDownText(const CModbusR& link, int linkType) {
    const int error = link.LastOpenError();
    if (error == 0) return app_text::LoadString(IDS_INTERRUPTED);
    int text = IDS_LINK_NOT_OPENED;
    // Type 1 gets the connect text and any other type the open text; a shortage of descriptors
    // keeps the text set above for both.
    if (!platform::OutOfDescriptors(error))
        text = OpenFailureOf(linkType) == CModbusR::kTcpFailed ? IDS_LINK_DOWN_CONNECT : IDS_LINK_DOWN_OPEN;
    return app_text::FormatText(app_text::LoadString(text), {link.GetIndentityStr(), SystemReason(error)});
}

std::string LineDownPortText(const CModbusR& link, int linkType) {
    if (link.IsOpen() != 0) return {};
    return LinkOpenFailureText(link, OpenFailureOf(linkType));
}

bool ShowsLinkOpenFailure(const std::string& portText) {
    for (const int kind : {CModbusR::kSerialFailed, CModbusR::kTcpFailed}) {
        // The space is the separator LinkOpenFailureText writes after the kind's text; changed
        // there alone, a failed open would no longer be recognised here.
        if (portText.starts_with(app_text::LoadString(LinkOpenFailureTextId(kind)) + " ")) return true;
    }
    return false;
}

}  // namespace acquisition
