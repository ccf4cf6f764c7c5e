/*
 * Passes a line's memory between links through one mutex-guarded map: recalling moves the entry
 * out and leaving moves it in, so a line recalled twice without being left in between starts
 * afresh the second time.
 */
#include "line_memory.h"

#include <map>
#include <mutex>

namespace wirelink {

namespace {

struct Kept {
    std::mutex mutex;
    std::map<uint64_t, std::unique_ptr<LineMemory>> lines;
};

Kept& KeptLines() {
    static Kept kept;
    return kept;
}

}  // namespace

std::unique_ptr<LineMemory> RecallSerialLine(uint64_t key) {
    Kept& kept = KeptLines();
    {
        const std::lock_guard lock(kept.mutex);
        const auto known = kept.lines.find(key);
        if (known != kept.lines.end()) {
            std::unique_ptr<LineMemory> memory = std::move(known->second);
            kept.lines.erase(known);
            return memory;
        }
    }
    auto memory = std::make_unique<LineMemory>(false);
    memory->owed.OwedElsewhere();
    return memory;
}

void LeaveSerialLine(uint64_t key, std::unique_ptr<LineMemory> memory) {
    // A null entry would later be recalled as a known line and returned as null.
    if (!memory) return;
    Kept& kept = KeptLines();
    const std::lock_guard lock(kept.mutex);
    kept.lines[key] = std::move(memory);
}

}  // namespace wirelink
