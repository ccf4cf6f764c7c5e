#pragma once
// What differs between a serial line and a TCP link, as one record the link
// takes with its parameters: the framing, how to open the line, how long a
// reply may take, and the results the link has always given on each.
#include <memory>
#include <string>

#include "framing.h"
#include "modbus_r.h"
#include "reply_times.h"
#include "transport.h"

namespace wirelink {

struct LineType {
    const Framing& framing;
    // The line for a record; nullptr when it cannot be opened.
    // wakeFd: readable, it ends a wait of the open (-1: none).
    std::unique_ptr<Transport> (*open)(const CModbusR::_tagCommParam& param, int wakeFd);
    int openFailure;  // OpenModbusR's result then
    // The reply times for a record; CommSleep, when positive, is the allowance.
    ReplyTimes (*replyTimes)(const CModbusR::_tagCommParam& param);
    // GetIndentityStr's text.
    std::string (*identity)(const CModbusR::_tagCommParam& param);
    int writeWithoutLine;  // WriteComm's result on a link that is not open
    int closeWithoutLine;  // CloseModbusR's result when nothing was open
};

// The line type of a record's Type; nullptr for types that open nothing.
const LineType* LineTypeFor(int type);

}  // namespace wirelink
