// Decimal texts come from settings files anyone can edit: whatever they hold,
// the value taken must be a finite number that fits a float, and the text the
// writer makes of it must read back.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/c_number.h"
#include "settings/profile_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = platform::ParseDecimal(text);
    if (!value) return 0;
    if (!std::isfinite(*value) || std::fabs(*value) > FLT_MAX) std::abort();
    // And what the writer makes of it reads back as a number.
    for (int decimals : {-1, 0, 3, 99}) {
        if (!platform::ParseDecimal(app_settings::FormatDecimals(*value, decimals))) std::abort();
    }
    return 0;
}
