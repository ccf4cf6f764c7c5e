// Any bytes as a configuration package: the check reads only inside them and
// accepts only entries that lie in the data area with names a package carries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "acquisition/config_package/package_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace config_package;
    const PackageCheck check = CheckPackage(size, [&](uint64_t offset, void* out, size_t n) {
        if (offset > size || n > size - offset) std::abort();
        std::memcpy(out, data + offset, n);
        return true;
    });
    for (const PackageEntry& entry : check.entries) {
        if (entry.offset < kHeaderSize || entry.offset + entry.length > size) std::abort();
        if (!IsBareFileName(entry.name) || !IsPackagedFileName(entry.name)) std::abort();
    }
    return 0;
}
