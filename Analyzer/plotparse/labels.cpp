/*
 * Holds labels in a vector and converts them to and from the byte section of a history file. An
 * index is a position in that vector, so it is valid until a deletion before it. Add and Set
 * enforce the size limits that Encode relies on and Decode checks again.
 */
#include "labels.h"

#include "byte_fields.h"

namespace plotparse {

const Label* LabelList::At(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return &labels_[static_cast<size_t>(index)];
}

bool LabelList::Add(const std::string& text, int64_t time) {
    if (text.size() > kMaxLabelBytes || labels_.size() >= kMaxLabels) return false;
    labels_.push_back({time, text});
    return true;
}

bool LabelList::Set(int index, const std::string& text, int64_t time) {
    if (index < 0 || index >= Count() || text.size() > kMaxLabelBytes) return false;
    Label& label = labels_[static_cast<size_t>(index)];
    label.text = text;
    // The label manager renames with time 0: the label stays where it is.
    if (time != 0) label.time = time;
    return true;
}

bool LabelList::Delete(int index) {
    if (index < 0 || index >= Count()) return false;
    // Later labels move down by one: after deleting index 2, the former index 3 is found at 2.
    labels_.erase(labels_.begin() + index);
    return true;
}

LabelList LabelList::Within(int64_t from, int64_t to) const {
    LabelList within;
    for (const Label& label : labels_) {
        // Both ends count, and the labels keep their order of adding.
        if (label.time >= from && label.time <= to) within.labels_.push_back(label);
    }
    return within;
}

std::vector<uint8_t> LabelList::Encode() const {
    std::vector<uint8_t> bytes;
    AppendLe<uint32_t>(bytes, static_cast<uint32_t>(labels_.size()));
    for (const Label& label : labels_) {
        AppendLe<int64_t>(bytes, label.time);
        // The cast loses nothing, as texts end at 1024 bytes. A single label "ab" encodes to 4 + 8
        // + 2 + 2 = 16 bytes.
        AppendLe<uint16_t>(bytes, static_cast<uint16_t>(label.text.size()));
        bytes.insert(bytes.end(), label.text.begin(), label.text.end());
    }
    return bytes;
}

std::optional<LabelList> LabelList::Decode(const uint8_t* data, size_t size) {
    ByteReader in(data, size);
    uint32_t count = 0;
    // Checked before the reserve, so a damaged count cannot ask for a huge allocation.
    if (!in.Read(&count) || count > kMaxLabels) return std::nullopt;
    LabelList list;
    list.labels_.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        Label label;
        uint16_t length = 0;
        if (!in.Read(&label.time) || !in.Read(&length) || length > kMaxLabelBytes) return std::nullopt;
        if (!in.ReadText(length, &label.text)) return std::nullopt;
        list.labels_.push_back(std::move(label));
    }
    if (!in.AtEnd()) return std::nullopt;
    return list;
}

}  // namespace plotparse
