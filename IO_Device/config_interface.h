#pragma once
// The instrument-module interface in its 38-operation form (modules answering
// "Plotparse"). A module object knows one instrument model: its configuration
// image, its channels, the conversion of data-file headers and raw record
// values, and the instrument's live values and clock over a link.
//
// The virtual operations are declared in slot order; hosts and modules are built
// from this one header, so the order is the contract. Operations with a body
// are the base behaviour a model may keep; the others every model defines.
// Objects are made by the module's GetConfig and released by its ReleaseConfig
// (ModuleExports.h); a host never deletes one itself.
//
// Operations that hand out a fixed-width text take the capacity of the
// caller's buffer in bytes right after it. They write min(width, capacity)
// bytes, the text zero-padded, never past the capacity, and answer the bytes
// written; a null buffer or a capacity <= 0 gets nothing and 0. A text cut
// short of its width is cut at a whole GBK character and still ends in a 0.
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

class CModbusR;

// The 60-byte header record a host keeps for a data file, converted to and from
// the instrument's own file header. Byte format, little-endian.
struct _tagQZHostHeader {
    int32_t TimeA;          // UTC seconds since 1970 (file header offset 16, device-local there)
    int32_t TimeB;          // UTC seconds since 1970 (file header offset 12)
    uint16_t RecordSize;    // bytes per record (file header offset 20)
    uint8_t Reserved10[2];  // never written by a module
    int32_t WordC;          // file header offset 4
    int32_t WordD;          // file header offset 8
    int32_t AliasLength;    // 32 where the model's file header carries an alias, else 0
    int32_t RecordInterval;
    char Alias[32];  // file header offsets 28 .. 59 where the model has them
};

static_assert(std::endian::native == std::endian::little);
static_assert(std::is_standard_layout_v<_tagQZHostHeader> && std::is_trivially_copyable_v<_tagQZHostHeader>);
static_assert(offsetof(_tagQZHostHeader, TimeA) == 0);
static_assert(offsetof(_tagQZHostHeader, TimeB) == 4);
static_assert(offsetof(_tagQZHostHeader, RecordSize) == 8);
static_assert(offsetof(_tagQZHostHeader, WordC) == 12);
static_assert(offsetof(_tagQZHostHeader, WordD) == 16);
static_assert(offsetof(_tagQZHostHeader, AliasLength) == 20);
static_assert(offsetof(_tagQZHostHeader, RecordInterval) == 24);
static_assert(offsetof(_tagQZHostHeader, Alias) == 28);
static_assert(sizeof(_tagQZHostHeader) == 60);

class IQZConfig {
public:
    IQZConfig() = default;
    IQZConfig(const IQZConfig&) = delete;
    IQZConfig& operator=(const IQZConfig&) = delete;

    // 0
    virtual ~IQZConfig() = default;
    // 1: copies min(length, image size) bytes into the image; the result is not used.
    virtual int SetConfigImage(int length, const uint8_t* data) = 0;
    // 2: stores the address of the image through `image`; the image size in bytes.
    virtual int GetConfigImage(uint8_t** image) = 0;
    // 3: fills the host header from the model's file header; the file header size.
    // Null pointers: nothing is done, the size is still returned.
    virtual int FileHeaderToHost(_tagQZHostHeader* host, const uint8_t* fileHeader) = 0;
    // 4: writes the model's file header from the host header; the file header size.
    virtual int HostHeaderToFile(const _tagQZHostHeader* host, uint8_t* fileHeader) = 0;
    // 5: a host header for a new file; the file header size.
    virtual int InitFileHeader(_tagQZHostHeader* host) = 0;
    // 6: the record interval.
    virtual int GetHeaderParamA() = 0;
    // 7: the alias key (6 bytes, or a 16-byte text where the model says);
    // bytes written.
    virtual int GetAliasKey(char* out, int capacity) = 0;
    // 8: a model parameter (ZM44744: the device address).
    virtual int GetHeaderParamB() = 0;
    // 9
    virtual int GetChannelCount() = 0;
    // 10: channels stored per record.
    virtual int GetStoredChannelCount() = 0;
    // 11: bytes per raw value.
    virtual int GetValueSize() { return 2; }
    // 12: the channel's name, a 16-byte text; bytes written, 0 when no name
    // table serves.
    virtual int GetChannelName(int channel, char* out, int capacity) = 0;
    // 13
    virtual int GetDecimals(int channel) = 0;
    // 14: the channel's unit text (the model's unit width); bytes written.
    virtual int GetChannelInfo(int channel, void* out, int capacity) = 0;
    // 15
    virtual int GetChannelFlag(int channel) = 0;
    // 16
    virtual int Reserved16(int) { return 0; }
    // 17: null pointers are skipped.
    virtual void GetRange(int channel, double* low, double* high) = 0;
    // 18: the channel's range in both pairs.
    virtual void GetRangeEx(int channel, double* low1, double* high1, double* low2, double* high2) {
        GetRange(channel, low1, high1);
        GetRange(channel, low2, high2);
    }
    // 19: as GetChannelName.
    virtual int GetChannelLabel(int channel, char* out, int capacity) = 0;
    // 20: 1 when the channel has an accumulated total.
    virtual int HasTotal(int channel) = 0;
    // 21: input-signal type code.
    virtual int GetSignalType(int) { return 0; }
    // 22: the record time (UTC seconds) that ConvertValue checks records against.
    virtual int SetRecordTime(int64_t) { return 1; }
    // 23: device-local seconds of a UTC time; 1 done, 0 not supported.
    virtual int UtcToDeviceTime(int64_t, int*) { return 0; }
    // 24: the value of a channel from a raw record; 1 a value, 2/3/4 a marker.
    virtual int ConvertValue(int channel, const uint8_t* record, double* value, double* fraction) = 0;
    // 25: extension of the model's data files.
    virtual std::string GetDataFileExt() = 0;
    // 26: 0 done, else failure or the cancel code. The host reads progress and
    // sets cancel from its UI thread while a worker runs the read, hence
    // atomics; either may be null.
    virtual int ReadConfigFromDevice(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel) = 0;
    // 27: 1 polled; 0 failed, the live buffer then holds the substitute of `kind`.
    virtual int ReadLiveValues(CModbusR* link, unsigned kind) = 0;
    // 28: one double per channel; 1 done, 0 not supported.
    virtual int GetTotals(int, double* out) = 0;
    // 29: copies the live buffer; 1.
    virtual int GetLiveValues(void* destination) = 0;
    // 30
    virtual int GetFirstDecimals() = 0;
    // 31: 1 set, 0 failed.
    virtual int SetDeviceClock(CModbusR* link) = 0;
    // 32
    virtual std::string GetConfigFileExt() { return "TPX"; }
    // 33 .. 37
    virtual int Reserved33(int) { return 0; }
    virtual int Reserved34(int, int, int) { return 0; }
    virtual int Reserved35(int, int, int, int, int) { return 0; }
    virtual int Reserved36(int, int, int, int, int, int, int) { return 0; }
    virtual int Reserved37(int, int, int, int) { return 0; }
};
