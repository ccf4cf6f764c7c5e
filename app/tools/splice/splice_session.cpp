/*
 * Finds the files beside the open one that share its configuration, opens them, and keeps track of
 * which the user has added to the splice. Rebuild drives it: ScanFolder fills the candidates in
 * time order, ScanChain marks those that follow on, and included_ begins with the open file alone.
 * The flags in chain_ and included_ and the stored indices refer to positions in candidates_, so
 * they must be reset whenever that list changes. The step methods update included_ and refresh the
 * rows, and Plan turns the included files into the writer's input.
 */
#include "splice_session.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "acquisition/file_extension.h"
#include "platform/folders.h"

namespace splice {
namespace fs = std::filesystem;
using acquisition::CDataManager;

namespace {

// The configuration image as the analyzer gives it; empty without one.
std::vector<uint8_t> ConfigImage(CDataManager& data) {
    IAnalyzer* analyzer = data.Analyzer();
    const int size = analyzer ? analyzer->GetConfigSize() : -1;
    if (size < 1) return {};
    std::vector<uint8_t> image(static_cast<size_t>(size));
    analyzer->GetConfigData(image.data());
    return image;
}

FileSpan SpanOf(const CDataManager& data) {
    const _tagDevConfig* config = data.Config();
    return config ? FileSpan{config->FirstTime, config->LastTime} : FileSpan{};
}

}  // namespace

SpliceSession::SpliceSession(std::shared_ptr<CDataManager> open, ManagerFactory make)
    : open_(std::move(open)), make_(std::move(make)) {}

std::string SpliceSession::Extension() const { return open_ ? open_->GetFileExt() : std::string(); }

std::string SpliceSession::HeaderPath() const {
    const fs::path base(open_ ? open_->Path() : std::string());
    return (base.parent_path() / (base.stem().string() + "@Splice.temp")).string();
}

// Needs a non-null open_, which ScanFolder has established by the time it calls this. The sizes
// are compared first because std::equal reads as many bytes from the other image as from this one.
bool SpliceSession::SameConfiguration(CDataManager& other, const std::vector<uint8_t>& image) const {
    if (!other.Analyzer() || other.Identity() != open_->Identity()) return false;
    const std::vector<uint8_t> theirs = ConfigImage(other);
    if (theirs.size() != image.size()) return false;
    // The first bytes of this model's image change from file to file.
    const size_t from = open_->Identity().find("T7BS74") != std::string::npos ? std::min<size_t>(24, image.size()) : 0;
    return std::equal(image.begin() + static_cast<std::ptrdiff_t>(from), image.end(),
                      theirs.begin() + static_cast<std::ptrdiff_t>(from));
}

void SpliceSession::ScanFolder() {
    candidates_.clear();
    refusal_ = SessionRefusal::kNone;
    const std::vector<uint8_t> image = open_ ? ConfigImage(*open_) : std::vector<uint8_t>();
    // A null open_ gives an empty image, so the test stops before open_->Config() is reached.
    if (image.empty() || !open_->Config()) {
        refusal_ = SessionRefusal::kNoConfiguration;
        return;
    }
    interval_ = open_->Config()->RecordInterval;
    if (interval_ <= 0) {
        refusal_ = SessionRefusal::kNoInterval;
        return;
    }
    const std::string key = acquisition::ExtensionKey(open_->GetFileExt());
    const fs::path base(open_->Path());
    std::vector<fs::path> paths;
    std::error_code error;
    // The error_code forms end the walk on a folder that cannot be read instead of throwing; files
    // found so far are kept.
    for (fs::directory_iterator it(base.parent_path(), error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;
        const fs::path& path = it->path();
        if (acquisition::ExtensionKey(acquisition::ExtensionOf(path.string())) != key) continue;
        if (platform::SameFile(path.string(), base.string())) continue;
        paths.push_back(path);
    }
    // Directory order is unspecified; sorting makes the cut at kMaxCandidates and the order of
    // equal spans repeatable.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        // One place is kept for the open file: with a limit of 370, at most 369 others are held.
        if (candidates_.size() + 1 >= kMaxCandidates) break;
        std::shared_ptr<CDataManager> data = make_();
        if (!data || !data->OpenFile(path.string()) || !data->Config() || !SameConfiguration(*data, image)) continue;
        candidates_.push_back({std::move(data), path.filename().string(), {}});
    }
    // The open file goes in last, which the index test below relies on. In the stable order this
    // also puts it after a copy with the same span, so the copy counts as covered and not the open
    // file.
    candidates_.push_back({open_, base.filename().string(), {}});
    std::vector<FileSpan> spans;
    for (Candidate& candidate : candidates_) spans.push_back(candidate.span = SpanOf(*candidate.data));
    std::vector<Candidate> sorted;
    for (size_t index : TimeOrder(spans)) {
        if (index + 1 == candidates_.size()) openIndex_ = static_cast<int>(sorted.size());
        sorted.push_back(std::move(candidates_[index]));
    }
    candidates_ = std::move(sorted);
}

void SpliceSession::Rebuild(int gapChoice) {
    gapChoice_ = gapChoice;
    candidates_.clear();
    chain_ = Chain();
    included_.clear();
    openIndex_ = head_ = 0;
    previous_ = -1;
    next_ = 0;
    coveringStep_ = coveringAll_ = -1;
    all_ = false;
    std::error_code ignored;
    if (open_) fs::remove(HeaderPath(), ignored);
    ScanFolder();
    if (refusal_ == SessionRefusal::kNone) {
        std::vector<FileSpan> spans;
        for (const Candidate& candidate : candidates_) spans.push_back(candidate.span);
        chain_ = ScanChain(spans, static_cast<size_t>(openIndex_), interval_, GapLimitSeconds(gapChoice));
        included_.assign(candidates_.size(), false);
        included_[static_cast<size_t>(openIndex_)] = true;
        head_ = openIndex_;
        previous_ = PreviousChained(chain_, head_);
        next_ = NextChained(chain_, head_);
        coveringStep_ = coveringAll_ = chain_.covering;
    }
    RefreshRows();
}

bool SpliceSession::CanSplicePrevious() const {
    if (all_ || rows_.empty()) return false;
    return (coveringStep_ != -1 && coveringStep_ < head_) || previous_ >= 0;
}

bool SpliceSession::CanSpliceNext() const {
    if (all_ || rows_.empty()) return false;
    return (coveringStep_ != -1 && coveringStep_ > head_) || next_ < static_cast<int>(candidates_.size());
}

// The covering file takes over as base, and the old base leaves the splice because its span lies
// inside. Clearing comes first: when SpliceAll follows a step that already took the covering file,
// index equals head_ and the file must end up included.
void SpliceSession::TakeCovering(int index) {
    included_[static_cast<size_t>(head_)] = false;
    included_[static_cast<size_t>(index)] = true;
    head_ = index;
}

void SpliceSession::SplicePrevious() {
    if (!CanSplicePrevious()) return;
    // The covering file comes before ordinary neighbours, as it replaces the base; further steps
    // then go on from its position.
    if (coveringStep_ != -1 && coveringStep_ < head_) {
        TakeCovering(coveringStep_);
        coveringStep_ = -1;
        previous_ = PreviousChained(chain_, head_);
    } else {
        included_[static_cast<size_t>(previous_)] = true;
        previous_ = PreviousChained(chain_, previous_);
    }
    stepped_ = true;
    RefreshRows();
}

void SpliceSession::SpliceNext() {
    if (!CanSpliceNext()) return;
    if (coveringStep_ != -1 && coveringStep_ > head_) {
        TakeCovering(coveringStep_);
        coveringStep_ = -1;
        next_ = NextChained(chain_, head_);
    } else {
        included_[static_cast<size_t>(next_)] = true;
        next_ = NextChained(chain_, next_);
    }
    stepped_ = true;
    RefreshRows();
}

void SpliceSession::SpliceAll() {
    if (!CanSpliceAll()) return;
    if (coveringAll_ != -1) {
        TakeCovering(coveringAll_);
        coveringAll_ = -1;
    }
    for (size_t i = 0; i < candidates_.size(); ++i) {
        // Once a covering file is the base, the open file is still chained but lies inside it, so
        // it is left out.
        if (chain_.chained[i] && !(head_ != openIndex_ && static_cast<int>(i) == openIndex_)) included_[i] = true;
    }
    all_ = true;
    stepped_ = true;
    RefreshRows();
}

void SpliceSession::RefreshRows() {
    rows_.clear();
    int firstIncluded = -1;
    int lastIncluded = -1;
    for (size_t i = 0; i < candidates_.size(); ++i) {
        if (!chain_.chained[i]) continue;
        const int row = static_cast<int>(rows_.size());
        ChainRow entry{candidates_[i].name, candidates_[i].span.first, candidates_[i].span.last};
        if (static_cast<int>(i) == head_) {
            entry.mark = RowMark::kBase;
        } else if (included_[i]) {
            entry.mark = RowMark::kSpliced;
        }
        if (included_[i]) {
            if (firstIncluded < 0) firstIncluded = row;
            lastIncluded = row;
        }
        rows_.push_back(std::move(entry));
    }
    // With rows for a covering file, the open file and a later file, the first and third can be
    // included, and all three are highlighted. With nothing included the loop would run from 0 to
    // -1, so it does not run.
    for (int row = std::max(firstIncluded, 0); row <= lastIncluded; ++row)
        rows_[static_cast<size_t>(row)].highlighted = true;
}

int SpliceSession::BaseRow() const {
    for (size_t row = 0; row < rows_.size(); ++row) {
        if (rows_[row].mark == RowMark::kBase) return static_cast<int>(row);
    }
    return rows_.empty() ? -1 : 0;
}

bool SpliceSession::IsRefusedTarget(const std::string& path) const {
    if (platform::SameFile(path, HeaderPath())) return true;
    if (open_ && platform::SameFile(path, open_->Path())) return true;
    return std::any_of(candidates_.begin(), candidates_.end(),
                       [&](const Candidate& candidate) { return platform::SameFile(path, candidate.data->Path()); });
}

SplicePlan SpliceSession::Plan(const std::string& target) const {
    SplicePlan plan;
    // Candidates are in time order, so the parts are too, and headerWriter ends as the analyzer of
    // the last included file.
    for (size_t i = 0; i < candidates_.size(); ++i) {
        if (!included_[i]) continue;
        const Candidate& candidate = candidates_[i];
        const _tagDevConfig* config = candidate.data->Config();
        plan.parts.push_back({candidate.data->Analyzer(), candidate.span.first, candidate.span.last,
                              config ? static_cast<int64_t>(config->RecordInterval) : 0});
        plan.headerWriter = candidate.data->Analyzer();
    }
    // Taken from the open file even when a covering file has replaced it as the base.
    plan.grid = open_ && open_->Config() ? open_->Config()->FirstTime : 0;
    plan.interval = interval_;
    // A negative size is clamped to 0 before the cast, which would otherwise make it a huge
    // unsigned number.
    plan.recordSize =
        open_ && open_->Analyzer() ? static_cast<uint32_t>(std::max(open_->Analyzer()->GetRecordSize(), 0)) : 0;
    plan.filler = FillerWord(Extension());
    plan.headerPath = HeaderPath();
    plan.target = target;
    return plan;
}

void SpliceSession::ReleaseCandidates() {
    std::vector<Candidate> kept;
    for (Candidate& candidate : candidates_) {
        if (candidate.data == open_) kept.push_back(std::move(candidate));
    }
    candidates_ = std::move(kept);
    // The flags are resized to the files that remain, so indexing by candidate stays in range; the
    // empty rows keep the splice buttons' tests false until the next Rebuild.
    chain_ = Chain();
    chain_.chained.assign(candidates_.size(), false);
    chain_.covered.assign(candidates_.size(), false);
    included_.assign(candidates_.size(), false);
    openIndex_ = head_ = 0;
    rows_.clear();
}

}  // namespace splice
