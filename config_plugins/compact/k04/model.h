#pragma once
// A K04 model as tables over the family engine: which blocks its image holds
// and where (the block-slot table, which drives upload, download, file load
// and save and which pages exist), and the few differences of its pages. The
// compact models' images are the front of the K04T77x image, so the same
// offsets serve every model.
#include <cstddef>
#include <cstdint>
#include <span>

#include "blocks.h"
#include "field.h"
#include "numedit/num_edit_form.h"
#include "plugin_language.h"

namespace k04 {

// Page kinds, in the order in which the host's page indexes count them.
enum PageKind : int { kInputPage = 0, kMathPage = 1, kRecordPage = 2, kNoPage = -1 };

inline constexpr std::size_t kNone = cfg::kNoField;

// The host's modes in which a row's blocks are exchanged: taken by an upload
// and written by a download online, loaded from and saved into the block
// stream in file mode; its page exists only there.
enum class Modes : uint8_t { kBoth, kOnlineOnly, kFileOnly };

// One kind of data-chain block the image holds: a row of the block-slot table.
struct BlockSlots {
    uint8_t type;                     // block type in the data chain
    int firstVersion = 0;             // firmware version from which an upload takes it
    int slotCount = 1;                // how many the image holds
    std::size_t at = 0;               // image offset of slot 0 (its header)
    std::size_t size = 0;             // bytes of one slot
    std::size_t countAt = kNone;      // u32: slots held (kNone: one slot)
    std::size_t positionsAt = kNone;  // u32 per slot: data-chain offset where the upload found it
    std::size_t marksAt = kNone;      // u32 per slot: 1 when edited since the last download
    int page = kNoPage;               // the page kind that edits it
    bool countedByIndex = false;      // slot k belongs to the k-th kept index entry
    bool announced = false;           // the descriptor announces how many to expect
    // Blocks that hold sub-blocks at fixed places behind a head (a file stream
    // carries them wherever their headers say).
    std::size_t headBytes = 0;
    std::span<const SubBlockSlot> subBlocks = {};
    Modes modes = Modes::kBoth;
    // The bytes a download sends of a slot (0: the block's length, at most the
    // slot); a model whose instrument keeps the tail of a block for itself
    // sends less.
    std::size_t writeBytes = 0;
};

// The entries of the index chain the image keeps.
struct IndexSlots {
    std::size_t countAt;  // u32: entries kept (shared with the input blocks)
    std::size_t at;       // the first entry
    int slotCount;
};

// What the input page of a model does differently.
struct InputVariant {
    bool vacuum = true;   // the vacuum controls, and scale ends as "1.0E" powers of ten under a vacuum algorithm
    bool digital = true;  // digital (DI) channels: index kind 4, channel type 8
    cfg::TypedDecimals kDecimals = cfg::TypedDecimals::kTyped;  // the decimals stored beside k
    bool vacuumLabelsAlways = false;  // the "C:" and "k:" labels stay when the vacuum edits hide
    numedit::NumEditForm (*form)(cfg::PluginLanguage) = nullptr;
};

struct Model {
    const char* code;
    std::size_t imageSize;
    std::size_t configSize;  // what GetConfigSize reports and a raw file holds
    IndexSlots index;
    std::span<const BlockSlots> blocks;  // in download order
    bool checkDataCrc;                   // data-chain headers must carry a correct CRC
    InputVariant input;
    // The host's mode and firmware version: taken (SetMode and SetVersion
    // return 1), or refused by a model that is online only and knows one
    // firmware.
    bool modeAndVersion = true;
    int versionDigits = 4;  // the version number is read from the text's last ones
    // Each page of the rows exchanged in the current mode exists from the
    // start (a single page, also before any upload); otherwise a page exists
    // once an upload or load found its blocks.
    bool pagesAlways = false;
};

// Whether a row's blocks are exchanged in the host's mode.
bool ExchangedIn(const BlockSlots& row, int mode);

// The row of a page kind (nullptr when the model has none) and of a block type.
const BlockSlots* RowOfPage(const Model& model, int page);
const BlockSlots* RowOfType(const Model& model, uint8_t type);

// Whether an index entry of this kind is an input channel of the model.
bool IsInputKind(const Model& model, uint16_t kind);

}  // namespace k04
