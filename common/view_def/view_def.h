#pragma once
// The display settings of the curve, bar and circle charts. The analyzers copy
// this record byte for byte into the curve settings of a history file's device
// configuration block, so its layout is file content: 1328 bytes, little-endian,
// every member at the offset asserted below, whatever the compiler would choose.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// One horizontal reference line of the curve chart (32 bytes).
struct _tagViewAuxLine {
    int32_t Enable;
    int32_t Clr;    // COLORREF 0x00BBGGRR
    int32_t Width;  // pen width, at least 1
    int32_t Type;   // pen style 0 .. 4
    int32_t Dot;    // decimals of the value
    int32_t Gap;    // keeps Val on an 8-byte boundary; always written as zero
    double Val;
};

// One extra Y scale (32 bytes).
struct _tagViewAuxScale {
    int32_t Enable;
    int32_t Type;  // the channel shown on the scale
    int32_t Pos;   // 0 left, 1 right
    int32_t Dot;   // decimals of low and high
    double Lo;
    double Hi;
};

// Tick mode and count of one auxiliary scale (8 bytes).
struct _tagViewAuxGrid {
    int32_t Type;  // 0 automatic ticks, 1 manual with Num divisions
    int32_t Num;
};

inline constexpr int kViewAuxLineCount = 8;
inline constexpr int kViewAuxScaleCount = 4;
inline constexpr int kViewChannelColourCount = 8;
inline constexpr int kViewCircleChannelCount = 200;

struct _tagViewDef {
    int32_t MainScaleType;  // 0 percentage, 1 value, 2 vacuum (logarithmic)
    int32_t MainScaleDot;
    double MainScaleLo;
    double MainScaleHi;
    _tagViewAuxLine AuxLine[kViewAuxLineCount];
    _tagViewAuxScale AuxScale[kViewAuxScaleCount];
    int32_t MainGridType;
    int32_t MainGridNum;
    _tagViewAuxGrid AuxGride[kViewAuxScaleCount];
    int32_t XGridsTime;  // spacing of the time grid in record intervals
    int32_t DisplayGrid;
    int32_t ClrGrid;
    int32_t ClrBK;
    int32_t clrChnl[kViewChannelColourCount];  // channel i is drawn in clrChnl[i % 8]
    int32_t DisplayBarNumH;                    // bar rows 1 .. 6
    int32_t DisplayBarNumV;                    // bar columns 1 .. 12
    int32_t CircleGraphCircleType;             // 0 one channel, 1 several channels
    int32_t CircleGraphScaleType;              // 0 percentage, 1 value
    double CircleGraphLo;
    double CircleGraphHi;
    int32_t CircleGraphChnl[kViewCircleChannelCount];  // non-zero: drawn on the circle graph
};

static_assert(std::endian::native == std::endian::little, "the record is stored little-endian as it lies in memory");
static_assert(sizeof(double) == 8 && sizeof(int32_t) == 4);
static_assert(std::is_standard_layout_v<_tagViewDef> && std::is_trivially_copyable_v<_tagViewDef>);
static_assert(sizeof(_tagViewAuxLine) == 32 && offsetof(_tagViewAuxLine, Gap) == 20 &&
              offsetof(_tagViewAuxLine, Val) == 24);
static_assert(sizeof(_tagViewAuxScale) == 32 && offsetof(_tagViewAuxScale, Lo) == 16 &&
              offsetof(_tagViewAuxScale, Hi) == 24);
static_assert(sizeof(_tagViewAuxGrid) == 8);
static_assert(offsetof(_tagViewDef, MainScaleType) == 0);
static_assert(offsetof(_tagViewDef, MainScaleDot) == 4);
static_assert(offsetof(_tagViewDef, MainScaleLo) == 8);
static_assert(offsetof(_tagViewDef, MainScaleHi) == 16);
static_assert(offsetof(_tagViewDef, AuxLine) == 24);
static_assert(offsetof(_tagViewDef, AuxScale) == 280);
static_assert(offsetof(_tagViewDef, MainGridType) == 408);
static_assert(offsetof(_tagViewDef, MainGridNum) == 412);
static_assert(offsetof(_tagViewDef, AuxGride) == 416);
static_assert(offsetof(_tagViewDef, XGridsTime) == 448);
static_assert(offsetof(_tagViewDef, DisplayGrid) == 452);
static_assert(offsetof(_tagViewDef, ClrGrid) == 456);
static_assert(offsetof(_tagViewDef, ClrBK) == 460);
static_assert(offsetof(_tagViewDef, clrChnl) == 464);
static_assert(offsetof(_tagViewDef, DisplayBarNumH) == 496);
static_assert(offsetof(_tagViewDef, DisplayBarNumV) == 500);
static_assert(offsetof(_tagViewDef, CircleGraphCircleType) == 504);
static_assert(offsetof(_tagViewDef, CircleGraphScaleType) == 508);
static_assert(offsetof(_tagViewDef, CircleGraphLo) == 512);
static_assert(offsetof(_tagViewDef, CircleGraphHi) == 520);
static_assert(offsetof(_tagViewDef, CircleGraphChnl) == 528);
static_assert(sizeof(_tagViewDef) == 1328);

// The colours of auxiliary lines 1 .. 8 and of channels 1 .. 8 (COLORREF).
inline constexpr int32_t kViewDefaultColours[kViewChannelColourCount] = {0xFF,     0xFF00,   0xFF0000, 0xFFFF,
                                                                         0xFFFF00, 0xFF00FF, 0x400080, 0x80FF};

// The display settings of a program that has none saved.
_tagViewDef DefaultViewDef();
