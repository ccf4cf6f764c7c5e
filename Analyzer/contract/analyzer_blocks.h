#pragma once
// The two public data blocks of every analyzer object: the device configuration
// block and the report header. The main program's views read and edit them in
// place and analyzers fill them from files and instruments, so they are a data
// format: every field at the byte offset asserted below, little-endian, texts as
// 8-bit GBK bytes NUL-terminated inside their fields unless they fill them.
// Reserved bytes stay zero unless the analyzer that fills the block uses them.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "view_def/view_def.h"

// Room for channels in the block; counts above it (a count byte goes to 255)
// are clamped wherever they are used.
inline constexpr int kMaxChannels = 200;
inline constexpr int kMaxFileTags = 10;

// Channel display states (_tagChnlInfo::State).
inline constexpr uint8_t kChannelHidden = 0;
inline constexpr uint8_t kChannelShown = 1;
inline constexpr uint8_t kChannelNeverListed = 2;
inline constexpr uint8_t kListOnlyChannelShown = 3;
inline constexpr uint8_t kListOnlyChannelHidden = 4;

// One channel, 112 bytes.
struct _tagChnlInfo {
    uint32_t Clr;  // curve colour, COLORREF 0x00BBGGRR
    uint8_t Reserved4[4];
    double RangeLo;  // engineering units; a decimal exponent on an exponent channel
    double RangeHi;
    double AlarmL;
    double AlarmH;
    double AlarmLL;
    double AlarmHH;
    char Name[32];
    char Unit[16];     // a channel labelled with its unit shows "name(unit)"
    uint8_t Dot;       // decimals of the value
    uint8_t State;     // display state, see above
    uint8_t PenWidth;  // curve pen width in pixels (printing multiplies it by 5)
    uint8_t Exponent;  // nonzero: value and range are decimal logarithms
    uint8_t Reserved108[4];
};

// The accumulation of one channel, 48 bytes; the value itself is read through
// the analyzer (GetRecordValue mode 1).
struct _tagAccumInfo {
    char Name[32];    // name of the accumulated quantity
    uint8_t Enabled;  // nonzero: the channel accumulates
    uint8_t Reserved33[15];
};

// One file tag, 68 bytes; only Used == 1 counts.
struct _tagFileTag {
    int32_t Used;
    char Name[16];
    char Text[48];
};

// The file tags, 696 bytes.
struct _tagFileTagBlock {
    int32_t Shown;  // 0: no tag is shown anywhere
    uint8_t Reserved4[4];
    uint32_t Count;  // entries in use; at most kMaxFileTags are read
    uint8_t Reserved12[4];
    _tagFileTag Tags[kMaxFileTags];
};

// The device configuration block, 42112 bytes.
struct _tagDevConfig {
    // Header, 144 bytes.
    uint8_t Reserved0[14];
    char Alias[32];  // device alias (tag name)
    uint8_t Reserved46[2];
    uint32_t LastTime;        // last record, UTC seconds
    uint32_t FirstTime;       // first record, UTC seconds
    uint32_t RecordInterval;  // seconds; step of searches and of the record index
    uint8_t Reserved60;
    uint8_t ChannelCount;     // valid channel records (clamp with ChannelCount())
    uint8_t CumulativeCount;  // cumulative channels from channel 0 (clamp with CumulativeCount())
    uint8_t Reserved63[19];
    uint16_t GridRecords;  // curve time-grid spacing in records
    uint8_t Reserved84[4];
    uint32_t ClrGrid;  // curve grid colour
    uint32_t ClrBK;    // curve plot background colour
    uint8_t ShowGrid;  // nonzero draws the curve grid
    uint8_t Reserved97[2];
    uint8_t BarRows;     // live bar page rows
    uint8_t BarColumns;  // live bar page columns
    uint8_t Reserved101[43];

    _tagChnlInfo Chnl[kMaxChannels];
    _tagAccumInfo Accum[kMaxChannels];
    _tagFileTagBlock FileTags;

    // Curve display settings: the display-settings record, then bytes reserved
    // to the analyzer that fills the block.
    _tagViewDef CurveView;
    uint8_t ReservedCurve[8448 - sizeof(_tagViewDef)];

    uint8_t CircleSettings[824];  // circle-chart settings, replaced as one copy
};

// The report header, 64 bytes.
struct _tagReportHeader {
    uint8_t Reserved0[14];
    char Alias[32];          // device alias (the report tables read 32 bytes)
    uint8_t ChannelCount;    // report channels: columns of the report tables
    uint8_t ReportType;      // 0 hourly, 1 eight-hour shifts, 2 twelve-hour shifts, else daily and monthly
    uint8_t SettlementHour;  // 0 .. 23: the report day and shifts start here
    uint8_t ReportParam;     // kept by the report view
    uint8_t Reserved50[6];
    uint32_t LastTime;   // last record of the file
    uint32_t FirstTime;  // first record of the file
};

// Channels of the block that may be read, whatever the count byte says.
inline int ChannelCount(const _tagDevConfig& config) { return std::min<int>(config.ChannelCount, kMaxChannels); }
inline int CumulativeCount(const _tagDevConfig& config) { return std::min<int>(config.CumulativeCount, kMaxChannels); }
inline int FileTagCount(const _tagDevConfig& config) {
    return static_cast<int>(std::min<uint32_t>(config.FileTags.Count, kMaxFileTags));
}

static_assert(std::endian::native == std::endian::little, "the blocks are stored as they lie in memory");
static_assert(std::is_standard_layout_v<_tagDevConfig> && std::is_trivially_copyable_v<_tagDevConfig>);
static_assert(std::is_standard_layout_v<_tagReportHeader> && std::is_trivially_copyable_v<_tagReportHeader>);

static_assert(offsetof(_tagChnlInfo, Clr) == 0);
static_assert(offsetof(_tagChnlInfo, RangeLo) == 8);
static_assert(offsetof(_tagChnlInfo, RangeHi) == 16);
static_assert(offsetof(_tagChnlInfo, AlarmL) == 24);
static_assert(offsetof(_tagChnlInfo, AlarmH) == 32);
static_assert(offsetof(_tagChnlInfo, AlarmLL) == 40);
static_assert(offsetof(_tagChnlInfo, AlarmHH) == 48);
static_assert(offsetof(_tagChnlInfo, Name) == 56);
static_assert(offsetof(_tagChnlInfo, Unit) == 88);
static_assert(offsetof(_tagChnlInfo, Dot) == 104);
static_assert(offsetof(_tagChnlInfo, State) == 105);
static_assert(offsetof(_tagChnlInfo, PenWidth) == 106);
static_assert(offsetof(_tagChnlInfo, Exponent) == 107);
static_assert(sizeof(_tagChnlInfo) == 112);

static_assert(offsetof(_tagAccumInfo, Enabled) == 32);
static_assert(sizeof(_tagAccumInfo) == 48);

static_assert(offsetof(_tagFileTag, Name) == 4);
static_assert(offsetof(_tagFileTag, Text) == 20);
static_assert(sizeof(_tagFileTag) == 68);
static_assert(offsetof(_tagFileTagBlock, Count) == 8);
static_assert(offsetof(_tagFileTagBlock, Tags) == 16);
static_assert(sizeof(_tagFileTagBlock) == 696);

static_assert(offsetof(_tagDevConfig, Alias) == 14);
static_assert(offsetof(_tagDevConfig, LastTime) == 48);
static_assert(offsetof(_tagDevConfig, FirstTime) == 52);
static_assert(offsetof(_tagDevConfig, RecordInterval) == 56);
static_assert(offsetof(_tagDevConfig, ChannelCount) == 61);
static_assert(offsetof(_tagDevConfig, CumulativeCount) == 62);
static_assert(offsetof(_tagDevConfig, GridRecords) == 82);
static_assert(offsetof(_tagDevConfig, ClrGrid) == 88);
static_assert(offsetof(_tagDevConfig, ClrBK) == 92);
static_assert(offsetof(_tagDevConfig, ShowGrid) == 96);
static_assert(offsetof(_tagDevConfig, BarRows) == 99);
static_assert(offsetof(_tagDevConfig, BarColumns) == 100);
static_assert(offsetof(_tagDevConfig, Chnl) == 144);
static_assert(offsetof(_tagDevConfig, Accum) == 22544);
static_assert(offsetof(_tagDevConfig, FileTags) == 32144);
static_assert(offsetof(_tagDevConfig, CurveView) == 32840);
static_assert(offsetof(_tagDevConfig, CircleSettings) == 41288);
static_assert(sizeof(_tagDevConfig) == 42112);
static_assert(alignof(_tagDevConfig) == 8);

static_assert(offsetof(_tagReportHeader, Alias) == 14);
static_assert(offsetof(_tagReportHeader, ChannelCount) == 46);
static_assert(offsetof(_tagReportHeader, ReportType) == 47);
static_assert(offsetof(_tagReportHeader, SettlementHour) == 48);
static_assert(offsetof(_tagReportHeader, ReportParam) == 49);
static_assert(offsetof(_tagReportHeader, LastTime) == 56);
static_assert(offsetof(_tagReportHeader, FirstTime) == 60);
static_assert(sizeof(_tagReportHeader) == 64);
