#pragma once
// The find state of a history view over its search record: the find dialog's
// button (Find) steps one record interval past the last hit before it
// searches, find-next (FindNext) searches from the last hit at once and steps
// afterwards, so a hit followed by find-next lands on the same record once.
#include <cstdint>

#include "acquisition/data_manager.h"
#include "acquisition/search_record.h"

namespace views {

class ViewFinder {
public:
    acquisition::SearchRecord& Record() { return record_; }
    const acquisition::SearchRecord& Record() const { return record_; }

    // `cursorTime`: the cursor of the current page, for start position 2.
    // The hit's time, or 0 without a hit.
    uint64_t Find(const acquisition::CDataManager& data, uint64_t cursorTime);
    uint64_t FindNext(const acquisition::CDataManager& data);

private:
    // The position one record interval on in the search direction; 0 (start
    // anew) when that would pass time 0.
    uint64_t Stepped(uint64_t position, const _tagDevConfig& config) const;

    acquisition::SearchRecord record_;
};

}  // namespace views
