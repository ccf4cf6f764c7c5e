/*
 * Runs a history search by moving one search record through the data. The record's position is
 * where FindValue starts and, after the call, where the hit is read. A position of 0 means none,
 * so the next Find starts from the chosen end or the cursor.
 */
#include "views/document/view_finder.h"

namespace views {

uint64_t ViewFinder::Stepped(uint64_t position, const _tagDevConfig& config) const {
    const uint64_t interval = config.RecordInterval;
    if (record_.direction == 0) return position + interval;
    // The subtraction is unsigned and would wrap below zero. Position 10 with interval 10 also
    // gives 0, which Find treats as nothing left.
    return position > interval ? position - interval : 0;
}

uint64_t ViewFinder::Find(const acquisition::CDataManager& data, uint64_t cursorTime) {
    const _tagDevConfig* config = data.Config();
    if (config == nullptr) return 0;
    if (record_.position != 0) {
        record_.position = Stepped(record_.position, *config);
        // Stepping backward past the start leaves nothing to search.
        if (record_.position == 0) return 0;
    } else {
        switch (record_.startPosition) {
            case 0: record_.position = config->FirstTime; break;
            case 1: record_.position = config->LastTime; break;
            default: record_.position = cursorTime; break;
        }
    }
    record_.searched = 1;
    data.FindValue(record_);
    return record_.position;
}

uint64_t ViewFinder::FindNext(const acquisition::CDataManager& data) {
    const _tagDevConfig* config = data.Config();
    if (config == nullptr) return 0;
    record_.searched = 1;
    data.FindValue(record_);
    const uint64_t hit = record_.position;
    if (hit != 0) record_.position = Stepped(hit, *config);
    return hit;
}

}  // namespace views
