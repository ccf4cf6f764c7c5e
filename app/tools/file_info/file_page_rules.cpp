/*
 * Turns the raw configuration block into display texts and keeps its own copy of the alias, the
 * one field that is edited. View() builds everything anew from the block and that copy, so it
 * reflects an EditAlias() at once.
 */
#include "tools/file_info/file_page_rules.h"

#include <cstring>

#include "platform/codepage.h"
#include "text/date_time_text.h"
#include "text/text_hooks.h"
#include "tools/file_info/file_info_texts.h"
#include "tools/file_info/instrument_text.h"

namespace file_info {
void WriteAlias(char (&field)[32], std::string_view text, const std::string& model) {
    WriteInstrumentText(field, text, kAliasCharacters, kAliasBytes, model);
}

FilePageRules::FilePageRules(const _tagDevConfig& source, std::string path, std::string model)
    : source_(source), path_(std::move(path)), model_(std::move(model)) {
    std::memcpy(alias_, source.Alias, sizeof alias_);
}

FilePageView FilePageRules::View() const {
    FilePageView view;
    view.fileName = path_;
    view.alias = app_text::FormatStrDown2Up(alias_, sizeof alias_, model_);
    // Counts stored bytes, not characters, and stops at the end of the field if there is no zero.
    view.counter = ByteCounterText(strnlen(alias_, sizeof alias_));
    view.interval = std::to_string(source_.RecordInterval) + " s";
    view.period = app_text::FormatDateTimeText(source_.FirstTime, false) + " => " +
                  app_text::FormatDateTimeText(source_.LastTime, false);
    const _tagFileTagBlock& tags = source_.FileTags;
    if (tags.Shown == 0) return view;
    // Count comes from the block and may exceed the array, so both limits apply. With Count 2 and
    // tag 0 unused, the only row holds tag 1.
    for (uint32_t i = 0; i < kMaxFileTags && i < tags.Count; ++i) {
        const _tagFileTag& tag = tags.Tags[i];
        if (tag.Used != 1) continue;
        // Fields read from a file need not end in a zero.
        view.tags.push_back(
            {platform::ReadGbkField(tag.Name, sizeof tag.Name), platform::ReadGbkField(tag.Text, sizeof tag.Text)});
    }
    return view;
}

void FilePageRules::EditAlias(std::string_view text) { WriteAlias(alias_, text, model_); }

}  // namespace file_info
