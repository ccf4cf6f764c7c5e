#include "module_exports.h"

#include <cerrno>
#include <cstring>

namespace qz_kit {

std::atomic<int>& LiveObjectCount() {
    static std::atomic<int> count{0};
    return count;
}

int CopyAnalyzerName(char* buffer, const char* name) {
    if (buffer == nullptr || name == nullptr) return EINVAL;
    const size_t size = static_cast<size_t>(qz_module::kAnalyzerNameBufferSize);
    const size_t length = strnlen(name, size - 1);
    std::memset(buffer, 0, size);
    std::memcpy(buffer, name, length);
    return 0;
}

}  // namespace qz_kit
