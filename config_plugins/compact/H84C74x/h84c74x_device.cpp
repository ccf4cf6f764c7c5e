/*
 * Keeps a gas composition in an image of little-endian numbers and sends it to the instrument as
 * one big-endian frame. Download gathers the present shares with ToSend, checks their sum against
 * kWhole before using the link, then maps the result of WriteGasComposition to a transfer code.
 * lastError_ carries the reason for a refusal, so Download and LoadFromBuffer clear it first.
 */
#include "h84c74x_device.h"

#include <chrono>

#include "gas_page.h"
#include "h84c74x_texts.h"
#include "image_file.h"
#include "platform/byte_order.h"
#include "platform/whole_image.h"
#include "request/request.h"

namespace h84c74x {

WriteResult WriteGasComposition(CModbusR* link, const Composition& composition) {
    constexpr uint8_t kFunction = 0x68;
    constexpr int kDataBytes = 4 * kComponents;
    if (!request::LinkUsable(link)) return WriteResult::kNoReply;
    uint8_t frame[4 + kDataBytes] = {request::FrameAddress(*link), kFunction, 0x05, kDataBytes};
    // Each 32-bit share goes out as two 16-bit words, high word first: 900000 is 0x000DBBA0 and is
    // sent as 00 0D BB A0.
    for (int i = 0; i < kComponents; ++i) {
        platform::StoreBe16(frame + 4 + 4 * i, composition.words[i] >> 16);
        platform::StoreBe16(frame + 6 + 4 * i, composition.words[i] & 0xFFFF);
    }
    request::RequestOptions options;
    options.tries = 1;  // the instrument takes the composition once; no repeats
    options.pauseBeforeReply = std::chrono::milliseconds(100);
    uint8_t reply[8];
    if (request::Request(link, frame, sizeof frame, reply, sizeof reply, {request::ReplyRule::kAtLeast, 3}, options) <
        3)
        return WriteResult::kNoReply;
    // The status byte follows the address and the function, so at least three bytes are required
    // above before it is read.
    return reply[2] == 0 ? WriteResult::kAccepted : WriteResult::kRefused;
}

uint32_t Device::Fraction(int i) const { return platform::LoadLe<uint32_t>(image_.data() + FractionAt(i)); }

bool Device::Present(int i) const { return platform::LoadLe<uint32_t>(image_.data() + PresentAt(i)) != 0; }

Composition Device::ToSend() const {
    Composition composition;
    for (int i = 0; i < kComponents; ++i) {
        // Skipping leaves the word at its initial 0, so an absent component still holds its place
        // in the frame.
        if (!Present(i)) continue;
        composition.words[i] = Fraction(i);
        composition.sum += Fraction(i);
    }
    return composition;
}

int Device::Upload(CModbusR*, std::atomic<int>* progress, std::atomic<int>* cancel) {
    *progress = 0;
    *cancel = 0;
    lastError_ = texts_.Text(text::kNothingToRead);
    return cfg::kTransferRefused;
}

int Device::Download(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel) {
    *progress = 0;
    *cancel = 0;
    lastError_.clear();
    const Composition composition = ToSend();
    if (composition.sum != kWhole) {
        lastError_ = SumText(std::string(texts_.Text(text::kSumNotWhole)).c_str(), composition.sum);
        return cfg::kTransferCancelled;
    }
    switch (WriteGasComposition(link, composition)) {
        case WriteResult::kAccepted: *progress = 100; return cfg::kTransferDone;
        case WriteResult::kRefused: lastError_ = texts_.Text(text::kInstrumentRefused); return cfg::kTransferRefused;
        case WriteResult::kNoReply: break;
    }
    // Without a valid reply lastError_ stays empty, which sets this failure apart from a refusal.
    return cfg::kTransferFailed;
}

int Device::LoadFromBuffer(const char* data, unsigned length) {
    lastError_.clear();
    return cfg::LoadImageFile(image_, data, length, "H84C74x", texts_.language, lastError_);
}

int Device::SaveToBuffer(char* data, unsigned length) const { return platform::SaveWholeImage(image_, data, length); }

int Device::InitDefault() {
    image_.fill(0);
    return 1;
}

}  // namespace h84c74x
