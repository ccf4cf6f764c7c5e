#include "history_writer.h"

#include <algorithm>
#include <vector>

#include "platform/atomic_file.h"

namespace plotparse {
namespace {

constexpr size_t kCopyBytes = 1 << 20;

}  // namespace

bool WriteHistoryFile(const std::string& path, HistoryMeta meta, const RecordSource* records, uint64_t first,
                      uint64_t count) {
    if (!records) count = 0;
    if (count > 0 && records->RecordSize() != meta.recordSize) return false;
    meta.recordCount = count;
    platform::AtomicFile out(path);
    const std::vector<uint8_t> head = EncodeHistoryMeta(meta);
    if (!out.Write(head.data(), head.size())) return false;
    if (count > 0) {
        const uint32_t size = records->RecordSize();
        const uint64_t perBlock = std::max<uint64_t>(1, kCopyBytes / size);
        std::vector<uint8_t> block(static_cast<size_t>(std::min(count, perBlock) * size));
        for (uint64_t done = 0; done < count;) {
            const uint64_t n = std::min(perBlock, count - done);
            if (!records->ReadRecords(first + done, n, block.data())) return false;
            if (!out.Write(block.data(), static_cast<size_t>(n * size))) return false;
            done += n;
        }
    }
    return out.Commit();
}

}  // namespace plotparse
