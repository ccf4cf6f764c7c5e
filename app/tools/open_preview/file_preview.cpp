/*
 * Turns a file's path into the texts of the preview panel. ReadFilePreview lets the extension
 * choose between the history and the report reader, and the chosen one opens the file through the
 * same registry and fills the fields from its configuration or header. A file that cannot be
 * opened still gives a full set of texts, with the failure message in the model field. An
 * extension of another kind gives no set at all, which the caller has to tell apart from a
 * failure.
 */
#include "tools/open_preview/file_preview.h"

#include "acquisition/data_manager.h"
#include "acquisition/document_names.h"
#include "acquisition/file_extension.h"
#include "acquisition/history_file.h"
#include "text/date_time_text.h"
#include "text/text_hooks.h"
#include "tools/open_preview/preview_texts.h"
#include "views/document/document_texts.h"
#include "views/model/device_text.h"

namespace tools::open_preview {
namespace {

// `field` must be a PreviewField value: the device field, 1133, lies at index 1133 - 1131 = 2.
std::string& Field(PreviewTexts& texts, int field) { return texts[static_cast<size_t>(field - kFirstField)]; }

// The other fields stay empty, so showing this result also clears what an earlier file left in the
// panel.
PreviewTexts NoInfo() {
    PreviewTexts texts;
    Field(texts, kFieldModel) = app_text::LoadString(kTextNoInfo);
    return texts;
}

// Values above 2 share the last text, so types 3 and 9 read alike.
int ReportTypeText(uint8_t type) {
    switch (type) {
        case 0: return kTextHourly;
        case 1: return kTextShift8;
        case 2: return kTextShift12;
        default: return kTextDailyMonthly;
    }
}

// Both analyzers open their files for reading only.
PreviewTexts HistoryPreview(const std::string& path, const acquisition::CAnalyzerRegistry& registry) {
    acquisition::CDataManager data(registry);
    if (!data.OpenFile(path) || data.Config() == nullptr) return NoInfo();
    const _tagDevConfig& config = *data.Config();
    int listed = 0;
    // The comparison adds 1 for a channel whose State is 0 or 1 and nothing for the higher states,
    // so the field shows the listed channels and not the configured total.
    for (int channel = 0; channel < ChannelCount(config); ++channel) listed += config.Chnl[channel].State < 2;
    PreviewTexts texts;
    Field(texts, kFieldModel) = data.Identity();
    Field(texts, kFieldDevice) = views::ChannelNameText(data, config.Alias);
    // Byte 60 of the block holds the instrument address.
    Field(texts, kFieldAddress) = std::to_string(config.Reserved60);
    Field(texts, kFieldChannels) = std::to_string(listed);
    Field(texts, kFieldStart) = app_text::FormatDateTimeText(config.FirstTime, false);
    Field(texts, kFieldEnd) = app_text::FormatDateTimeText(config.LastTime, false);
    // An interval of 60 reads "60 秒".
    Field(texts, kFieldInterval) =
        views::FormatNumbers(app_text::LoadString(views::kTextSeconds), {config.RecordInterval});
    return texts;
}

PreviewTexts ReportPreview(const std::string& path, const acquisition::CAnalyzerRegistry& registry) {
    acquisition::CHistoryFile file(registry);
    if (!file.Open(path) || file.Header() == nullptr) return NoInfo();
    const _tagReportHeader& header = *file.Header();
    PreviewTexts texts;
    Field(texts, kFieldModel) = file.Name();
    Field(texts, kFieldDevice) =
        app_text::FormatStrDown2Up(header.Alias, static_cast<int>(sizeof header.Alias), std::string());
    // For a report the address field shows the report type instead: type 1 gives "8时班报".
    Field(texts, kFieldAddress) = app_text::LoadString(ReportTypeText(header.ReportType));
    Field(texts, kFieldChannels) = std::to_string(header.ChannelCount);
    Field(texts, kFieldStart) = app_text::FormatDateTimeText(header.FirstTime, false);
    Field(texts, kFieldEnd) = app_text::FormatDateTimeText(header.LastTime, false);
    // The interval field is left empty for a report.
    return texts;
}

}  // namespace

std::optional<PreviewTexts> ReadFilePreview(const std::string& path, const acquisition::CAnalyzerRegistry& registry) {
    const std::string extension = acquisition::ExtensionOf(path);
    // The extension alone decides here, before the file is opened: "notes.txt" gives no texts,
    // while a damaged file with a history extension gets the failure text from its reader.
    if (registry.AnalyzerForExtension(extension).empty()) return std::nullopt;
    const std::string docName = registry.GetDocStringForExt(extension);
    if (docName == acquisition::kHistoryDocName) return HistoryPreview(path, registry);
    if (docName == acquisition::kReportDocName) return ReportPreview(path, registry);
    return std::nullopt;
}

}  // namespace tools::open_preview
