#pragma once
// The time labels of a history file: short texts attached to times, kept in
// the order they were added.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plotparse {

struct Label {
    int64_t time = 0;  // C time, seconds since 1970 UTC
    std::string text;  // UTF-8
    bool operator==(const Label&) const = default;
};

// Longest label text in bytes; longer ones are refused.
inline constexpr size_t kMaxLabelBytes = 1024;
// Most labels one file holds.
inline constexpr size_t kMaxLabels = 65535;

class LabelList {
public:
    int Count() const { return static_cast<int>(labels_.size()); }
    const std::vector<Label>& All() const { return labels_; }
    const Label* At(int index) const;

    // False when the text is too long or the list is full.
    bool Add(const std::string& text, int64_t time);
    // Time 0 keeps the label's time. False for an index outside the list or a
    // text too long.
    bool Set(int index, const std::string& text, int64_t time);
    bool Delete(int index);
    void Clear() { labels_.clear(); }

    // The labels whose times lie in [from, to].
    LabelList Within(int64_t from, int64_t to) const;

    // The section of a history file: count (u32), then per label its time
    // (i64), its text's length (u16) and the text.
    std::vector<uint8_t> Encode() const;
    // Nothing when the bytes are not exactly such a section.
    static std::optional<LabelList> Decode(const uint8_t* data, size_t size);

    bool operator==(const LabelList&) const = default;

private:
    std::vector<Label> labels_;
};

}  // namespace plotparse
