#pragma once
// The file-information dialog without its window. On opening it takes copies
// of the analyzer object's device configuration block for its three pages
// (display, circle graph, file); nothing reaches the object before OK, and OK
// writes only the fields the pages own (owned_fields.h), through the data
// manager, which holds the block against a save of acquisition meanwhile.
#include <memory>
#include <optional>
#include <string_view>

#include "acquisition/data_manager.h"
#include "circle_def.h"
#include "tools/file_info/display_settings.h"
#include "tools/file_info/file_page_rules.h"

namespace file_info {

class FileInfoEdit {
public:
    explicit FileInfoEdit(std::shared_ptr<acquisition::CDataManager> data);

    // Without a block the pages stay empty and OK writes nothing.
    bool HasData() const { return display_.has_value(); }
    const acquisition::CDataManager& Data() const { return *data_; }
    DisplaySettings& Display() { return *display_; }
    _tagDevConfig& CircleCopy() { return circle_; }
    FilePageRules& File() { return *file_; }

    // "恢复默认值": the display page and the circle copy from the defaults.
    void RestoreDefaults(const _tagViewDef& defaults);

    // OK: the display page first (it may refuse), then the circle settings,
    // then the alias, into the analyzer object's block.
    StoreResult Apply(const GeneralFields& general, const ChannelFields& channel, const _tagCircleDef& circle,
                      std::string_view alias);
    // After a stored OK: the analyzer object re-derives what depends on the
    // block (IAnalyzer::ApplySettings): the file the settings go to and why
    // it could not be written; no fault when they were written (or nothing
    // was to be written).
    acquisition::FileFault ApplySettings();

private:
    std::shared_ptr<acquisition::CDataManager> data_;
    _tagDevConfig circle_{};
    std::optional<DisplaySettings> display_;
    std::optional<FilePageRules> file_;
};

}  // namespace file_info
