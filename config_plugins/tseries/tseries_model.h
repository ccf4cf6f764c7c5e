#pragma once
// A T-series or K55 model as a descriptor over the family engine: the register
// blocks of its image and the order in which they travel, the frames its
// instruments take, the commit, the settings that hold its guard values, the
// input channel count rule, the forms of its configuration buffer, the bytes
// a download derives, the values that differ between its language builds and
// which pages it has. Every rule that reads these fields is written once, in
// the engine; the places of the pages' fields are the page layout's.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "block_comm.h"
#include "buffer_form.h"
#include "plugin_language.h"
#include "text_table.h"
#include "tseries_image.h"

namespace tseries {

// A value that may differ between a model's English and Chinese builds.
template <class T>
struct PerBuild {
    constexpr PerBuild() = default;
    // Implicit: most values are the same in both builds.
    constexpr PerBuild(T both) : english(both), chinese(both) {}
    constexpr PerBuild(T englishBuild, T chineseBuild) : english(englishBuild), chinese(chineseBuild) {}
    constexpr const T& Of(cfg::PluginLanguage language) const {
        return language == cfg::PluginLanguage::kEnglish ? english : chinese;
    }
    T english{};
    T chinese{};
};

// What a download derives in a block, from the block's other bytes, just
// before it writes the block.
enum class Derived : uint8_t {
    kNothing,
    kDisplayGroupFlags,  // each display group's flag: 1 when any of its entries names a channel
    kChecksums,          // each record's last 4 bytes: the sum of its other bytes plus the addend
};

// One register block of the image.
struct BlockRow {
    uint16_t first;     // the block's first register
    std::size_t bytes;  // its length
    std::size_t at;     // its offset in the image
    int progress;       // what transferring it adds to the progress
    bool readOnly = false;
    Derived derived = Derived::kNothing;
    int records = 1;  // kChecksums: the equal records of the block, each checked on its own
};

// The display groups of a display block: each a flag byte, then channel
// entries whose first byte is a channel number (0: none).
struct DisplayGroups {
    std::size_t at = 0;  // the first group, in the block
    int count = 0;
    std::size_t bytes = 0;      // one group
    std::size_t entriesAt = 0;  // the first entry, in the group
    int entries = 0;
    std::size_t entryBytes = 0;
};

// The card slot records of the hardware block: card type, then its channels.
struct CardSlots {
    std::size_t at = 0;  // the first slot record in the image
    int count = 0;
    std::size_t bytes = 0;                  // one record
    std::span<const uint8_t> inputTypes{};  // cards whose channels are inputs
    // A first-slot card of this type counts, and makes every later slot count
    // whatever card it holds (0: no such type).
    uint8_t leadType = 0;
};

struct Model;

// The input channels the instrument reports, before the cap.
using ChannelRule = int (*)(const Model& model, const Image& image);

// The channels of the card slots' input cards (the CardSlots rule).
int CardSlotChannels(const Model& model, const Image& image);

struct InputChannels {
    ChannelRule rule = CardSlotChannels;
    int cap = 0;  // the input records the image holds
    // Channel `channel`'s item in the pages' lists (nullptr: the channel prefix and its number).
    std::string (*name)(const Model& model, const Image& image, int channel) = nullptr;
};

// What a model's pages do differently beyond the places of their fields (the
// page layout), one record per model and build. The numeric edits of every
// page take '+' after an exponent where the model's variant says so.
struct Variant {
    bool entryLimits = false;        // the input page limits typed values by channel type
    bool plusAfterExponent = false;  // the numeric edits take '+' right after an exponent
    // The background list names white first; the stored byte is the item's
    // index whatever its name.
    bool whiteFirst = false;
    // The entry limits are the same for every channel type: a signal range
    // within plus or minus its signal's high, a view range within the counts.
    bool plainLimits = false;
};

// Where a download finds the instrument's guard values (keys CommitWord and,
// for blocks with checksums, ChecksumAddend) in Config.ini.
struct GuardSettings {
    const char* section = nullptr;        // the family's section
    const char* sharedSection = nullptr;  // read when the family's section has no value
};
inline constexpr const char* kTSeriesSection = "TSeries";

// Where a model's shared pages find their fields (block offsets, record sizes
// and counts, field places); defined with the shared pages.
struct PageLayout;

struct Model {
    const char* code;
    GuardSettings settings{};
    std::size_t imageSize = 0;
    PerBuild<std::size_t> configSize{};  // what GetConfigSize reports
    BufferForm buffer{};                 // what SaveToBuffer writes and LoadFromBuffer takes
    BufferForm olderBuffer{};            // an older form still taken (length 0: none)
    std::span<const BlockRow> blocks{};  // by image offset
    std::span<const uint16_t> uploadOrder{};
    std::span<const uint16_t> downloadOrder{};  // a read-only block in it is never written
    FrameForm frames = kLongFrames;
    uint16_t commitRegister = 0;
    DisplayGroups displayGroups{};  // of the block that derives its group flags
    CardSlots cards{};
    InputChannels channels{};
    PerBuild<Variant> variant{};
    std::span<const int> pages{};  // the kinds of the model's pages, in the family's page order
    // Whether the image shows a page of the model (nullptr: each of them).
    bool (*pageShown)(int kind, const Image& image) = nullptr;
    // The places the shared pages edit (nullptr: the model has no shared page yet).
    const PageLayout* layout = nullptr;
    // Fills the image with the factory configuration (texts from the build's
    // table); nullptr: the model has none yet.
    void (*initDefault)(Image& image, const Model& model, const cfg::TextTable& texts) = nullptr;
};

// The input channels the instrument reports, within 0 .. the model's cap.
int InputChannelCount(const Model& model, const Image& image);

// The block of a first register (nullptr when the model has none).
const BlockRow* BlockOf(const Model& model, uint16_t first);

// Whether a download needs the checksum addend.
bool HasChecksums(const Model& model);

}  // namespace tseries
