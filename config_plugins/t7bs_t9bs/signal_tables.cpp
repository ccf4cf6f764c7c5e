// The T7BS and T9BS signal and channel-type tables: the family's, with the
// rows their instruments have otherwise.
#include <vector>

#include "layout.h"

namespace t7bs_t9bs {
namespace {

using tseries::ChannelType;
using tseries::SignalRange;

// Builds one pair of signal and channel-type tables per Form by copying the family's rows and
// patching the copies. The enumerators are row numbers into those tables, so they must match the
// order the family lists them in. Make runs once per form while the constants at the end are
// initialised, and each call fills its own Storage slot.
enum Signal : uint8_t { k400Ohm = 8, k175Ohm = 9, kPulse = 30, kCurrentPlus = 35 };
enum Type : uint8_t { kVoltage = 1, kOhm = 2, kFrequency = 3, kRtd = 5, kSqrt = 8, kDigital = 10 };

constexpr uint8_t kT7BSOhm[] = {k400Ohm};
constexpr uint8_t kFrPulse[] = {28, 29, kPulse};
constexpr uint8_t kT7BSRtd[] = {10, 12, 13, 14, 15};
constexpr uint8_t kT7BSSqrt[] = {0, 2, 3, 4};
// Row 5, the 0-10V signal, is left out.
constexpr uint8_t kT7BS745Voltage[] = {3, 4, 6, 7};

struct Storage {
    std::vector<SignalRange> signals;
    std::vector<ChannelType> types;
};

enum class Form { kT7BSWide, kT7BS, kT7BS745, kT9BS, kT9BSAnalog };

// Each form's rows live as long as the plug-in.
tseries::SignalTables Make(Form form) {
    // Being local, the array is constructed on the first call, before a table is filled. It has
    // one slot per Form value, so a further form needs a larger array.
    static Storage storage[5];
    Storage& s = storage[static_cast<int>(form)];
    const auto signals = tseries::SignalRanges();
    const auto types = tseries::ChannelTypes();
    s.signals.assign(signals.begin(), signals.end());
    s.types.assign(types.begin(), types.end());
    // A form added later counts as T7BS unless it is excluded here.
    const bool t7bs = form != Form::kT9BS && form != Form::kT9BSAnalog;
    if (t7bs) {
        s.signals[k400Ohm].englishName = "400Ohm";
        // The T7BS current input with its own sense: 4.00 .. 20.00 mA.
        s.signals[kCurrentPlus].signalLow = 400;
        s.signals[kCurrentPlus].signalHigh = 2000;
        s.signals[kCurrentPlus].signalDecimals = 2;
        s.types[kOhm].signals = kT7BSOhm;
        s.types[kRtd].signals = kT7BSRtd;
        s.types[kSqrt].signals = kT7BSSqrt;
    } else {
        s.signals[k175Ohm].englishName = "175\u03a9";
    }
    if (form == Form::kT7BSWide) {
        s.signals[kPulse].signalHigh = s.signals[kPulse].viewHigh = 30000;
        s.types[kFrequency].englishName = "Fr/Pulse";
        s.types[kFrequency].chineseName = "\u9891\u7387/\u8109\u51b2";
        s.types[kFrequency].signals = kFrPulse;
    }
    if (form == Form::kT7BS745) s.types[kVoltage].signals = kT7BS745Voltage;
    // Keeps rows 0 to 9, so these forms offer ten channel types and the digital one is gone.
    if (form == Form::kT7BS745 || form == Form::kT9BSAnalog) s.types.resize(kDigital);
    return {s.signals, s.types};
}

}  // namespace

const tseries::SignalTables kT7BSWideSignals = Make(Form::kT7BSWide);
const tseries::SignalTables kT7BSSignals = Make(Form::kT7BS);
const tseries::SignalTables kT7BS745Signals = Make(Form::kT7BS745);
const tseries::SignalTables kT9BSSignals = Make(Form::kT9BS);
const tseries::SignalTables kT9BSAnalogSignals = Make(Form::kT9BSAnalog);

}  // namespace t7bs_t9bs
