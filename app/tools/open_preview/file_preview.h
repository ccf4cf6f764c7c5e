#pragma once
// What the open dialog shows of the selected file: model, device name,
// address, channel count, first and last record time and record interval of
// a history file, or the report type and channel count of a report file, read
// through the analyzer its extension selects. Reading never changes the file.
#include <array>
#include <optional>
#include <string>

#include "acquisition/analyzer_registry.h"

namespace tools::open_preview {

// The value fields, by control number.
enum PreviewField : int {
    kFieldModel = 1131,
    kFieldAddress = 1132,
    kFieldDevice = 1133,
    kFieldChannels = 1134,
    kFieldStart = 1135,
    kFieldEnd = 1136,
    kFieldInterval = 1137,
};
inline constexpr int kFirstField = kFieldModel;
inline constexpr int kFieldCount = 7;

// The texts of the fields, field k at [k - kFirstField].
using PreviewTexts = std::array<std::string, kFieldCount>;

// The fields for the file at `path`; none when its extension selects neither
// a history nor a report document (the fields then keep what they showed).
std::optional<PreviewTexts> ReadFilePreview(const std::string& path, const acquisition::CAnalyzerRegistry& registry);

}  // namespace tools::open_preview
