/*
 * Keeps one meter's settings as a 152-byte image and moves them between the meter, the page and a
 * file. Registers travel high byte first but are stored low byte first, so both transfers convert
 * each word. Upload replaces the image only after a complete read. Download has FlowPage check the
 * values first, then writes three register ranges in turn, fetching each word through Register.
 */
#include "w54n74x_device.h"

#include <algorithm>

#include "flow_page.h"
#include "image_file.h"
#include "platform/byte_order.h"
#include "platform/whole_image.h"
#include "request/register_reads.h"
#include "request/register_writes.h"
#include "w54n74x_texts.h"

namespace w54n74x {
namespace {

// The ranges a download writes: the flow unit, the settings before the
// command registers and those behind them. The commands (151, 152) are not
// settings: written with the rest they would start a zero adjustment or clear
// the meter's total on every download.
struct WriteRange {
    // Both ends are included.
    uint16_t first;
    uint16_t last;
};
// Registers 115-116, 139-150 and 153-174: 36 of the 76. The others keep what the meter holds.
constexpr WriteRange kWritten[] = {
    {kFlowUnit, kTimeBase}, {kFlowRange, kFlowDirection}, {kEmptyPipeCheck, kLastRegister}};

}  // namespace

// reg must be within 99-174, as OffsetOf does not check it; 156 gives byte 114.
uint16_t Device::Register(uint16_t reg) const { return platform::LoadLe<uint16_t>(image_.data() + OffsetOf(reg)); }

void Device::SetRegister(uint16_t reg, uint16_t value) {
    platform::StoreLe<uint16_t>(image_.data() + OffsetOf(reg), value);
}

int Device::Upload(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel) {
    *progress = 0;
    *cancel = 0;
    // Read aside: a failed upload leaves the image as it was.
    uint8_t words[kImageBytes];
    // Anything but the full 152 bytes counts as a failure.
    if (request::ReadHolding(link, kFirstRegister, kRegisterCount, words, sizeof words) != sizeof words)
        return cfg::kTransferFailed;
    for (std::size_t at = 0; at < kImageBytes; at += 2)
        platform::StoreLe<uint16_t>(image_.data() + at, platform::LoadBe16(words + at));
    *progress = 100;
    return cfg::kTransferDone;
}

int Device::Download(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel) {
    *progress = 0;
    *cancel = 0;
    // Cleared first, so that a failed transfer does not show the reason of an earlier refusal.
    lastError_.clear();
    if (const int label = FlowPage::Unacceptable(*this); label != 0) {
        lastError_ = cfg::Filled(texts_.Text(text::kValueRefused), {texts_.Text(label)});
        return cfg::kTransferCancelled;
    }
    int done = 0;
    for (const WriteRange& range : kWritten) {
        uint8_t words[kImageBytes];
        const int bytes = 2 * (range.last - range.first + 1);
        for (int i = 0; i < bytes / 2; ++i)
            platform::StoreBe16(words + 2 * i, Register(static_cast<uint16_t>(range.first + i)));
        // Ranges already written stay in the meter when a later one fails. Progress steps through
        // 33, 66 and 100.
        if (!request::WriteHolding(link, range.first, words, bytes)) return cfg::kTransferFailed;
        *progress = 100 * ++done / static_cast<int>(std::size(kWritten));
    }
    return cfg::kTransferDone;
}

int Device::LoadFromBuffer(const char* data, unsigned length) {
    lastError_.clear();
    return cfg::LoadImageFile(image_, data, length, "W54N74x", texts_.language, lastError_);
}

int Device::SaveToBuffer(char* data, unsigned length) const { return platform::SaveWholeImage(image_, data, length); }

int Device::InitDefault() {
    // Everything not set below stays 0, including both command registers.
    image_.fill(0);
    SetRegister(kFlowUnit, 1);  // m3/h
    SetRegister(kTimeBase, 2);
    // 1000000 is 0xF4240: 0x4240 goes to register 139 and 0x000F to 140.
    platform::StoreLe<uint32_t>(image_.data() + OffsetOf(kFlowRange), 100 * 10000);  // 100.0000
    SetRegister(kTimeConstant, 2);
    platform::StoreLe<uint32_t>(image_.data() + OffsetOf(kSensorCoefficient), 100000);  // 1.00000
    SetRegister(kDiameter, FlowPage::kDefaultDiameterRow);
    SetRegister(kEmptyPipeThreshold, 50);
    SetRegister(kAddress, 1);
    SetRegister(kBaudRate, FlowPage::kDefaultBaudRow);
    // Registers 161, 165, 169 and 173; the points between them stay 0.
    for (int k = 0; k < 4; ++k)
        platform::StoreLe<uint32_t>(image_.data() + OffsetOf(CorrectionCoefficient(k)), 10000);  // 1.0000
    return 1;
}

}  // namespace w54n74x
