#pragma once
// Why the K04 device logic refuses a transfer or a file, in the build's
// language, for the host to show beside the result.
#include <initializer_list>
#include <string>
#include <string_view>

#include "plugin_language.h"
#include "request/request.h"

namespace k04 {

enum class Refusal {
    kFileMode,            // a transfer asked of a manager in file mode
    kIndexChainBroken,    // %1: the byte where the index chain breaks, %2: the model
    kDataChainBroken,     // %1: the byte where the data chain breaks, %2: the model
    kChangedSinceUpload,  // %1: the byte of the block that changed
    kFileNotConsistent,   // counts or marks; %1: the model
    kStreamMalformed,     // %1: the model
    kStreamShowsNothing,  // %1: the model
    // A range the instrument did not take: %1 the byte where its failing
    // chunk starts, %2 why (one of the reasons below).
    kReadFailed,
    kWriteFailed,
    // What the chunk's last try met; kFrameRefused: %1 the exception's
    // meaning, %2 its code; kFrameLate: %3 the wait in ms.
    kLinkClosed,
    kFrameNotSent,
    kFrameNotAnswered,
    kFrameReplyMalformed,
    kFrameRefused,
    kFrameWrongEcho,
    kFrameInvalid,
    kFrameOutOfStep,
    kFrameLate,
    kFrameStopped,
    // A register range the instrument did not take: %1 to %2, %3 why.
    kRegistersNotRead,
    kRegistersNotWritten,
    // A transfer whose every range moved, but whose line was not in step
    // throughout (request::InStepWatch): an answer may have been taken for
    // another frame's. Also an upload whose chain broke after answers came late.
    kUploadOutOfStep,
    kDownloadOutOfStep,
};

std::string RefusalText(Refusal refusal, cfg::PluginLanguage language,
                        std::initializer_list<std::string_view> values = {});

// What a failed frame's last try met, an exception reply named with its
// code's meaning; "" for a failure of kind kNone (nothing failed).
std::string FailureReason(const request::Failure& failure, cfg::PluginLanguage language);

// Why the registers `first` to `last` did not move ("" as for the reason).
std::string RegistersFailureText(const request::Failure& failure, bool writing, unsigned first, unsigned last,
                                 cfg::PluginLanguage language);

// Why a range failed at byte `at` of its space ("" as for the reason).
std::string FrameFailureText(const request::Failure& failure, bool writing, unsigned at, cfg::PluginLanguage language);

}  // namespace k04
