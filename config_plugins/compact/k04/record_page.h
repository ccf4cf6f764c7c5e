#pragma once
// The K04 record page without widgets: the record block's settings and its ten
// record marks, one mark at a time; its controls a table (record_page.cpp).
#include <span>
#include <vector>

#include "blocks.h"
#include "image_view.h"
#include "table_logic.h"
#include "text_table.h"

namespace k04 {

namespace record_ids {
inline constexpr int kDataType = 5123, kInterval = 5124, kDirectory = 5125, kBackup = 5126, kOverwrite = 5127,
                     kTrigger = 5128, kMark = 5129, kEnable = 5130, kName = 5131, kContent1 = 5132, kContent10 = 5141;
}  // namespace record_ids

struct RecordInterval {
    const char* label;
    int seconds;
};
std::span<const RecordInterval> RecordIntervals();

class RecordPage final : public cfg::TableLogic<RecordPage> {
public:
    RecordPage(const ImageView& image, const cfg::TextTable& texts);

    static std::vector<cfg::Control<RecordPage>> RowsOf();

    int CurrentMark() const { return mark_; }
    bool Held() const { return image_.Held(row_, 0); }
    const RecordBlock& Block() const { return *reinterpret_cast<const RecordBlock*>(image_.Slot(row_, 0).data()); }
    cfg::Outcome SelectMark(int index);

    // The records the rows' offsets are in.
    enum Records { kBlockRecord = 0, kMarkRecord = 1 };

protected:
    std::span<std::uint8_t> Record(int record) const override;
    void Changed(int record) override;
    void Show(cfg::PageView& view) const override;

private:
    ImageView image_;
    const BlockSlots& row_;
    int mark_ = 0;
};

}  // namespace k04
