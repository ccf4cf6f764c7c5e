#pragma once
// What a live buffer shows after a failed poll, by the host's substitute kind:
// 0 and 5 marker 2 (no value), 1 the previous values, 2 each channel's range
// high, 3 its range low, 4 marker 3, 6 marker 4, any other the previous values.
// Live buffers start out as marker 2, so "the previous values" of an object
// that never polled are never read as measurements.
namespace qz_kit {

enum class Substitute { kMarker2, kMarker3, kMarker4, kRangeHigh, kRangeLow, kKeep };

constexpr Substitute SubstituteFor(unsigned kind) {
    switch (kind) {
        case 0:
        case 5: return Substitute::kMarker2;
        case 2: return Substitute::kRangeHigh;
        case 3: return Substitute::kRangeLow;
        case 4: return Substitute::kMarker3;
        case 6: return Substitute::kMarker4;
        default: return Substitute::kKeep;
    }
}

// The marker of each kind in the three raw forms.
struct MarkerSet {
    unsigned noValue;   // code 2
    unsigned noRecord;  // code 3
    unsigned fault;     // code 4
    // The marker a substitute writes, or nothing for the range and keep kinds.
    constexpr bool Pick(Substitute s, unsigned* out) const {
        switch (s) {
            case Substitute::kMarker2: *out = noValue; return true;
            case Substitute::kMarker3: *out = noRecord; return true;
            case Substitute::kMarker4: *out = fault; return true;
            default: return false;
        }
    }
    // ConvertValue's code for a raw value: 2, 3, 4, or 1 for a measured value.
    constexpr int CodeOf(unsigned raw) const {
        if (raw == noValue) return 2;
        if (raw == noRecord) return 3;
        if (raw == fault) return 4;
        return 1;
    }
};

}  // namespace qz_kit
