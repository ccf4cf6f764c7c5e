/*
 * Walks a plug-in's page tables against its English and Chinese text tables and returns what
 * disagrees as lines of text. CheckTables goes page by page and control by control, and its
 * helpers append through one Report, so a fault found does not stop the walk. UntranslatedMessages
 * is a separate pass that starts from the English texts and leaves out those the pages use as
 * captions or labels.
 */
#include "table_check.h"

#include <cctype>
#include <set>
#include <string_view>

namespace cfg {
namespace {

bool ShowsField(ControlKind kind, Show show) {
    switch (show) {
        case Show::None: return true;
        case Show::Number: return kind == ControlKind::NumEdit;
        case Show::Option: return kind == ControlKind::Combo || kind == ControlKind::ColourCombo;
        case Show::Check: return kind == ControlKind::Check;
        case Show::Text: return kind == ControlKind::Edit || kind == ControlKind::EditCombo;
    }
    return false;
}

// Holds references only: the tables and the list of lines must outlive it, and lines appear in the
// order of the checks.
class Report {
public:
    Report(const PluginTables& tables, std::vector<std::string>& lines) : tables_(tables), lines_(lines) {}

    void Add(int page, int control, const std::string& what) {
        lines_.push_back(tables_.model + " page " + std::to_string(page) + " control " + std::to_string(control) +
                         ": " + what);
    }

private:
    const PluginTables& tables_;
    std::vector<std::string>& lines_;
};

void CheckText(Report& report, int page, int control, int id, const TextTable& english, const TextTable& chinese) {
    // Id 0 means the control or page has no such text, so there is nothing to look up.
    if (id == 0) return;
    if (!english.HasText(id)) report.Add(page, control, "text " + std::to_string(id) + " missing in English");
    if (!chinese.HasText(id)) report.Add(page, control, "text " + std::to_string(id) + " missing in Chinese");
}

void CheckField(Report& report, const PageTables& page, const ControlInfo& control, const TextTable& english,
                const TextTable& chinese) {
    const Field& field = control.field;
    // A control without a field leaves here, so its record number and offsets are never looked at.
    if (field.show == Show::None) return;
    const int id = control.id;
    if (!ShowsField(control.kind, field.show)) report.Add(page.kind, id, "its kind cannot show its field");
    // Must return: the size read next would index outside records. The other checks go on, so one
    // control can give several lines.
    if (field.record < 0 || static_cast<std::size_t>(field.record) >= page.records.size()) {
        report.Add(page.kind, id, "its record does not exist");
        return;
    }
    const std::size_t size = page.records[static_cast<std::size_t>(field.record)];
    const std::size_t width = FieldWidth(field);
    // The end may equal the record's size: 4 bytes at offset 8 fit a record of 12, at offset 10
    // they would end at 14. A width of 0 is reported too.
    if (width == 0 || field.offset + width > size) report.Add(page.kind, id, "its field lies outside its record");
    // Bits are counted over the field's whole width: in 1 byte, bit 5 with 3 bits ends at 8 and
    // fits, bit 6 with 3 ends at 9 and is reported.
    if (field.bits > 0 && (field.bit < 0 || static_cast<std::size_t>(field.bit + field.bits) > 8 * width))
        report.Add(page.kind, id, "its bits lie outside its field");
    if (field.decimalsAt != kNoField && field.decimalsAt + StoredWidth(field.decimalsType) > size)
        report.Add(page.kind, id, "its decimals lie outside its record");
    if (field.show == Show::Option && !control.listedByFunction) {
        if (field.optionsId == 0) {
            report.Add(page.kind, id, "an option field without a list");
        } else {
            if (!english.HasList(field.optionsId)) report.Add(page.kind, id, "its list is missing in English");
            if (!chinese.HasList(field.optionsId)) report.Add(page.kind, id, "its list is missing in Chinese");
        }
    }
}

// Every table of the chain is of the build's language.
bool OfLanguage(const TextTable& table, PluginLanguage language) {
    for (const TextTable* t = &table; t != nullptr; t = t->base)
        if (t->language != language) return false;
    return true;
}

// Two words of letters at least: a number, a unit or a sign tells nothing in
// a language.
bool HasWords(std::string_view text) {
    // Only a run of three or more letters counts: "Flow in kPa" has two such runs and passes, "20
    // mA" has none.
    int words = 0;
    int letters = 0;
    for (const char c : text) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            ++letters;
            continue;
        }
        if (letters >= 3) ++words;
        letters = 0;
    }
    // A text that ends in a letter has no character behind it to close its last run, so that run
    // is counted here.
    if (letters >= 3) ++words;
    return words >= 2;
}

// A character of the CJK Unified Ideographs (U+4E00 .. U+9FFF) in UTF-8.
bool HasChineseCharacter(std::string_view text) {
    // Adding to i instead of subtracting from the unsigned size keeps texts shorter than two bytes
    // from wrapping round.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xE4 && lead <= 0xE9 && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> UntranslatedMessages(const PluginTables& tables, const TextTable& english,
                                              const TextTable& chinese) {
    std::set<int> named;
    for (const PageTables& page : tables.pages) {
        named.insert(page.captionId);
        for (const ControlInfo& control : page.controls) named.insert({control.text, control.label});
    }
    std::vector<std::string> lines;
    std::set<int> seen;
    for (const TextTable* table = &english; table != nullptr; table = table->base) {
        for (const TextEntry& entry : table->texts) {
            // The insert stands first so that every id met is recorded, even one whose text has no
            // words: an entry nearer the front of the chain then hides a base table's entry with
            // the same id.
            if (!seen.insert(entry.id).second || named.contains(entry.id) || !HasWords(entry.text)) continue;
            if (!HasChineseCharacter(chinese.Text(entry.id)))
                lines.push_back(tables.model + " text " + std::to_string(entry.id) + " \"" + std::string(entry.text) +
                                "\" has no Chinese: \"" + std::string(chinese.Text(entry.id)) + "\"");
        }
    }
    return lines;
}

std::vector<std::string> CheckTables(const PluginTables& tables, const TextTable& english, const TextTable& chinese) {
    std::vector<std::string> lines;
    Report report(tables, lines);
    if (!OfLanguage(english, PluginLanguage::kEnglish) || !OfLanguage(chinese, PluginLanguage::kChinese))
        lines.push_back(tables.model + ": the text tables are not the English and the Chinese one");
    for (const PageTables& page : tables.pages) {
        CheckText(report, page.kind, 0, page.captionId, english, chinese);
        // A new set for each page: the same control number may appear on two pages, and rows
        // numbered 0 may repeat.
        std::set<int> ids;
        for (const ControlInfo& control : page.controls) {
            if (control.id != 0 && !ids.insert(control.id).second) report.Add(page.kind, control.id, "a second row");
            CheckText(report, page.kind, control.id, control.text, english, chinese);
            CheckText(report, page.kind, control.id, control.label, english, chinese);
            CheckField(report, page, control, english, chinese);
        }
    }
    return lines;
}

}  // namespace cfg
