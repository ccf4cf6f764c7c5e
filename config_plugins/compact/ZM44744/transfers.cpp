// The ZM44744 table: its transfers over the K04 block protocol, its refusal
// of counts past the image and its new configuration.
#include "input_page.h"

#include <array>
#include <chrono>
#include <vector>

#include "device_protocol.h"
#include "platform/byte_order.h"
#include "zm44744_texts.h"

namespace zm44744 {
namespace {

int ChannelsOf(std::span<const uint8_t> image) {
    int sum = 0;
    for (int s = 0; s < kSections; ++s) sum += platform::LoadLe<uint16_t>(image.data() + kCountsAt + 2 * s);
    return sum;
}

// Section counts of more channels than the image holds.
std::string Unfit(const cfg::TextTable& texts, std::span<const uint8_t> image) {
    const int channels = ChannelsOf(image);
    if (channels <= kMaxChannels) return {};
    return cfg::Filled(texts.Text(text::kTooManyChannels), {std::to_string(channels), std::to_string(kMaxChannels)});
}

// Refuses (1) section counts of more channels than the image holds; the image
// changes only when the whole block was read.
int Upload(meter::Device& device, CModbusR* link, std::atomic<int>& progress) {
    k04::DeviceProtocol protocol(link, device.Texts().language);
    const auto failed = [&] {
        device.Refuse(protocol.FailureText());
        return cfg::kTransferFailed;
    };
    std::vector<uint8_t> read(device.Image().begin(), device.Image().end());
    if (protocol.ReadHeader64(0, static_cast<int>(kDataHeaderAt), read.data()) != 1) return failed();
    if (std::string why = Unfit(device.Texts(), read); !why.empty()) {
        device.Refuse(std::move(why));
        return cfg::kTransferFailed;
    }
    progress = 50;
    const int bytes = 2 * ChannelsOf(read) + static_cast<int>(kCodesAt - kDataHeaderAt);
    if (protocol.ReadBlock66(0, bytes, read.data() + kDataHeaderAt) != 1) return failed();
    std::copy(read.begin(), read.end(), device.Image().begin());
    progress = 100;
    return cfg::kTransferDone;
}

int Download(meter::Device& device, CModbusR* link, std::atomic<int>& progress) {
    const auto& meter = static_cast<const Device&>(device);
    const int channels = meter.Channels();
    std::array<uint8_t, 2 * kMaxChannels> words{};
    for (int c = 0; c < channels; ++c) platform::StoreBe16(words.data() + 2 * c, meter.Code(c));
    k04::DeviceProtocol protocol(link, device.Texts().language);
    // The instrument answers at once; more than 80 words go in several frames.
    protocol.SetWritePause(std::chrono::milliseconds(0));
    if (protocol.WriteBlock67(2 * kCodesRegister, 2 * channels, words.data()) != 1) {
        device.Refuse(protocol.FailureText());
        return cfg::kTransferFailed;
    }
    progress = 100;
    return cfg::kTransferDone;
}

// Seven sections of 8 channels, each a 4-20 mA input.
void InitDefault(meter::Device& device) {
    constexpr uint16_t kPerSection = 8;
    constexpr uint16_t kCurrent4To20 = 100;
    auto& meter = static_cast<Device&>(device);
    for (int s = 0; s < kSections; ++s) meter.SetWord(kCountsAt + 2u * s, kPerSection);
    for (int c = 0; c < meter.Channels(); ++c) meter.SetCode(c, kCurrent4To20);
}

}  // namespace

const meter::Model kModel{.code = "ZM44744",
                          .caption = text::kCaption,
                          .imageBytes = kImageBytes,
                          .upload = Upload,
                          .download = Download,
                          .unfit = Unfit,
                          .initDefault = InitDefault};

int Device::Channels() const { return ChannelsOf(Image()); }

}  // namespace zm44744
