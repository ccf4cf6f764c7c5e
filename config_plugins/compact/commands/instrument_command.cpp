/*
 * Runs one instrument command from question to message. RunInstrumentCommand asks the user, lets
 * `refusal` veto, opens the link, reads the identity and calls `send` only for a supported model.
 * The early returns all come before a port is open; once Open gives one, each outcome sets a
 * message and falls through to the single Close.
 */
#include "instrument_command.h"

#include "dev_manager_interface.h"
#include "messages.h"
#include "request/identity.h"

namespace compact {
namespace {

// The prefixes compare against the model code's first six characters.
bool Supported(const std::string& modelCode, std::span<const std::string_view> prefixes) {
    // Both sides are cut to six characters, so a longer prefix counts by its first six, while a
    // shorter one matches only a model code of exactly that text.
    for (std::string_view prefix : prefixes)
        if (std::string_view(modelCode).substr(0, 6) == prefix.substr(0, 6)) return true;
    return false;
}

std::string Say(std::string_view text) { return std::string(text); }

}  // namespace

std::string RunInstrumentCommand(ICommandLink* link, const CommandTexts& texts,
                                 std::span<const std::string_view> modelPrefixes,
                                 const std::function<CommandResult(CModbusR*)>& send,
                                 const std::function<std::string()>& refusal) {
    const std::string place = link != nullptr ? "\n" + link->Place() : std::string();
    if (!cfg::Messages().Ask(nullptr, Say(texts.question) + place)) return {};
    if (refusal) {
        // Checked before Open, so a refusal leaves no link to close.
        if (std::string refused = refusal(); !refused.empty()) return refused;
    }
    CModbusR* port = link != nullptr ? link->Open() : nullptr;
    if (port == nullptr) return Say(texts.linkNotOpened);
    std::string message;
    const std::string identity = request::ReadIdentity(port);
    if (identity.empty()) {
        message = Say(texts.noIdentity);
    } else if (!Supported(request::ModelCodeFromIdentity(identity), modelPrefixes)) {
        message = Say(texts.notSupported);
    } else {
        switch (send(port)) {
            case CommandResult::kDone: message = Say(texts.done); break;
            case CommandResult::kFailed: message = Say(texts.failed); break;
            case CommandResult::kRefused: message = Say(texts.notSupported); break;
        }
    }
    link->Close();
    return message;
}

}  // namespace compact
