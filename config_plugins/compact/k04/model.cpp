/*
 * Searches a model's block-slot table by page or type, and answers which rows a mode exchanges and
 * which index kinds are input channels.
 */
#include "model.h"

#include <algorithm>

#include "dev_manager_interface.h"

namespace k04 {

const BlockSlots* RowOfPage(const Model& model, int page) {
    const auto found = std::find_if(model.blocks.begin(), model.blocks.end(),
                                    [page](const BlockSlots& row) { return row.page == page; });
    return found == model.blocks.end() ? nullptr : &*found;
}

const BlockSlots* RowOfType(const Model& model, uint8_t type) {
    const auto found = std::find_if(model.blocks.begin(), model.blocks.end(),
                                    [type](const BlockSlots& row) { return row.type == type; });
    return found == model.blocks.end() ? nullptr : &*found;
}

// For a row not exchanged in both modes, the two tests must agree: file-only with file mode, or
// online-only with any other mode.
bool ExchangedIn(const BlockSlots& row, int mode) {
    return row.modes == Modes::kBoth || (row.modes == Modes::kFileOnly) == (mode == cfg::kFileMode);
}

bool IsInputKind(const Model& model, uint16_t kind) {
    return kind <= 3 || kind == 7 || (kind == 4 && model.input.digital);
}

}  // namespace k04
