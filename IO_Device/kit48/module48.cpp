/*
 * Holds one configuration image and moves it between files, host structures and an instrument.
 * SetConfigImage and ReadConfigFromDevice fill the sections and channel records; the getters
 * decode those bytes at each call and the setters write into them. The channel count in section B
 * governs the image size, which channels exist and how many live registers are read. Live values
 * and the time pair are different: ReadLiveValues and ReadDeviceTime store them under the mutex,
 * and GetLiveValues and GetFileTimes hand them out later, so the read has to come first. Offsets,
 * registers and energy form come from the model's table.
 */
#include "module48.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <limits>
#include <vector>

#include "calendar48.h"
#include "clock_frame.h"
#include "device_reads48.h"
#include "modbus_r.h"
#include "output_field.h"
#include "platform/byte_order.h"
#include "platform/fixed_field.h"
#include "request/register_reads.h"
#include "request/request.h"
#include "timezone/time_zone.h"

namespace qz_kit48 {
namespace {

using platform::LoadLe;
using platform::StoreLe;

constexpr char kModelText[] = "KD744";
constexpr uint16_t kChannelCountAddress = 0xC000;
constexpr uint16_t kIntervalIndexAddress = 0xC001;
constexpr uint16_t kChannelBlocksAddress = 0xC040;
constexpr int32_t kNewFileWord = 262144;
constexpr int64_t kRecordSpan = 262143;  // records the instrument keeps, less one

// Copies a device text into a wider record field and clears the rest, so the
// field always ends in a 0 byte.
void CopyText(uint8_t* field, int fieldSize, const uint8_t* text, int textSize) {
    // The text must be shorter than the field for the closing 0 to survive: 16 bytes in a field of
    // 32 leave 16 zeros.
    std::memset(field, 0, static_cast<size_t>(fieldSize));
    std::memcpy(field, text, static_cast<size_t>(textSize));
}

std::string_view FieldText(const uint8_t* field, int size) {
    return platform::FixedFieldText(reinterpret_cast<const char*>(field), static_cast<size_t>(size));
}

}  // namespace

// The bound is the count in section B, not the 16 slots of the array, so a slot past the count is
// out of reach even when it holds data. The methods here that store the count refuse more than 16,
// which keeps the index inside the array.
const uint8_t* CModule48::Channel(int channel) const {
    if (channel < 0 || channel >= ImageChannels()) return nullptr;
    return channels_[static_cast<size_t>(channel)].data();
}

// The width comes from section D, so the same raw bytes convert differently after another header
// is loaded: 34 12 gives 0x34 at width 1 and 0x1234 at width 2. On failure the output is left
// alone.
bool CModule48::RawValue(const uint8_t* raw, uint16_t* value) const {
    if (raw == nullptr) return false;
    switch (d_[section_d::kValueSize]) {
        case 1: *value = raw[0]; return true;
        case 2: *value = LoadLe<uint16_t>(raw); return true;
        default: return false;  // no defined width
    }
}

// Every check comes before the first copy, so a refused image returns 0 and changes nothing. On
// success the result is the number of bytes used: three channels need 256 + 480 = 736, and bytes
// beyond that are ignored.
int CModule48::SetConfigImage(int length, const uint8_t* data) {
    // Two whole sections have to be there before the count can be read, as it sits at byte 64 + 32
    // = 96.
    if (data == nullptr || length < 2 * kSectionSize) return 0;
    const int channels = data[kSectionSize + section_b::kChannelCount];
    if (channels > kMaxChannels || length < ImageSize(channels)) return 0;
    const std::lock_guard lock(mutex_);
    const uint8_t* from = data;
    std::memcpy(a_.data(), from, kSectionSize);
    std::memcpy(b_.data(), from += kSectionSize, kSectionSize);
    // The name is 16 bytes and a 0 whatever the file holds, so the alias text
    // handed out always ends inside section B.
    b_[section_b::kName + section_b::kNameSize] = 0;
    // The channel records start after sections A and B; the loop moves the pointer on by one
    // record each time.
    from += kSectionSize;
    for (int c = 0; c < channels; ++c, from += kChannelRecordSize) {
        uint8_t* record = channels_[static_cast<size_t>(c)].data();
        std::memcpy(record, from, kChannelRecordSize);
        // For a model with the 40-bit form, that form is what counts in a file. The int64 working
        // form is rebuilt from it after the copy, replacing whatever the file held at that offset.
        if (table_.channel.energyStored40 >= 0) {
            StoreLe<int64_t>(record + table_.channel.energy, LoadEnergy40(record + table_.channel.energyStored40));
        }
    }
    // The pointer now stands behind the last channel record, so the places of sections C and D
    // shift with the channel count.
    std::memcpy(c_.data(), from, kSectionSize);
    std::memcpy(d_.data(), from + kSectionSize, kSectionSize);
    return ImageSize(channels);
}

// Without a buffer this only tells the size to allocate. The result is the full image size even
// when a smaller capacity cut the copy short, so a caller compares it with its capacity to notice
// truncation.
int CModule48::GetConfigImage(uint8_t* destination, int capacity) {
    const int channels = ImageChannels();
    const int size = ImageSize(channels);
    if (destination == nullptr || capacity <= 0) return size;
    // The image is put together whole and then cut to the capacity in a single copy, which spares
    // each section its own bounds check and keeps the write to the caller's buffer outside the
    // lock.
    std::vector<uint8_t> image(static_cast<size_t>(size));
    {
        const std::lock_guard lock(mutex_);
        uint8_t* to = image.data();
        std::memcpy(to, a_.data(), kSectionSize);
        std::memcpy(to += kSectionSize, b_.data(), kSectionSize);
        to += kSectionSize;
        for (int c = 0; c < channels; ++c, to += kChannelRecordSize) {
            std::memcpy(to, channels_[static_cast<size_t>(c)].data(), kChannelRecordSize);
        }
        std::memcpy(to, c_.data(), kSectionSize);
        std::memcpy(to + kSectionSize, d_.data(), kSectionSize);
    }
    std::memcpy(destination, image.data(), static_cast<size_t>(std::min(size, capacity)));
    return size;
}

// Record count and interval are not fields of section D: the interval comes from section B and the
// count is worked out from the two times. A time that does not convert becomes 0 and also makes
// the count 0.
int CModule48::FileHeaderToHost(_tagQZHostHeader48* host) {
    if (host == nullptr) return kHostHeaderSize;
    host->WordG = LoadLe<int32_t>(&d_[section_d::kWordG]);
    host->WordE = LoadLe<int32_t>(&d_[section_d::kWordE]);
    host->WordF = LoadLe<int32_t>(&d_[section_d::kWordF]);
    host->ValueSize = d_[section_d::kValueSize];
    const auto start = CalendarToUtc(&d_[section_d::kStartTime]);
    const auto end = CalendarToUtc(&d_[section_d::kEndTime]);
    host->StartTime = start.value_or(0);
    host->EndTime = end.value_or(0);
    const int interval = GetRecordInterval();
    // This guards the division against a zero interval and the count against going negative. Times
    // 3600 seconds apart at an interval of 60 give 60 records; a remainder is dropped.
    const bool countable = start && end && interval > 0 && *end >= *start;
    host->RecordCount = countable ? static_cast<int32_t>((int64_t{*end} - *start) / interval) : 0;
    host->RecordInterval = interval;
    host->Reserved22 = static_cast<uint8_t>(Reserved22());
    return kHostHeaderSize;
}

// Both times are converted before anything is stored, so a time without calendar fields returns 0
// and leaves section D as it was. A null host only asks for the structure size.
int CModule48::HostHeaderToFile(const _tagQZHostHeader48* host) {
    if (host == nullptr) return kHostHeaderSize;
    const auto start = qz_kit::LocalClockFields(host->StartTime);
    const auto end = qz_kit::LocalClockFields(host->EndTime);
    if (!start || !end) return 0;
    std::memcpy(&d_[section_d::kStartTime], start->data(), start->size());
    std::memcpy(&d_[section_d::kEndTime], end->data(), end->size());
    // The record size follows from the image's channel count, two bytes per channel, and not from
    // the host structure; 16 channels give 32, which fits the byte.
    d_[section_d::kRecordSize] = static_cast<uint8_t>(GetRecordSize());
    StoreLe<int32_t>(&d_[section_d::kWordG], host->WordG);
    d_[section_d::kValueSize] = host->ValueSize;
    StoreLe<int32_t>(&d_[section_d::kWordE], host->WordE);
    return kHostHeaderSize;
}

// Equal start and end times describe a file without records. The header goes through
// HostHeaderToFile as well, so this call changes section D and passes on its 0 when the present
// time does not convert.
int CModule48::InitFileHeader(_tagQZHostHeader48* host) {
    if (host == nullptr) return kHostHeaderSize;
    const auto now = static_cast<int32_t>(std::time(nullptr));
    host->StartTime = now;
    host->EndTime = now;
    host->RecordInterval = GetRecordInterval();
    host->RecordCount = 0;
    host->WordG = kNewFileWord;
    host->WordF = kNewFileWord;
    host->WordE = 0;
    host->Reserved22 = 0;
    host->ValueSize = kNewValueSize;
    return HostHeaderToFile(host);
}

void CModule48::GetDeviceInfo(_tagQZDeviceInfo* out) {
    if (out == nullptr) return;
    *out = {};
    std::memcpy(out->DeviceBytes, &a_[section_a::kDeviceBytes], sizeof out->DeviceBytes);
    out->DeviceWord = LoadLe<uint16_t>(&a_[section_a::kDeviceWord]);
    std::memcpy(out->Name, &b_[section_b::kName], sizeof out->Name);
    out->Address = GetHeaderParamC();
    out->RecordInterval = GetRecordInterval();
    out->ChannelCount = GetChannelCount();
    out->EnergyItemCount = GetEnergyItemCount();
}

// The name and the energy item count in the structure are not taken over; the latter follows from
// the table or the channel count. Raising the channel count brings further record slots into view
// with whatever they already hold, since nothing clears them here.
void CModule48::SetDeviceInfo(_tagQZDeviceInfo info) {
    // A record the image cannot hold is refused as a whole.
    if (info.ChannelCount < 0 || info.ChannelCount > kMaxChannels) return;
    // The address is kept in one byte and the interval in two, so larger values would be cut
    // silently by the casts below.
    if (info.Address < 0 || info.Address > 0xFF || info.RecordInterval < 0 || info.RecordInterval > 0xFFFF) return;
    std::memcpy(&a_[section_a::kDeviceBytes], info.DeviceBytes, sizeof info.DeviceBytes);
    StoreLe<uint16_t>(&a_[section_a::kDeviceWord], info.DeviceWord);
    b_[section_b::kAddress] = static_cast<uint8_t>(info.Address);
    StoreLe<uint16_t>(&b_[section_b::kRecordInterval], static_cast<uint16_t>(info.RecordInterval));
    b_[section_b::kChannelCount] = static_cast<uint8_t>(info.ChannelCount);
}

void CModule48::GetDeviceSettings(_tagQZDeviceSettings* out) {
    if (out == nullptr) return;
    out->SettingsByte0 = b_[section_b::kSettingsByte38];
    out->Float4 = LoadLe<float>(&c_[section_c::kFloat2]);
    out->Float8 = LoadLe<float>(&c_[section_c::kFloat6]);
    out->Byte12 = c_[section_c::kByte0];
    out->Byte13 = c_[section_c::kByte1];
    out->Word14 = LoadLe<uint16_t>(&c_[section_c::kWord10]);
    out->Word16 = LoadLe<uint16_t>(&c_[section_c::kWord12]);
    out->Long20 = LoadLe<int32_t>(&c_[section_c::kLong14]);
    out->Long24 = LoadLe<int32_t>(&c_[section_c::kLong18]);
    out->Byte28 = c_[section_c::kByte22];
    out->Byte29 = c_[section_c::kByte23];
    out->SettingsByte30 = b_[section_b::kSettingsByte37];
    // The structure is not cleared first, so for a model without this flag the caller's FactorFlag
    // stays as it was.
    if (table_.factorFlag) out->FactorFlag = c_[section_c::kFactorFlag];
}

void CModule48::SetDeviceSettings(_tagQZDeviceSettings settings) {
    // The store covers bytes 38 and 39, while GetDeviceSettings reads back byte 38 alone.
    StoreLe<uint16_t>(&b_[section_b::kSettingsByte38], settings.SettingsByte0);
    StoreLe<float>(&c_[section_c::kFloat2], settings.Float4);
    StoreLe<float>(&c_[section_c::kFloat6], settings.Float8);
    c_[section_c::kByte0] = settings.Byte12;
    c_[section_c::kByte1] = settings.Byte13;
    StoreLe<uint16_t>(&c_[section_c::kWord10], settings.Word14);
    StoreLe<uint16_t>(&c_[section_c::kWord12], settings.Word16);
    StoreLe<int32_t>(&c_[section_c::kLong14], settings.Long20);
    StoreLe<int32_t>(&c_[section_c::kLong18], settings.Long24);
    c_[section_c::kByte22] = settings.Byte28;
    c_[section_c::kByte23] = settings.Byte29;
    b_[section_b::kSettingsByte37] = settings.SettingsByte30;
    if (table_.factorFlag) c_[section_c::kFactorFlag] = settings.FactorFlag;
}

// A channel outside the count yields a cleared structure, so a caller never sees the values of an
// earlier channel.
void CModule48::GetChannelConfig(int channel, _tagQZChannelConfig* out) {
    if (out == nullptr) return;
    const uint8_t* record = Channel(channel);
    *out = {};
    if (record == nullptr) return;
    const ChannelFields& fields = table_.channel;
    out->ChannelWord = LoadLe<int32_t>(record + fields.channelWord);
    out->RangeLo = DecodeValueGroup(record + record_field::kRangeLow);
    out->RangeHi = DecodeValueGroup(record + record_field::kRangeHigh);
    out->Range2Lo = DecodeValueGroup(record + record_field::kRange2Low);
    out->Range2Hi = DecodeValueGroup(record + record_field::kRange2High);
    out->Range3Lo = DecodeValueGroup(record + record_field::kRange3Low);
    out->Range3Hi = DecodeValueGroup(record + record_field::kRange3High);
    std::memcpy(out->Name, record + record_field::kName, sizeof out->Name);
    std::memcpy(out->Unit, record + record_field::kUnit, sizeof out->Unit);
    // The decimals reported for the channel are those of its low range end; GetChannelParam
    // returns the same byte.
    out->Decimals = record[record_field::kRangeLow + 2];
    out->FlagA = record[fields.flagA];
    out->ChannelByte = record[fields.channelByte];
    out->FlagB = record[fields.flagB];
}

// Ranges and decimals in the structure are ignored: those fields change only through an image load
// or a configuration read. An unknown channel is passed over without a sign to the caller.
void CModule48::SetChannelConfig(int channel, _tagQZChannelConfig config) {
    if (Channel(channel) == nullptr) return;
    uint8_t* record = channels_[static_cast<size_t>(channel)].data();
    const ChannelFields& fields = table_.channel;
    std::memcpy(record + record_field::kName, config.Name, sizeof config.Name);
    std::memcpy(record + record_field::kUnit, config.Unit, sizeof config.Unit);
    StoreLe<int32_t>(record + fields.channelWord, config.ChannelWord);
    record[fields.flagA] = config.FlagA;
    record[fields.channelByte] = config.ChannelByte;
    record[fields.flagB] = config.FlagB;
}

// Energy item i lives in channel record i, so the limit of 16 also holds for a table with a fixed
// item count.
bool CModule48::EnergyItemExists(int item) const {
    const int items = table_.fixedEnergyItems > 0 ? table_.fixedEnergyItems : ImageChannels();
    return item >= 0 && item < items && item < kMaxChannels;
}

// Both limits follow the narrower of the forms a model keeps, because one value has to fit the
// working and the stored form alike.
int64_t CModule48::EnergyLimitLow() const {
    return table_.channel.energyStored40 >= 0 ? kEnergy40Min : std::numeric_limits<int64_t>::lowest();
}

int64_t CModule48::EnergyLimitHigh() const {
    return table_.channel.energyStored40 >= 0 ? kEnergy40Max : std::numeric_limits<int64_t>::max();
}

// Writes both forms together, so that a saved image carries the 40-bit bytes from which the next
// load rebuilds the working form. The caller has checked the item and brought the value within the
// limits.
void CModule48::StoreEnergy(int item, int64_t centis) {
    uint8_t* record = channels_[static_cast<size_t>(item)].data();
    StoreLe<int64_t>(record + table_.channel.energy, centis);
    if (table_.channel.energyStored40 >= 0) StoreEnergy40(record + table_.channel.energyStored40, centis);
}

// NaN and unknown items leave the old energy in place. A value is truncated to hundredths, so
// 12.345 is kept as 1234 and reads back as 12.34; one beyond the limits is kept as the limit,
// which GetEnergyItemValue then reports as no reading.
void CModule48::SetEnergyItemValue(int item, _tagQZUnusedArgs40, double value) {
    int64_t centis = 0;
    if (!EnergyItemExists(item) || !EnergyCentis(value, EnergyLimitLow(), EnergyLimitHigh(), &centis)) return;
    const std::lock_guard lock(mutex_);
    StoreEnergy(item, centis);
}

int CModule48::GetEnergyItemCount() { return table_.fixedEnergyItems > 0 ? table_.fixedEnergyItems : ImageChannels(); }

int CModule48::GetEnergyItemValue(int item, double* out) {
    if (!EnergyItemExists(item)) return 0;
    const std::lock_guard lock(mutex_);
    const auto centis = LoadLe<int64_t>(channels_[static_cast<size_t>(item)].data() + table_.channel.energy);
    // An end of the stored form holds a value that did not fit: clamped there,
    // it is no reading.
    if (centis <= EnergyLimitLow() || centis >= EnergyLimitHigh()) return 0;
    // The output is optional: with null the result still tells whether the item has a reading.
    if (out != nullptr) *out = static_cast<double>(centis) / 100.0;
    return 1;
}

int CModule48::GetRecordInterval() { return LoadLe<uint16_t>(&b_[section_b::kRecordInterval]); }

// The caller gets a pointer into section B, not a copy, so a later image load or configuration
// read changes the text under it.
const char* CModule48::GetAliasText() { return reinterpret_cast<const char*>(&b_[section_b::kName]); }

int CModule48::GetHeaderParamC() { return b_[section_b::kAddress]; }

int CModule48::GetChannelCount() { return ImageChannels(); }

int CModule48::GetChannelName(int channel, char* out, int capacity) {
    const uint8_t* record = Channel(channel);
    if (record == nullptr) return 0;
    return qz_kit::WriteMeasuredText(FieldText(record + record_field::kName, record_field::kNameSize), kTextWidth, out,
                                     capacity);
}

int CModule48::GetChannelParam(int channel) {
    const uint8_t* record = Channel(channel);
    return record == nullptr ? 0 : record[record_field::kRangeLow + 2];
}

int CModule48::GetChannelUnit(int channel, char* out, int capacity) {
    const uint8_t* record = Channel(channel);
    if (record == nullptr) return 0;
    return qz_kit::WriteMeasuredText(FieldText(record + record_field::kUnit, record_field::kUnitSize), kTextWidth, out,
                                     capacity);
}

// The kind byte takes the first place and the text follows, so the text has one byte less than the
// record: capacity 40 leaves it 32, capacity 10 leaves it 9, and capacity 1 leaves room for the
// kind byte alone.
int CModule48::WriteChannelKind(int channel, std::string_view text, char* out, int capacity) {
    if (out == nullptr || capacity <= 0) return 0;
    out[0] = static_cast<char>(Reserved31(channel));
    return qz_kit::WriteMeasuredText(text, kTextWidth, out + 1, std::min(capacity, kKindWidth) - 1);
}

int CModule48::GetChannelFlagA(int channel) {
    const uint8_t* record = Channel(channel);
    return record == nullptr ? 0 : record[table_.channel.flagA];
}

int CModule48::GetChannelFlagB(int channel) {
    const uint8_t* record = Channel(channel);
    return record == nullptr ? 0 : record[table_.channel.flagB];
}

// Either output may be null. An unknown channel sets them to 0.0 instead of leaving them unset.
void CModule48::GetRange(int channel, double* low, double* high) {
    const uint8_t* record = Channel(channel);
    if (low != nullptr) *low = record == nullptr ? 0.0 : DecodeValueGroup(record + record_field::kRangeLow);
    if (high != nullptr) *high = record == nullptr ? 0.0 : DecodeValueGroup(record + record_field::kRangeHigh);
}

void CModule48::GetRangeScaled(int channel, double* low2, double* high2, double* low3, double* high3) {
    const uint8_t* record = Channel(channel);
    const auto put = [record](double* out, int offset) {
        if (out != nullptr) *out = record == nullptr ? 0.0 : DecodeValueGroup(record + offset);
    };
    put(low2, record_field::kRange2Low);
    put(high2, record_field::kRange2High);
    put(low3, record_field::kRange3Low);
    put(high3, record_field::kRange3High);
}

// The seconds are written only for a known index, so a caller's default survives a failure.
bool CModule48::IntervalFromIndex(unsigned index, int* seconds) const {
    if (index >= table_.intervals.size()) return false;
    *seconds = table_.intervals[index];
    return true;
}

// Returns 0 when the new configuration is in place, 1 on failure and 2 on cancellation.
// ReadConfigBytes answers false for both a failure and a cancellation, so each failed step looks
// at the cancel cell again to tell them apart.
int CModule48::ReadConfigFromDevice(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel,
                                    int useLinkInterval) {
    const auto cancelled = [cancel] { return cancel != nullptr && cancel->load() != 0; };
    if (cancelled()) return 2;
    if (!request::LinkUsable(link)) return 1;
    // ReadConfigBytes names this read too, but the watch below is set up before the first of those
    // calls.
    NameInStepRead(link);
    request::InStepWatch inStep(link);

    // The read fills scratch copies of sections A and B and of the channel
    // records, which replace the object's only once every step has succeeded:
    // a failed or cancelled read leaves the image as it was rather than a new
    // channel count or name over old records.
    Section a = a_;
    Section b = b_;
    // Starting from the current records keeps the fields that no device block supplies, such as
    // channelWord and channelByte.
    std::array<Record, kMaxChannels> records = channels_;
    // The field is exactly five bytes, so the text goes in without its closing 0.
    std::memcpy(&a[section_a::kModelText], kModelText, sizeof kModelText - 1);

    uint8_t channels = 0;
    // The count bounds the loops below and the record array, so an answer above 16 ends the read
    // as a failure.
    if (!ReadConfigBytes(link, kChannelCountAddress, 1, &channels, cancel) || channels > kMaxChannels)
        return cancelled() ? 2 : 1;
    b[section_b::kChannelCount] = channels;
    if (cancelled()) return 2;

    {
        // The model's ReadName writes through SectionB(): point it at the scratch.
        readingB_ = b.data();
        const bool named = ReadName(link, cancel);
        // Cleared before the result is looked at, so that no return leaves SectionB() pointing at
        // a local array that is gone.
        readingB_ = nullptr;
        if (!named) return cancelled() ? 2 : 1;
    }
    if (cancelled()) return 2;
    // The address is the one the link puts in its frames; it is not read from the configuration
    // memory.
    b[section_b::kAddress] = request::FrameAddress(*link);

    int interval = 0;
    if (useLinkInterval != 0) {
        // The image field has 16 bits, and the mask makes the cut explicit: 65596 would be kept as
        // 60.
        interval = link->_nReadInt & 0xFFFF;
    } else {
        uint8_t index = 0;
        // An index outside the model's table ends the read here, whereas ReadDeviceTime falls back
        // to index 0.
        if (!ReadConfigBytes(link, kIntervalIndexAddress, 1, &index, cancel) || !IntervalFromIndex(index, &interval))
            return cancelled() ? 2 : 1;
        if (cancelled()) return 2;
    }
    StoreLe<uint16_t>(&b[section_b::kRecordInterval], static_cast<uint16_t>(interval));

    for (int c = 0; c < channels; ++c) {
        uint8_t block[device_block::kSize];
        // The blocks lie end to end from 0xC040, so channel 2 starts at 0xC040 + 160 = 0xC0E0. At
        // 80 bytes each fits in one request of ReadConfigBytes.
        if (!ReadConfigBytes(link, static_cast<uint16_t>(kChannelBlocksAddress + device_block::kSize * c),
                             device_block::kSize, block, cancel)) {
            return cancelled() ? 2 : 1;
        }
        uint8_t* record = records[static_cast<size_t>(c)].data();
        const ChannelFields& fields = table_.channel;
        CopyText(record + record_field::kName, record_field::kNameSize, block + device_block::kName,
                 device_block::kTextSize);
        CopyText(record + record_field::kUnit, record_field::kUnitSize, block + device_block::kUnit,
                 device_block::kTextSize);
        record[fields.flagA] = FlagAFromBlock(block);
        const uint8_t kind = block[device_block::kKindLetter];
        // The kind letter itself is not kept; only this flag remains of it in the record.
        record[fields.flagB] = kind == 'Q' || kind == 'R' ? 1 : 0;
        // A device group is three bytes, the int16 and its decimals, while the record reserves
        // four. The spare byte keeps its former content.
        const auto group = [&](int to, int from) { std::memcpy(record + to, block + from, 3); };
        group(record_field::kRangeLow, device_block::kRangeLow);
        group(record_field::kRangeHigh, device_block::kRangeHigh);
        group(record_field::kRange3Low, device_block::kRange3Low);
        group(record_field::kRange2Low, device_block::kRange2Low);
        group(record_field::kRange2High, device_block::kRange2High);
        group(record_field::kRange3High, device_block::kRange3High);
        // A negative offset marks a model whose records have no ratio field.
        if (fields.ratio >= 0) group(fields.ratio, device_block::kRatio);
        if (cancelled()) return 2;
        // Whole steps of 100 / n from where the host started it: three
        // channels end at 99.
        if (progress != nullptr) progress->store(progress->load() + 100 / channels);
    }
    // Whether each block was its own, only a line in step tells.
    if (const request::Failure::Kind why = inStep.Confirm(); why != request::Failure::kNone)
        return why == request::Failure::kCancelled ? 2 : 1;
    // The lock is taken only after the last exchange on the line, so other users of the mutex do
    // not wait for the instrument. Sections C and D are not part of this read, and record slots
    // past the new count keep their old content.
    const std::lock_guard lock(mutex_);
    a_ = a;
    b_ = b;
    for (int c = 0; c < channels; ++c) channels_[static_cast<size_t>(c)] = records[static_cast<size_t>(c)];
    return 0;
}

// Returns 1 for a fresh reading. Otherwise the kind chooses what the buffer shows instead: 2 fills
// it with 0xFFFF, 0 and 3 to 6 with zeros, and other kinds keep the last values.
int CModule48::ReadLiveValues(CModbusR* link, unsigned kind) {
    const int channels = ImageChannels();
    uint8_t data[2 * kMaxChannels];
    // Each channel is one register, and only a complete answer counts. With no channels or no
    // usable link nothing is sent, and the call goes the way of a failed poll.
    const bool polled = request::LinkUsable(link) && channels > 0 &&
                        request::ReadHolding(link, table_.liveRegister, static_cast<uint16_t>(channels), data,
                                             sizeof data) == 2 * channels;
    const std::lock_guard lock(mutex_);
    liveIsReading_ = polled;
    if (polled) {
        // Registers arrive high byte first and are kept as host integers: 01 2C becomes 300.
        for (int i = 0; i < channels; ++i) live_[static_cast<size_t>(i)] = platform::LoadBe16(data + 2 * i);
        return 1;
    }
    switch (kind) {
        case 2: live_.fill(0xFFFF); break;
        case 0:
        case 3:
        case 4:
        case 5:
        case 6: live_.fill(0); break;
        default: break;  // the previous values stay
    }
    return 0;
}

// The buffer is copied even when the last poll failed, so the destination then shows the
// substitute values; the result 0 is what sets them apart from a reading.
int CModule48::GetLiveValues(uint8_t* destination, int capacity) {
    if (destination == nullptr || capacity <= 0) return 0;
    const int bytes = std::min(2 * ImageChannels(), capacity);
    const std::lock_guard lock(mutex_);
    std::memcpy(destination, live_.data(), static_cast<size_t>(bytes));
    return liveIsReading_ ? bytes : 0;
}

// Takes over all items or none: a short answer returns 0 before any record is touched.
int CModule48::ReadEnergyItems(CModbusR* link) {
    const int items = GetEnergyItemCount();
    // The bound matches the local buffer, and 16 items need 64 registers, which a single Modbus
    // read can carry.
    if (items <= 0 || items > kMaxChannels) return 0;
    uint8_t data[8 * kMaxChannels];
    if (request::ReadHolding(link, table_.energyRegister, static_cast<uint16_t>(4 * items), data, sizeof data) !=
        8 * items) {
        return 0;
    }
    const std::lock_guard lock(mutex_);
    for (int i = 0; i < items; ++i) {
        uint64_t bits = 0;
        // An item is four registers with the lowest word first, though each register has its high
        // byte first. Registers 0x86A0, 0x0001, 0, 0 make 100000, an energy of 1000.00.
        for (int w = 0; w < 4; ++w) bits |= uint64_t{platform::LoadBe16(data + 8 * i + 2 * w)} << (16 * w);
        const auto value = static_cast<int64_t>(bits);
        // A 64-bit value from the instrument may exceed the 40-bit form; clamped to its end, it
        // counts as no reading in GetEnergyItemValue.
        StoreEnergy(i, std::clamp(value, EnergyLimitLow(), EnergyLimitHigh()));
    }
    return 1;
}

int CModule48::SetDeviceClock(CModbusR* link) {
    return qz_kit::SetClock(link, std::time(nullptr), qz_kit::CommonClockFrame);
}

// Works out the time span the instrument can still hold records for and keeps it as a pair for
// GetFileTimes. A failure leaves the former pair in place.
int CModule48::ReadDeviceTime(CModbusR* link) {
    uint8_t calendar[6];
    if (!ReadClockBytes(link, calendar)) return 0;
    const auto clock = CalendarToUtc(calendar);
    uint8_t index = 0;
    if (!clock || !ReadConfigBytes(link, kIntervalIndexAddress, 1, &index)) return 0;
    // An index past the table counts as index 0.
    int interval = 0;
    if (!IntervalFromIndex(index, &interval)) IntervalFromIndex(0, &interval);
    // The oldest time is the full span back, moved forward by a margin of one interval, or of 300
    // seconds for intervals under a minute. At 10 seconds that is 2621430 - 300 = 2621130 seconds
    // before the clock. The 64-bit span matters for long intervals, as the product leaves the
    // int32 range above 8192 seconds.
    const int64_t earliest = *clock - kRecordSpan * interval + (interval < 60 ? 300 : interval);
    const auto deviceLocal = [](int64_t utc) {
        // The detour through uint32_t keeps the low 32 bits of the local time in the int32 the
        // pair holds.
        return static_cast<int32_t>(static_cast<uint32_t>(tz::UtcToLocalTime(utc)));
    };
    const std::lock_guard lock(mutex_);
    timePair_ = {deviceLocal(earliest), deviceLocal(*clock)};
    return 1;
}

// There is one pair, at index 0. Until ReadDeviceTime has succeeded it holds two zeros, and the
// call still returns 1.
int CModule48::GetFileTimes(int, int index, int32_t* out) {
    if (index != 0 || out == nullptr) return 0;
    const std::lock_guard lock(mutex_);
    out[0] = timePair_[0];
    out[1] = timePair_[1];
    return 1;
}

int CModule48::QueryByTime(CModbusR* link, int, int, int64_t localTime, int parameter, uint8_t* destination,
                           int capacity) {
    if (!request::LinkUsable(link) || destination == nullptr || capacity <= 0) return 0;
    // LocalClockFields starts from UTC, as in InitFileHeader, so the caller's local time is turned
    // into UTC first.
    const auto calendar = qz_kit::LocalClockFields(tz::LocalToUtcTimeUnfloored(localTime));
    if (!calendar) return 0;
    // The parameter goes out as one byte, so only its low 8 bits count. The result says that an
    // answer came, not how many bytes of the destination it filled.
    return RequestRecordsFrom(link, calendar->data(), static_cast<uint8_t>(parameter),
                              static_cast<uint8_t>(ImageChannels()), destination, capacity)
               ? 1
               : 0;
}

}  // namespace qz_kit48
