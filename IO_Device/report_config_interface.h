#pragma once
// The instrument-module interface in the form Recparse loads: the modules that
// answer "Recparse" from GetAnalyzer read report files (shift and daily
// accumulation reports). Recparse asks an object for four operations, in the
// slots given below; the slots between are reserved. Same rules as the other
// forms (config_interface.h): slot order is the contract, objects come from
// the module's GetConfig and go back through its ReleaseConfig.
//
// The records exchanged are byte formats, little-endian, laid out at the
// offsets asserted below.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

// Where the records of a report file lie (GetRecordLayout), 28 bytes.
struct _tagQZReportLayout {
    uint32_t FirstTime;  // first record, UTC seconds
    uint32_t LastTime;   // last record, UTC seconds
    uint8_t Reserved8[12];
    uint32_t RecordSize;      // bytes per record
    uint32_t RecordInterval;  // seconds between records
};

// The report header of a file (GetReportHeader), 32 bytes.
struct _tagQZReportHeader {
    uint8_t Reserved0[10];
    char Alias[16];  // the device alias, GBK
    uint8_t ChannelCount;
    uint8_t ReportType;      // 0 hourly, 1 eight-hour shifts, 2 twelve-hour shifts, else daily and monthly
    uint8_t SettlementHour;  // 0 to 23
    uint8_t ReportParam;
    uint8_t Reserved30[2];
};

static_assert(std::endian::native == std::endian::little);
static_assert(std::is_trivially_copyable_v<_tagQZReportLayout> && std::is_trivially_copyable_v<_tagQZReportHeader>);
static_assert(offsetof(_tagQZReportLayout, LastTime) == 4);
static_assert(offsetof(_tagQZReportLayout, RecordSize) == 20);
static_assert(offsetof(_tagQZReportLayout, RecordInterval) == 24);
static_assert(sizeof(_tagQZReportLayout) == 28);
static_assert(offsetof(_tagQZReportHeader, Alias) == 10);
static_assert(offsetof(_tagQZReportHeader, ChannelCount) == 26);
static_assert(offsetof(_tagQZReportHeader, ReportType) == 27);
static_assert(offsetof(_tagQZReportHeader, SettlementHour) == 28);
static_assert(offsetof(_tagQZReportHeader, ReportParam) == 29);
static_assert(sizeof(_tagQZReportHeader) == 32);

class IQZReportConfig {
public:
    IQZReportConfig() = default;
    IQZReportConfig(const IQZReportConfig&) = delete;
    IQZReportConfig& operator=(const IQZReportConfig&) = delete;

    // 0
    virtual ~IQZReportConfig() = default;
    // 1: takes the whole report file, `size` bytes, which stay valid during the
    // call only; answers the byte offset of the file's first record.
    virtual uint32_t SetReportFile(uint32_t size, const uint8_t* file) = 0;
    // 2, 3: fill the record layout and the report header of the file last
    // given; null pointers are skipped.
    virtual void GetRecordLayout(_tagQZReportLayout* out) = 0;
    virtual void GetReportHeader(_tagQZReportHeader* out) = 0;
    // 4 .. 7
    virtual int Reserved4() { return 0; }
    virtual int Reserved5() { return 0; }
    virtual int Reserved6() { return 0; }
    virtual int Reserved7() { return 0; }
    // 8: the extension of the module's data files.
    virtual std::string GetDataFileExt() = 0;
};
