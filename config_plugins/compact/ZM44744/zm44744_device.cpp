/*
 * Holds the instrument's parameter block as one 542-byte image and moves it between the
 * instrument, a file buffer and the code accessors. The section counts inside the image decide how
 * many codes are valid, so uploads, downloads and file loads check their sum against 256 channels
 * before relying on it. Uploads and loads check the incoming data first, so refused data leaves
 * the image as it was.
 */
#include "zm44744_device.h"

#include "device_protocol.h"
#include "image_file.h"
#include "platform/byte_order.h"
#include "platform/whole_image.h"
#include "zm44744_texts.h"

namespace zm44744 {
namespace {

// Needs at least the first 22 bytes of an image. Seven 16-bit counts cannot overflow the int.
int ChannelsOf(std::span<const uint8_t> image) {
    int sum = 0;
    for (int s = 0; s < kSections; ++s) sum += platform::LoadLe<uint16_t>(image.data() + kCountsAt + 2 * s);
    return sum;
}

}  // namespace

int Device::Channels() const { return ChannelsOf(image_); }

bool Device::Holds(int channels) {
    if (channels <= kMaxChannels) return true;
    lastError_ =
        cfg::Filled(texts_.Text(text::kTooManyChannels), {std::to_string(channels), std::to_string(kMaxChannels)});
    return false;
}

// The channel is not checked here; it must lie between 0 and 255.
uint16_t Device::Code(int channel) const { return platform::LoadLe<uint16_t>(image_.data() + kCodesAt + 2 * channel); }

void Device::SetCode(int channel, uint16_t code) {
    platform::StoreLe<uint16_t>(image_.data() + kCodesAt + 2 * channel, code);
}

int Device::Upload(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel) {
    *progress = 0;
    *cancel = 0;
    lastError_.clear();
    k04::DeviceProtocol protocol(link, texts_.language);
    // Reading starts from a copy of the image, so the bytes behind the last channel read keep
    // their old values.
    std::array<uint8_t, kImageBytes> read = image_;
    if (protocol.ReadHeader64(0, static_cast<int>(kDataHeaderAt), read.data()) != 1) return cfg::kTransferFailed;
    const int channels = ChannelsOf(read);
    if (!Holds(channels)) return cfg::kTransferFailed;
    *progress = 50;
    // The data header's 8 bytes plus two per channel: 24 for 8 channels, and 520 for 256, which
    // ends exactly at the image's end.
    const int bytes = 2 * channels + static_cast<int>(kCodesAt - kDataHeaderAt);
    if (protocol.ReadBlock66(0, bytes, read.data() + kDataHeaderAt) != 1) return cfg::kTransferFailed;
    image_ = read;
    *progress = 100;
    return cfg::kTransferDone;
}

int Device::Download(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel) {
    *progress = 0;
    *cancel = 0;
    lastError_.clear();
    const int channels = Channels();
    if (!Holds(channels)) return cfg::kTransferCancelled;
    std::array<uint8_t, 2 * kMaxChannels> words{};
    // The image holds words low byte first, the write sends them high byte first.
    for (int c = 0; c < channels; ++c) platform::StoreBe16(words.data() + 2 * c, Code(c));
    k04::DeviceProtocol protocol(link, texts_.language);
    // The instrument answers at once; more than 80 words go in several frames.
    protocol.SetWritePause(std::chrono::milliseconds(0));
    if (protocol.WriteBlock67(2 * kCodesRegister, 2 * channels, words.data()) != 1) return cfg::kTransferFailed;
    *progress = 100;
    return cfg::kTransferDone;
}

int Device::LoadFromBuffer(const char* data, unsigned length) {
    lastError_.clear();
    if (data == nullptr) return 0;
    // The exact length is required before the counts are looked at, as the span below covers the
    // full image size.
    if (length != kImageBytes) {
        lastError_ = cfg::FileLengthRefusal(texts_.language, length, "ZM44744", kImageBytes);
        return 0;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(data);
    if (!Holds(ChannelsOf({bytes, kImageBytes}))) return 0;
    return platform::LoadWholeImage(image_, data, length);
}

int Device::SaveToBuffer(char* data, unsigned length) const { return platform::SaveWholeImage(image_, data, length); }

int Device::InitDefault() {
    constexpr uint16_t kPerSection = 8;
    constexpr uint16_t kCurrent4To20 = 100;
    for (int s = 0; s < kSections; ++s) platform::StoreLe<uint16_t>(image_.data() + kCountsAt + 2 * s, kPerSection);
    // Runs after the counts are set, because Channels() sums them: 7 * 8 = 56 codes. Codes behind
    // these and both headers are left as they were.
    for (int c = 0; c < Channels(); ++c) SetCode(c, kCurrent4To20);
    return 1;
}

}  // namespace zm44744
