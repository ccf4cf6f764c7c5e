/*
 * Fills in a missing reply wait by link type: a stored 0 becomes 20 for type 1 and 500 otherwise.
 */
#include "devices/core/reply_wait.h"

namespace devices {

int StartingReplyWait(int linkType) { return linkType == 1 ? kTcpReplyWaitMs : kSerialReplyWaitMs; }

CModbusR::_tagCommParam LinkDefaults() {
    CModbusR::_tagCommParam link{};
    CModbusR::GetCommParam(&link);
    if (link.CommSleep <= 0) link.CommSleep = StartingReplyWait(link.Type);
    return link;
}

}  // namespace devices
