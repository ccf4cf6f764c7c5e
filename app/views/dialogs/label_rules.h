#pragma once
// The time labels of an open history file as the add-label dialog and the
// label manager edit them. The manager works on a copy: deletions and text
// edits reach the analyzer only on OK, so Cancel leaves the file's labels as
// they were, and deleting every label is a bounded pass over the copy.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class IAnalyzer;

namespace views::dialogs {

// A label text fits a 64-byte field of 8-bit text with its terminating zero.
inline constexpr size_t kLabelTextBytes = 64;

// The longest beginning of the text whose GBK form fits the field, ending on a
// whole character.
std::string BoundedLabelText(std::string_view utf8);

// Adds a label at the date of `date` and the time of day of `timeOfDay`;
// false when the analyzer refuses it.
bool AddTimeLabel(IAnalyzer& analyzer, std::string_view text, int64_t date, int64_t timeOfDay);

struct LabelRow {
    int fileIndex = 0;  // the label's index in the file when the copy was taken
    std::string text;
    int64_t time = 0;
};

enum class LabelApplyResult { Applied, DeleteFailed, RenameFailed };

class LabelEditor {
public:
    // Copies the analyzer's labels (none without one).
    explicit LabelEditor(IAnalyzer* analyzer);

    const std::vector<LabelRow>& Rows() const { return rows_; }
    void Delete(int row);
    void DeleteAll();
    void SetText(int row, std::string_view text);

    // OK: deletes from the file the labels deleted here (the highest index
    // first, so the others keep theirs), then sets every remaining label's text
    // in list order with time 0, which keeps its time. Stops at the first
    // refusal; the copy is then taken again from the analyzer, so the list
    // shows what the file holds.
    LabelApplyResult Apply();
    // Takes the copy again from the analyzer.
    void Reload();

private:
    IAnalyzer* analyzer_;
    int fileCount_ = 0;
    std::vector<LabelRow> rows_;
};

}  // namespace views::dialogs
