#pragma once
// An instrument command started from a page (zero adjustment, clearing a
// total, a gas composition): asked first, with the place it goes to; sent over
// the host's link after the instrument has named a model that supports it.
#include <functional>
#include <span>
#include <string>
#include <string_view>

class CModbusR;
class ICommandLink;

namespace compact {

// What a command says; the failures every command shares come first.
struct CommandTexts {
    std::string_view linkNotOpened;  // "Open serial port failed!"
    std::string_view noIdentity;     // "Get instrument model failed!"
    std::string_view question;       // asked with OK and Cancel, the place added below it
    std::string_view notSupported;   // the model does not have the command
    std::string_view done;
    std::string_view failed;
};

// What the command's frame achieved.
enum class CommandResult { kDone, kFailed, kRefused };

// Asks the question; on OK checks what is to be sent (`refusal`: a message
// refuses it), opens the host's link, reads the instrument's identity and
// sends `send` when the model code begins with one of `modelPrefixes`. The
// message to show; empty when the user cancelled.
std::string RunInstrumentCommand(ICommandLink* link, const CommandTexts& texts,
                                 std::span<const std::string_view> modelPrefixes,
                                 const std::function<CommandResult(CModbusR*)>& send,
                                 const std::function<std::string()>& refusal = {});

}  // namespace compact
