// What the image holds decides what pages and downloads see: presence, counts
// and marks come from blocks actually held, never from counts alone.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <span>

#include "image_view.h"
#include "k04t77x_image.h"
#include "k04t77x_model.h"

namespace {

using namespace k04t77x;

// Pairs an image on the heap with a view over the same bytes, so a test sets fields through the
// record and sees their effect through the view. The record must be declared before the view,
// because members are initialised in that order and the view takes the record's address. A block
// counts as held when its slot is below the count, where its row has one, and its header has the
// right type and a length beyond the header's own; marking and counting depend on that.
struct Image {
    std::unique_ptr<K04T77xImage> record = std::make_unique<K04T77xImage>();
    k04::ImageView view{kModel, {reinterpret_cast<uint8_t*>(record.get()), sizeof(K04T77xImage)}};
    const k04::BlockSlots& inputs = *k04::RowOfPage(kModel, k04::kInputPage);
    const k04::BlockSlots& recordRow = *k04::RowOfPage(kModel, k04::kRecordPage);
    const k04::BlockSlots& math = *k04::RowOfPage(kModel, k04::kMathPage);
};

void HoldInput(K04T77xImage& image, int slot) { image.inputs[slot].header = k04::MakeHeader(132, k04::kInputBlock); }

TEST(Image, HeldBlocksNeedTheirHeaderAndCount) {
    Image image;
    image.record->inputCount.set(5);  // five index entries, but only two blocks held
    HoldInput(*image.record, 0);
    HoldInput(*image.record, 1);
    // Slot 3 has a header, but slot 2 does not, and the held count stops at the first gap: it
    // gives 2, not 3.
    HoldInput(*image.record, 3);
    EXPECT_EQ(image.view.HeldCount(image.inputs), 2);
    EXPECT_FALSE(image.view.Held(image.inputs, 2));
    EXPECT_FALSE(image.view.Held(image.inputs, -1));
    image.record->inputCount.set(0xFFFFFFFF);  // a count no slot array has
    // The count alone would admit slot 200, so the slot must also be checked against the 128 the
    // array has; otherwise the read would leave the array.
    EXPECT_FALSE(image.view.Held(image.inputs, 200));

    EXPECT_FALSE(image.view.Held(image.recordRow, 0));
    image.record->record.header = k04::MakeHeader(5042, k04::kInputBlock);  // wrong type
    EXPECT_FALSE(image.view.Held(image.recordRow, 0));
    image.record->record.header = k04::MakeHeader(8, k04::kRecordBlock);  // no payload
    EXPECT_FALSE(image.view.Held(image.recordRow, 0));
    image.record->record.header = k04::MakeHeader(5042, k04::kRecordBlock);
    EXPECT_TRUE(image.view.Held(image.recordRow, 0));

    const BlockHeader math = k04::MakeHeader(824, k04::kMathChannelBlock);
    std::memcpy(image.record->math[0].head, &math, sizeof math);
    EXPECT_EQ(image.view.HeldCount(image.math), 0);  // mathCount 0: slot 0 is not offered
    image.record->mathCount.set(1);
    EXPECT_EQ(image.view.HeldCount(image.math), 1);
}

TEST(Image, MarksOnlyHeldBlocks) {
    Image image;
    image.record->inputCount.set(1);
    // The count offers slot 0, but without a header the mark is refused and the stored mark stays
    // 0.
    EXPECT_FALSE(image.view.Mark(image.inputs, 0));
    EXPECT_FALSE(image.view.Mark(image.recordRow, 0));
    EXPECT_FALSE(image.view.Mark(image.math, 0));
    EXPECT_EQ(image.record->inputChanged[0].get(), 0u);
    HoldInput(*image.record, 0);
    EXPECT_TRUE(image.view.Mark(image.inputs, 0));
    EXPECT_EQ(image.record->inputChanged[0].get(), 1u);
    // Slots run from 0 to 127, so 128 is the first one outside.
    EXPECT_FALSE(image.view.Mark(image.inputs, 128));
}

TEST(Image, ConsistentCountsAndMarks) {
    Image image;
    EXPECT_TRUE(image.view.Consistent());
    // The math count is still 0 here: consistency looks at a mark's value, not at whether its
    // channel is in use.
    image.record->mathChanged[15].set(1);
    EXPECT_TRUE(image.view.Consistent());
    image.record->mathChanged[15].set(2);
    EXPECT_FALSE(image.view.Consistent());
    // The bad mark is cleared first, so the next failure can come only from the count of 129.
    image.record->mathChanged[15].set(0);
    image.record->inputCount.set(129);
    EXPECT_FALSE(image.view.Consistent());
}

}  // namespace
