#pragma once
// The display page of the file-information dialog without its window: how a
// history file or a live instrument is drawn (time grid, colours, bar rows and
// columns) and, per listed channel, its colour, line width, visibility, tag,
// unit and display range. It works on its own copy of the device
// configuration block; the dialog's OK takes the copy (Store).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer_blocks.h"
#include "tools/file_info/owned_fields.h"
#include "views/dialogs/view_defaults_editor.h"

namespace file_info {

inline constexpr int kMinBarRows = 1, kMaxBarRows = 6;
inline constexpr int kMinBarColumns = 1, kMaxBarColumns = 12;
inline constexpr int kMinLineWidth = 1, kMaxLineWidth = 5;
inline constexpr int kMinTicks = 1, kMaxTicks = 3000;
// Instrument bytes a tag and a unit may use (their fields keep a zero after).
inline constexpr int kTagBytes = 30;
inline constexpr int kUnitBytes = 15;
inline constexpr int kTagCharacters = 30;
inline constexpr int kUnitCharacters = 15;

// The controls of the page that are taken as they stand.
struct GeneralFields {
    int xGrid = 0;  // record intervals; 0 or less keeps the stored spacing
    int32_t background = 0;
    int32_t grid = 0;
    bool showGrid = false;
    int rows = 1;
    int columns = 1;
    // The colour button of the auxiliary line shown; none keeps the stored one.
    std::optional<int32_t> lineColour;
};

struct ChannelFields {
    int32_t colour = 0;
    bool shown = false;
    int width = 1;
    std::string tag;   // display text
    std::string unit;  // display text
};

// What OK found.
enum class StoreResult { Stored, DuplicateScaleChannel };

class DisplaySettings {
public:
    // `model` is the text the language hooks convert instrument texts with.
    DisplaySettings(const _tagDevConfig& source, std::string model);

    const _tagDevConfig& Copy() const { return copy_; }
    DisplayMode Mode() const { return mode_; }
    // Channels the page lists (state below 2), in channel order.
    const std::vector<int>& Listed() const { return listed_; }
    // The channel the widgets show; -1 when none is listed.
    int Current() const { return current_; }
    int CurrentIndex() const;

    GeneralFields General() const;
    ChannelFields Channel(int channel) const;
    // The tag's byte count as the counter shows it ("%d/30 字符").
    std::string TagCounter(int channel) const;
    // The display range of a channel in its own decimals (or exponent form).
    std::string RangeText(int channel, bool high) const;

    // Moving to another channel stores the widgets into the one shown so far.
    void Select(int listedIndex, const ChannelFields& shown);
    void Next(const ChannelFields& shown);
    void Previous(const ChannelFields& shown);
    // Typing a tag: cut and stored at once; the text as stored, to show again.
    std::string EditTag(std::string_view text);
    // Signal mode: a channel's signal range (the input's own ends) in its
    // signal decimals; empty in the other modes.
    std::string SignalRangeText(int channel, bool high) const;
    // Signal mode: a typed end of the shown channel's signal range. Outside
    // its signal type's range (or not a number) nothing is stored, false, and
    // `message` holds the numeric edit's range message.
    bool LeaveSignalRange(bool high, std::string_view text, std::string& message);
    // Flow and signal modes: a display range low also sets the low alarm
    // limits, a high the high ones. Other modes leave the range alone.
    void LeaveRange(bool high, std::string_view text);

    // Main scale, auxiliary lines and scales with their ticks, edited as the
    // display-defaults dialog edits them.
    views::dialogs::ViewDefaultsEditor& Scales() { return scales_; }
    const views::dialogs::ViewDefaultsEditor& Scales() const { return scales_; }
    // Choosing an auxiliary scale's channel gives it the channel's range.
    void SetScaleChannel(int channel);

    // Bar rows and columns as the page takes them.
    static int ClampRows(int rows);
    static int ClampColumns(int columns);
    static int ClampWidth(int width);
    // Tick counts outside 1 .. 3000 are refused, not clamped.
    static bool TickCountInRange(int count);

    // Everything the page shows, restored from the program's defaults.
    void RestoreDefaults(const _tagViewDef& defaults);

    // OK: the widgets into the copy, the view state reset; refused when two
    // enabled auxiliary scales show the same channel (the copy then keeps
    // the widgets, nothing else changes).
    StoreResult Store(const GeneralFields& general, const ChannelFields& channel);

private:
    void StoreChannel(int channel, const ChannelFields& fields);

    _tagDevConfig copy_;
    std::string model_;
    DisplayMode mode_;
    std::vector<int> listed_;
    int current_ = -1;
    views::dialogs::ViewDefaultsEditor scales_;
};

// Offered by the unit combo (any other text may be typed).
const std::vector<std::string_view>& UnitNames();

}  // namespace file_info
