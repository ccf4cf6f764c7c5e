/*
 * Computes what the device list draws from plain numbers and the port objects, without painting
 * anything itself.
 */
#include "devices/core/pane_model.h"

#include <algorithm>

#include "acquisition/instrument.h"
#include "acquisition/port.h"

namespace devices {

using namespace acquisition;

ScrollRange ClampScroll(int clientHeight, int totalHeight, int position) {
    if (clientHeight >= totalHeight) return {};
    // With 650 of content in a height of 400 the maximum is 250, so an old position of 300 is
    // pulled back to 250.
    const int maximum = totalHeight - clientHeight;
    return {maximum, std::clamp(position, 0, maximum)};
}

// Multiplying before dividing keeps the fraction: 200 * 33 / 100 is 66, while 33 / 100 first would
// give 0.
int ProgressWidth(int rowWidth, int percent) { return rowWidth * std::clamp(percent, 0, 100) / 100; }

std::optional<int> PortProgress(const CQZModule& port) {
    // A port that stops shows its status text ("stopping") without a bar.
    if (port.State() != kStateConnecting || port.Stopping()) return std::nullopt;
    const int target = port.ConnectTarget();
    int sum = 0;
    int counted = 0;
    port.ForEachDevice([&](const CQZEquip& instrument) {
        if (instrument.Disabled()) return;
        if (target != kAllInstruments && target != TargetOf(instrument.Id())) return;
        sum += instrument._nProgress.load();
        ++counted;
    });
    // Guards the division below; two instruments at 40 and 75 percent give 57, rounded down.
    if (counted == 0) return std::nullopt;
    return sum / counted;
}

InstrumentLook LookOf(int state, int commStatus, bool disabled, int progress) {
    InstrumentLook look;
    // A disabled row keeps the base fill and no progress, whatever its state.
    if (disabled) return look;
    if (state == kStateIdle) look.fill = kInstrumentAttention;
    if ((state == kStateConfigured || state == kStateAcquiring) && commStatus == kCommInterrupted) {
        look.fill = kInstrumentAttention;
    }
    if (state == kStateConnecting) look.progress = progress;
    return look;
}

}  // namespace devices
