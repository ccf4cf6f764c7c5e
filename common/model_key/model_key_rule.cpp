/*
 * Turns an identity into a model key in steps: the "K6" marking is folded, the model characters
 * are cut out and renamed, and the key is shortened to seven. The caller's predicate then decides
 * whether that key stands. Otherwise the family tables are tried, six characters before four, and
 * a key in neither comes back unchanged although nothing serves it.
 */
#include "model_key/model_key_rule.h"

#include <algorithm>
#include <array>
#include <utility>

namespace model_key {
namespace {

bool BeginsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string_view Last(std::string_view text, size_t count) {
    return text.substr(text.size() - std::min(count, text.size()));
}

// The identity's model characters (the 8 behind the first two when "ZJ" occurs
// anywhere in it, else the first 8), with the two renamed model lines applied.
std::string ModelCharacters(const std::string& identity) {
    // Finding "ZJ" proves at least two characters, so substr(2, 8) cannot throw; a short identity
    // just gives a short key.
    std::string key = identity.find("ZJ") != std::string::npos ? identity.substr(2, 8) : identity.substr(0, 8);
    if (BeginsWith(key, "K55S")) {
        // This key already has seven characters: "K55S1747" becomes "K55T747".
        key = "K55T" + std::string(Last(key, 3));
    } else if (BeginsWith(identity, "H7MY")) {
        // The last four come from the whole identity, not from the key: "H7MY12345678" gives
        // "H7MN5678".
        key = "H7MN" + std::string(Last(identity, 4));
    }
    return key;
}

std::string SevenCharacterKey(const std::string& key) {
    if (key == "K55T7449") return "K55T747";
    if (!BeginsWith(key, "H84N778")) return key.substr(0, 7);
    // The eighth character decides here: "H84N7784" gives "H84N778", while "H84N7781" gives
    // "H84N772".
    if (BeginsWith(key, "H84N7784")) return "H84N778";
    return "H84N772";
}

// Families whose models share one analyzer registration, by the first six and
// then the first four characters of the key; the first match wins.
constexpr std::array<std::pair<std::string_view, std::string_view>, 28> kSixCharacterFamilies{{
    {"K04T77", "K04T77x"}, {"K04N74", "K04N74x"}, {"K04N77", "K04N77x"}, {"W98N74", "W98N74x"}, {"W98N84", "W98N84x"},
    {"W98N24", "W98N24x"}, {"W98D74", "W98D74x"}, {"W98D84", "W98D84x"}, {"W98D24", "W98D24x"}, {"W98U74", "W98U74x"},
    {"W98E74", "W98E74x"}, {"W97N54", "W97N54x"}, {"W87N54", "W87N54x"}, {"W87N84", "W87N84x"}, {"W87N24", "W87N24x"},
    {"W87D54", "W87D54x"}, {"W87D84", "W87D84x"}, {"W87D24", "W87D24x"}, {"W54N74", "W54N74x"}, {"W04N74", "W04N74x"},
    {"W64N74", "W64N74x"}, {"W95N74", "W95N74x"}, {"J07K74", "J07K74x"}, {"J07U74", "J07U74x"}, {"J07P74", "J07P74x"},
    {"J05K74", "J05K74x"}, {"J05U74", "J05U74x"}, {"J05D74", "J05D74x"},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kFourCharacterFamilies{{
    {"W98N", "W98N84x"},
    {"W98D", "W98D84x"},
    {"W87N", "W87N84x"},
    {"W87D", "W87D84x"},
}};

}  // namespace

std::string CanonicalIdentity(std::string_view identity) {
    std::string canonical(identity);
    if (canonical.size() >= 4 && canonical[2] == 'K' && canonical[3] == '6') canonical[2] = 'F';
    return canonical;
}

std::string NormalizeModelKey(std::string_view identity, const ServedFn& served) {
    const std::string key = ModelCharacters(CanonicalIdentity(identity));
    const std::string result = SevenCharacterKey(key);
    // An empty function counts as serving nothing; calling it would throw.
    if (served && served(result)) return result;

    const std::string_view six = std::string_view(key).substr(0, 6);
    for (const auto& [prefix, family] : kSixCharacterFamilies) {
        if (six == prefix) return std::string(family);
    }
    // Reached only when six characters match no family: "W98N64" is not listed, so its "W98N"
    // gives "W98N84x".
    const std::string_view four = std::string_view(key).substr(0, 4);
    for (const auto& [prefix, family] : kFourCharacterFamilies) {
        if (four == prefix) return std::string(family);
    }
    return result;
}

}  // namespace model_key
