#pragma once
// The K04T77x record page without widgets: the record block's settings and its
// ten record marks, one mark at a time. Handlers write the block and mark it
// changed when its bytes changed; View() never writes.
#include "field.h"
#include "k04t77x_image.h"
#include "page_view.h"

namespace k04t77x {

namespace record_ids {
inline constexpr int kDataType = 5123, kInterval = 5124, kDirectory = 5125, kBackup = 5126, kOverwrite = 5127,
                     kTrigger = 5128, kMark = 5129, kEnable = 5130, kName = 5131, kContent1 = 5132, kContent10 = 5141;
}  // namespace record_ids

struct RecordInterval {
    const char* label;
    int seconds;
};
std::span<const RecordInterval> RecordIntervals();

class RecordPageLogic final : public cfg::IPageLogic {
public:
    explicit RecordPageLogic(K04T77xImage& image);

    cfg::PageView View() const override;
    cfg::Outcome Edit(int id, std::string_view text) override;
    cfg::Outcome Select(int id, int index) override;
    cfg::Outcome Press(int id) override {
        (void)id;
        return {};
    }

    int CurrentMark() const { return mark_; }

private:
    std::span<std::uint8_t> BlockBytes() const;
    std::span<std::uint8_t> MarkBytes() const;
    void Mark() const;

    K04T77xImage& image_;
    cfg::FieldBinder blockFields_;
    cfg::FieldBinder markFields_;
    int mark_ = 0;
};

}  // namespace k04t77x
