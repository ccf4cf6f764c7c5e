/*
 * Reads an instrument's configuration over Modbus into a little-endian byte image, then uses that
 * image to describe the channels and to turn polled words into 16-bit fixed-point live values. The
 * image getters, scaling and substitution all work from the same per-channel records, so the image
 * must hold a configuration before a poll has channels to ask for. Identification sets the model
 * name, which decides both how the configuration is completed and whether live inputs are read as
 * registers or as bits. The live buffer is written under a mutex, while the image is replaced in
 * one assignment at the end of a successful configuration read.
 */
#include "zm44744_config.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "modbus_r.h"
#include "name_language.h"
#include "output_field.h"
#include "platform/byte_order.h"
#include "request/register_reads.h"
#include "request/request.h"
#include "signal_types/signal_type_table.h"
#include "substitute.h"
#include "truncate_saturated.h"

using namespace platform;
using namespace qz_kit;
using namespace request;

namespace {

constexpr int kGroupCountsOffset = 8;
constexpr int kGroupCount = 5;
// Block A fills image bytes 0 to 21, so the group counts at bytes 8 to 17 arrive with it and size
// the read of block B.
constexpr int kBlockAWords = 11;
constexpr int kBlockBOffset = 22;
constexpr int kBlockBHeadBytes = 8;
// One 16-bit type per channel: 16 of them end at byte 62, exactly where the interval word starts,
// so a seventeenth would overwrite it.
constexpr int kTypesOffset = 30;
constexpr int kIntervalOffset = 62;
constexpr int kAddressOffset = 64;
// Record() in the class repeats this offset and the record size as the literals 68 and 24, so both
// places must change together.
constexpr int kRecordsOffset = 68;
constexpr int kRecordSize = 24;
constexpr int kUnitOffset = 2;
constexpr int kUnitSize = 8;
constexpr int kNameWidth = 16;
constexpr int kAliasKeyWidth = 6;
constexpr int kLowOffset = 12;
constexpr int kHighOffset = 16;
constexpr int kPollBufferSize = 128;
constexpr uint16_t kFirstLiveRegister = 101;
constexpr int kSwitchType = 1000;
// An analog word that carries no conversion (an open input) shows as 0.
constexpr uint16_t kOpenInputWord = 0x8170;
constexpr int kFileHeaderSize = 60;
constexpr int32_t kNewFileWordD = 4000;
// The model that answers with discrete inputs and keeps no signal types.
constexpr const char* kSwitchModel = "Z74PM";

// Read as signed words these are -32601, -32600 and -30327, all within the 16-bit range, so a
// range check alone does not keep real values apart from them.
constexpr MarkerSet kMarkers{0x80A7, 0x80A8, 0x8989};

// The five group counts an image holds, added up.
int ChannelSumOf(const uint8_t* image) {
    int sum = 0;
    for (int g = 0; g < kGroupCount; ++g) sum += LoadLe<uint16_t>(image + kGroupCountsOffset + 2 * g);
    return sum;
}

// Types whose polled word is a raw count that Scale must convert through the channel's record. A
// type in neither this set nor the fixed-point one, such as 103, shows as 0.
bool IsAnalogType(int type) {
    return (type >= 100 && type <= 102) || (type >= 200 && type <= 206) || (type >= 300 && type <= 302);
}

// Types whose polled word is already the fixed-point value, so Scale passes it on unchanged.
bool IsFixedPointType(int type) {
    return (type >= 400 && type <= 406) || (type >= 500 && type <= 511) || type == 600 || type == 601 ||
           type == kSwitchType;
}

// A stored fixed-point value that fits the 16-bit live word and is not a marker.
uint16_t LiveWord(std::optional<int64_t> value) {
    if (!value || *value < INT16_MIN || *value > INT16_MAX) return static_cast<uint16_t>(kMarkers.noValue);
    const auto word = static_cast<uint16_t>(static_cast<int16_t>(*value));
    return kMarkers.CodeOf(word) == 1 ? word : static_cast<uint16_t>(kMarkers.noValue);
}

std::array<uint8_t, 10> ZmClockFrame(uint8_t address, const std::array<uint8_t, 6>& f) {
    return {address, 0x66, 0x02, 0x06, f[0], f[1], f[2], f[3], f[4], f[5]};
}

std::vector<uint8_t> BuildZmClockFrame(uint8_t address, const std::array<uint8_t, 6>& fields) {
    const auto frame = ZmClockFrame(address, fields);
    return {frame.begin(), frame.end()};
}

}  // namespace

CZM4474Cfg::CZM4474Cfg() : Config38Base({kFileHeaderSize, true}) {
    // All 16 slots get the marker, not just the configured ones: the image is still zero here, so
    // the channel count is 0 and may grow later.
    for (int c = 0; c < kMaxChannels; ++c) StoreLe<uint16_t>(liveBytes_.data() + 2 * c, kMarkers.noValue);
}

int CZM4474Cfg::StoredChannelSum() { return ChannelSumOf(imageBytes_.data()); }

// Clamped because record and live buffer accesses loop up to this count: stored groups adding up
// to 20 give 16 here.
int CZM4474Cfg::GetChannelCount() { return std::min(StoredChannelSum(), kMaxChannels); }

int CZM4474Cfg::GetHeaderParamA() { return LoadLe<uint16_t>(imageBytes_.data() + kIntervalOffset); }

int CZM4474Cfg::GetHeaderParamB() { return LoadLe<uint16_t>(imageBytes_.data() + kAddressOffset); }

int CZM4474Cfg::GetAliasKey(char* out, int capacity) { return WriteTextOutput("Alias", kAliasKeyWidth, out, capacity); }

int CZM4474Cfg::GetChannelName(int channel, char* out, int capacity) {
    if (out == nullptr || capacity <= 0 || !ValidChannel(channel)) return 0;
    static constexpr LocalText kFormat{"通道%.2d", "Chnl%.2d", "通道%.2d"};
    const char* format = PickText(kFormat, CurrentTableLanguage());
    if (format == nullptr) return 0;
    char text[32];
    // Channels are numbered from 1 with at least two digits, so channel 0 ends in "01" and channel
    // 11 in "12".
    std::snprintf(text, sizeof text, format, channel + 1);
    return WriteTextField(text, kNameWidth, out, capacity);
}

int CZM4474Cfg::GetDecimals(int channel) {
    if (!ValidChannel(channel)) return 0;
    return LoadLe<int16_t>(Record(channel));
}

int CZM4474Cfg::GetChannelInfo(int channel, void* out, int capacity) {
    if (!ValidChannel(channel)) return 0;
    const auto* unit = reinterpret_cast<const char*>(Record(channel) + kUnitOffset);
    // The length is bounded by the field because a unit that fills all 8 bytes has no terminating
    // 0.
    return WriteTextOutput(std::string_view(unit, strnlen(unit, kUnitSize)), kUnitSize, out, capacity);
}

void CZM4474Cfg::GetRange(int channel, double* low, double* high) {
    const bool valid = ValidChannel(channel);
    if (low != nullptr) *low = valid ? LoadLe<float>(Record(channel) + kLowOffset) : 0.0;
    if (high != nullptr) *high = valid ? LoadLe<float>(Record(channel) + kHighOffset) : 0.0;
}

int CZM4474Cfg::GetSignalType(int channel) {
    if (!ValidChannel(channel)) return 0;
    return LoadLe<uint16_t>(imageBytes_.data() + kTypesOffset + 2 * channel);
}

// Returns the marker code of the channel's word, where 1 means an ordinary reading; other codes
// give 0 for both outputs. With one decimal and a range of 0 to 200, a raw 1234 gives the value
// 123.4 and the fraction 0.617. A null record or an invalid channel returns 0 and leaves the
// outputs untouched.
int CZM4474Cfg::ConvertValue(int channel, const uint8_t* record, double* value, double* fraction) {
    if (record == nullptr || !ValidChannel(channel)) return 0;
    const auto raw = LoadLe<uint16_t>(record + 2 * channel);
    const int code = kMarkers.CodeOf(raw);
    double v = 0.0;
    double f = 0.0;
    if (code == 1) {
        double low = 0.0;
        double high = 0.0;
        GetRange(channel, &low, &high);
        v = static_cast<float>(static_cast<int16_t>(raw) / std::pow(10.0, GetDecimals(channel)));
        f = (v - low) / (high - low);
    }
    if (value != nullptr) *value = v;
    if (fraction != nullptr) *fraction = f;
    return code;
}

NewFileValues CZM4474Cfg::NewFile() {
    // A record is one 16-bit word per channel, so 16 channels make 32 bytes.
    return {static_cast<uint16_t>(2 * GetChannelCount()), kNewFileWordD, GetHeaderParamA()};
}

ClockFrameBuilder CZM4474Cfg::ClockFrame() const { return BuildZmClockFrame; }

// Sets model_ only when the whole reply checks out, so a failed attempt keeps the model known
// before.
bool CZM4474Cfg::Identify(CModbusR* link, const std::atomic<int>* cancel) {
    if (!LinkUsable(link)) return false;
    // Read Device Identification, one object: the product code.
    const uint8_t frame[5] = {FrameAddress(*link), 0x2B, 0x0E, 0x04, 0x01};
    constexpr int kValueOffset = 10;
    constexpr int kModelLength = 5;
    uint8_t reply[260];
    const int length = Request(link, frame, sizeof frame, reply, sizeof reply, {ReplyRule::kAtLeast, 15},
                               {.tries = 1, .cancel = cancel});
    if (length == 0 || reply[2] != 0x0E) return false;
    const int objectLength = reply[9];
    // The object length comes from the reply itself, so it is checked against the bytes received
    // before the text is read.
    if (kValueOffset + objectLength > length) return false;
    // Only the first five characters are kept, the length of the switch model's name, so a longer
    // product code is compared by its beginning.
    const int take = std::min(objectLength, kModelLength);
    const auto* text = reinterpret_cast<const char*>(reply + kValueOffset);
    model_.assign(text, strnlen(text, static_cast<size_t>(take)));
    return true;
}

// Returns 0 when done and 2 on cancellation or any failure. The order matters: the model decides
// whether block B is read, and block A's counts decide how long it is.
int CZM4474Cfg::ReadConfigFromDevice(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel) {
    constexpr int kFailed = 2;
    if (cancel != nullptr && cancel->load() != 0) return kFailed;
    auto report = [&](int percent) {
        if (progress != nullptr) progress->store(percent);
    };
    report(0);
    if (!LinkUsable(link)) return kFailed;
    // The first register of block A, a length no read here asks: it brings
    // the line back in step.
    const uint8_t firstRegister[] = {FrameAddress(*link), 0x64, 0, 0, 0, 1};
    NameInStepRequest(link, firstRegister, sizeof firstRegister, {ReplyRule::kByteCount, 2});
    // Created before the first read whose result is used and asked only after the last one, so its
    // verdict spans identification and both blocks.
    InStepWatch inStep(link);
    if (!Identify(link, cancel)) return kFailed;
    report(10);

    // The read fills a scratch image that replaces the object's only once every
    // step has succeeded, so a failed read leaves the image as it was rather
    // than new group counts over old channel types.
    std::array<uint8_t, kImageSize> scratch = imageBytes_;
    uint8_t blockA[2 * kBlockAWords];
    if (ReadRegisters(link, 0x64, 0, kBlockAWords, blockA, sizeof blockA, cancel) != sizeof blockA) return kFailed;
    // Registers arrive high byte first while the image is little-endian, so each word is swapped
    // before it is copied and the counts are summed.
    SwapWordBytes(blockA, sizeof blockA);
    std::memcpy(scratch.data(), blockA, sizeof blockA);
    report(60);

    // The layout holds 16 channels; an instrument reporting more is refused.
    const int count = ChannelSumOf(scratch.data());
    if (count > kMaxChannels) return kFailed;

    if (model_ == kSwitchModel) {
        // This model has no types to read, so every channel is given the switch type and that
        // type's table entry as its record.
        const signal_types::SignalTypeEntry* entry = signal_types::FindSignalType(kSwitchType);
        for (int c = 0; c < count; ++c) {
            StoreLe<uint16_t>(scratch.data() + kTypesOffset + 2 * c, kSwitchType);
            if (entry != nullptr) std::memcpy(scratch.data() + kRecordsOffset + kRecordSize * c, entry, kRecordSize);
        }
    } else {
        // Eight head bytes plus one type word per channel: 4 channels make 16 bytes, landing at
        // image bytes 22 to 37 with the types from byte 30.
        const int bytes = 2 * count + kBlockBHeadBytes;
        uint8_t blockB[2 * kMaxChannels + kBlockBHeadBytes];
        if (!ReadRegisterBlocks(link, 0x66, 0, bytes, blockB, sizeof blockB, cancel)) return kFailed;
        SwapWordBytes(blockB, static_cast<size_t>(bytes));
        std::memcpy(scratch.data() + kBlockBOffset, blockB, static_cast<size_t>(bytes));
        for (int c = 0; c < count; ++c) {
            const int type = LoadLe<uint16_t>(scratch.data() + kTypesOffset + 2 * c);
            if (const auto* entry = signal_types::FindSignalType(type))
                std::memcpy(scratch.data() + kRecordsOffset + kRecordSize * c, entry, kRecordSize);
        }
    }
    // Whether each block was its own, only a line in step tells.
    if (inStep.Confirm() != Failure::kNone) return kFailed;
    // Interval and address are taken from the link settings, not from the instrument, and are kept
    // as 16-bit words.
    StoreLe<uint16_t>(scratch.data() + kIntervalOffset, static_cast<uint16_t>(link->_nReadInt));
    StoreLe<uint16_t>(scratch.data() + kAddressOffset, static_cast<uint16_t>(link->_nDevAddr));
    imageBytes_ = scratch;
    report(100);
    return 0;
}

// Fills the first `count` words with unscaled input. It relies on model_, so Identify must have
// succeeded first.
bool CZM4474Cfg::PollChannels(CModbusR* link, int count, std::array<uint16_t, kMaxChannels>& words) {
    uint8_t poll[kPollBufferSize] = {};
    if (model_ == kSwitchModel) {
        if (ReadBits(link, 0, static_cast<uint16_t>(count), poll, sizeof poll) == 0) return false;
        // Unpacked from the packed bytes, least significant bit first.
        for (int j = 0; j < count; ++j) words[j] = (poll[j / 8] >> (j % 8)) & 1;
        return true;
    }
    if (!ReadRegisterBlocks(link, 0x04, kFirstLiveRegister, 2 * count, poll, sizeof poll)) return false;
    for (int j = 0; j < count; ++j) words[j] = LoadBe16(poll + 2 * j);
    return true;
}

uint16_t CZM4474Cfg::Scale(int channel, uint16_t word) {
    // Markers are let through before the type is looked at; otherwise they would be scaled as if
    // they were counts.
    if (kMarkers.CodeOf(word) != 1) return word;
    const int type = GetSignalType(channel);
    if (IsFixedPointType(type)) return word;
    if (!IsAnalogType(type)) return 0;
    // Tested only for analog types, since for a fixed-point type the same word is the ordinary
    // value -32400.
    if (word == kOpenInputWord) return 0;
    signal_types::SignalTypeEntry entry;
    // Copied into a local entry because the record lies in a plain byte array, which promises no
    // alignment for the entry's fields.
    std::memcpy(&entry, Record(channel), sizeof entry);
    const auto scaled = signal_types::ScaleRawCount(entry, static_cast<int16_t>(word));
    return LiveWord(scaled ? std::optional<int64_t>(*scaled) : std::nullopt);
}

void CZM4474Cfg::Substitute(unsigned kind, int count) {
    // The type needs its namespace here, as inside the class the bare name finds this method.
    const qz_kit::Substitute substitute = SubstituteFor(kind);
    if (substitute == qz_kit::Substitute::kKeep) return;
    for (int c = 0; c < count; ++c) {
        unsigned marker = 0;
        uint16_t word = 0;
        if (kMarkers.Pick(substitute, &marker)) {
            word = static_cast<uint16_t>(marker);
        } else {
            double low = 0.0;
            double high = 0.0;
            GetRange(c, &low, &high);
            const double end = substitute == qz_kit::Substitute::kRangeHigh ? high : low;
            // The range end is brought to the channel's fixed-point form: 50.0 with one decimal
            // becomes 500. An end too large for a live word, such as 1300 with two decimals, turns
            // into the no-value marker in LiveWord.
            const auto fixed = TruncateSaturated<int64_t>(std::pow(10.0, GetDecimals(c)) * end);
            word = LiveWord(fixed);
        }
        // The lock is taken per word, so the range lookup and arithmetic stay outside it.
        std::lock_guard lock(liveMutex_);
        StoreLe<uint16_t>(liveBytes_.data() + 2 * c, word);
    }
}

// Returns 1 only when fresh values were stored. An unusable link, a failed poll or a configuration
// without channels returns 0 after Substitute has applied the replacement chosen by `kind`.
int CZM4474Cfg::ReadLiveValues(CModbusR* link, unsigned kind) {
    const int count = GetChannelCount();
    if (!LinkUsable(link)) {
        Substitute(kind, count);
        return 0;
    }
    if (identifyBeforePoll_) {
        // An instrument that does not identify itself is not polled; the live
        // buffer keeps what it showed (markers until a first good poll).
        if (!Identify(link)) return 0;
        // Cleared only after success, so identification is tried again at each poll until it works
        // and is then skipped.
        identifyBeforePoll_ = false;
    }
    // Polling goes to a local array, so a failed read never puts partial words in the live buffer.
    std::array<uint16_t, kMaxChannels> words{};
    if (count == 0 || !PollChannels(link, count, words)) {
        Substitute(kind, count);
        return 0;
    }
    for (int c = 0; c < count; ++c) {
        const uint16_t value = Scale(c, words[c]);
        std::lock_guard lock(liveMutex_);
        StoreLe<uint16_t>(liveBytes_.data() + 2 * c, value);
    }
    return 1;
}
