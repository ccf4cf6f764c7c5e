/*
 * Holds the module's object counter and copies the analyzer name into a host buffer.
 */
#include "module_exports.h"

#include <cerrno>
#include <cstring>

namespace qz_kit {

std::atomic<int>& LiveObjectCount() {
    static std::atomic<int> count{0};
    return count;
}

int CopyAnalyzerName(char* buffer, const char* name, int declaredSize) {
    if (buffer == nullptr || name == nullptr || declaredSize <= 0) return EINVAL;
    const auto size = static_cast<size_t>(declaredSize);
    std::memset(buffer, 0, size + 1);
    const size_t length = strnlen(name, size);
    // With size 12, an 11-character name fits; a 12-character one returns ERANGE, leaving the
    // buffer zeroed.
    if (length == size) return ERANGE;
    std::memcpy(buffer, name, length);
    return 0;
}

}  // namespace qz_kit
