#pragma once
// Where a model's shared pages find their fields, and the forms in which its
// pages differ from another model's: the place of each block or run of records
// in the image, the records' sizes and counts, and the fields whose place
// changes between families. The offsets every family shares inside a block or
// record are the pages' own (input_record.h and the page sources name them).
// A model without shared pages has no layout.
#include <cstddef>

#include "field.h"
#include "input_record.h"
#include "tseries_image.h"

namespace tseries {

struct SignalTables;

// A field a model does not have.
inline constexpr std::size_t kAbsent = cfg::kNoField;

// One block of the image.
struct Block {
    std::size_t at = 0;  // its offset in the image
    std::size_t bytes = 0;
};

// Equal records one after the other.
struct Records {
    std::size_t at = 0;     // the first record's offset in the image
    std::size_t bytes = 0;  // one record
    int count = 0;

    std::size_t Of(int n) const { return at + bytes * static_cast<std::size_t>(n); }
};

// How many relays the relay lists offer: a fixed number, or the count the
// instrument reports in a byte of a read-only block.
struct RelayCount {
    int fixed = 0;
    std::size_t at = kAbsent;  // the image byte that holds the count
};
inline int RelaysOf(const RelayCount& relays, const Image& image) {
    return relays.at == kAbsent ? relays.fixed : image.U8(relays.at);
}

// Alias (16 bytes), cold-junction adjustment in tenths (s16 at 16), language
// (18), cold-junction mode (19) and, in a block with the channel mode, the
// input channel the cold junction is measured by (20).
struct SystemLayout {
    static constexpr std::size_t kAliasBytes = 16, kAdjustAt = 16, kLanguageAt = 18, kModeAt = 19, kChannelAt = 20;

    Block block;
    // The third compensation mode, from the input channel at kChannelAt.
    bool channelMode = false;
};

// The system block's layout; in a constant expression a channel mode the
// block cannot hold does not compile.
constexpr SystemLayout SystemOf(Block block, bool channelMode) {
    if (channelMode && block.bytes <= SystemLayout::kChannelAt) throw "the system block holds no compensation channel";
    return {.block = block, .channelMode = channelMode};
}

// Interval in seconds (u16 at 0), record type (2), backup (3), overwrite (4),
// trigger event, channel, alarm point and relay (8 .. 11), the daily window
// from and to (hour, minute, second at 14 and 17).
struct RecordLayout {
    Block block;
    std::size_t backupHourAt = kAbsent;  // with the minute after it; absent: no backup time
    std::size_t backupDirAt = kAbsent;   // the backup directory pattern
    int timerEvent = 4;                  // the trigger event of the daily window
};

// What the brightness byte holds: the percentage 10 .. 100 or 0 .. 100 in
// steps of ten, or a level 0 .. 10.
enum class Brightness { kPercentFrom10, kPercentFrom0, kLevel };

// Brightness (0), direction (1), background (2) and first view (3), then the
// display groups: in-use flag (0), scale mode (1) and a channel entry of 4
// bytes from group byte 4 on (channel, colour).
struct DisplayLayout {
    static constexpr std::size_t kEntriesAt = 4, kEntryBytes = 4;  // in the group
    static constexpr std::size_t EntryAt(int entry) {
        return kEntriesAt + kEntryBytes * static_cast<std::size_t>(entry);
    }

    Block block;
    std::size_t groupsAt = 4;  // the first group, in the block
    std::size_t groupBytes = 0;
    int groups = 0;
    int entries = 0;
    Brightness brightness = Brightness::kPercentFrom10;
    bool scaleMode = true;       // the group's scale mode is shown
    bool background = true;      // the background colour (byte 2) is shown
    bool colours = true;         // the entries' curve colours are shown
    bool headScaleMode = false;  // byte 2 is the scale mode of every group instead
    // Brightness, background and first view on the page (else kept, not shown).
    bool headSettings = true;
    // The scale mode of every group at once in head byte 3 (first view's byte).
    bool firstViewScaleMode = false;

    std::size_t GroupAt(int group) const { return groupsAt + groupBytes * static_cast<std::size_t>(group); }
};

// The input records (input_record.h) and the calibration records beside them.
struct InputLayout {
    Records records;
    // Where k's decimals lie in the record; absent: k has the precision's.
    std::size_t kDecimalsAt = kAbsent;
    std::size_t unitBytes = 0;  // the unit field at 16
    // The most bytes a typed tag and unit fill (one less than the field keeps a terminator).
    std::size_t tagLimit = 0;
    std::size_t unitLimit = 0;
    bool digital = true;    // the "Digital" channel type and its two signals
    Records calibration{};  // none: no calibration dialog
    // A new signal type gives k the precision's decimals (else k keeps its own).
    bool kDecimalsFromPrecision = false;
    bool squareRoot = false;  // the record's square-root flag (31), carried behind a hidden check
    double bias = 0.0;        // the page's own number form (0: the layout's)
    // The model's own signal and channel-type tables (nullptr: the family's).
    const SignalTables* tables = nullptr;
    // The "Disable" box over its byte; absent: every channel is edited.
    std::size_t disabledAt = input::kDisabled;
    // The filter and cut rows: shown, built but hidden, or not on the page.
    enum class Tenths { kShown, kHidden, kAbsent } tenths = Tenths::kShown;
};

// One record per output: source channel (0), k and b in hundredths (s16 at 4 and 6).
struct OutputLayout {
    Records records;
    bool allRows = false;  // every output on a row of its own (else one behind a selector)
};

// One record per input channel: relay delay (0), I and D alarm times (1, 2),
// the hysteresis in hundredths and four points of type, relay and limit.
struct AlarmLayout {
    Records records;
    std::size_t hysteresisAt = 10;
    std::size_t pointsAt = 12;  // type, relay, limit (s16), then what else the point keeps
    std::size_t pointBytes = 4;
    // The first point's limit decimals, each next point's `decimalsStep` on;
    // absent: the limits have two decimals.
    std::size_t decimalsAt = 3;
    std::size_t decimalsStep = 1;

    std::size_t PointAt(int point) const { return pointsAt + pointBytes * static_cast<std::size_t>(point); }
};

// Five shift tags of 9 bytes (0), their starts as hour and minute (45), the
// shift count (55), the settlement hour (56) and the report precision (57);
// per input channel its accumulation flag (0), multiplier (f32 at 4) and
// initial total (f32 at 8).
struct ReportLayout {
    // In the block: five 9-byte shift tags, the shift starts (hour and
    // minute from 45), the count of shifts, the settle hour and the precision.
    static constexpr std::size_t kShiftTagBytes = 9, kShiftStart = 45, kShiftCount = 55, kSettleHour = 56,
                                 kPrecision = 57;
    // In a channel's record: the initial total and the multiple.
    static constexpr std::size_t kInitial = 8, kMultiple = 4;

    Block block;
    Records channels;
};

// Key-trigger print (0), timed print (1), its interval hour and minute (4, 5);
// the full form adds print blank (6) and print type (7).
struct PrintLayout {
    Block block;
    bool full = false;
};

// The baud rates a communication page lists, in the order an index stores them.
inline constexpr int kBaudRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

// Address and byte order (0, 1), baud rate (u32 at 4) and parity; a second
// serial port, and the Ethernet address, mask and gateway (4 bytes each in
// network order), TCP port and time-out where the model has them.
struct CommLayout {
    // The control ids of the first port's rows, where a model numbers them its own way.
    struct Ids {
        int address = 5115, byteOrder = 5108, baudRate = 5109, parity = 5111;
    };
    Block block;
    std::size_t addressAt = 0;  // the serial address, the byte order after it
    std::size_t parityAt = 2;
    int baudRates = 8;       // the rates listed: kBaudRates, or the first of them
    bool baudIndex = false;  // the rate's place in the list is stored (else the rate)
    int aloneRate = 115200;  // the default of a port that has no second port or Ethernet beside it
    Ids ids{};
    std::size_t secondPortAt = kAbsent;  // its baud rate (u32), its parity 4 bytes on
    std::size_t ethernetAt = kAbsent;
    std::size_t tcpPortAt = kAbsent;  // u16
    std::size_t timeoutAt = kAbsent;  // u16
    bool timeoutList = false;         // chosen from 1 .. 60 s (else typed, 0 .. 65535)
    std::size_t unshownAt = kAbsent;  // a u16 the page does not show
};

// The recorders' and flow computers' communication block: 40 bytes with a
// second serial port, Ethernet and a listed time-out, or 8 bytes of one port.
// In a constant expression a block of the other form does not compile.
constexpr CommLayout TwoPortComm(Block block, bool full) {
    if (block.bytes != (full ? 40u : 8u)) throw "the communication block is not of its stated form";
    if (!full) return {.block = block};
    return {.block = block,
            .parityAt = 8,
            .secondPortAt = 12,
            .ethernetAt = 20,
            .tcpPortAt = 32,
            .timeoutAt = 34,
            .timeoutList = true,
            .unshownAt = 36};
}

// The flow-compensation loops, one record each: the loop's flow channel (a
// byte: 0 none, n input channel n) and how it stores the over-scale
// percentage, as itself or as the percent above 100.
struct FlowLayout {
    Records loops;
    std::size_t channelAt = 0;
    int channels = 0;                // the flow channel list: a fixed count; 0: the instrument's
    bool overScaleAsPercent = true;  // else stored as 0 .. 100 for 100 % .. 200 %
    bool uncappedDecimals = false;   // the loop's typed values keep every fraction digit (else at most 4)
};

// A family's block of equal text fields (T3BS: the description texts) and
// the most bytes a typed text fills: one less than the field where the
// form's firmware keeps a terminator in it.
struct TextsLayout {
    Records texts;
    std::size_t limit = 0;
};

struct PageLayout {
    // How far a typed or shown number moves away from zero before it is
    // truncated or printed.
    double bias = 1e-8;
    RelayCount relays{};
    SystemLayout system;
    RecordLayout record;
    DisplayLayout display;
    InputLayout input;
    OutputLayout output;
    AlarmLayout alarm;
    ReportLayout report;
    PrintLayout print;
    CommLayout comm;
    FlowLayout flow{};
    TextsLayout description{};
};

}  // namespace tseries
