#pragma once
// The private copy of a record of the image that a dialog edits: the dialog's
// logic works on the copy, and OK writes it back.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace cfg {

class RecordCopy {
public:
    explicit RecordCopy(std::span<std::uint8_t> target) : target_(target), copy_(target.begin(), target.end()) {}
    std::span<std::uint8_t> bytes() { return copy_; }
    // Writes the copy back; true when that changed the image.
    bool Commit() {
        if (std::equal(copy_.begin(), copy_.end(), target_.begin(), target_.end())) return false;
        std::copy(copy_.begin(), copy_.end(), target_.begin());
        return true;
    }

private:
    std::span<std::uint8_t> target_;
    std::vector<std::uint8_t> copy_;
};

}  // namespace cfg
