/*
 * Runs a page's commands at the meter: the command's four texts and the model's accepted codes go
 * with a send step to the shared instrument command runner, whose result becomes the page's
 * outcome.
 */
#include "meter_page.h"

#include <algorithm>

#include "request/register_writes.h"

namespace meter {

cfg::Outcome RunCommand(const Device& device, int texts, const std::function<compact::CommandResult(CModbusR*)>& send,
                        const std::function<std::string()>& refusal) {
    const cfg::TextTable& t = device.Texts();
    const compact::CommandTexts said{t.Text(text::kLinkNotOpened),
                                     t.Text(text::kNoIdentity),
                                     t.Text(texts),
                                     t.Text(texts + 1),
                                     t.Text(texts + 2),
                                     t.Text(texts + 3)};
    return {compact::RunInstrumentCommand(device.CommandLink(), said, device.model().identities, send, refusal)};
}

compact::CommandResult WriteCommandRegister(CModbusR* link, uint16_t reg) {
    // High byte first, as Modbus carries a register, whereas the image keeps each word low byte
    // first.
    const uint8_t one[2] = {0x00, 0x01};
    return request::WriteHolding(link, reg, one, sizeof one) ? compact::CommandResult::kDone
                                                             : compact::CommandResult::kFailed;
}

}  // namespace meter
