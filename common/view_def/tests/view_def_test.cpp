// The record is file content: these tests read the defaults back from raw bytes
// at the offsets other programs rely on, as a reader of a history file would.
#include "view_def/view_def.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

using Bytes = std::array<unsigned char, 1328>;

// view_def.h asserts that the record is 1328 bytes, the size of Bytes, so the copy fills the
// uninitialized array exactly.
Bytes ToBytes(const _tagViewDef& def) {
    Bytes bytes;
    std::memcpy(bytes.data(), &def, sizeof def);
    return bytes;
}

// Builds the value from the highest byte down, so the byte at the lowest offset is the least
// significant: FF 00 00 00 gives 0xFF whatever the host's byte order. Shifting an unsigned value
// keeps negative numbers well defined.
int32_t Int32At(const Bytes& bytes, size_t offset) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[offset + i];
    return static_cast<int32_t>(value);
}

// Works like Int32At over eight bytes; the finished bit pattern is copied into the double with
// memcpy, since reading it through a cast pointer would break the aliasing rules.
double DoubleAt(const Bytes& bytes, size_t offset) {
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes[offset + i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

struct IntField {
    size_t offset;
    int32_t value;
    const char* what;
};

TEST(ViewDefLayout, DefaultsLieAtTheirOffsets) {
    const Bytes bytes = ToBytes(DefaultViewDef());
    const IntField ints[] = {
        {0, 0, "main scale kind"},
        {4, 2, "main scale decimals"},
        {24, 0, "line 1 enable"},
        {28, 0xFF, "line 1 colour"},
        {32, 1, "line 1 width"},
        {36, 2, "line 1 pen style"},
        {40, 2, "line 1 decimals"},
        {44, 0, "line 1 gap"},
        {24 + 7 * 32 + 4, 0x80FF, "line 8 colour"},
        {24 + 6 * 32 + 4, 0x400080, "line 7 colour"},
        {24 + 7 * 32 + 20, 0, "line 8 gap"},
        {280 + 2 * 32 + 4, 2, "scale 3 channel"},
        {280 + 3 * 32 + 4, 3, "scale 4 channel"},
        {280 + 2 * 32 + 12, 2, "scale 3 decimals"},
        {408, 0, "main tick mode"},
        {412, 10, "main tick count"},
        {416 + 3 * 8 + 4, 10, "aux tick count 4"},
        {448, 80, "X grid spacing"},
        {452, 1, "grid shown"},
        {456, 0x404000, "grid colour"},
        {460, 0, "background"},
        {464, 0xFF, "channel colour 1"},
        {464 + 7 * 4, 0x80FF, "channel colour 8"},
        {496, 2, "bar rows"},
        {500, 6, "bar columns"},
        {504, 0, "circle type"},
        {508, 0, "circle scale type"},
        {528, 0, "circle channel 1"},
        {1324, 0, "circle channel 200"},
    };
    for (const IntField& field : ints) EXPECT_EQ(Int32At(bytes, field.offset), field.value) << field.what;

    // The low and high ends of the main scale.
    EXPECT_EQ(DoubleAt(bytes, 8), 0.0);
    EXPECT_EQ(DoubleAt(bytes, 16), 100.0);
    EXPECT_EQ(DoubleAt(bytes, 24 + 24), 0.0) << "line 1 value";
    EXPECT_EQ(DoubleAt(bytes, 280 + 3 * 32 + 16), 0.0) << "scale 4 low";
    EXPECT_EQ(DoubleAt(bytes, 280 + 3 * 32 + 24), 100.0) << "scale 4 high";
    EXPECT_EQ(DoubleAt(bytes, 512), 0.0);
    EXPECT_EQ(DoubleAt(bytes, 520), 100.0);
}

TEST(ViewDefLayout, MembersWriteTheBytesReadersExpect) {
    // Changes members inside nested arrays and near the end of the record. The values -2.5, 1e6
    // and 0.125 are exact in binary, so plain equality is enough.
    _tagViewDef def = DefaultViewDef();
    def.AuxLine[1].Val = -2.5;
    def.AuxScale[0].Hi = 1e6;
    def.CircleGraphChnl[199] = 1;
    def.CircleGraphLo = 0.125;
    const Bytes bytes = ToBytes(def);
    EXPECT_EQ(DoubleAt(bytes, 24 + 32 + 24), -2.5);
    EXPECT_EQ(DoubleAt(bytes, 280 + 24), 1e6);
    // 528 + 199 * 4 = 1324: the last four bytes of the record.
    EXPECT_EQ(Int32At(bytes, 1324), 1);
    EXPECT_EQ(DoubleAt(bytes, 512), 0.125);
}

}  // namespace
