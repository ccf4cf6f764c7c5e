/*
 * Holds the refusals a download gives over its two guard values, the commit word and the checksum
 * addend, and hands them out as one table per language. Both arrays carry the same four ids, so a
 * refusal has its text in either language.
 */
#include "tseries_text_ids.h"
#include "tseries_transfer_texts.h"

namespace tseries {
namespace {

// The upper limits named here are those of the 16-bit commitWord and the 32-bit checksumAddend in
// Device::Guards.
constexpr cfg::TextEntry kEnglish[] = {
    {text::kCommitWordMissing,
     "The commit word of the {family} instruments is not set. Add it as CommitWord in the {sections} section of "
     "{file} (from the instrument's documentation). Nothing was written to the instrument."},
    {text::kCommitWordInvalid,
     "The commit word \"{setting}\" in the {section} section of {file} is no number from 0 to 65535. Nothing was "
     "written to the instrument."},
    {text::kChecksumAddendMissing,
     "The checksum addend of the {family} instruments is not set. Add it as ChecksumAddend in the {sections} "
     "section of {file} (from the instrument's documentation). Nothing was written to the instrument."},
    {text::kChecksumAddendInvalid,
     "The checksum addend \"{setting}\" in the {section} section of {file} is no number from 0 to 4294967295. "
     "Nothing was written to the instrument."},
};

// These sentences name {file} before {sections}, the English ones after it, so placeholders must
// be filled by name, not by position.
constexpr cfg::TextEntry kChinese[] = {
    {text::kCommitWordMissing,
     "{family} 仪表的确认字未设置。请按仪表资料在 {file} 的 {sections} 节中设置 CommitWord。未向仪表写入任何数据。"},
    {text::kCommitWordInvalid,
     "{file} 的 {section} 节中的确认字“{setting}”不是 0 到 65535 之间的数。未向仪表写入任何数据。"},
    {text::kChecksumAddendMissing,
     "{family} 仪表的校验和加数未设置。请按仪表资料在 {file} 的 {sections} 节中设置 "
     "ChecksumAddend。未向仪表写入任何数据。"},
    {text::kChecksumAddendInvalid,
     "{file} 的 {section} 节中的校验和加数“{setting}”不是 0 到 4294967295 之间的数。未向仪表写入任何数据。"},
};

constexpr cfg::TextTable kEnglishTable{cfg::PluginLanguage::kEnglish, kEnglish, {}};
constexpr cfg::TextTable kChineseTable{cfg::PluginLanguage::kChinese, kChinese, {}};

}  // namespace

// Device keeps only a reference to its table; these have static storage, so the reference stays
// valid.
const cfg::TextTable& TransferEnglishTexts() { return kEnglishTable; }
const cfg::TextTable& TransferChineseTexts() { return kChineseTable; }

}  // namespace tseries
