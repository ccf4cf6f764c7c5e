#pragma once
// The instrument-module interface in its 48-operation form (modules answering
// "Tallyparse"). Same rules as the 38-operation form (config_interface.h): slot
// order is the contract, operations with a body are the base behaviour,
// objects come from the module's GetConfig and go back through its
// ReleaseConfig.
//
// The records exchanged with the host are byte formats, little-endian, laid out
// at the offsets asserted below.
//
// Operations that hand out a fixed-width text take the capacity of the
// caller's buffer in bytes right after it. They write min(width, capacity)
// bytes, the text zero-padded, never past the capacity, and answer the text's
// length as written (its bytes before the first 0, so a host may end the text
// there); a null buffer or a capacity <= 0 gets nothing and 0. A text cut
// short of its width is cut at a whole GBK character and still ends in a 0; at
// full width a text that fills its field has no terminator.
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

class CModbusR;

// The 32-byte file header a host keeps (FileHeaderToHost, HostHeaderToFile,
// InitFileHeader).
struct _tagQZHostHeader48 {
    int32_t StartTime;      // UTC seconds
    int32_t EndTime;        // UTC seconds
    uint8_t ValueSize;      // bytes per raw value
    uint8_t Reserved22;     // the value of operation 22
    uint8_t Reserved10[2];  // never written by a module
    int32_t RecordCount;
    int32_t WordE;
    int32_t WordF;
    int32_t WordG;
    int32_t RecordInterval;
};

// Device information (GetDeviceInfo, SetDeviceInfo), 44 bytes.
struct _tagQZDeviceInfo {
    uint8_t DeviceBytes[8];
    uint16_t DeviceWord;
    char Name[16];  // not written back by SetDeviceInfo
    uint8_t Reserved26[2];
    int32_t Address;
    int32_t RecordInterval;
    int32_t ChannelCount;
    int32_t EnergyItemCount;  // not written back by SetDeviceInfo
};

// Device settings (GetDeviceSettings, SetDeviceSettings), 72 bytes.
struct _tagQZDeviceSettings {
    uint8_t SettingsByte0;  // section B 38
    uint8_t Reserved1[3];
    float Float4;     // section C 2
    float Float8;     // section C 6
    uint8_t Byte12;   // section C 0
    uint8_t Byte13;   // section C 1
    uint16_t Word14;  // section C 10
    uint16_t Word16;  // section C 12
    uint8_t Reserved18[2];
    int32_t Long20;          // section C 14
    int32_t Long24;          // section C 18
    uint8_t Byte28;          // section C 22
    uint8_t Byte29;          // section C 23
    uint8_t SettingsByte30;  // section B 37
    uint8_t Reserved31[37];
    uint8_t FactorFlag;  // section C 24
    uint8_t Reserved69[3];
};

// One channel's configuration (GetChannelConfig, SetChannelConfig), 112 bytes.
struct _tagQZChannelConfig {
    int32_t ChannelWord;
    uint8_t Reserved4[4];
    double RangeLo;
    double RangeHi;
    double Range2Lo;
    double Range2Hi;
    double Range3Lo;
    double Range3Hi;
    char Name[32];
    char Unit[16];
    uint8_t Decimals;  // of the range low
    uint8_t FlagA;
    uint8_t ChannelByte;
    uint8_t FlagB;
    uint8_t Reserved108[4];
};

// The 40 argument bytes of SetEnergyItemValue that no module reads.
struct _tagQZUnusedArgs40 {
    uint8_t Bytes[40];
};

static_assert(std::endian::native == std::endian::little);
static_assert(std::is_trivially_copyable_v<_tagQZHostHeader48> && std::is_trivially_copyable_v<_tagQZDeviceInfo> &&
              std::is_trivially_copyable_v<_tagQZDeviceSettings> && std::is_trivially_copyable_v<_tagQZChannelConfig>);
static_assert(offsetof(_tagQZHostHeader48, EndTime) == 4);
static_assert(offsetof(_tagQZHostHeader48, ValueSize) == 8);
static_assert(offsetof(_tagQZHostHeader48, Reserved22) == 9);
static_assert(offsetof(_tagQZHostHeader48, RecordCount) == 12);
static_assert(offsetof(_tagQZHostHeader48, WordE) == 16);
static_assert(offsetof(_tagQZHostHeader48, WordF) == 20);
static_assert(offsetof(_tagQZHostHeader48, WordG) == 24);
static_assert(offsetof(_tagQZHostHeader48, RecordInterval) == 28);
static_assert(sizeof(_tagQZHostHeader48) == 32);
static_assert(offsetof(_tagQZDeviceInfo, DeviceWord) == 8);
static_assert(offsetof(_tagQZDeviceInfo, Name) == 10);
static_assert(offsetof(_tagQZDeviceInfo, Address) == 28);
static_assert(offsetof(_tagQZDeviceInfo, RecordInterval) == 32);
static_assert(offsetof(_tagQZDeviceInfo, ChannelCount) == 36);
static_assert(offsetof(_tagQZDeviceInfo, EnergyItemCount) == 40);
static_assert(sizeof(_tagQZDeviceInfo) == 44);
static_assert(offsetof(_tagQZDeviceSettings, Float4) == 4);
static_assert(offsetof(_tagQZDeviceSettings, Float8) == 8);
static_assert(offsetof(_tagQZDeviceSettings, Byte12) == 12);
static_assert(offsetof(_tagQZDeviceSettings, Word14) == 14);
static_assert(offsetof(_tagQZDeviceSettings, Word16) == 16);
static_assert(offsetof(_tagQZDeviceSettings, Long20) == 20);
static_assert(offsetof(_tagQZDeviceSettings, Long24) == 24);
static_assert(offsetof(_tagQZDeviceSettings, Byte28) == 28);
static_assert(offsetof(_tagQZDeviceSettings, SettingsByte30) == 30);
static_assert(offsetof(_tagQZDeviceSettings, FactorFlag) == 68);
static_assert(sizeof(_tagQZDeviceSettings) == 72);
static_assert(offsetof(_tagQZChannelConfig, RangeLo) == 8);
static_assert(offsetof(_tagQZChannelConfig, Range2Lo) == 24);
static_assert(offsetof(_tagQZChannelConfig, Range3Lo) == 40);
static_assert(offsetof(_tagQZChannelConfig, Name) == 56);
static_assert(offsetof(_tagQZChannelConfig, Unit) == 88);
static_assert(offsetof(_tagQZChannelConfig, Decimals) == 104);
static_assert(offsetof(_tagQZChannelConfig, FlagB) == 107);
static_assert(sizeof(_tagQZChannelConfig) == 112);
static_assert(sizeof(_tagQZUnusedArgs40) == 40);

class IQZConfig48 {
public:
    IQZConfig48() = default;
    IQZConfig48(const IQZConfig48&) = delete;
    IQZConfig48& operator=(const IQZConfig48&) = delete;

    // 0
    virtual ~IQZConfig48() = default;
    // 1: takes the image from `data`; the bytes used, or 0.
    virtual int SetConfigImage(int length, const uint8_t* data) = 0;
    // 2: copies the image to `destination` unless it is null, at most
    // `capacity` bytes; the image size all the same, so a null destination
    // asks for the size to allocate.
    virtual int GetConfigImage(uint8_t* destination, int capacity) = 0;
    // 3, 4, 5: the host header; its size, 32. Null pointers: nothing done, 32 all
    // the same. HostHeaderToFile answers 0 and writes nothing when a time has no
    // calendar form the instrument can hold.
    virtual int FileHeaderToHost(_tagQZHostHeader48* host) = 0;
    virtual int HostHeaderToFile(const _tagQZHostHeader48* host) = 0;
    virtual int InitFileHeader(_tagQZHostHeader48* host) = 0;
    // 6, 7, 8
    virtual void GetDeviceInfo(_tagQZDeviceInfo* out) = 0;
    virtual void GetDeviceSettings(_tagQZDeviceSettings* out) = 0;
    virtual void GetChannelConfig(int channel, _tagQZChannelConfig* out) = 0;
    // 9: kind byte and text of a channel, 33 bytes: the kind, then the text in
    // 32; the text's length.
    virtual int GetChannelKind(int channel, char* out, int capacity) = 0;
    // 10, 11, 12
    virtual void SetDeviceInfo(_tagQZDeviceInfo info) = 0;
    virtual void SetDeviceSettings(_tagQZDeviceSettings settings) = 0;
    virtual void SetChannelConfig(int channel, _tagQZChannelConfig config) = 0;
    // 13: a value the model's stored form cannot hold is kept at the end of
    // that form, and then reads as no value.
    virtual void SetEnergyItemValue(int item, _tagQZUnusedArgs40 unused, double value) = 0;
    // 14 .. 21
    virtual int GetMaxRecordCount() = 0;
    virtual int GetRecordSize() = 0;
    virtual int GetRecordInterval() = 0;
    virtual const char* GetAliasText() = 0;
    virtual int GetHeaderParamC() = 0;
    virtual int GetChannelCount() = 0;
    virtual int GetEnergyItemCount() = 0;
    // 21: 1 and the value, or 0 for an item that does not exist or whose
    // reading did not fit the model's stored form (out is then untouched).
    virtual int GetEnergyItemValue(int item, double* out) = 0;
    // 22
    virtual int Reserved22() { return 0; }
    // 23: the name, a 32-byte text; its length.
    virtual int GetChannelName(int channel, char* out, int capacity) = 0;
    // 24: decimals of the range low.
    virtual int GetChannelParam(int channel) = 0;
    // 25: the unit, a 32-byte text; its length.
    virtual int GetChannelUnit(int channel, char* out, int capacity) = 0;
    // 26, 27
    virtual int GetChannelFlagA(int channel) = 0;
    virtual int GetChannelFlagB(int channel) = 0;
    // 28, 29: null pointers are skipped.
    virtual void GetRange(int channel, double* low, double* high) = 0;
    virtual void GetRangeScaled(int channel, double* low2, double* high2, double* low3, double* high3) = 0;
    // 30: "P", "Q", "S" or a model's text, a 32-byte text; its length.
    virtual int GetEnergyItemText(int item, char* out, int capacity) = 0;
    // 31
    virtual int Reserved31(int channel) = 0;
    // 32: the value of a channel from its raw bytes.
    virtual int ConvertValue(int channel, const uint8_t* raw, double* value, double* fraction) = 0;
    // 33: extension of the model's data files.
    virtual std::string GetDataFileExt() = 0;
    // 34: 0 done, 1 failure, 2 cancelled. Progress and cancel are atomic
    // because the host's UI thread uses them while a worker runs the read;
    // either may be null.
    virtual int ReadConfigFromDevice(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel,
                                     int useLinkInterval) = 0;
    // 35, 36: 1 done, 0 failed.
    virtual int ReadLiveValues(CModbusR* link, unsigned kind) = 0;
    virtual int ReadEnergyItems(CModbusR* link) = 0;
    // 37: copies the live buffer (2 bytes per channel), at most `capacity`
    // bytes; the bytes copied when they are a reading, 0 when the latest poll
    // failed or none was made (the copy then shows the substitutes of the
    // failed poll, not values).
    virtual int GetLiveValues(uint8_t* destination, int capacity) = 0;
    // 38: 1 set, 0 failed.
    virtual int SetDeviceClock(CModbusR* link) = 0;
    // 39 .. 47
    virtual int ReadDeviceTime(CModbusR*) { return 0; }
    virtual int GetFileTimes(int, int, int32_t*) { return 0; }
    virtual int Reserved41() { return 0; }
    virtual int Reserved42(int, int, int, int, int) { return 0; }
    // Records from a device-local time; at most `capacity` bytes go to
    // `destination`.
    virtual int QueryByTime(CModbusR*, int, int, int64_t, int, uint8_t*, int /*capacity*/) { return 0; }
    virtual int ReadEnergyItemsEx(CModbusR*, int, int, int) { return 0; }
    virtual int Reserved45(int, int, int, int) { return 0; }
    virtual int Reserved46() { return 0; }
    virtual int Reserved47() { return 0; }
};
