/*
 * Reads typed text as a whole number, then either pulls it into the grid range or refuses it
 * outside. Both paths share one parser, so they agree on what counts as a number.
 */
#include "views/dialogs/view_all_param.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "settings/config_settings.h"

namespace views::dialogs {
namespace {

std::optional<long long> WholeNumber(std::string_view typed) {
    while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
    while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
    // from_chars accepts a minus but no plus. A lone plus becomes empty here and gives none.
    if (!typed.empty() && typed.front() == '+') typed.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
    // The end check refuses trailing characters: "12a" stops at the "a".
    if (typed.empty() || error == std::errc::invalid_argument || end != typed.data() + typed.size())
        return std::nullopt;
    // Too many digits for a number is still far beyond the range.
    if (error == std::errc::result_out_of_range) return typed.front() == '-' ? -1 : kViewAllCountMax + 1LL;
    return value;
}

}  // namespace

// With a range of 1 to 20, "35" gives 20 and "0" gives 1.
std::optional<int> ClampedGridCount(std::string_view typed) {
    const std::optional<long long> value = WholeNumber(typed);
    if (!value) return std::nullopt;
    return static_cast<int>(std::clamp<long long>(*value, kViewAllCountMin, kViewAllCountMax));
}

std::optional<int> AcceptedGridCount(std::string_view typed) {
    const std::optional<long long> value = WholeNumber(typed);
    if (!value || *value < kViewAllCountMin || *value > kViewAllCountMax) return std::nullopt;
    return static_cast<int>(*value);
}

}  // namespace views::dialogs
