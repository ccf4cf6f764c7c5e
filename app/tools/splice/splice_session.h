#pragma once
// The state behind the splice dialog: the files of the open file's folder
// that share its configuration, the chain through it, the files the user has
// added on either side, and the plan the writer follows. Holds every candidate
// open, each by its own data manager, until it is released.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "acquisition/data_manager.h"
#include "splice_chain.h"
#include "splice_writer.h"

namespace splice {

// At most this many files take part, the open file among them.
inline constexpr size_t kMaxCandidates = 370;

enum class RowMark { kNone, kBase, kSpliced };

// One row of the list: a chained file.
struct ChainRow {
    std::string name;
    int64_t first = 0;
    int64_t last = 0;
    RowMark mark = RowMark::kNone;
    bool highlighted = false;
};

// Why nothing can be spliced from the open file.
enum class SessionRefusal { kNone, kNoConfiguration, kNoInterval };

class SpliceSession {
public:
    using ManagerFactory = std::function<std::shared_ptr<acquisition::CDataManager>()>;

    // `open` is the open document's data manager; `make` makes the managers
    // the candidates are opened with.
    SpliceSession(std::shared_ptr<acquisition::CDataManager> open, ManagerFactory make);

    // Scans the folder again and starts over with this gap-limit choice.
    void Rebuild(int gapChoice);
    SessionRefusal Refusal() const { return refusal_; }

    const std::vector<ChainRow>& Rows() const { return rows_; }
    // The row of the file the splice is based on; -1 with no rows.
    int BaseRow() const;

    bool CanSplicePrevious() const;
    bool CanSpliceNext() const;
    bool CanSpliceAll() const { return rows_.size() > 1 && !all_; }
    bool CanSave() const { return stepped_; }

    void SplicePrevious();
    void SpliceNext();
    void SpliceAll();

    // The open file's extension, without the dot.
    std::string Extension() const;
    // Where the analyzer writes the header first: beside the open file, its
    // name less the extension followed by "@Splice.temp".
    std::string HeaderPath() const;
    // The open file, a candidate or the header file: a target the splice
    // must not write over.
    bool IsRefusedTarget(const std::string& path) const;
    // The writer's plan for the included files into `target`.
    SplicePlan Plan(const std::string& target) const;

    // Closes every candidate but the open file.
    void ReleaseCandidates();

private:
    struct Candidate {
        std::shared_ptr<acquisition::CDataManager> data;
        std::string name;
        FileSpan span;
    };

    void ScanFolder();
    bool SameConfiguration(acquisition::CDataManager& other, const std::vector<uint8_t>& image) const;
    void TakeCovering(int index);
    void RefreshRows();

    std::shared_ptr<acquisition::CDataManager> open_;
    ManagerFactory make_;
    SessionRefusal refusal_ = SessionRefusal::kNone;
    int64_t interval_ = 0;
    int gapChoice_ = 0;

    std::vector<Candidate> candidates_;  // in time order
    Chain chain_;
    std::vector<bool> included_;
    int openIndex_ = 0;
    int head_ = 0;
    int previous_ = -1;
    int next_ = 0;
    // The file containing the chain, for the step buttons and for "all".
    int coveringStep_ = -1;
    int coveringAll_ = -1;
    bool all_ = false;
    bool stepped_ = false;
    std::vector<ChainRow> rows_;
};

}  // namespace splice
