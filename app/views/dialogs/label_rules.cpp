/*
 * Limits label text to what the file field can hold and edits a file's labels through a private
 * copy. Rows remember the file index they were read from. On Apply, those indices decide what to
 * delete, the surviving rows' texts are then written, and the copy is read again whether the
 * analyzer accepted everything or refused.
 */
#include "views/dialogs/label_rules.h"

#include <algorithm>

#include "analyzer_interface.h"
#include "platform/codepage.h"
#include "views/dialogs/time_range.h"

namespace views::dialogs {

// Adds up GBK sizes one UTF-8 character at a time and stops before the sum passes 63. With
// two-byte characters, 31 make 62 and fit; the next would make 64 and is dropped whole.
std::string BoundedLabelText(std::string_view utf8) {
    size_t gbkBytes = 0;
    size_t end = 0;
    while (end < utf8.size()) {
        size_t next = end + 1;
        while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80) ++next;
        gbkBytes += platform::Utf8ToGbk(utf8.substr(end, next - end)).size();
        if (gbkBytes > kLabelTextBytes - 1) break;
        end = next;
    }
    return std::string(utf8.substr(0, end));
}

bool AddTimeLabel(IAnalyzer& analyzer, std::string_view text, int64_t date, int64_t timeOfDay) {
    return analyzer.AddLabel(BoundedLabelText(text), CombineDateAndTime(date, timeOfDay)) != 0;
}

LabelEditor::LabelEditor(IAnalyzer* analyzer) : analyzer_(analyzer) { Reload(); }

void LabelEditor::Reload() {
    rows_.clear();
    fileCount_ = analyzer_ ? std::max(analyzer_->GetLabelCount(), 0) : 0;
    for (int i = 0; i < fileCount_; ++i) {
        LabelRow row;
        row.fileIndex = i;
        analyzer_->GetLabel(i, &row.text, &row.time);
        rows_.push_back(std::move(row));
    }
}

void LabelEditor::Delete(int row) {
    if (row >= 0 && row < static_cast<int>(rows_.size())) rows_.erase(rows_.begin() + row);
}

void LabelEditor::DeleteAll() { rows_.clear(); }

void LabelEditor::SetText(int row, std::string_view text) {
    if (row >= 0 && row < static_cast<int>(rows_.size())) rows_[row].text = BoundedLabelText(text);
}

LabelApplyResult LabelEditor::Apply() {
    if (!analyzer_) return LabelApplyResult::Applied;
    std::vector<bool> kept(fileCount_, false);
    for (const LabelRow& row : rows_) kept[row.fileIndex] = true;
    // After b and d are deleted from a, b, c, d, indices 3 and 1 go in that order, leaving c at
    // index 1. Rows keep file order, so row i then matches file index i below.
    for (int i = fileCount_ - 1; i >= 0; --i) {
        if (kept[i]) continue;
        if (analyzer_->DeleteLabel(i) == 0) {
            Reload();
            return LabelApplyResult::DeleteFailed;
        }
    }
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (analyzer_->SetLabel(static_cast<int>(i), rows_[i].text, 0) == 0) {
            Reload();
            return LabelApplyResult::RenameFailed;
        }
    }
    Reload();
    return LabelApplyResult::Applied;
}

}  // namespace views::dialogs
