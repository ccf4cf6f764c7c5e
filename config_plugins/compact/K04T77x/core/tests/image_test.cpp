// What the image holds decides what pages and downloads see: presence, counts
// and marks come from blocks actually held, never from counts alone.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "k04t77x_image.h"

namespace {

using namespace k04t77x;

void HoldInput(K04T77xImage& image, int slot) { image.inputs[slot].header = k04::MakeHeader(132, k04::kInputBlock); }

TEST(Image, HeldBlocksNeedTheirHeaderAndCount) {
    auto image = std::make_unique<K04T77xImage>();
    image->inputCount.set(5);  // five index entries, but only two blocks held
    HoldInput(*image, 0);
    HoldInput(*image, 1);
    HoldInput(*image, 3);
    EXPECT_EQ(HeldInputCount(*image), 2);
    EXPECT_FALSE(InputHeld(*image, 2));
    EXPECT_FALSE(InputHeld(*image, -1));
    image->inputCount.set(0xFFFFFFFF);  // a count no slot array has
    EXPECT_FALSE(InputHeld(*image, 200));

    EXPECT_FALSE(RecordHeld(*image));
    image->record.header = k04::MakeHeader(5042, k04::kInputBlock);  // wrong type
    EXPECT_FALSE(RecordHeld(*image));
    image->record.header = k04::MakeHeader(8, k04::kRecordBlock);  // no payload
    EXPECT_FALSE(RecordHeld(*image));
    image->record.header = k04::MakeHeader(5042, k04::kRecordBlock);
    EXPECT_TRUE(RecordHeld(*image));

    const BlockHeader math = k04::MakeHeader(824, k04::kMathChannelBlock);
    std::memcpy(image->math[0].head, &math, sizeof math);
    EXPECT_EQ(HeldMathCount(*image), 0);  // mathCount 0: slot 0 is not offered
    image->mathCount.set(1);
    EXPECT_EQ(HeldMathCount(*image), 1);
}

TEST(Image, MarksOnlyHeldBlocks) {
    auto image = std::make_unique<K04T77xImage>();
    image->inputCount.set(1);
    EXPECT_FALSE(MarkInputChanged(*image, 0));
    EXPECT_FALSE(MarkRecordChanged(*image));
    EXPECT_FALSE(MarkMathChanged(*image, 0));
    EXPECT_EQ(image->inputChanged[0].get(), 0u);
    HoldInput(*image, 0);
    EXPECT_TRUE(MarkInputChanged(*image, 0));
    EXPECT_EQ(image->inputChanged[0].get(), 1u);
    EXPECT_FALSE(MarkInputChanged(*image, 128));
}

TEST(Image, MathSubBlocksHaveFixedPlaces) {
    const struct {
        uint8_t type;
        size_t offset, size;
    } cases[] = {{13, 120, 320}, {14, 440, 36}, {15, 476, 252}, {16, 728, 52},
                 {17, 780, 16},  {20, 796, 28}, {18, 0, 0},     {3, 0, 0}};
    for (const auto& c : cases) {
        const SubBlockSlot slot = MathSubBlockSlot(c.type);
        EXPECT_EQ(slot.offset, c.offset) << int(c.type);
        EXPECT_EQ(slot.size, c.size) << int(c.type);
    }
}

}  // namespace
